/*
 * Turns the remembered problems into text items and back: a count, then ten items a problem.
 * readWeakItems takes the count and calls readEntry for one problem after another, stopping at the
 * first that is missing or malformed. weakFileItems writes the same items in the same order with
 * the same mode words and date format, so a change on one side needs its match on the other.
 */
#include "weak_file.h"

#include "data_file.h"
#include "item_reader.h"
#include "learner_name.h"

using namespace Qt::StringLiterals;

namespace {

const QString readingMode = u"よむ"_s;
const QString writingMode = u"かく"_s;
const QString dateFormat = u"yyyy/MM/dd"_s;

// A date item: empty for never, else a date in the file's one format.
std::optional<QDate> parseDate(const QString &text)
{
    // Two different kinds of nothing: a null QDate means never and is accepted, while nullopt, as
    // for "2026/02/30", makes the whole entry fail.
    if (text.isEmpty())
        return QDate();
    const QDate date = QDate::fromString(text, dateFormat);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint16> readCount(ItemReader &reader)
{
    return readWrittenNumber(reader, false);
}

// One problem's line; nullopt when an item is missing or is not what the writer writes.
std::optional<WeakEntry> readEntry(ItemReader &reader)
{
    WeakEntry entry;
    const auto sentence = reader.readString();
    const auto kanji = reader.readString();
    const auto iti = readWrittenNumber(reader, true);
    const auto mojisu = readWrittenNumber(reader, true);
    const auto mode = reader.readString();
    const auto asked = readCount(reader);
    const auto wrong = readCount(reader);
    const auto lastWrongText = reader.readString();
    const auto lastRightText = reader.readString();
    const auto inARow = readCount(reader);
    // The mode word has to be one of the two, so that below anything but the writing word can
    // count as reading.
    if (!sentence || !kanji || !iti || !mojisu || !mode || !asked || !wrong || !lastWrongText ||
        !lastRightText || !inARow || (*mode != readingMode && *mode != writingMode))
        return std::nullopt;
    const auto lastWrong = parseDate(*lastWrongText);
    const auto lastRight = parseDate(*lastRightText);
    if (!lastWrong || !lastRight)
        return std::nullopt;
    entry.problem = {*sentence, *kanji, *iti, *mojisu, *mode == writingMode};
    entry.asked = *asked;
    entry.wrong = *wrong;
    entry.lastWrong = *lastWrong;
    entry.lastRight = *lastRight;
    entry.rightInARow = *inARow;
    return entry;
}

} // namespace

std::optional<QString> weakFileName(bool kojin_kiroku, const QString &siyousya)
{
    return chosenFileName(kojin_kiroku, siyousya, sharedWeakFileName, learnerWeakFileName);
}

QString weakDateText(const QDate &date)
{
    return date.isValid() ? date.toString(dateFormat) : QString();
}

WeakFileRead readWeakFile(const QString &path)
{
    // The same parser serves as the check handed to readDataFile and as the read of the reader it
    // returns, so both judge by one set of rules.
    DataFileRead file =
        readDataFile(path, [](ItemReader &reader) { return readWeakItems(reader).state; });
    if (!file.reader)
        return {{}, file.state};
    return readWeakItems(*file.reader);
}

WeakFileRead readWeakItems(ItemReader &reader)
{
    WeakFileRead read;
    if (reader.atEnd()) {
        read.state = DataStatus::Short;
        return read;
    }
    const auto count = readCount(reader);
    if (!count || *count > weakFileLimit) {
        read.state = DataStatus::Damaged;
        return read;
    }
    // Entries read before a failure stay in the result: a count of 3 followed by two lines gives
    // two entries and Short, while a line with a missing or bad item gives Damaged.
    for (int i = 0; i < *count; ++i) {
        if (reader.atEnd()) {
            read.state = DataStatus::Short;
            return read;
        }
        const auto entry = readEntry(reader);
        if (!entry) {
            read.state = DataStatus::Damaged;
            return read;
        }
        read.entries.append(*entry);
    }
    read.state = DataStatus::Read;
    return read;
}

// Expects at most weakFileLimit entries, as WeakList keeps them: a longer list would be written
// whole and then refused as Damaged on reading.
ItemWriter weakFileItems(const QList<WeakEntry> &entries)
{
    ItemWriter writer;
    writer.integer(int(entries.size())).endLine();
    for (const WeakEntry &entry : entries) {
        writer.string(entry.problem.mondai_bun)
            .string(entry.problem.kanji)
            .integer(entry.problem.iti)
            .integer(entry.problem.mojisu)
            .string(entry.problem.kaki ? writingMode : readingMode)
            .integer(entry.asked)
            .integer(entry.wrong)
            .string(weakDateText(entry.lastWrong))
            .string(weakDateText(entry.lastRight))
            .integer(entry.rightInARow)
            .endLine();
    }
    return writer;
}
