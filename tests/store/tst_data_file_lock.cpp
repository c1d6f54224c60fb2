#include "data_file.h"
#include "data_file_lock.h"
#include "item_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

Q_DECLARE_METATYPE(DataStatus)

namespace {

// The id of a process that has ended: a child that exited at once and was waited for.
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void writeLock(const QString &path, const QByteArray &text, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

void setModified(const QString &path, const QDateTime &modified)
{
    const timespec when{time_t(modified.toSecsSinceEpoch()), 0};
    const timespec times[2] = {when, when};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDataFileLock : public QObject {
    Q_OBJECT
private slots:
    void lockHoldsTheLinesEveryQtLockHas();
    void leftLocksAreJudged_data();
    void leftLocksAreJudged();
    void hugeLockIsNotRead();
    void peersWithQtLocksExcludeEachOther();
    void releaseRemovesOnlyItsOwnLock();
    void linkAtTheLockIsRefused();
    void folderThatCannotTakeALockFails();
    void aSecondHolderIsNeverWrittenOver_data();
    void aSecondHolderIsNeverWrittenOver();
    void ownWordsShownLateAreStillOurs_data();
    void ownWordsShownLateAreStillOurs();
    void claimedLocks_data();
    void claimedLocks();
};

void TestDataFileLock::lockHoldsTheLinesEveryQtLockHas()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    {
        const DataFileLock lock(data, milliseconds(0));
        QVERIFY(lock.held());
        const QByteArray expected =
            QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
            QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
            QSysInfo::bootUniqueId() + '\n';
        QCOMPARE(readAll(data + u".lock"_s), expected);
    }
    QVERIFY(!QFileInfo::exists(data + u".lock"_s));
}

void TestDataFileLock::leftLocksAreJudged_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("minutesOld"); // negative: dated in the future
    QTest::addColumn<bool>("takenOver");

    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray running = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray ended = QByteArray::number(endedProcess());
    const auto lock = [](const QByteArray &pid, const QByteArray &h, const QByteArray &m,
                         const QByteArray &b) {
        return pid + "\nmanapon\n" + h + '\n' + m + '\n' + b + '\n';
    };

    QTest::newRow("this machine, its process ended")
        << lock(ended, host, machine, boot) << 0 << true;
    QTest::newRow("this machine, its process runs")
        << lock(running, host, machine, boot) << 0 << false;
    QTest::newRow("this machine before its last start")
        << lock(running, host, machine, "another-boot") << 0 << true;
    // PCs cloned from one image share the machine id; the host name tells them apart.
    QTest::newRow("a cloned PC: same machine id, other name and boot")
        << lock(running, "pc-02", machine, "another-boot") << 0 << false;
    QTest::newRow("a cloned PC whose process ended")
        << lock(ended, "pc-02", machine, boot) << 0 << false;
    QTest::newRow("another machine, fresh") << lock(running, "pc-02", "m2", "b2") << 1 << false;
    QTest::newRow("another machine, older than the stale time")
        << lock(running, "pc-02", "m2", "b2") << 4 << true;
    QTest::newRow("another machine, dated a year ahead")
        << lock(running, "pc-02", "m2", "b2") << -365 * 24 * 60 << false;
    QTest::newRow("an older program's lock without ids, this machine, ended")
        << QByteArray(ended + "\nmanapon\n" + host + '\n') << 0 << true;
    QTest::newRow("unreadable words, fresh") << QByteArray("garbage\n") << 0 << false;
    QTest::newRow("unreadable words, old") << QByteArray("garbage\n") << 10 << true;
    QTest::newRow("empty, old") << QByteArray() << 10 << true;
    // A copy killed between making the lock and writing it leaves it empty.
    QTest::newRow("empty, a minute old") << QByteArray() << 1 << true;
    QTest::newRow("empty, fresh") << QByteArray() << 0 << false;
}

void TestDataFileLock::leftLocksAreJudged()
{
    QFETCH(QByteArray, text);
    QFETCH(int, minutesOld);
    QFETCH(bool, takenOver);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"k5siyou.dat"_s);
    writeLock(data + u".lock"_s, text, QDateTime::currentDateTimeUtc().addSecs(-60 * minutesOld));

    {
        const DataFileLock lock(data, milliseconds(100));
        QCOMPARE(lock.held(), takenOver);
        if (!takenOver)
            QCOMPARE(lock.failure(), DataStatus::Busy);
    }
    // A lock that was not taken over is left as it was; the guard of a take-over is gone.
    if (!takenOver)
        QCOMPARE(readAll(data + u".lock"_s), text);
    QVERIFY(!QFileInfo::exists(data + u".lock.rmlock"_s));
}

void TestDataFileLock::hugeLockIsNotRead()
{
    // A planted lock of gigabytes (a hole, taking no room) is judged by its age like any lock
    // that cannot be read, without being loaded.
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    QFile planted(data + u".lock"_s);
    QVERIFY(planted.open(QIODevice::WriteOnly));
    QVERIFY(planted.resize(qint64(3) << 30));
    planted.close();

    const DataFileLock lock(data, milliseconds(0));
    QVERIFY(!lock.held());
    QCOMPARE(lock.failure(), DataStatus::Busy);
    QCOMPARE(QFileInfo(data + u".lock"_s).size(), qint64(3) << 30);
}

