// Reads any bytes as the learner list; a name that passes the learner-name check must make a
// file name that stays inside the program folder.
#include "item_reader.h"
#include "learner_list.h"
#include "learner_name.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ItemReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList names = readLearnerList(reader);
    for (const QString &name : names) {
        if (isUsableLearnerName(name)) {
            const QString file = learnerResultsFileName(name);
            if (file.contains(u'/') || file.contains(u'\\') || file == u"..")
                std::abort();
        }
    }
    return 0;
}
