#include "text_file.h"

#include "sjis.h"

#include <QSaveFile>

SaveResult saveTextFile(const QString &path, const QString &text)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return SaveResult::Unstorable;
    return saveFileBytes(path, *bytes);
}

SaveResult saveFileBytes(const QString &path, const QByteArray &bytes,
                         const std::function<bool()> &mayReplace)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::WriteFailed;
    // The bytes are pushed out before the commit: a full disk refuses them here, and
    // committing a file whose buffer never reached the disk would leave it empty.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return SaveResult::WriteFailed;
    }
    if (mayReplace && !mayReplace()) {
        file.cancelWriting();
        return SaveResult::Refused;
    }
    return file.commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}
