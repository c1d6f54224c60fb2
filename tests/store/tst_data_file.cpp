// Reading a data file that another copy of the program replaces meanwhile, as a title screen
// or a results table reads the class folder's files while the other machines save: the ways
// network shares replace a file are played on a local folder, under the lock as every save
// holds it.

#include "data_file.h"
#include "data_file_lock.h"
#include "learner_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

Q_DECLARE_METATYPE(DataStatus)

namespace {

// How a share puts the new file (at from) under the old one's name (to).
using Replacement = std::function<bool(const QByteArray &from, const QByteArray &to)>;

bool renamedOver(const QByteArray &from, const QByteArray &to)
{
    return std::rename(from.constData(), to.constData()) == 0;
}

// Samba's client: the old file is removed before the new one takes its name, a round trip
// later.
bool removedFirst(const QByteArray &from, const QByteArray &to)
{
    if (::unlink(to.constData()) != 0)
        return false;
    QThread::usleep(500);
    return renamedOver(from, to);
}

// A FUSE client whose file is open on its mount: the old file is moved aside first.
bool movedAsideFirst(const QByteArray &from, const QByteArray &to)
{
    const QByteArray aside = to + ".hidden";
    if (!renamedOver(to, aside))
        return false;
    QThread::usleep(500);
    return renamedOver(from, to) && ::unlink(aside.constData()) == 0;
}

// A link stands at the name for a moment.
bool linkFirst(const QByteArray &from, const QByteArray &to)
{
    const QByteArray link = to + ".link";
    if (::symlink(from.constData(), link.constData()) != 0 || !renamedOver(link, to))
        return false;
    QThread::usleep(500);
    return renamedOver(from, to);
}

QByteArray contentOf(int save)
{
    return QByteArray::number(save) + "\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// A list of three names as the program writes it, and the same cut where a share's stale size
// may cut it: between two names, and inside one.
const QByteArray wholeList = "3\r\n\"Aoi\"\r\n\"Ren\"\r\n\"Sora\"\r\n";
const QByteArray listCutBetween = "3\r\n\"Aoi\"\r\n\"Ren\"\r\n";
const QByteArray listCutInside = "3\r\n\"Aoi\"\r\n\"Re";
// Stands for a read that found no file.
const QByteArray noFile = "(none)";

DataStatus learnersRead(ItemReader &reader)
{
    return readLearnerListItems(reader).state;
}

} // namespace

Q_DECLARE_METATYPE(Replacement)

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void aFileBeingReplacedIsNeverToldMissing_data();
    void aFileBeingReplacedIsNeverToldMissing();
    void whatStaysSoIsTold_data();
    void whatStaysSoIsTold();
    void aFileReadCutIsReadAgain_data();
    void aFileReadCutIsReadAgain();
    void anOpenAShareRefusesIsTriedAgain_data();
    void anOpenAShareRefusesIsTriedAgain();
};

void TestDataFile::aFileBeingReplacedIsNeverToldMissing_data()
{
    QTest::addColumn<Replacement>("replace");
    QTest::newRow("renamed over the name") << Replacement(renamedOver);
    QTest::newRow("the old file removed first") << Replacement(removedFirst);
    QTest::newRow("the old file moved aside first") << Replacement(movedAsideFirst);
    QTest::newRow("a link at the name for a moment") << Replacement(linkFirst);
}

void TestDataFile::aFileBeingReplacedIsNeverToldMissing()
{
    QFETCH(Replacement, replace);
    constexpr int saves = 300;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kanji25.dat"_s);
    QVERIFY(writeFile(path, contentOf(0)));
    std::atomic<bool> done{false};
    std::atomic<int> failedSaves{0};
    // Save after save, each under the lock, as copies on other machines save one after another.
    std::thread writer([&] {
        const QByteArray to = QFile::encodeName(path);
        for (int save = 1; save <= saves; ++save) {
            const DataFileLock lock(path, milliseconds(5000));
            const QString next = dir.filePath(u".manapon-tmp-%1"_s.arg(save));
            if (!lock.held() || !writeFile(next, contentOf(save)) ||
                !replace(QFile::encodeName(next), to))
                ++failedSaves;
        }
        done = true;
    });
    int reads = 0;
    int last = 0;
    QList<DataStatus> told;
    QByteArray whole;
    while (!done) {
        const DataFileRead file = readDataFile(path);
        ++reads;
        if (file.state != DataStatus::Read) {
            told << file.state;
            continue;
        }
        // Each read shows one save's content whole, never an older one than the last.
        bool ok = false;
        const int save = file.bytes.trimmed().toInt(&ok);
        if (!ok || file.bytes != contentOf(save) || save < last)
            whole = file.bytes;
        last = save;
    }
    writer.join();
    QCOMPARE(failedSaves.load(), 0);
    QCOMPARE(told, QList<DataStatus>());
    QCOMPARE(whole, QByteArray());
    QVERIFY(reads > 0);
    QCOMPARE(readDataFile(path).bytes, contentOf(saves));
}

void TestDataFile::whatStaysSoIsTold_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("lockLeft");
    QTest::addColumn<DataStatus>("expected");
    QTest::newRow("missing") << false << false << DataStatus::Missing;
    QTest::newRow("missing, a lock left beside it") << false << true << DataStatus::Missing;
    QTest::newRow("a link") << true << false << DataStatus::Refused;
    QTest::newRow("a link, a lock left beside it") << true << true << DataStatus::Refused;
}

