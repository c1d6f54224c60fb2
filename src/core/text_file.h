#pragma once

#include <QString>

enum class SaveResult {
    Saved,
    Unencodable, // the text holds a character without a code page 932 form; nothing written
    WriteFailed, // the file could not be written; the old file is whole
};

// Replaces the file at path by text encoded in code page 932. The old file is replaced only
// when the new one has been written completely.
SaveResult saveTextFile(const QString &path, const QString &text);