void TestDataFileLock::peersWithQtLocksExcludeEachOther()
{
    // Older copies of the program lock with Qt's lock file: each side sees the other's lock.
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    {
        QLockFile peer(data + u".lock"_s);
        QVERIFY(peer.tryLock(0));
        const DataFileLock lock(data, milliseconds(50));
        QCOMPARE(lock.failure(), DataStatus::Busy);
    }
    {
        const DataFileLock lock(data, milliseconds(0));
        QVERIFY(lock.held());
        QLockFile peer(data + u".lock"_s);
        QVERIFY(!peer.tryLock(50));
        QCOMPARE(peer.error(), QLockFile::LockFailedError);
    }
}

void TestDataFileLock::releaseRemovesOnlyItsOwnLock()
{
    // After a save that took longer than the stale time another copy may hold the lock: it
    // stays when the first one lets go.
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    const QByteArray other = "4242\nmanapon\npc-02\nm2\nb2\n";
    {
        const DataFileLock lock(data, milliseconds(0));
        QVERIFY(lock.held());
        QVERIFY(QFile::remove(data + u".lock"_s));
        writeLock(data + u".lock"_s, other, QDateTime::currentDateTimeUtc());
    }
    QCOMPARE(readAll(data + u".lock"_s), other);
}

void TestDataFileLock::linkAtTheLockIsRefused()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    const QString outside = dir.filePath(u"elsewhere"_s);
    QVERIFY(QFile::link(outside, data + u".lock"_s));
    const DataFileLock lock(data, milliseconds(0));
    QCOMPARE(lock.failure(), DataStatus::Refused);
    QVERIFY(!QFileInfo::exists(outside));
}

void TestDataFileLock::folderThatCannotTakeALockFails()
{
    QTemporaryDir dir;
    const DataFileLock lock(dir.filePath(u"no-such-folder/kanji25.dat"_s), milliseconds(0));
    QCOMPARE(lock.failure(), DataStatus::Failed);
}

void TestDataFileLock::aSecondHolderIsNeverWrittenOver_data()
{
    // Some shares let two machines make the same lock at once; what the other copy does while
    // this one makes its change.
    QTest::addColumn<QString>("other");
    QTest::addColumn<DataStatus>("outcome");
    QTest::addColumn<QByteArray>("bytes"); // the file afterwards
    QTest::addColumn<int>("changes");      // how often the change was made
    QTest::newRow("nothing") << u"nothing"_s << DataStatus::Saved << QByteArray("2\r\n") << 1;
    QTest::newRow("makes the lock again")
        << u"lock"_s << DataStatus::Busy << QByteArray("1\r\n") << 1;
    QTest::newRow("saves once") << u"save"_s << DataStatus::Saved << QByteArray("6\r\n") << 2;
    QTest::newRow("saves every time")
        << u"always"_s << DataStatus::Busy << QByteArray("15\r\n") << 5;
}

void TestDataFileLock::aSecondHolderIsNeverWrittenOver()
{
    QFETCH(QString, other);
    QFETCH(DataStatus, outcome);
    QFETCH(QByteArray, bytes);
    QFETCH(int, changes);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    writeLock(data, "1\r\n", QDateTime::currentDateTimeUtc());
    const QByteArray otherLock = "4242\nmanapon\npc-02\nm2\nb2\n";
    int made = 0;
    const DataStatus status =
        changeDataFile(data, milliseconds(0), [&](DataFileRead &file, ItemWriter &out) {
            ++made;
            const auto count = file.reader ? readWrittenNumber(*file.reader, false) : qint16(0);
            if (!count)
                return DataStatus::Damaged;
            out.integer(*count + 1).endLine();
            if (other == u"lock")
                writeLock(data + u".lock"_s, otherLock, QDateTime::currentDateTimeUtc());
            else if (other == u"save" && made == 1)
                writeLock(data, "5\r\n", QDateTime::currentDateTimeUtc());
            else if (other == u"always")
                writeLock(data, QByteArray::number(10 + made) + "\r\n",
                          QDateTime::currentDateTimeUtc());
            return DataStatus::Saved;
        });
    QCOMPARE(status, outcome);
    QCOMPARE(readAll(data), bytes);
    QCOMPARE(made, changes);
    // The other copy's lock is left to it.
    if (other == u"lock")
        QCOMPARE(readAll(data + u".lock"_s), otherLock);
    else
        QVERIFY(!QFileInfo::exists(data + u".lock"_s));
}

