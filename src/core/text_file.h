#pragma once

#include "data_status.h"
#include <QByteArray>
#include <QString>

// Replaces the file at path by text encoded in code page 932. The old file is replaced only
// when the new one has been written completely.
DataStatus saveTextFile(const QString &path, const QString &text);

// Replaces the file at path by bytes in the same way.
DataStatus saveFileBytes(const QString &path, const QByteArray &bytes);
