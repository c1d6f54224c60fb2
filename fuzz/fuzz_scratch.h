#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <unistd.h>

// A folder of this fuzzing process's own, in memory where the machine has /dev/shm, for the
// files its target writes and reads back; name tells the targets apart. Made at the first call.
inline const QString &fuzzScratchFolder(const char *name)
{
    static const QString dir = [name] {
        const QString base = QFileInfo::exists(QStringLiteral("/dev/shm"))
                                 ? QStringLiteral("/dev/shm")
                                 : QDir::tempPath();
        const QString made =
            base + QStringLiteral("/manapon-fuzz-%1-%2").arg(QLatin1String(name)).arg(::getpid());
        QDir().mkpath(made);
        return made;
    }();
    return dir;
}

// The bytes of the file at path; the target stops when it cannot be read.
inline QByteArray fuzzFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}
