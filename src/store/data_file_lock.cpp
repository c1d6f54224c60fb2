#include "data_file_lock.h"

#include "file_systems.h"
#include "folder_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A guard beside a stale lock ("….lock.rmlock", as every Qt lock file uses), so that of two
// copies that find the same stale lock only one removes it; the other could otherwise remove
// the new lock the first one has just made.
constexpr std::chrono::seconds staleGuardAfter{30};

QDateTime modificationTime(const struct stat &info)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

// What stands at a lock's place.
struct FoundLock {
    bool exists = false;
    bool regular = false;
    QByteArray text; // up to maxLockFileSize + 1 bytes
    LockWords words;
    // Shown by the look at the name, but gone when it was opened: a share still shows a lock
    // that was removed a moment ago.
    bool vanished = false;
    QDateTime modified;
    dev_t device = 0;
    ino_t inode = 0;
};

FoundLock lookAt(const QByteArray &native)
{
    FoundLock found;
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return found;
    found.exists = true;
    found.regular = S_ISREG(info.st_mode);
    found.modified = modificationTime(info);
    found.device = info.st_dev;
    found.inode = info.st_ino;
    // One that cannot be read shows no words.
    found.words = LockWords::parse(QByteArray());
    if (!found.regular)
        return found;
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        found.vanished = errno == ENOENT;
        return found;
    }
    // Read only up to the bound, whatever the file's size says: a planted huge file is not
    // loaded, and a share's cached size is not trusted.
    QByteArray text(DataFileLock::maxLockFileSize + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    text.truncate(got);
    // A file beyond the bound holds words, though no copy's.
    found.words = got <= DataFileLock::maxLockFileSize ? LockWords::parse(text) : LockWords{};
    found.text = std::move(text);
    return found;
}

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QByteArray programName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    return QFileInfo(u"/proc/self/exe"_s).symLinkTarget().section(u'/', -1).toUtf8();
}

enum class Creation { Created, NotCreated, NotWritten };

// Makes the file at native, only when nothing has the name, holding text. A file that could be
// made but not written is removed again.
Creation createExclusively(const QByteArray &native, const QByteArray &text)
{
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return Creation::NotCreated;
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool closed = ::close(fd) == 0;
    if (done == text.size() && closed)
        return Creation::Created;
    removeFileInFolder(QFile::decodeName(native));
    return Creation::NotWritten;
}

// Takes something stale away under the guard beside the lock ("….lock.rmlock"), so that of
// two copies that find the same stale lock only one removes it; the other could otherwise
// remove the new lock the first one has just made. The guard is a folder where the lock is
// claimed by a folder (an exclusive create being no more exclusive for the guard than for the
// lock), else a file; one left by a copy that died is removed once it is old. takeAway looks
// again and removes; its answer (whether the stale thing is gone) is returned, false when
// another copy holds the guard.
bool underGuard(const QByteArray &lock, bool asFolder, const LockJudge &judge,
                const std::function<bool()> &takeAway)
{
    const QByteArray guard = lock + ".rmlock";
    const QString guardPath = QFile::decodeName(guard);
    if (!(asFolder ? ::mkdir(guard.constData(), 0777) == 0
                   : createExclusively(guard, judge.self.text()) == Creation::Created)) {
        struct stat info {};
        if (::lstat(guard.constData(), &info) == 0 &&
            modificationTime(info).msecsTo(judge.now) >
                std::chrono::milliseconds(staleGuardAfter).count()) {
            if (S_ISDIR(info.st_mode))
                removeEmptyFolderInFolder(guardPath);
            else if (S_ISREG(info.st_mode))
                removeFileInFolder(guardPath);
        }
        return false;
    }
    const bool gone = takeAway();
    if (asFolder)
        removeEmptyFolderInFolder(guardPath);
    else
        removeFileInFolder(guardPath);
    return gone;
}

// Removes the stale lock that was found, unless another copy is doing the same or the lock
// has changed meanwhile. With claim, the claim the stale lock's copy made is removed after its
// lock file: while that lock file stands, nobody else can have made the claim again. True when
// the lock is gone.
bool takeOver(const QByteArray &native, const FoundLock &found, const LockJudge &judge,
              const QByteArray &claim, bool claimsInUse)
{
    return underGuard(native, claimsInUse, judge, [&] {
        const FoundLock again = lookAt(native);
        if (!again.exists)
            return true;
        if (again.device != found.device || again.inode != found.inode ||
            !judge.isStale(again.words, again.modified))
            return false;
        const bool removed = removeFileInFolder(QFile::decodeName(native));
        if (removed && !claim.isEmpty())
            removeEmptyFolderInFolder(QFile::decodeName(claim));
        return removed;
    });
}

