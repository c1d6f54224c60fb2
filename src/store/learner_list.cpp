/*
 * Reads and writes the list of learner names. Both readLearnerList overloads and
 * readLearnerListFile end in readLearnerListItems, which alone decides whether a list is whole,
 * short or damaged; learnerListItems turns names back into items for a locked change.
 */
#include "learner_list.h"

#include "item_reader.h"
#include "item_writer.h"

QStringList readLearnerList(const QString &path)
{
    return readLearnerListFile(path).names;
}

LearnerListRead readLearnerListFile(const QString &path)
{
    // The callback only reports how whole the list is; the names come from the parse at the end.
    DataFileRead file =
        readDataFile(path, [](ItemReader &reader) { return readLearnerListItems(reader).state; });
    if (!file.reader)
        return {QStringList(), file.state};
    return readLearnerListItems(*file.reader);
}

QStringList readLearnerList(ItemReader &reader)
{
    return readLearnerListItems(reader).names;
}

LearnerListRead readLearnerListItems(ItemReader &reader)
{
    LearnerListRead read{{}, DataStatus::Read};
    if (reader.atEnd())
        return read;
    const auto count = reader.readInteger();
    if (!count || *count < 0) {
        read.state = DataStatus::Damaged;
        return read;
    }
    // The index cannot overflow: with a count of 32767 it stops on reaching 32767.
    for (qint16 k = 0; k < *count; ++k) {
        if (reader.atEnd()) {
            read.state = DataStatus::Short;
            break;
        }
        // A name is one line of the list: one that holds a line end came from a quote that
        // ran on to a later line, and would be written back as two names.
        const auto name = reader.readString();
        if (!name || name->contains(u'\r') || name->contains(u'\n')) {
            read.state = DataStatus::Damaged;
            break;
        }
        read.names.append(*name);
    }
    return read;
}

ItemWriter learnerListItems(const QStringList &names)
{
    ItemWriter writer;
    // The cast relies on callers keeping to learnerListLimit, as addLearner does by answering
    // Full.
    writer.printNumber(int(names.size()));
    for (const QString &name : names)
        writer.printText(name);
    return writer;
}

QString newLearnerResultsText()
{
    return ItemWriter().printNumber(0).text();
}

// With "k5Anna.dat" on a disk that ignores case, "k5anna.dat" exists but has no exact entry, so
// this is true.
bool takenByAnotherSpelling(const QString &fileName, bool exists, const QStringList &folderEntries)
{
    return exists && !folderEntries.contains(fileName, Qt::CaseSensitive);
}
