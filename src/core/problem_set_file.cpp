/*
 * Reads and writes a problem set as a flat run of items: the index of the last problem, then four
 * items for each record. Loading fills the shared arrays record by record through an ItemReader;
 * saving builds the same sequence in an ItemWriter and hands it to saveItems.
 */
#include "problem_set_file.h"

#include "item_reader.h"
#include "item_writer.h"
#include "text_file.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool mondai_yomikomi(SharedState &state, const QString &path, bool kaki_mode)
{
    auto reader = ItemReader::fromFile(path);
    return reader && readProblemSet(state, *reader, kaki_mode);
}

bool readProblemSet(SharedState &state, ItemReader &reader, bool kaki_mode)
{
    const auto last = reader.readInteger();
    // A negative count holds no problem at all: such a file is damaged, not an empty set.
    if (!last || *last < 0)
        return false;
    // Stored before any record is read, so after a failed load it can already count problems the
    // arrays don't hold.
    state.mondai_saigo = *last;
    for (int k = 0; k <= *last; ++k) {
        // The arrays are filled up to index 9: a count of 12 reads records 0 to 9, then fails at k
        // = 10.
        if (k > 9)
            return false;
        const auto sentence = reader.readString();
        if (!sentence)
            return false;
        state.mondai_bun[k] = *sentence;
        const auto kanji = reader.readString();
        if (!kanji)
            return false;
        (kaki_mode ? state.kotae[k] : state.kanji_kotae[k]) = *kanji;
        const auto position = reader.readInteger();
        if (!position)
            return false;
        state.iti[k] = *position;
        const auto length = reader.readInteger();
        if (!length)
            return false;
        state.mojisu[k] = *length;
    }
    return true;
}

ItemWriter problemSetItems(const SharedState &state)
{
    ItemWriter writer;
    writer.integer(state.mondai_saigo).endLine();
    // Keeps the indexes inside the ten-element arrays even when mondai_saigo is larger, as a
    // failed load can leave it.
    const int last = std::min<int>(state.mondai_saigo, 9);
    for (int k = 0; k <= last; ++k) {
        writer.string(state.mondai_bun[k])
            .string(state.kotae[k])
            .integer(state.iti[k])
            .integer(state.mojisu[k])
            .endLine();
    }
    return writer;
}

DataStatus mondai_hozon(const SharedState &state, const QString &path)
{
    return saveItems(path, problemSetItems(state));
}

Message unreadableProblemSetMessage()
{
    return {u"この問題は読み込めません。"_s, u"エラー"_s};
}