// Removes a claim that has stood without its lock file for longer than a live copy takes to
// write one, unless another copy is doing the same or the claim has changed meanwhile. True
// when it is gone.
bool takeOverClaim(const QByteArray &claim, const struct stat &seen, const QByteArray &lock,
                   const LockJudge &judge)
{
    return underGuard(lock, true, judge, [&] {
        struct stat again {};
        if (::lstat(claim.constData(), &again) != 0)
            return errno == ENOENT;
        return again.st_dev == seen.st_dev && again.st_ino == seen.st_ino &&
               modificationTime(again).msecsTo(judge.now) >
                   std::chrono::milliseconds(LockJudge::emptyStaleAfter).count() &&
               !lookAt(lock).exists && removeEmptyFolderInFolder(QFile::decodeName(claim));
    });
}

enum class ClaimTry { Made, Taken, Refused, Failed };

ClaimTry makeClaim(const QByteArray &claim, struct stat *standing)
{
    if (::mkdir(claim.constData(), 0777) == 0)
        return ClaimTry::Made;
    const int error = errno;
    if (::lstat(claim.constData(), standing) == 0)
        return S_ISDIR(standing->st_mode) ? ClaimTry::Taken : ClaimTry::Refused;
    // Gone between the two (let go a moment ago), or a share that refuses for a moment:
    // smbnetfs answers EIO while the folder it is asked to make is being removed.
    *standing = {};
    errno = error;
    return error == EEXIST || error == EPERM || error == EBUSY || error == EIO ? ClaimTry::Taken
                                                                               : ClaimTry::Failed;
}

} // namespace

LockHolder LockHolder::self()
{
    // Read once: the machine id, the boot id and the program's name are files to read, and
    // none of them changes while the program runs.
    static const LockHolder holder{QCoreApplication::applicationPid(), programName(),
                                   QSysInfo::machineHostName().toUtf8(),
                                   QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()};
    return holder;
}

QByteArray LockHolder::text() const
{
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machineId + '\n' +
           bootId + '\n';
}

LockWords LockWords::parse(const QByteArray &text)
{
    if (text.isEmpty())
        return {std::nullopt, true};
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return {};
    return {LockHolder{pid, lines.value(1), lines.value(2), lines.value(3).trimmed(),
                       lines.value(4).trimmed()},
            false};
}

bool LockJudge::isStale(const LockWords &words, const QDateTime &modified) const
{
    const std::optional<LockHolder> &holder = words.holder;
    if (holder) {
        // The name tells cloned PCs apart, the machine id two PCs that were given one name.
        const bool sameMachine = !holder->host.isEmpty() && holder->host == self.host &&
                                 (holder->machineId.isEmpty() || self.machineId.isEmpty() ||
                                  holder->machineId == self.machineId);
        if (sameMachine) {
            if (!holder->bootId.isEmpty() && !self.bootId.isEmpty() &&
                holder->bootId != self.bootId)
                return true;
            if (!processRuns(holder->pid))
                return true;
        }
    }
    // Negative for a lock dated in the future, which its date never makes stale.
    const auto after =
        words.empty ? std::min<std::chrono::milliseconds>(staleAfter, emptyStaleAfter) : staleAfter;
    return modified.msecsTo(now) > after.count();
}

QString DataFileLock::lockPath(const QString &dataFilePath)
{
    return dataFilePath + u".lock"_s;
}

QString DataFileLock::claimPath(const QString &dataFilePath)
{
    return dataFilePath + u".claim"_s;
}

