#include "data_file.h"

#include "item_writer.h"
#include "sjis.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum class Standing {
    Nothing,     // no entry of that name
    RegularFile, // a regular file, not a link
    Other,       // a link (dangling or not), a folder, a device, a pipe, a socket
    Unknown,     // the folder cannot be looked into
};

Standing standingAt(const QByteArray &nativePath, struct stat *info = nullptr)
{
    struct stat own {};
    struct stat &s = info ? *info : own;
    if (::lstat(nativePath.constData(), &s) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Standing::Nothing : Standing::Unknown;
    return S_ISREG(s.st_mode) ? Standing::RegularFile : Standing::Other;
}

Standing standingAt(const QString &path)
{
    return standingAt(QFile::encodeName(path));
}

} // namespace

DataFileRead readDataFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    switch (standingAt(native, &before)) {
    case Standing::Nothing:
        return {DataStatus::Missing, std::nullopt};
    case Standing::Other:
        return {DataStatus::Refused, std::nullopt};
    case Standing::Unknown:
        return {DataStatus::Unreadable, std::nullopt};
    case Standing::RegularFile:
        break;
    }
    if (before.st_size > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt};
    // Opened without following a link and without waiting: should the entry have been
    // swapped for a link or a pipe since it was looked at, the open or the check after it
    // refuses it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT  ? DataStatus::Missing
                : errno == ELOOP ? DataStatus::Refused
                                 : DataStatus::Unreadable,
                std::nullopt};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {DataStatus::Unreadable, std::nullopt};
    }
    // Another copy of the program may have put a new file in the old one's place since it was
    // looked at; that is the file to read. Only what is no regular file is refused.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return {DataStatus::Refused, std::nullopt};
    if (opened.st_size > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt};
    QByteArray data = file.read(ItemReader::maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {DataStatus::Unreadable, std::nullopt};
    if (data.size() > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt};
    return {DataStatus::Read, ItemReader(std::move(data))};
}

DataStatus saveDataFile(const QString &path, const QString &text)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return DataStatus::Unstorable;
    // Asked before the save starts and again just before the new file takes the old one's
    // place: a link planted while the file was written is replaced, never followed.
    const auto mayReplace = [&path] { return standingAt(path) != Standing::Other; };
    if (!mayReplace())
        return DataStatus::Refused;
    return saveFileBytes(path, *bytes, mayReplace);
}

DataStatus saveDataItems(const QString &path, const ItemWriter &writer)
{
    if (!writer.refused().isEmpty())
        return DataStatus::Unstorable;
    return saveDataFile(path, writer.text());
}

DataFileLock::DataFileLock(const QString &dataFilePath, std::chrono::milliseconds wait)
    : m_lock(dataFilePath + u".lock"_s)
{
    m_lock.setStaleLockTime(int(std::chrono::milliseconds(staleAfter).count()));
    // QLockFile reads a lock it finds to see whose it is; a link or a pipe there is not read.
    if (standingAt(dataFilePath + u".lock"_s) == Standing::Other) {
        m_failure = DataStatus::Refused;
        return;
    }
    if (m_lock.tryLock(int(wait.count())))
        return;
    m_failure =
        m_lock.error() == QLockFile::LockFailedError ? DataStatus::Busy : DataStatus::Failed;
}

DataFileLock::~DataFileLock()
{
    if (held())
        m_lock.unlock();
}

DataStatus changeDataFile(const QString &path, std::chrono::milliseconds lockWait,
                          const DataChange &change)
{
    const DataFileLock lock(path, lockWait);
    if (!lock.held())
        return lock.failure();
    DataFileRead file = readDataFile(path);
    if (file.state == DataStatus::Refused || file.state == DataStatus::Unreadable)
        return file.state;
    ItemWriter out;
    const DataStatus changed = change(file, out);
    if (changed != DataStatus::Saved)
        return changed;
    return saveDataItems(path, out);
}
