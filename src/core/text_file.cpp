#include "text_file.h"

#include "sjis.h"

#include <QSaveFile>

SaveResult saveTextFile(const QString &path, const QString &text)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return SaveResult::Unencodable;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::WriteFailed;
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return SaveResult::WriteFailed;
    }
    return file.commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}