DataFileLock::DataFileLock(const QString &dataFilePath, std::chrono::milliseconds wait, Claim claim)
    : m_path(lockPath(dataFilePath))
{
    if (claim == Claim::Always || !createIsExclusiveIn(QFileInfo(dataFilePath).absolutePath()))
        m_claimPath = claimPath(dataFilePath);
    const bool claimsInUse = !m_claimPath.isEmpty();
    const QByteArray native = QFile::encodeName(m_path);
    const QByteArray claimNative = QFile::encodeName(m_claimPath);
    const LockHolder self = LockHolder::self();
    m_text = self.text();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{20};
    bool triedAtOnce = false;
    const auto giveUp = [this](DataStatus why) {
        if (std::exchange(m_claimed, false))
            removeEmptyFolderInFolder(m_claimPath);
        m_failure = why;
    };
    for (;;) {
        if (claimsInUse) {
            struct stat standing {};
            switch (makeClaim(claimNative, &standing)) {
            case ClaimTry::Made:
                m_claimed = true;
                break;
            case ClaimTry::Refused:
                giveUp(DataStatus::Refused);
                return;
            case ClaimTry::Failed:
                giveUp(DataStatus::Failed);
                return;
            case ClaimTry::Taken: {
                // Held; or left by a copy that died, with its lock file or without.
                const FoundLock found = lookAt(native);
                if (found.exists && !found.regular) {
                    giveUp(DataStatus::Refused);
                    return;
                }
                const LockJudge judge{self, QDateTime::currentDateTimeUtc(), staleAfter};
                if (found.exists && judge.isStale(found.words, found.modified) &&
                    takeOver(native, found, judge, claimNative, true))
                    continue;
                if (!found.exists && standing.st_ino != 0 &&
                    takeOverClaim(claimNative, standing, native, judge))
                    continue;
                break;
            }
            }
        }
        if (!claimsInUse || m_claimed) {
            const Creation creation = createExclusively(native, m_text);
            int error = errno;
            // Some shares make an exclusive create win on two machines at once; the one whose
            // text the file does not hold lost.
            if (creation == Creation::Created && stillOurs())
                return;
            if (creation == Creation::Created) {
                error = EEXIST;
            } else if (creation == Creation::NotWritten) {
                giveUp(DataStatus::Failed);
                return;
            }
            // A lock file without a claim: a copy that makes none, or one that died.
            if (std::exchange(m_claimed, false))
                removeEmptyFolderInFolder(m_claimPath);
            const FoundLock found = lookAt(native);
            if (found.exists && !found.regular) {
                m_failure = DataStatus::Refused;
                return;
            }
            // sshfs shows a lock that another machine removed for about 20 s, and its
            // exclusive create fails for as long; the open that found the file gone made it
            // forget it, so the lock is tried again at once (never twice in a row, so a share
            // that keeps showing it is not asked without a pause).
            if (found.vanished && !triedAtOnce) {
                triedAtOnce = true;
                continue;
            }
            triedAtOnce = false;
            if (!found.exists && error != EEXIST && error != EPERM && error != EBUSY) {
                // The folder cannot take the lock: no right to write, a read-only or full disk.
                m_failure = DataStatus::Failed;
                return;
            }
            // Held, or gone between the attempt and the look, or a share still shows a lock
            // that was released a moment ago.
            if (found.exists) {
                const LockJudge judge{self, QDateTime::currentDateTimeUtc(), staleAfter};
                if (judge.isStale(found.words, found.modified) &&
                    takeOver(native, found, judge, QByteArray(), claimsInUse))
                    continue;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            m_failure = DataStatus::Busy;
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        QThread::msleep(ulong(std::min(pause, left).count()));
        pause = std::min(pause * 2, std::chrono::milliseconds(250));
    }
}

bool DataFileLock::stillOurs() const
{
    const QByteArray native = QFile::encodeName(m_path);
    const auto deadline = std::chrono::steady_clock::now() + ownTextRereadTime;
    std::chrono::milliseconds pause{10};
    for (;;) {
        const FoundLock found = lookAt(native);
        if (found.regular && found.text == m_text)
            return true;
        // Another copy's words, or no lock file at all, are told at once.
        const bool partOfOurs =
            found.regular && found.text.size() < m_text.size() && m_text.startsWith(found.text);
        const auto now = std::chrono::steady_clock::now();
        if (!partOfOurs || now >= deadline)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        QThread::msleep(ulong(std::min(pause, left).count()));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

DataFileLock::~DataFileLock()
{
    if (!held())
        return;
    // Only the program's own lock is removed: after a save that took longer than staleAfter,
    // another copy may have taken the lock over, and its claim with it.
    const QByteArray native = QFile::encodeName(m_path);
    const FoundLock found = lookAt(native);
    if (found.regular && found.text == m_text) {
        removeFileInFolder(m_path);
        if (m_claimed)
            removeEmptyFolderInFolder(m_claimPath);
    }
}
