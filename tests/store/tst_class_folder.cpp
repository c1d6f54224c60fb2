/*
 * Plays a class folder whose network drive is away with an empty temporary folder, and checks what
 * the stores do meanwhile. Changes go one by one through a FolderStore, which must answer
 * NotConnected and leave the folder empty. A run then goes through a KeptRunsStore, which keeps it
 * in a RunOutbox until the class's files are back and it can enter the results, once. Last,
 * ProgramFolder is asked whether it is connected while the settings file is absent, with or
 * without a lock beside it.
 */
#include "data_messages.h"
#include "folder_store.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "results_file.h"
#include "run_outbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include <functional>

using namespace Qt::StringLiterals;

// Lets a test's data column hold a function, so that a row can carry the change to make.
Q_DECLARE_METATYPE(std::function<DataStatus(Store &)>)

namespace {

QStringList entries(const QString &folder)
{
    // Hidden and system entries count too, so a leftover lock or temporary file with a dotted name
    // would show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A failed check returns from this function only: the calling test is marked failed but runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const ResultRecord run{QString(), u"27/01/03"_s, u"５年"_s, u"よむ,テスト"_s, u"90点"_s};

} // namespace

// A class folder named for the program lies on a network drive; when the drive is not
// connected, the folder is the bare mount point under it.
class TestClassFolder : public QObject {
    Q_OBJECT
private slots:
    void nothingIsWrittenWhileTheShareIsAway_data();
    void nothingIsWrittenWhileTheShareIsAway();
    void runWaitsForTheShareToComeBack();
    void aSettingsFileBeingReplacedIsStillThere_data();
    void aSettingsFileBeingReplacedIsStillThere();
};

void TestClassFolder::nothingIsWrittenWhileTheShareIsAway_data()
{
    using Change = std::function<DataStatus(Store &)>;
    QTest::addColumn<Change>("change");
    QTest::newRow("a run") << Change([](Store &s) { return s.addRun({}, run); });
    QTest::newRow("a learner's run") << Change([](Store &s) {
        return s.addRun({true, u"はなこ"_s}, run);
    });
    QTest::newRow("a new learner")
        << Change([](Store &s) { return s.addLearner(u"はなこ"_s).status; });
    QTest::newRow("learners deleted")
        << Change([](Store &s) { return s.removeLearners({u"はなこ"_s}).status; });
    QTest::newRow("results cleared") << Change([](Store &s) { return s.clearResults({}); });
    QTest::newRow("a record edited") << Change([](Store &s) {
        return s.editRecord({}, {0, run, u"たろう"_s, u"５年"_s});
    });
    // Even with empty arguments the answer must be NotConnected, not a success for having nothing
    // to do.
    QTest::newRow("weak problems")
        << Change([](Store &s) { return s.recordWeakProblems({}, {}, QDate(2027, 1, 3)); });
    QTest::newRow("the font") << Change([](Store &s) {
        return s.changeDisplaySettings({}, [](DisplaySettings &d) { d.font_name = u"x"_s; });
    });
}

void TestClassFolder::nothingIsWrittenWhileTheShareIsAway()
{
    QFETCH(std::function<DataStatus(Store &)>, change);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path(), ProgramFolder::Presence::NamedClassFolder);
    MemorySettingsStore settings;
    FolderStore store(folder, settings, std::chrono::milliseconds(100));

    // The folder itself exists here, so its mere existence must not count as connected.
    QVERIFY(!folder.connected());
    QCOMPARE(change(store), DataStatus::NotConnected);
    QCOMPARE(entries(dir.path()), QStringList());
}

void TestClassFolder::runWaitsForTheShareToComeBack()
{
    QTemporaryDir mountPoint;
    QTemporaryDir home;
    const ProgramFolder folder(mountPoint.path(), ProgramFolder::Presence::NamedClassFolder);
    MemorySettingsStore settings;
    FolderStore folderStore(folder, settings, std::chrono::milliseconds(100));
    // The outbox lies outside the mount point, in a subfolder that the fresh home does not have
    // yet.
    RunOutbox outbox(home.filePath(u"manapon/mihozon.dat"_s), std::chrono::milliseconds(100));
    KeptRunsStore store(folderStore, outbox, folder.path());

    PendingRun pending;
    // The same path was given to the store above as the place its kept runs belong to.
    pending.programFolder = folder.path();
    pending.record = run;
    pending.day = QDate(2027, 1, 3);
    // The two results are told apart: the record did not reach the class folder, but the run was
    // kept.
    const RunSaving saving = store.saveRun(pending);
    QCOMPARE(saving.record, DataStatus::NotConnected);
    QCOMPARE(saving.kept, DataStatus::Saved);
    QCOMPARE(entries(mountPoint.path()), QStringList());
    const auto told = dataMessage(DataSubject::RunKept, saving.record, u"kanji25.dat"_s);
    QVERIFY(told);
    QCOMPARE(told->prompt, u"クラスのフォルダーが見つかりません（ネットワークのドライブが"
                           u"つながっていないのかもしれません）。\r"
                           u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s);

    // Still away at the next start: the run stays kept.
    store.saveWaitingRuns();
    QCOMPARE(entries(mountPoint.path()), QStringList());

    // The share is back, with the class's files.
    writeAll(folder.filePath(u"manasettei.dat"_s), "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n");
    writeAll(folder.filePath(u"kanji25.dat"_s), "0\r\n");
    // The same folder object said otherwise in effect until now, so presence has to be looked up
    // anew at each call.
    QVERIFY(folder.connected());
    store.saveWaitingRuns();
    store.saveWaitingRuns(); // a second chance saves nothing twice
    // Reads the results file directly, past the stores; a run saved twice would give two records
    // and fail the comparison.
    const ResultsTable table = kiroku_yomu(folder.filePath(u"kanji25.dat"_s));
    QCOMPARE(table.records(), QList<ResultRecord>{run});
}

void TestClassFolder::aSettingsFileBeingReplacedIsStillThere_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<bool>("connected");
    // On a share, another copy's save of the settings hides the file for a moment while the
    // new one takes its name; its lock stands beside it meanwhile.
    QTest::newRow("replaced under its lock") << true << true << true;
    // A lock alone proves nothing: if the settings file does not return, the folder is not
    // connected.
    QTest::newRow("gone, a lock left behind") << true << false << false;
    // The file does return after 100 ms, but with no lock there is no save to wait for, so the
    // answer is no.
    QTest::newRow("gone, no lock") << false << true << false;
}

void TestClassFolder::aSettingsFileBeingReplacedIsStillThere()
{
    QFETCH(bool, locked);
    QFETCH(bool, comesBack);
    QFETCH(bool, connected);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path(), ProgramFolder::Presence::NamedClassFolder);
    const QString settingsFile = folder.filePath(u"manasettei.dat"_s);
    if (locked)
        writeAll(settingsFile + u".lock"_s, "4242\nmanapon\nother-pc\n");
    std::thread putBack;
    if (comesBack)
        putBack = std::thread([&settingsFile] {
            // Leaves the file absent long enough for connected() to look first and find it
            // missing.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writeAll(settingsFile, "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n");
        });
    const bool seen = folder.connected();
    // Joined before the comparison, which may leave the test early: destroying a running thread
    // ends the program, and the thread uses settingsFile by reference.
    if (putBack.joinable())
        putBack.join();
    QCOMPARE(seen, connected);
}

QTEST_GUILESS_MAIN(TestClassFolder)
#include "tst_class_folder.moc"
