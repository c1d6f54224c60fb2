#include "data_file.h"

#include "file_systems.h"
#include "folder_file.h"
#include "item_writer.h"
#include "sjis.h"

#include <QFile>
#include <QThread>

#include <algorithm>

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

// How often a change is made again on a file another copy changed under the same lock.
constexpr int maxOvertaken = 4;

// The outcomes a file being replaced can show for a moment.
bool mayBeReplacing(DataStatus state)
{
    return state == DataStatus::Missing || state == DataStatus::Refused ||
           state == DataStatus::Unreadable;
}

// Whether a copy of the program may be replacing the file now: every save holds the lock
// beside the file until its new content has the file's name.
bool saveUnderWay(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(DataFileLock::lockPath(path)).constData(), &info) == 0;
}

// The file as read once it is not being replaced, or as it stayed for a while (see
// readDataFile).
DataFileRead readSettled(const QString &path, const DataFileReadOnce &readOnce)
{
    DataFileRead file = readOnce(path);
    if (!mayBeReplacing(file.state))
        return file;
    // A share may also refuse the open for a while with no save under way (smbnetfs says "no
    // permission" through one mount for a moment).
    const bool refusedByShare = file.state == DataStatus::Unreadable && file.onShare;
    const auto deadline = std::chrono::steady_clock::now() +
                          (refusedByShare ? refusedOpenRereadTime : replacedFileRereadTime);
    std::chrono::milliseconds pause{10};
    // A read is believed only between two looks that show no save: a save that had begun
    // before the first look would still hold its lock at the second.
    bool quietBefore = false;
    for (;;) {
        const bool quiet = !saveUnderWay(path);
        const auto now = std::chrono::steady_clock::now();
        if ((quiet && quietBefore && !refusedByShare) || now >= deadline)
            return file;
        if (!quiet || refusedByShare) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            QThread::msleep(ulong(std::min(pause, left).count()));
            pause = std::min(pause * 2, std::chrono::milliseconds(100));
        }
        quietBefore = quiet;
        file = readOnce(path);
        if (!mayBeReplacing(file.state))
            return file;
    }
}

// Whether what was read ends too soon by the reader's own judgement.
bool readsCut(const DataFileRead &file, const DataFileCheck &whole)
{
    if (!file.reader || !file.onShare)
        return false;
    ItemReader reader = *file.reader;
    const DataStatus state = whole(reader);
    return state == DataStatus::Short || state == DataStatus::Damaged;
}

} // namespace

DataFileRead readDataFile(const QString &path, const DataFileCheck &whole)
{
    return readDataFile(path, whole, readDataFileUnderLock);
}

DataFileRead readDataFile(const QString &path, const DataFileCheck &whole,
                          const DataFileReadOnce &readOnce)
{
    DataFileRead file = readSettled(path, readOnce);
    if (!whole || !readsCut(file, whole))
        return file;
    // The share's stale size is mostly gone at the next open; a file cut on the server reads
    // the same every time and is told once that has lasted a little.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + cutFileRereadTime;
    auto sameSince = start;
    std::chrono::milliseconds pause{0};
    for (;;) {
        if (pause.count() > 0)
            QThread::msleep(ulong(pause.count()));
        DataFileRead again = readSettled(path, readOnce);
        if (!readsCut(again, whole))
            return again;
        const auto now = std::chrono::steady_clock::now();
        if (again.bytes != file.bytes)
            sameSince = now;
        file = std::move(again);
        if (now >= deadline || now - sameSince >= sameCutTime)
            return file;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        pause = std::min({pause.count() == 0 ? std::chrono::milliseconds(10) : pause * 2,
                          std::chrono::milliseconds(50), left});
    }
}

