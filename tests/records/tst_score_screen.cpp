/*
 * Runs the score screen without a window and checks what it shows, saves, tells and opens. A run
 * goes from the screen through the store that keeps waiting runs, then the one that can be made to
 * fail, to the results file in the test's folder. The tests read that file back through the folder
 * store directly, so a failure set for writing does not disturb the check. The order matters: load
 * shows the points and saves the run, and shown tells afterwards how the saving went.
 */
#include "failing_store.h"
#include "results_file.h"
#include "run_outbox.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "test_environment.h"

#include <QLockFile>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Lets QTest hold this type in a data column. The macro has to stand outside any namespace, hence
// its place above the unnamed one.
Q_DECLARE_METATYPE(std::optional<DataStatus>)

namespace {

// One score screen over the test's world, with no window: what it tells goes through a
// scripted conversation, and its records through a store whose record writes can be made to
// fail, with the runs that wait kept as the program keeps them.
struct Score {
    Score()
    {
        env.loadSampleSet(false);
        QObject::connect(&screen, &ScoreScreen::closing, &screen, [this] { ++closings; });
    }

    // Goes round the two outer stores, so it gives what really reached the file and not what is
    // still waiting.
    ResultsTable everybody() { return env.folderStore.readResults({}); }

    // Members are built in the order they are declared, and each store and the screen are made
    // from members above them. Moving one up would hand over an object that does not exist yet.
    TestEnvironment env;
    FailingStore failing{env.folderStore};
    KeptRunsStore store{failing, env.outbox, env.folder.path()};
    ScriptedConversation talk;
    ScoreScreen screen{env.state, store, env.clock, env.navigator, talk};
    int closings = 0;
};

const QString resultsTitle = u"成績のファイル"_s;

} // namespace

class TestScoreScreen : public QObject {
    Q_OBJECT
private slots:
    void loadShowsThePointsAndRecordsTheRun_data();
    void loadShowsThePointsAndRecordsTheRun();
    void howSavingWentIsToldOnceWhenShown_data();
    void howSavingWentIsToldOnceWhenShown();
    void waysOn_data();
    void waysOn();
    void closedTableIsReadAfresh();
};

void TestScoreScreen::loadShowsThePointsAndRecordsTheRun_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("points");
    QTest::newRow("results off, none right") << false << 0 << u"0"_s;
    QTest::newRow("results off, seven right") << false << 7 << u"70"_s;
    QTest::newRow("results on, seven right") << true << 7 << u"70"_s;
    QTest::newRow("results on, all right") << true << 10 << u"100"_s;
}

void TestScoreScreen::loadShowsThePointsAndRecordsTheRun()
{
    QFETCH(bool, resultsOn);
    QFETCH(int, seikai_su);
    QFETCH(QString, points);
    Score s;
    s.env.state.seiseki_siyou = resultsOn;
    s.env.state.seikai_su = qint16(seikai_su);

    s.screen.load();

    QCOMPARE(s.screen.view().points, points);
    QCOMPARE(s.screen.view().resultsShown, resultsOn);
    const ResultsTable table = s.everybody();
    // With results switched off the points are still shown, but no record is written.
    QCOMPARE(int(table.kiroku_su()), resultsOn ? 1 : 0);
    if (resultsOn) {
        QCOMPARE(table.records().last().tokuten, points + u"点"_s);
        QCOMPARE(table.records().last().naiyou, s.env.state.gakusyu_naiyou);
    }
    // Nothing is told before the screen is on screen.
    QVERIFY(s.talk.turns.isEmpty());
}

// A held lock or a failed write leaves the run waiting on this computer, so kept is 1. For a
// damaged file the run is not kept, and the message asks the learner to erase the old results
// instead.
void TestScoreScreen::howSavingWentIsToldOnceWhenShown_data()
{
    QTest::addColumn<std::optional<DataStatus>>("recordFailure");
    QTest::addColumn<bool>("lockHeld");
    QTest::addColumn<QString>("told"); // empty: nothing
    QTest::addColumn<int>("kept");     // runs waiting on this computer afterwards

    QTest::newRow("saved") << std::optional<DataStatus>() << false << QString() << 0;
    QTest::newRow("another copy holds the lock")
        << std::optional<DataStatus>() << true
        << u"ほかのコンピュータが成績のファイルを使っているので、まだ保存できません。\r"
           u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s
        << 1;
    QTest::newRow("the write fails")
        << std::optional<DataStatus>(DataStatus::Failed) << false
        << u"成績を保存できませんでした。\r「kanji25.dat」に書きこめません。\r"
           u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s
        << 1;
    QTest::newRow("the results file is damaged")
        << std::optional<DataStatus>(DataStatus::Damaged) << false
        << u"成績のファイルの一部が読めないので、成績を保存できません。\r今までの成績を消してね。"_s
        << 0;
}

