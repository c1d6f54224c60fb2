#include "text_file.h"

#include "sjis.h"

#include <QSaveFile>

DataStatus saveTextFile(const QString &path, const QString &text)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return DataStatus::Unstorable;
    return saveFileBytes(path, *bytes);
}

DataStatus saveFileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataStatus::Failed;
    // The bytes are pushed out before the commit: a full disk refuses them here, and
    // committing a file whose buffer never reached the disk would leave it empty.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return DataStatus::Failed;
    }
    return file.commit() ? DataStatus::Saved : DataStatus::Failed;
}
