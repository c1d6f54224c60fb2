#include "results_file.h"

#include "data_file.h"
#include "item_reader.h"
#include "item_writer.h"
#include "learner_name.h"
#include "text_file.h"

#include <array>

namespace {

constexpr int fieldCount = 5;

// The fields of a record in the order of the file and of the table's columns.
std::array<QString *, fieldCount> fieldsOf(ResultRecord &record)
{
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

std::optional<QString> resultsFileName(bool kojin_kiroku, const QString &siyousya)
{
    return chosenFileName(kojin_kiroku, siyousya, sharedResultsFileName, learnerResultsFileName);
}

ResultsTable kiroku_yomu(const QString &path)
{
    DataFileRead file =
        readDataFile(path, [](ItemReader &reader) { return readResults(reader).readState(); });
    if (!file.reader)
        return ResultsTable({}, file.state);
    return readResults(*file.reader);
}

ResultsTable readResults(ItemReader &reader)
{
    if (reader.atEnd())
        return ResultsTable({}, DataStatus::Short);
    const auto countText = reader.readString();
    const auto count = countText ? parseCount(*countText) : std::nullopt;
    if (!count)
        return ResultsTable({}, DataStatus::Damaged);

    QList<ResultRecord> records;
    const int wanted = qMin(*count, int(ResultsTable::labelledRows));
    for (int r = 0; r < wanted; ++r) {
        ResultRecord record;
        const auto fields = fieldsOf(record);
        for (int f = 0; f < fieldCount; ++f) {
            // A record cut short keeps the fields it has, so that a later write loses none.
            const bool ended = reader.atEnd();
            const auto text = ended ? std::nullopt : reader.readString();
            if (!text) {
                if (f > 0)
                    records.append(record);
                return ResultsTable(std::move(records),
                                    ended ? DataStatus::Short : DataStatus::Damaged);
            }
            *fields[std::size_t(f)] = *text;
        }
        records.append(record);
    }
    return ResultsTable(std::move(records), DataStatus::Read);
}

ItemWriter resultsFileItems(const ResultsTable &table)
{
    ItemWriter writer;
    writer.integer(table.kiroku_su()).endLine();
    for (const ResultRecord &record : table.records()) {
        for (const QString *text : fieldsOf(record))
            writer.string(*text).endLine();
    }
    return writer;
}