void TestScoreScreen::howSavingWentIsToldOnceWhenShown()
{
    QFETCH(std::optional<DataStatus>, recordFailure);
    QFETCH(bool, lockHeld);
    QFETCH(QString, told);
    QFETCH(int, kept);
    Score s;
    s.env.state.seiseki_siyou = true;
    // Set before load, because that is when the run is written.
    s.failing.recordFailure = recordFailure;
    // Declared outside the if so that the lock is held until the test ends, through load and both
    // calls of shown.
    std::optional<QLockFile> otherCopy;
    if (lockHeld) {
        otherCopy.emplace(s.env.path(u"kanji25.dat.lock"_s));
        // With a stale time of 0 the lock does not expire by age, so the screen cannot take it
        // over for being old.
        otherCopy->setStaleLockTime(0);
        QVERIFY(otherCopy->tryLock(0));
    }

    s.screen.load();
    QVERIFY(s.talk.turns.isEmpty());
    s.screen.shown();
    // The second call must tell nothing more; the list of messages below would otherwise hold two.
    s.screen.shown();

    const QList<Message> expected =
        told.isEmpty() ? QList<Message>() : QList<Message>{Message{told, resultsTitle}};
    QCOMPARE(s.talk.told(), expected);
    QVERIFY(s.talk.asked().isEmpty());
    // In these cases a message always means that the run is not in the results file, and silence
    // that it is.
    QCOMPARE(int(s.everybody().kiroku_su()), told.isEmpty() ? 1 : 0);
    // Without a reader for the outbox file, the result is an empty PendingRunsRead, which counts
    // as 0 runs waiting.
    const PendingRunsRead waiting = [&] {
        DataFileRead file = readDataFile(s.env.outbox.path());
        return file.reader ? readPendingRuns(*file.reader) : PendingRunsRead{};
    }();
    QCOMPARE(int(waiting.runs.size()), kept);
}

// Going again opens the reading or the writing screen according to kaki_mode.
void TestScoreScreen::waysOn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("closings");
    QTest::newRow("again, reading") << u"again"_s << false << u"reading"_s << 1;
    QTest::newRow("again, writing") << u"again"_s << true << u"writing"_s << 1;
    QTest::newRow("other problems") << u"other"_s << false << u"title"_s << 1;
    // The program ends at once: no window is closed on the way.
    QTest::newRow("the end") << u"end"_s << false << u"end"_s << 0;
}

void TestScoreScreen::waysOn()
{
    QFETCH(QString, way);
    QFETCH(bool, kaki_mode);
    QFETCH(QString, opened);
    QFETCH(int, closings);
    Score s;
    s.env.state.kaki_mode = kaki_mode;
    s.screen.load();

    if (way == u"again")
        s.screen.again();
    else if (way == u"other")
        s.screen.otherProblems();
    else
        s.screen.end();

    // Comparing the whole list also shows that nothing else was opened on the way.
    QCOMPARE(s.env.navigator.opened, QStringList{opened});
    QCOMPARE(s.closings, closings);
}

void TestScoreScreen::closedTableIsReadAfresh()
{
    Score s;
    s.env.state.seiseki_siyou = true;
    s.screen.load();
    s.screen.book().load();
    QCOMPARE(s.screen.book().view().records.size(), 1);
    // Another copy adds a run while the table is open; the next look shows it.
    const ResultRecord other{u"はなこ"_s, u"26/12/20"_s, u"５年"_s, u"かく,テスト"_s, u"50点"_s};
    // Written through the folder store, so the open table does not hear of it and would keep its
    // one record until tableClosed reads the file again.
    QCOMPARE(s.env.folderStore.addRun({}, other), DataStatus::Saved);
    s.screen.tableClosed();
    QCOMPARE(s.screen.book().view().records.size(), 2);
    QCOMPARE(s.screen.book().view().records.last(), other);
}

QTEST_GUILESS_MAIN(TestScoreScreen)
#include "tst_score_screen.moc"
