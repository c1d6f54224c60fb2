// Reads any bytes as a problem set in both modes; whatever it reads must fit the arrays and
// a set that reads must write back and read again the same.
#include "item_reader.h"
#include "problem_set_file.h"
#include "sjis.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool kaki_mode : {false, true}) {
        SharedState state;
        ItemReader reader(bytes);
        if (!readProblemSet(state, reader, kaki_mode) || !kaki_mode)
            continue;
        const auto written = sjis::encode(problemSetItems(state).text());
        if (!written)
            continue; // text that needs a quote inside an item cannot be written back
        bool hasQuote = false;
        for (int k = 0; k <= std::min<int>(state.mondai_saigo, 9); ++k)
            hasQuote =
                hasQuote || state.mondai_bun[k].contains(u'"') || state.kotae[k].contains(u'"');
        if (hasQuote)
            continue;
        SharedState again;
        ItemReader back(*written);
        if (!readProblemSet(again, back, true) || again.mondai_bun != state.mondai_bun ||
            again.kotae != state.kotae || again.iti != state.iti || again.mojisu != state.mojisu)
            std::abort();
    }
    return 0;
}