DataFileRead readDataFileUnderLock(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    switch (standingAt(native, &before)) {
    case Standing::Nothing:
        return {DataStatus::Missing, std::nullopt, {}};
    case Standing::Other:
        return {DataStatus::Refused, std::nullopt, {}};
    case Standing::Unknown:
        return {DataStatus::Unreadable, std::nullopt, {}, !pathOnLocalDisk(path)};
    case Standing::RegularFile:
        break;
    }
    if (before.st_size > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt, {}};
    // Opened without following a link and without waiting: should the entry have been
    // swapped for a link or a pipe since it was looked at, the open or the check after it
    // refuses it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {DataStatus::Missing, std::nullopt, {}};
        if (error == ELOOP)
            return {DataStatus::Refused, std::nullopt, {}};
        return {DataStatus::Unreadable, std::nullopt, {}, !pathOnLocalDisk(path)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const bool onShare = !fileOnLocalDisk(fd);
        ::close(fd);
        return {DataStatus::Unreadable, std::nullopt, {}, onShare};
    }
    // Another copy of the program may have put a new file in the old one's place since it was
    // looked at; that is the file to read. Only what is no regular file is refused.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return {DataStatus::Refused, std::nullopt, {}};
    if (opened.st_size > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt, {}};
    QByteArray data = file.read(ItemReader::maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {DataStatus::Unreadable, std::nullopt, {}, !fileOnLocalDisk(fd)};
    if (data.size() > ItemReader::maxFileSize)
        return {DataStatus::Damaged, std::nullopt, {}};
    return {DataStatus::Read, ItemReader(data), data, !fileOnLocalDisk(fd)};
}

DataStatus saveDataFile(const QString &path, const QString &text, const QString &folderMark)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        return DataStatus::Unstorable;
    return replaceFileInFolder(path, *bytes, ExistingFile::RefuseIfNotPlain, folderMark);
}

DataStatus saveDataItems(const QString &path, const ItemWriter &writer, const QString &folderMark)
{
    if (!writer.refused().isEmpty())
        return DataStatus::Unstorable;
    return saveDataFile(path, writer.text(), folderMark);
}

DataStatus changeDataFile(const QString &path, std::chrono::milliseconds lockWait,
                          const DataChange &change, const QString &folderMark)
{
    const DataFileLock lock(path, lockWait);
    if (!lock.held())
        return lock.failure();
    std::chrono::milliseconds waited{0};
    std::chrono::milliseconds pause{50};
    int overtaken = 0;
    const auto waitAMoment = [&] {
        QThread::msleep(ulong(pause.count()));
        waited += pause;
        pause = std::min(pause * 2, std::chrono::milliseconds(400));
    };
    for (;;) {
        DataFileRead file = readDataFileUnderLock(path);
        const bool readAgain = waited < std::min(lockWait, shortFileRereadTime);
        if (file.state == DataStatus::Refused)
            return file.state;
        // A share refuses an open for a moment (smbnetfs says "no permission" while another
        // machine's handle on the file is being closed); a local disk's refusal lasts.
        if (file.state == DataStatus::Unreadable) {
            if (!readAgain || !file.onShare)
                return file.state;
            waitAMoment();
            continue;
        }
        ItemWriter out;
        const DataStatus changed = change(file, out);
        // Cut anywhere, another machine's save may read as damage as well as short.
        const bool cut = changed == DataStatus::Short || changed == DataStatus::Damaged;
        if (cut && readAgain) {
            waitAMoment();
            continue;
        }
        if (changed != DataStatus::Saved)
            return changed;
        // On a share whose exclusive create is not exclusive across machines, another copy
        // may hold the lock too: it is not written over. What can be seen of that is the lock
        // file holding another copy's text, or the file changed since it was read; the change
        // is then made again on the file as it is now, a few times at most, and else the save
        // counts as busy (a run is kept and saved later).
        if (!lock.stillOurs())
            return DataStatus::Busy;
        const DataFileRead now = readDataFileUnderLock(path);
        if (now.state != file.state || now.bytes != file.bytes) {
            if (++overtaken > maxOvertaken)
                return DataStatus::Busy;
            QThread::msleep(ulong(pause.count()));
            continue;
        }
        return saveDataItems(path, out, folderMark);
    }
}