void TestDataFile::whatStaysSoIsTold()
{
    QFETCH(bool, link);
    QFETCH(bool, lockLeft);
    QFETCH(DataStatus, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kanji25.dat"_s);
    if (link) {
        QVERIFY(writeFile(dir.filePath(u"elsewhere"_s), contentOf(1)));
        QVERIFY(QFile::link(dir.filePath(u"elsewhere"_s), path));
    }
    if (lockLeft)
        QVERIFY(writeFile(DataFileLock::lockPath(path), "1\nmanapon\n"));
    const DataFileRead file = readDataFile(path);
    QCOMPARE(file.state, expected);
    QVERIFY(!file.reader);
    QCOMPARE(file.bytes, QByteArray());
}

void TestDataFile::aFileReadCutIsReadAgain_data()
{
    QTest::addColumn<bool>("onShare");
    QTest::addColumn<QList<QByteArray>>("reads"); // one after another, the last one for ever
    QTest::addColumn<QByteArray>("told");
    QTest::addColumn<DataStatus>("state");
    QTest::newRow("whole") << true << QList<QByteArray>{wholeList} << wholeList << DataStatus::Read;
    QTest::newRow("cut between two names once")
        << true << QList<QByteArray>{listCutBetween, wholeList} << wholeList << DataStatus::Read;
    QTest::newRow("cut inside a name once")
        << true << QList<QByteArray>{listCutInside, wholeList} << wholeList << DataStatus::Read;
    QTest::newRow("cut twice, in two places")
        << true << QList<QByteArray>{listCutBetween, listCutInside, wholeList} << wholeList
        << DataStatus::Read;
    QTest::newRow("missing for a moment, then cut")
        << true << QList<QByteArray>{noFile, listCutBetween, wholeList} << wholeList
        << DataStatus::Read;
    QTest::newRow("cut on the server")
        << true << QList<QByteArray>{listCutBetween} << listCutBetween << DataStatus::Short;
    QTest::newRow("damaged on the server")
        << true << QList<QByteArray>{listCutInside} << listCutInside << DataStatus::Damaged;
    QTest::newRow("cut in one place, then in another for good")
        << true << QList<QByteArray>{listCutInside, listCutBetween} << listCutBetween
        << DataStatus::Short;
    // A local disk serves the size it has: what is cut there is cut.
    QTest::newRow("cut on a local disk") << false << QList<QByteArray>{listCutBetween, wholeList}
                                         << listCutBetween << DataStatus::Short;
    QTest::newRow("damaged on a local disk") << false << QList<QByteArray>{listCutInside, wholeList}
                                             << listCutInside << DataStatus::Damaged;
}

// A reader that does not hold the lock reads a file whose reads come out as a share serves
// them: what reads cut is read again, and only what stays cut is told so.
void TestDataFile::aFileReadCutIsReadAgain()
{
    QFETCH(bool, onShare);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QByteArray, told);
    QFETCH(DataStatus, state);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"k5siyou.dat"_s);
    qsizetype next = 0;
    const DataFileRead file = readDataFile(path, learnersRead, [&](const QString &read) {
        if (read != path)
            return DataFileRead{DataStatus::Unreadable, std::nullopt, {}};
        const QByteArray bytes = reads.at(std::min(next++, reads.size() - 1));
        if (bytes == noFile)
            return DataFileRead{DataStatus::Missing, std::nullopt, {}};
        return DataFileRead{DataStatus::Read, ItemReader(bytes), bytes, onShare};
    });
    QCOMPARE(file.state, DataStatus::Read);
    QCOMPARE(file.bytes, told);
    QVERIFY(file.reader);
    ItemReader reader = *file.reader;
    QCOMPARE(learnersRead(reader), state);
    // What reads whole is not read once more, nor what a local disk holds.
    if (state == DataStatus::Read)
        QCOMPARE(next, reads.size());
    if (!onShare)
        QCOMPARE(next, qsizetype(1));
}

void TestDataFile::anOpenAShareRefusesIsTriedAgain_data()
{
    QTest::addColumn<bool>("onShare");
    QTest::addColumn<int>("refusals"); // before the file opens; -1: it never does
    QTest::addColumn<DataStatus>("state");
    QTest::newRow("a share, for a moment") << true << 3 << DataStatus::Read;
    QTest::newRow("a share, for good") << true << -1 << DataStatus::Unreadable;
    // A local disk's refusal lasts, and no lock stands beside the file.
    QTest::newRow("a local disk") << false << 3 << DataStatus::Unreadable;
}

// With no save under way, a share may still refuse to open a file for a moment (smbnetfs
// through one mount): the open is tried again, and what stays refused is told.
void TestDataFile::anOpenAShareRefusesIsTriedAgain()
{
    QFETCH(bool, onShare);
    QFETCH(int, refusals);
    QFETCH(DataStatus, state);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"k5siyou.dat"_s);
    int opens = 0;
    const DataFileRead file = readDataFile(path, learnersRead, [&](const QString &) {
        if (opens++ < refusals || refusals < 0)
            return DataFileRead{DataStatus::Unreadable, std::nullopt, {}, onShare};
        return DataFileRead{DataStatus::Read, ItemReader(wholeList), wholeList, onShare};
    });
    QCOMPARE(file.state, state);
    if (state == DataStatus::Read)
        QCOMPARE(file.bytes, wholeList);
    // A local disk's file is told after the two quick looks any unopenable file gets.
    if (!onShare)
        QVERIFY2(opens <= 2, qPrintable(QString::number(opens)));
    else if (refusals < 0)
        QVERIFY2(opens > 3, qPrintable(QString::number(opens)));
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
