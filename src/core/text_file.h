#pragma once

#include "data_status.h"
#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file at path by text encoded in code page 932. The old file is replaced only
// when the new one has been written completely.
DataStatus saveTextFile(const QString &path, const QString &text);

// Replaces the file at path by bytes in the same way. mayReplace, when given, is asked once
// the new content is written, just before it takes the old file's place; false cancels the
// save (Refused) and leaves the old file as it was.
DataStatus saveFileBytes(const QString &path, const QByteArray &bytes,
                         const std::function<bool()> &mayReplace = {});
