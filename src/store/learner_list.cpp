#include "learner_list.h"

#include "item_reader.h"
#include "item_writer.h"

QStringList readLearnerList(const QString &path)
{
    return readLearnerListFile(path).names;
}

LearnerListRead readLearnerListFile(const QString &path)
{
    DataFileRead file = readDataFile(path);
    if (!file.reader)
        return {QStringList(), file.state};
    return {readLearnerList(*file.reader), file.state};
}

QStringList readLearnerList(ItemReader &reader)
{
    return readLearnerListItems(reader).names;
}

LearnerListRead readLearnerListItems(ItemReader &reader)
{
    LearnerListRead read{{}, DataStatus::Read};
    const auto count = reader.readInteger();
    if (!count || *count <= 0)
        return read;
    for (qint16 k = 0; k < *count; ++k) {
        if (reader.atEnd()) {
            read.state = DataStatus::Short;
            break;
        }
        const auto name = reader.readString();
        if (!name)
            break;
        read.names.append(*name);
    }
    return read;
}

ItemWriter learnerListItems(const QStringList &names)
{
    ItemWriter writer;
    writer.printNumber(int(names.size()));
    for (const QString &name : names)
        writer.printText(name);
    return writer;
}

QString newLearnerResultsText()
{
    return ItemWriter().printNumber(0).text();
}

bool takenByAnotherSpelling(const QString &fileName, bool exists, const QStringList &folderEntries)
{
    return exists && !folderEntries.contains(fileName, Qt::CaseSensitive);
}
