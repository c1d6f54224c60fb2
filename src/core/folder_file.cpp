#include "folder_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when the close reported an error (a share may report a failed write
    // only here).
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0 || errno == EINTR;
    }

private:
    int m_fd;
};

bool refusedForAMoment(int error)
{
    return error == EBUSY || error == EEXIST || error == EPERM || error == ETXTBSY;
}

// Calls step until it succeeds, or until it fails with an error that is not one a share gives
// for a moment, or until shareRetryTime has passed. Returns 0 or the last error.
template <typename Step> int retriedOnShares(Step step)
{
    std::chrono::milliseconds pause{10};
    std::chrono::milliseconds waited{0};
    for (;;) {
        if (step() == 0)
            return 0;
        const int error = errno;
        if (!refusedForAMoment(error) || waited >= shareRetryTime)
            return error;
        QThread::msleep(ulong(pause.count()));
        waited += pause;
        pause = std::min(pause * 2, std::chrono::milliseconds(200));
    }
}

enum class NameStanding { Nothing, RegularFile, Other, Unknown };

NameStanding standingOf(int folderFd, const QByteArray &name)
{
    struct stat info {};
    if (::fstatat(folderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? NameStanding::Nothing : NameStanding::Unknown;
    return S_ISREG(info.st_mode) ? NameStanding::RegularFile : NameStanding::Other;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
    }
    return true;
}

// The folder's mark: on a share, another copy replacing it under its lock hides it for a moment.
bool markStands(int folderFd, const QByteArray &mark)
{
    if (standingOf(folderFd, mark) == NameStanding::RegularFile)
        return true;
    const QByteArray lock = mark + ".lock";
    const QDeadlineTimer deadline(replacedMarkWait);
    while (standingOf(folderFd, lock) == NameStanding::RegularFile && !deadline.hasExpired()) {
        QThread::msleep(20);
        if (standingOf(folderFd, mark) == NameStanding::RegularFile)
            return true;
    }
    return false;
}

QByteArray temporaryName(const QByteArray &name)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return temporaryFilePrefix + name + '-' + QByteArray::number(random, 36);
}

// Moves from over to: a plain rename, or for KeepIfPresent one that never replaces (a link
// to the new name, which fails when the name is taken, then the temporary name removed).
int moveIntoPlace(int folderFd, const QByteArray &from, const QByteArray &to, ExistingFile existing)
{
    if (existing != ExistingFile::KeepIfPresent) {
        return retriedOnShares(
            [&] { return ::renameat(folderFd, from.constData(), folderFd, to.constData()); });
    }
    if (::linkat(folderFd, from.constData(), folderFd, to.constData(), 0) != 0)
        return errno;
    ::unlinkat(folderFd, from.constData(), 0);
    return 0;
}

} // namespace

DataStatus replaceFileInFolder(const QString &path, const QByteArray &bytes, ExistingFile existing,
                               const QString &folderMark)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    const Descriptor folder(::open(QFile::encodeName(info.absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return DataStatus::Failed;
    const QByteArray mark = QFile::encodeName(folderMark);
    const auto mayGoOn = [&]() -> std::optional<DataStatus> {
        if (!mark.isEmpty() && !markStands(folder.get(), mark))
            return DataStatus::NotConnected;
        const NameStanding standing = standingOf(folder.get(), name);
        if (existing == ExistingFile::KeepIfPresent && standing != NameStanding::Nothing)
            return DataStatus::Exists;
        if (existing == ExistingFile::RefuseIfNotPlain && standing == NameStanding::Other)
            return DataStatus::Refused;
        return std::nullopt;
    };
    if (const auto stop = mayGoOn())
        return *stop;

    QByteArray temporary;
    Descriptor file(-1);
    for (int attempt = 0; attempt < 4 && !file.valid(); ++attempt) {
        temporary = temporaryName(name);
        file = Descriptor(::openat(folder.get(), temporary.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid() && errno != EEXIST)
            return DataStatus::Failed;
    }
    if (!file.valid())
        return DataStatus::Failed;
    const auto discard = [&](DataStatus status) {
        file.close();
        retriedOnShares([&] { return ::unlinkat(folder.get(), temporary.constData(), 0); });
        return status;
    };

    struct stat folderInfo {};
    struct stat fileInfo {};
    if (::fstat(folder.get(), &folderInfo) == 0 && (folderInfo.st_mode & S_IWGRP) &&
        ::fstat(file.get(), &fileInfo) == 0) {
        // The next child of the class must be able to replace this file in turn.
        ::fchmod(file.get(), (fileInfo.st_mode & 07777) | S_IRGRP | S_IWGRP);
    }
    // Pushed to the disk before it takes the name: a full disk refuses the bytes here, and a
    // name given to a file whose bytes never arrived would leave it empty after a crash. Some
    // shares cannot sync a file and say so; the close then reports what went wrong.
    if (!writeAll(file.get(), bytes))
        return discard(DataStatus::Failed);
    if (::fsync(file.get()) != 0 && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return discard(DataStatus::Failed);
    if (!file.close())
        return discard(DataStatus::Failed);
    // Asked again just before the rename: what was planted meanwhile is left alone.
    if (const auto stop = mayGoOn())
        return discard(*stop);
    if (const int error = moveIntoPlace(folder.get(), temporary, name, existing)) {
        return discard(existing == ExistingFile::KeepIfPresent && error == EEXIST
                           ? DataStatus::Exists
                           : DataStatus::Failed);
    }
    ::fsync(folder.get());
    return DataStatus::Saved;
}

bool folderMarkStands(const QString &folder, const QString &mark)
{
    const Descriptor opened(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return opened.valid() && markStands(opened.get(), QFile::encodeName(mark));
}

bool removeFileInFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int error = retriedOnShares([&] { return ::unlink(native.constData()); });
    return error == 0 || error == ENOENT;
}

bool removeEmptyFolderInFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int error = retriedOnShares([&] { return ::rmdir(native.constData()); });
    return error == 0 || error == ENOENT;
}
