// The runs kept for later in the user's own folder ("mihozon.dat"): the file's bytes, what a
// file that cannot be read whole does (it loses nothing, saves nothing twice), and the
// delivery of every kept run exactly once, whatever held it up at the first retry.
#include "data_file.h"
#include "failing_store.h"
#include "item_reader.h"
#include "run_outbox.h"
#include "sample_data.h"
#include "test_environment.h"
#include "weak_file.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(DataStatus)
Q_DECLARE_METATYPE(PendingRun)

namespace {

const QString shared = u"kanji25.dat"_s;
const QString sharedWeak = u"kanji25.nig"_s;
const QString elsewhere = u"/srv/まなぽん"_s;

WeakOutcome outcome(const QString &sentence, const QString &kanji, int iti, bool kaki, bool right)
{
    return {{sentence, kanji, qint16(iti), 2, kaki}, right};
}

// A reading drill for everybody on folder: the first problem right, the second wrong.
PendingRun readingRun(const QString &folder, const QString &points = u"70点"_s)
{
    return {folder,
            {false, QString()},
            {QString(), u"2026/12/20"_s, u"１年"_s, u"よむ,sample"_s, points},
            QDate(2026, 12, 20),
            {outcome(u"かわであそぶ。"_s, u"川"_s, 1, false, true),
             outcome(u"やまにのぼる。"_s, u"山"_s, 1, false, false)},
            false,
            u"3f2b8c1e-0d4a-4e6b-9a71-2c5d8e9f0a11"_s + points.left(1)};
}

QString readingRunLines(const QString &folder, const QString &points = u"70点"_s)
{
    return u"\"%1\",#FALSE#,\"\",\"\",\"2026/12/20\",\"１年\",\"よむ,sample\",\"%2\","
           u"\"2026/12/20\",2\r\n"
           u"\"かわであそぶ。\",\"川\",1,2,\"よむ\",#TRUE#\r\n"
           u"\"やまにのぼる。\",\"山\",1,2,\"よむ\",#FALSE#\r\n"_s.arg(folder, points);
}

// A writing drill of the learner はなこ.
PendingRun writingRun(const QString &folder)
{
    return {folder,
            {true, u"はなこ"_s},
            {u"はなこ"_s, u"2026/12/21"_s, u"３年"_s, u"かく,5年の漢字"_s, u"100点"_s},
            QDate(2026, 12, 21),
            {outcome(u"あおいそら。"_s, u"空"_s, 4, true, true)},
            false,
            u"c7e1d2a4-5b6f-4c8d-9e0a-1b2c3d4e5f60"_s};
}

QString writingRunLines(const QString &folder)
{
    return u"\"%1\",#TRUE#,\"はなこ\",\"はなこ\",\"2026/12/21\",\"３年\",\"かく,5年の漢字\","
           u"\"100点\",\"2026/12/21\",1\r\n"
           u"\"あおいそら。\",\"空\",4,2,\"かく\",#TRUE#\r\n"_s.arg(folder);
}

// A run without problems that count, on another program folder.
PendingRun runElsewhere()
{
    return {elsewhere,
            {false, QString()},
            {QString(), u"2026/12/22"_s, u"６年"_s, u"よむ,どうぶつ"_s, u"0点"_s},
            QDate(2026, 12, 22),
            {},
            false,
            QString()};
}

// A run's lines as the second form of the file writes them, whose record is in already or not.
QString secondFormLines(const QString &lines, bool recordSaved)
{
    // The run's day and its count of problems end its first line.
    static const QRegularExpression dayAndCount(u"(\"\\d{4}/\\d\\d/\\d\\d\"),(\\d+\r\n)"_s);
    const QRegularExpressionMatch found = dayAndCount.match(lines);
    return QString(lines).replace(
        found.capturedStart(), found.capturedLength(),
        found.captured(1) + (recordSaved ? u",#TRUE#,"_s : u",#FALSE#,"_s) + found.captured(2));
}

PendingRun weakOnly(PendingRun run)
{
    run.recordSaved = true;
    return run;
}

// Its lines, with the folder's item as given.
QString runElsewhereLines(const QString &folderItem = u"\"%1\""_s.arg(elsewhere))
{
    return u"%1,#FALSE#,\"\",\"\",\"2026/12/22\",\"６年\",\"よむ,どうぶつ\",\"0点\","
           u"\"2026/12/22\",0\r\n"_s.arg(folderItem);
}

// The lines of runs as a file that keeps run ids holds them: each run's lines after its id.
QString withRunId(const PendingRun &run, const QString &lines)
{
    return u"\"%1\","_s.arg(run.runId) + lines;
}

// A results file holding records, oldest first, written out as the format says.
QByteArray resultsBytes(const QList<PendingRun> &runs)
{
    QString text = QString::number(runs.size()) + u"\r\n"_s;
    for (const PendingRun &run : runs) {
        for (const QString &field : {run.record.namae, run.record.hiduke, run.record.gakunen,
                                     run.record.naiyou, run.record.tokuten})
            text += u'"' + field + u"\"\r\n"_s;
    }
    return cp932(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

PendingRunsRead keptRuns(const RunOutbox &outbox)
{
    DataFileRead file = readDataFile(outbox.path());
    if (!file.reader)
        return {{}, file.state};
    return readPendingRuns(*file.reader);
}

// While it lives, a root test runs with the file-system identity of nobody, whom permissions
// stop as they stop anybody who is not root.
class AsNobody {
public:
    explicit AsNobody(bool wanted) : m_on(wanted && ::geteuid() == 0)
    {
        if (m_on)
            ::setfsuid(65534);
    }
    ~AsNobody()
    {
        if (m_on)
            ::setfsuid(0);
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    bool m_on;
};

} // namespace

class TestRunOutbox : public QObject {
    Q_OBJECT
private slots:
    void keptRunsAreWrittenAsBytes_data();
    void keptRunsAreWrittenAsBytes();
    void runsKeptBeforeRunIdsAreRead();
    void everyKindOfFileLosesNothing_data();
    void everyKindOfFileLosesNothing();
    void deliversEachKeptRunOnce_data();
    void deliversEachKeptRunOnce();
    void weakProblemsRideWithTheirRun_data();
    void weakProblemsRideWithTheirRun();
    void runsOfALearnerNoLongerListedAreDropped_data();
    void runsOfALearnerNoLongerListedAreDropped();
};

void TestRunOutbox::keptRunsAreWrittenAsBytes_data()
{
    const QString folder = u"/home/先生/まなぽん"_s;
    QTest::addColumn<QList<PendingRun>>("runs");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one run") << QList<PendingRun>{readingRun(folder)}
                             << cp932(u"\"mihozon\",3\r\n1\r\n"_s +
                                      withRunId(readingRun(folder),
                                                secondFormLines(readingRunLines(folder), false)));
    QTest::newRow("several runs, a learner's and another folder's, one without an id")
        << QList<PendingRun>{readingRun(folder), writingRun(folder), runElsewhere()}
        << cp932(u"\"mihozon\",3\r\n3\r\n"_s +
                 withRunId(readingRun(folder), secondFormLines(readingRunLines(folder), false)) +
                 withRunId(writingRun(folder), secondFormLines(writingRunLines(folder), false)) +
                 withRunId(runElsewhere(), secondFormLines(runElsewhereLines(), false)));
    QTest::newRow("a run kept for its weak problems alone, among others")
        << QList<PendingRun>{writingRun(folder), weakOnly(readingRun(folder)), runElsewhere()}
        << cp932(u"\"mihozon\",3\r\n3\r\n"_s +
                 withRunId(writingRun(folder), secondFormLines(writingRunLines(folder), false)) +
                 withRunId(readingRun(folder), secondFormLines(readingRunLines(folder), true)) +
                 withRunId(runElsewhere(), secondFormLines(runElsewhereLines(), false)));
    // Runs without ids, none waiting for its weak problems alone, as an older copy reads them.
    QTest::newRow("runs the first form holds")
        << QList<PendingRun>{runElsewhere(), runElsewhere()}
        << cp932(u"2\r\n"_s + runElsewhereLines() + runElsewhereLines());
}

void TestRunOutbox::keptRunsAreWrittenAsBytes()
{
    QFETCH(QList<PendingRun>, runs);
    QFETCH(QByteArray, bytes);
    QTemporaryDir user;
    // The user's data folder is made when it is missing.
    RunOutbox outbox(user.filePath(u"manapon/mihozon.dat"_s));
    for (const PendingRun &run : std::as_const(runs))
        QCOMPARE(outbox.keep(run), DataStatus::Saved);
    QCOMPARE(fileBytes(outbox.path()), bytes);
    const PendingRunsRead read = keptRuns(outbox);
    QCOMPARE(read.state, DataStatus::Read);
    QCOMPARE(read.runs, runs);
}

void TestRunOutbox::runsKeptBeforeRunIdsAreRead()
{
    // Files written before runs had ids begin with the count alone.
    const QString folder = u"/home/先生/まなぽん"_s;
    ItemReader reader(cp932(u"2\r\n"_s + readingRunLines(folder) + writingRunLines(folder)));
    const PendingRunsRead read = readPendingRuns(reader);
    QCOMPARE(read.state, DataStatus::Read);
    PendingRun reading = readingRun(folder);
    PendingRun writing = writingRun(folder);
    reading.runId.clear();
    writing.runId.clear();
    QCOMPARE(read.runs, (QList<PendingRun>{reading, writing}));
}

void TestRunOutbox::everyKindOfFileLosesNothing_data()
{
    // "%folder" stands for the test's program folder.
    const QString ours = readingRunLines(u"%folder"_s);
    QString full = u"1000\r\n"_s;
    for (int i = 0; i < RunOutbox::limit; ++i)
        full += runElsewhereLines();
    QTest::addColumn<QString>("plant");   // what stands at the file's place
    QTest::addColumn<QString>("text");    // the file's content, or the linked file's
    QTest::addColumn<DataStatus>("kept"); // how keeping a run that waits for its results ends
    QTest::newRow("not a count") << u"file"_s << u"x\r\n"_s + ours << DataStatus::Damaged;
    QTest::newRow("a problem's place that is no number")
        << u"file"_s << u"1\r\n"_s + QString(ours).replace(u"\"川\",1,"_s, u"\"川\",a,"_s)
        << DataStatus::Damaged;
    QTest::newRow("a count beyond the limit")
        << u"file"_s << u"1001\r\n"_s + ours << DataStatus::Damaged;
    QTest::newRow("cut short after a whole run")
        << u"file"_s << u"2\r\n"_s + ours << DataStatus::Damaged;
    QTest::newRow("cut inside a run")
        << u"file"_s << u"1\r\n"_s + ours.section(u"\r\n"_s, 0, 1) << DataStatus::Damaged;
    QTest::newRow("a day that is no day")
        << u"file"_s << u"1\r\n"_s + QString(ours).replace(u"\"2026/12/20\",2"_s, u"\"x\",2"_s)
        << DataStatus::Damaged;
    QTest::newRow("a drill that is neither")
        << u"file"_s << u"1\r\n"_s + QString(ours).replace(u"\"よむ\",#TRUE#"_s, u"\"み\",#TRUE#"_s)
        << DataStatus::Damaged;
    QTest::newRow("more problems than a drill has")
        << u"file"_s << u"1\r\n"_s + QString(ours).replace(u"\",2\r\n"_s, u"\",11\r\n"_s)
        << DataStatus::Damaged;
    // Read whole, but a folder name with a double quote cannot be written back: a run saved
    // from it would stay listed and be saved again.
    QTest::newRow("a run it cannot write back")
        << u"file"_s << u"2\r\n"_s + ours + runElsewhereLines(u"/srv/\"x\""_s)
        << DataStatus::Unstorable;
    QTest::newRow("a form to come")
        << u"file"_s << u"\"mihozon\",3\r\n1\r\n"_s + secondFormLines(ours, false)
        << DataStatus::Damaged;
    QTest::newRow("the second form without its mark")
        << u"file"_s << u"1\r\n"_s + secondFormLines(ours, true) << DataStatus::Damaged;
    QTest::newRow("weak problems alone, but none of them")
        << u"file"_s << u"\"mihozon\",2\r\n1\r\n"_s + secondFormLines(runElsewhereLines(), true)
        << DataStatus::Damaged;
    QTest::newRow("as many runs as it may hold") << u"file"_s << full << DataStatus::Full;
    QTest::newRow("empty") << u"file"_s << QString() << DataStatus::Saved;
    QTest::newRow("blank lines only") << u"file"_s << u"\r\n \r\n\t\n"_s << DataStatus::Saved;
    QTest::newRow("a link to runs elsewhere")
        << u"link"_s << u"1\r\n"_s + ours << DataStatus::Refused;
    QTest::newRow("a folder") << u"folder"_s << QString() << DataStatus::Refused;
    QTest::newRow("unreadable") << u"unreadable"_s << u"1\r\n"_s + ours << DataStatus::Unreadable;
    // Read whole but not to be replaced (a full disk, a folder taken away): nothing may be
    // saved from it, or the run would be saved again at every later chance.
    QTest::newRow("cannot be replaced")
        << u"unreplaceable"_s << u"1\r\n"_s + ours << DataStatus::Failed;
}

void TestRunOutbox::everyKindOfFileLosesNothing()
{
    QFETCH(QString, plant);
    QFETCH(QString, text);
    QFETCH(DataStatus, kept);
    TestEnvironment env;
    const QString path = env.outbox.path();
    const QByteArray bytes = cp932(QString(text).replace(u"%folder"_s, env.folder.path()));
    QTemporaryDir outside;
    const QString linked = outside.filePath(u"mihozon.dat"_s);
    if (plant == u"link") {
        QVERIFY(writeFile(linked, bytes));
        QVERIFY(QFile::link(linked, path));
    } else if (plant == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(writeFile(path, bytes));
    }
    const bool asNobody = plant == u"unreadable" || plant == u"unreplaceable";
    if (plant == u"unreadable") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QVERIFY(QFile::setPermissions(env.userDir.path(), QFileDevice::Permissions(0x7777)));
    } else if (plant == u"unreplaceable") {
        // In a folder anybody may write to but where only a file's owner may replace it.
        if (::geteuid() != 0)
            QSKIP("only root can give the file to another user");
        QVERIFY(::chmod(QFile::encodeName(env.userDir.path()).constData(), 01777) == 0);
        // The results could take the run.
        QVERIFY(QFile::setPermissions(env.folder.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(env.path(shared), QFileDevice::Permissions(0x6666)));
    }
    const auto unchanged = [&] {
        if (plant == u"link")
            return QFileInfo(path).isSymLink() && fileBytes(linked) == bytes;
        if (plant == u"folder")
            return QFileInfo(path).isDir();
        return fileBytes(path) == bytes;
    };

    // A delivery saves nothing, and the file stays as it was.
    {
        const AsNobody nobody(asNobody);
        env.store.saveWaitingRuns();
    }
    QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    QVERIFY(unchanged());

    // A run that waits for its results is kept only in a file that could be read whole.
    RunSaving saving;
    {
        QLockFile other(env.path(shared + u".lock"_s));
        QVERIFY(other.tryLock(0));
        const AsNobody nobody(asNobody);
        saving = env.store.saveRun(readingRun(env.folder.path()));
    }
    QCOMPARE(saving.kept, kept);
    QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    if (kept == DataStatus::Saved) {
        QCOMPARE(keptRuns(env.outbox).runs, QList<PendingRun>{readingRun(env.folder.path())});
        env.store.saveWaitingRuns();
        QCOMPARE(env.readBytes(shared), resultsBytes({readingRun(env.folder.path())}));
    } else {
        QVERIFY(unchanged());
    }

    // However often it is tried, nothing of it is saved twice.
    {
        const AsNobody nobody(asNobody);
        env.store.saveWaitingRuns();
        env.store.saveWaitingRuns();
    }
    QCOMPARE(env.readBytes(shared), kept == DataStatus::Saved
                                        ? resultsBytes({readingRun(env.folder.path())})
                                        : installedSharedResultsBytes);
    if (kept != DataStatus::Saved)
        QVERIFY(unchanged());
}

void TestRunOutbox::deliversEachKeptRunOnce_data()
{
    QTest::addColumn<QString>("cause"); // what still holds the results up at the first retry
    QTest::newRow("nothing") << u"nothing"_s;
    QTest::newRow("another copy's lock") << u"busy"_s;
    QTest::newRow("a write that fails") << u"failing"_s;
    QTest::newRow("a damaged file, cleared by a teacher") << u"damaged"_s;
    QTest::newRow("a link in the file's place") << u"link"_s;
}

void TestRunOutbox::deliversEachKeptRunOnce()
{
    QFETCH(QString, cause);
    TestEnvironment env;
    FailingStore failing(env.folderStore);
    KeptRunsStore store(failing, env.outbox, env.folder.path());
    const PendingRun first = readingRun(env.folder.path());
    const PendingRun second = readingRun(env.folder.path(), u"90点"_s);
    {
        // Two runs end while another copy holds the results; one of another folder waits too.
        QLockFile other(env.path(shared + u".lock"_s));
        QVERIFY(other.tryLock(0));
        QCOMPARE(store.saveRun(first).kept, DataStatus::Saved);
        QCOMPARE(env.outbox.keep(runElsewhere()), DataStatus::Saved);
        QCOMPARE(store.saveRun(second).kept, DataStatus::Saved);
    }
    const QList<PendingRun> allKept{first, runElsewhere(), second};
    QCOMPARE(keptRuns(env.outbox).runs, allKept);
    QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);

    QLockFile other(env.path(shared + u".lock"_s));
    QTemporaryDir outside;
    const QString linked = outside.filePath(shared);
    if (cause == u"busy") {
        QVERIFY(other.tryLock(0));
    } else if (cause == u"failing") {
        failing.recordFailure = DataStatus::Failed;
    } else if (cause == u"damaged") {
        env.writeBytes(shared, "not a count\r\n");
    } else if (cause == u"link") {
        QVERIFY(writeFile(linked, installedSharedResultsBytes));
        QVERIFY(QFile::remove(env.path(shared)));
        QVERIFY(QFile::link(linked, env.path(shared)));
    }
    const QByteArray held = env.readBytes(shared);
    store.saveWaitingRuns();
    if (cause != u"nothing") {
        // Nothing was saved, and every run still waits.
        QCOMPARE(env.readBytes(shared), held);
        QCOMPARE(keptRuns(env.outbox).runs, allKept);

        if (cause == u"busy") {
            other.unlock();
        } else if (cause == u"failing") {
            failing.recordFailure.reset();
        } else if (cause == u"damaged") {
            QCOMPARE(store.clearResults({}), DataStatus::Saved);
        } else if (cause == u"link") {
            QCOMPARE(fileBytes(linked), installedSharedResultsBytes);
            QVERIFY(QFile::remove(env.path(shared)));
            env.writeBytes(shared, installedSharedResultsBytes);
        }
        store.saveWaitingRuns();
    }
    // Both runs are in, in the order they ended, with their weak problems; the other folder's
    // run still waits.
    const QByteArray both = resultsBytes({first, second});
    QCOMPARE(env.readBytes(shared), both);
    const WeakFileRead weak = readWeakFile(env.path(sharedWeak));
    QCOMPARE(weak.state, DataStatus::Read);
    QCOMPARE(weak.entries.size(), 2);
    for (const WeakEntry &entry : weak.entries)
        QCOMPARE(entry.asked, qint16(2));
    const PendingRunsRead left = keptRuns(env.outbox);
    QCOMPARE(left.state, DataStatus::Read);
    QCOMPARE(left.runs, QList<PendingRun>{runElsewhere()});

    // Later chances find nothing of them to save again.
    const QByteArray weakBytes = env.readBytes(sharedWeak);
    store.saveWaitingRuns();
    QCOMPARE(store.addLearner(u"たろう"_s).status, DataStatus::Saved);
    QCOMPARE(env.readBytes(shared), both);
    QCOMPARE(env.readBytes(sharedWeak), weakBytes);
}

void TestRunOutbox::weakProblemsRideWithTheirRun_data()
{
    QTest::addColumn<bool>("resultsHeld"); // another copy holds the results too when it ends
    QTest::newRow("the weak problems' file held") << false;
    QTest::newRow("the results held too, freed first") << true;
}

void TestRunOutbox::weakProblemsRideWithTheirRun()
{
    QFETCH(bool, resultsHeld);
    TestEnvironment env;
    const PendingRun run = readingRun(env.folder.path());
    const QByteArray weakBefore = env.readBytes(sharedWeak);
    auto weakLock = std::make_unique<QLockFile>(env.path(sharedWeak + u".lock"_s));
    QVERIFY(weakLock->tryLock(0));
    {
        QLockFile results(env.path(shared + u".lock"_s));
        if (resultsHeld)
            QVERIFY(results.tryLock(0));
        const RunSaving saving = env.store.saveRun(run);
        QCOMPARE(saving.kept, DataStatus::Saved);
        QCOMPARE(saving.record, resultsHeld ? DataStatus::Busy : DataStatus::Saved);
    }
    if (resultsHeld) {
        QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
        QCOMPARE(keptRuns(env.outbox).runs, QList<PendingRun>{run});
        // The results are free now, the weak problems are not: the record goes in, and the
        // run stays for its weak problems alone.
        env.store.saveWaitingRuns();
    }
    const QByteArray once = resultsBytes({run});
    QCOMPARE(env.readBytes(shared), once);
    QCOMPARE(env.readBytes(sharedWeak), weakBefore);
    QCOMPARE(keptRuns(env.outbox).runs, QList<PendingRun>{weakOnly(run)});

    // While the weak problems' file stays held, nothing changes, however often it is tried.
    env.store.saveWaitingRuns();
    QCOMPARE(env.readBytes(shared), once);
    QCOMPARE(keptRuns(env.outbox).runs, QList<PendingRun>{weakOnly(run)});

    weakLock.reset();
    QCOMPARE(env.store.addLearner(u"たろう"_s).status, DataStatus::Saved);
    QCOMPARE(env.readBytes(shared), once);
    const WeakFileRead weak = readWeakFile(env.path(sharedWeak));
    QCOMPARE(weak.state, DataStatus::Read);
    QCOMPARE(weak.entries.size(), 2);
    for (const WeakEntry &entry : weak.entries)
        QCOMPARE(entry.asked, qint16(1));
    const PendingRunsRead left = keptRuns(env.outbox);
    QCOMPARE(left.state, DataStatus::Read);
    QCOMPARE(left.runs, QList<PendingRun>());

    // Saved once: later chances add nothing.
    const QByteArray weakBytes = env.readBytes(sharedWeak);
    env.store.saveWaitingRuns();
    QCOMPARE(env.readBytes(shared), once);
    QCOMPARE(env.readBytes(sharedWeak), weakBytes);
}

void TestRunOutbox::runsOfALearnerNoLongerListedAreDropped_data()
{
    QTest::addColumn<PendingRun>("run");
    QTest::addColumn<QByteArray>("learners"); // the learner list when the run is delivered
    QTest::addColumn<bool>("delivered");      // the run goes into the results
    QTest::addColumn<bool>("stillKept");
    const QByteArray withHanako = cp932(u" 1 \r\nはなこ\r\n"_s);
    const QByteArray withoutHanako = cp932(u" 1 \r\nたろう\r\n"_s);
    // The runs' program folder is the test's own, filled in by the test.
    const QString here;
    QTest::newRow("a learner removed since") << writingRun(here) << withoutHanako << false << false;
    QTest::newRow("a learner removed since, weak problems alone waiting")
        << weakOnly(writingRun(here)) << withoutHanako << false << false;
    QTest::newRow("the last learner removed since")
        << writingRun(here) << installedLearnerListBytes << false << false;
    QTest::newRow("a learner still listed") << writingRun(here) << withHanako << true << false;
    QTest::newRow("a learner, the list damaged")
        << writingRun(here) << QByteArray(" 2 \r\n") << false << true;
    QTest::newRow("everybody, no learner listed")
        << readingRun(here) << installedLearnerListBytes << true << false;
}

void TestRunOutbox::runsOfALearnerNoLongerListedAreDropped()
{
    QFETCH(PendingRun, run);
    QFETCH(QByteArray, learners);
    QFETCH(bool, delivered);
    QFETCH(bool, stillKept);
    TestEnvironment env;
    run.programFolder = env.folder.path();
    const bool learner = run.who.kojin_kiroku;
    const QString results = learner ? u"k5はなこ.dat"_s : shared;
    const QString weak = learner ? u"k5はなこ.nig"_s : sharedWeak;
    QCOMPARE(env.outbox.keep(run), DataStatus::Saved);
    // The learner's files are there while the list holds the learner, and go with the learner.
    if (learners.contains(cp932(u"はなこ"_s)))
        env.writeBytes(results, " 0 \r\n");
    env.writeBytes(u"k5siyou.dat"_s, learners);
    const QByteArray resultsBefore = env.exists(results) ? env.readBytes(results) : QByteArray();

    env.store.saveWaitingRuns();

    if (delivered) {
        QCOMPARE(env.readBytes(results), run.recordSaved ? resultsBefore : resultsBytes({run}));
        QCOMPARE(readWeakFile(env.path(weak)).entries.size(), run.weak.size());
    } else {
        // No file of a learner who is gone is made again, nor is any other file changed.
        QCOMPARE(env.exists(results), !resultsBefore.isEmpty());
        if (env.exists(results))
            QCOMPARE(env.readBytes(results), resultsBefore);
        QVERIFY(!env.exists(weak));
        QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    }
    QCOMPARE(env.readBytes(u"k5siyou.dat"_s), learners);
    QCOMPARE(keptRuns(env.outbox).runs, stillKept ? QList<PendingRun>{run} : QList<PendingRun>{});
}

QTEST_GUILESS_MAIN(TestRunOutbox)
#include "tst_run_outbox.moc"