void TestDataFileLock::ownWordsShownLateAreStillOurs_data()
{
    // What the lock file shows just after it was made (a share may hide a fresh file's size),
    // and what it shows a moment later.
    const QByteArray own = LockHolder::self().text();
    const QByteArray other = "4242\nmanapon\npc-02\nm2\nb2\n";
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("later"); // empty: the first stays
    QTest::addColumn<bool>("ours");
    QTest::newRow("its words at once") << own << QByteArray() << true;
    QTest::newRow("no words, then its words") << QByteArray() << own << true;
    QTest::newRow("a part of its words, then all") << own.left(5) << own << true;
    QTest::newRow("no words that ever come") << QByteArray() << QByteArray() << false;
    QTest::newRow("another copy's words") << other << QByteArray() << false;
    QTest::newRow("no words, then another copy's") << QByteArray() << other << false;
}

void TestDataFileLock::ownWordsShownLateAreStillOurs()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, later);
    QFETCH(bool, ours);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    const DataFileLock lock(data, milliseconds(0));
    QVERIFY(lock.held());
    const QString lockFile = DataFileLock::lockPath(data);
    writeLock(lockFile, first, QDateTime::currentDateTimeUtc());
    std::thread share([&] {
        if (later.isEmpty())
            return;
        QThread::msleep(50);
        QFile file(lockFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(later);
    });
    const bool still = lock.stillOurs();
    share.join();
    QCOMPARE(still, ours);
}

void TestDataFileLock::claimedLocks_data()
{
    // Where an exclusive create is not exclusive, the lock is claimed by a folder beside it
    // first; what stands there when a copy comes.
    QTest::addColumn<QByteArray>("lockText"); // empty: no lock file
    QTest::addColumn<QString>("claim");       // "folder", "file" or nothing
    QTest::addColumn<int>("secondsOld");      // of the claim
    QTest::addColumn<DataStatus>("outcome");  // Saved: held

    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const auto lock = [&](qint64 pid) {
        return QByteArray::number(pid) + "\nmanapon\n" + host + '\n' + QSysInfo::machineUniqueId() +
               '\n' + QSysInfo::bootUniqueId() + '\n';
    };
    const QByteArray live = lock(QCoreApplication::applicationPid());
    const QByteArray dead = lock(endedProcess());
    QTest::newRow("nothing") << QByteArray() << QString() << 0 << DataStatus::Saved;
    QTest::newRow("held by a running copy") << live << u"folder"_s << 0 << DataStatus::Busy;
    QTest::newRow("left by a copy that ended") << dead << u"folder"_s << 0 << DataStatus::Saved;
    // Killed between making the claim and writing the lock, or between letting them go.
    QTest::newRow("a claim alone, a moment old")
        << QByteArray() << u"folder"_s << 5 << DataStatus::Busy;
    QTest::newRow("a claim alone, a minute old")
        << QByteArray() << u"folder"_s << 60 << DataStatus::Saved;
    // A copy that makes no claims.
    QTest::newRow("a lock alone, of a running copy") << live << QString() << 0 << DataStatus::Busy;
    QTest::newRow("a lock alone, of a copy that ended")
        << dead << QString() << 0 << DataStatus::Saved;
    QTest::newRow("a file at the claim's place")
        << QByteArray() << u"file"_s << 60 << DataStatus::Refused;
}

void TestDataFileLock::claimedLocks()
{
    QFETCH(QByteArray, lockText);
    QFETCH(QString, claim);
    QFETCH(int, secondsOld);
    QFETCH(DataStatus, outcome);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"kanji25.dat"_s);
    const QString lockPath = DataFileLock::lockPath(data);
    const QString claimPath = DataFileLock::claimPath(data);
    QCOMPARE(claimPath, dir.filePath(u"kanji25.dat.claim"_s));
    if (!lockText.isEmpty())
        writeLock(lockPath, lockText, QDateTime::currentDateTimeUtc());
    if (claim == u"folder")
        QVERIFY(QDir().mkdir(claimPath));
    else if (claim == u"file")
        writeLock(claimPath, "planted", QDateTime::currentDateTimeUtc());
    if (!claim.isEmpty())
        setModified(claimPath, QDateTime::currentDateTimeUtc().addSecs(-secondsOld));

    {
        const DataFileLock lock(data, milliseconds(100), DataFileLock::Claim::Always);
        QCOMPARE(lock.failure(), outcome);
        if (lock.held()) {
            // The claim and the lock stand while it is held.
            QVERIFY(QFileInfo(claimPath).isDir());
            QVERIFY(readAll(lockPath).startsWith(
                QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        }
    }
    if (outcome == DataStatus::Saved) {
        // Let go: the lock file first, then the claim.
        QVERIFY(!QFileInfo::exists(lockPath));
        QVERIFY(!QFileInfo::exists(claimPath));
    } else {
        // Whatever another copy holds, or was planted, is left as it was.
        QCOMPARE(readAll(lockPath), lockText);
        QCOMPARE(QFileInfo(claimPath).isDir(), claim == u"folder");
        QCOMPARE(QFileInfo(claimPath).isFile(), claim == u"file");
    }
    QVERIFY(!QFileInfo::exists(lockPath + u".rmlock"_s));
}

QTEST_GUILESS_MAIN(TestDataFileLock)
#include "tst_data_file_lock.moc"
