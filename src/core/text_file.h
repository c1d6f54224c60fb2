#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

enum class SaveResult {
    Saved,
    Unstorable,  // the text holds a character the file cannot hold; nothing written
    WriteFailed, // the file could not be written; the old file is whole
    Busy,        // another copy of the program held the file's lock too long; nothing written
    Refused,     // what stands at the file's place is a link or no regular file; nothing written
    Unreadable,  // the file exists but cannot be read, so its content cannot be kept; nothing
                 // written
};

// Replaces the file at path by text encoded in code page 932. The old file is replaced only
// when the new one has been written completely.
SaveResult saveTextFile(const QString &path, const QString &text);

// Replaces the file at path by bytes in the same way. mayReplace, when given, is asked once
// the new content is written, just before it takes the old file's place; false cancels the
// save (Refused) and leaves the old file as it was.
SaveResult saveFileBytes(const QString &path, const QByteArray &bytes,
                         const std::function<bool()> &mayReplace = {});
