#pragma once

#include <QString>

enum class SaveResult {
    Saved,
    Unstorable,  // the text holds a character the file cannot hold; nothing written
    WriteFailed, // the file could not be written; the old file is whole
};

// Replaces the file at path by text encoded in code page 932. The old file is replaced only
// when the new one has been written completely.
SaveResult saveTextFile(const QString &path, const QString &text);
