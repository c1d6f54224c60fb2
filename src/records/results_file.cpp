/*
 * Converts between the items of a results file and a ResultsTable, and reports how that went.
 * kiroku_yomu() opens the file and leaves the parsing to readResults(). The read state they attach
 * decides later whether kiroku_kaku() may replace the file, so a table has to keep its state from
 * reading to writing. kiroku_kesu() takes no table and writes an empty file form directly.
 */
#include "results_file.h"

#include "data_file.h"
#include "item_reader.h"
#include "item_writer.h"
#include "learner_name.h"
#include "text_file.h"

#include <array>

namespace {

// Sizes both fieldsOf() arrays and sets how many items readResults() takes per record, so a new
// field changes all three and the file's layout.
constexpr int fieldCount = 5;

// The fields of a record in the order of the file and of the table's columns.
std::array<QString *, fieldCount> fieldsOf(ResultRecord &record)
{
    // The pointers lead into the record passed in, so they must not outlive it; readResults()
    // fills the record through them.
    return {&record.namae, &record.hiduke, &record.gakunen, &record.naiyou, &record.tokuten};
}

std::array<const QString *, fieldCount> fieldsOf(const ResultRecord &record)
{
    return {&record.namae, &record.hiduke, &record.gakunen, &record.naiyou, &record.tokuten};
}

// The record count of the first line: digits only, blanks around them allowed. nullopt for
// anything else, which no writer of these files ever produced.
std::optional<int> parseCount(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // The running value is capped at each digit, so a count of any length cannot overflow it.
    // "007" gives 7.
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Every count above the labelled rows reads the same, so larger ones need no digits.
        value = qMin(value * 10 + (c.unicode() - u'0'), ResultsTable::labelledRows + 1);
    }
    return value;
}

} // namespace

// TooMany and KeptDamaged have no counterpart here, as kiroku_kaku() decides on them before
// anything is saved.
WriteResult fromSaveResult(SaveResult result)
{
    switch (result) {
    case SaveResult::Saved:
        return WriteResult::Saved;
    case SaveResult::Unstorable:
        return WriteResult::Unstorable;
    case SaveResult::Busy:
        return WriteResult::Busy;
    case SaveResult::Refused:
        return WriteResult::Refused;
    case SaveResult::Unreadable:
        return WriteResult::Unreadable;
    case SaveResult::WriteFailed:
        break;
    }
    return WriteResult::Failed;
}

std::optional<QString> resultsFileName(bool kojin_kiroku, const QString &siyousya)
{
    return chosenFileName(kojin_kiroku, siyousya, sharedResultsFileName, learnerResultsFileName);
}

ResultsTable kiroku_yomu(const QString &path)
{
    DataFileRead file = readDataFile(path);
    switch (file.state) {
    case DataReadState::Missing:
        return ResultsTable({}, ReadState::Missing);
    case DataReadState::Refused:
        return ResultsTable({}, ReadState::Refused);
    case DataReadState::Unreadable:
        return ResultsTable({}, ReadState::Unreadable);
    // Counted as damaged, so that kiroku_kaku() keeps the file instead of replacing it with this
    // empty table.
    case DataReadState::TooLarge:
        return ResultsTable({}, ReadState::Damaged);
    case DataReadState::Read:
        break;
    }
    return readResults(*file.reader);
}

ResultsTable readResults(ItemReader &reader)
{
    // A file with no content is Short and may be written again, whereas a first item that is no
    // count makes it Damaged and blocks writing.
    if (reader.atEnd())
        return ResultsTable({}, ReadState::Short);
    const auto countText = reader.readString();
    const auto count = countText ? parseCount(*countText) : std::nullopt;
    if (!count)
        return ResultsTable({}, ReadState::Damaged);

    QList<ResultRecord> records;
    // Items beyond the counted records, or beyond labelledRows, are not read.
    const int wanted = qMin(*count, int(ResultsTable::labelledRows));
    for (int r = 0; r < wanted; ++r) {
        ResultRecord record;
        const auto fields = fieldsOf(record);
        for (int f = 0; f < fieldCount; ++f) {
            // A record cut short keeps the fields it has, so that a later write loses none.
            const bool ended = reader.atEnd();
            // The end is tested before reading, because a missing item and an unreadable one both
            // come back as nullopt, yet the first means Short and the second Damaged.
            const auto text = ended ? std::nullopt : reader.readString();
            if (!text) {
                // If the count is 2 and the file ends after the second name, two records result,
                // the second with only namae set. Ending before that name adds no blank record.
                if (f > 0)
                    records.append(record);
                return ResultsTable(std::move(records),
                                    ended ? ReadState::Short : ReadState::Damaged);
            }
            *fields[std::size_t(f)] = *text;
        }
        records.append(record);
    }
    return ResultsTable(std::move(records), ReadState::Whole);
}

namespace {

// Writes the count and then each field on its own line, in the order readResults() expects.
// resultsFileText() and kiroku_kaku() share it, so both give the same items.
ItemWriter resultsItems(const ResultsTable &table)
{
    ItemWriter writer;
    writer.integer(table.kiroku_su()).endLine();
    for (const ResultRecord &record : table.records()) {
        for (const QString *text : fieldsOf(record))
            writer.string(*text).endLine();
    }
    return writer;
}

} // namespace

QString resultsFileText(const ResultsTable &table)
{
    return resultsItems(table).text();
}

WriteResult kiroku_kaku(const QString &path, const ResultsTable &table)
{
    // The size is tested first, so a table that is too long gives TooMany whatever its read state.
    if (table.kiroku_su() > ResultsTable::storedLimit)
        return WriteResult::TooMany;
    switch (table.readState()) {
    case ReadState::Damaged:
        return WriteResult::KeptDamaged;
    case ReadState::Refused:
        return WriteResult::Refused;
    case ReadState::Unreadable:
        return WriteResult::Unreadable;
    // These states may be written: a missing file has nothing to lose, and a short one gets a
    // count that matches the records it really held.
    case ReadState::Whole:
    case ReadState::Missing:
    case ReadState::Short:
        break;
    }
    return fromSaveResult(saveDataItems(path, resultsItems(table)));
}

WriteResult kiroku_kesu(const QString &path)
{
    // A lone count of 0 reads back as a whole, empty table. No read state is consulted here,
    // unlike in kiroku_kaku().
    ItemWriter writer;
    writer.integer(0).endLine();
    return fromSaveResult(saveDataItems(path, writer));
}
