/*
 * Tests the results table behind ResultsBook: loading a results file, recording a finished run,
 * editing the newest record, clearing, and what the person is told when a save cannot be done. A
 * typical test writes a results file into a TestEnvironment's folder and opens a Book on it, which
 * notes signals and messages in one ordered list. The test then drives the book with calls such as
 * load(), setName() and finish(), or with recordRun(), and compares the events, the view and the
 * file's bytes with what it expects. Because told() empties the list, calling it also marks where
 * the next comparison starts. OtherCopysLock and UnreadableFile set up the two troubles that need
 * the system's help: a lock held elsewhere and a file without read permission.
 */
#include "data_file.h"
#include "records_driver.h"
#include "results_book.h"
#include "results_file.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using records::resultsFile;
using records::sampleRecords;

namespace {

// Used while kojin_kiroku is off. With it on and はなこ as siyousya, the book works on learnerFile
// instead.
const QString shared = u"kanji25.dat"_s;
const QString learnerFile = u"k5はなこ.dat"_s;
const QString fileTitle = u"成績のファイル"_s;

// The date of the tests' fixed clock as a record keeps it, whatever the system's locale.
QString today()
{
    return QStringLiteral("2026/12/20");
}

// The field order is the one resultsFile() takes, so the result can be compared with sample rows
// or turned back into the bytes of a file.
QList<QStringList> rowsOf(const QList<ResultRecord> &records)
{
    QList<QStringList> rows;
    for (const ResultRecord &r : records)
        rows.append({r.namae, r.hiduke, r.gakunen, r.naiyou, r.tokuten});
    return rows;
}

// A damaged file: the second field of its first record is not code page 932.
QByteArray damagedFile()
{
    // 0x82 starts a two-byte character, and the quote after it cannot be the second byte. The name
    // before it is still readable, so a load yields one record with たろう and no grade, although the
    // count says 2.
    return QByteArray("2\r\n\"") + cp932(u"たろう"_s) + "\"\r\n\"\x82\"\r\n";
}

// One book over the test's world, with everything it tells the window and the person written
// down in order: "view", "inform <prompt>|<title>", "ask <prompt>|<title>", "focus", "leaving",
// "done". The questions are answered from talk.answers; whileAsking, when set, runs while a
// question stands.
struct Book {
    explicit Book(TestEnvironment &env) : Book(env.state, env) {}
    // A book of another copy of the program on the same folder, with a shared state of its own.
    Book(SharedState &own, TestEnvironment &env)
        : score(own, env.store, env.clock, env.navigator, talk), book(score.book()), state(own)
    {
        // The event is noted before whileAsking runs, so a callback that calls told() finds the
        // question itself in the list. This handler and the connections below hold the Book's
        // address, so a Book must stay where it was built.
        talk.onTurn = [this](const ScriptedConversation::Turn &turn) {
            const bool question = turn.kind == ScriptedConversation::Turn::Asked;
            events << (question ? u"ask "_s : u"inform "_s) + turn.message.prompt + u'|' +
                          turn.message.title;
            if (question && whileAsking)
                whileAsking();
        };
        QObject::connect(&book, &ResultsBook::viewChanged, [this] { events << u"view"_s; });
        QObject::connect(&book, &ResultsBook::nameFocusRequested, [this] { events << u"focus"_s; });
        QObject::connect(&book, &ResultsBook::leaving, [this] { events << u"leaving"_s; });
        QObject::connect(&book, &ResultsBook::done, [this] { events << u"done"_s; });
    }
    // What was told since the last look, then forgotten.
    QStringList told()
    {
        // Copied before clearing, since the caller needs the events that clear() drops.
        const QStringList seen = events;
        events.clear();
        return seen;
    }

    // The run that just ended, recorded as the score screen records it.
    void recordRun()
    {
        // Set here rather than by each test, so that a copy with a fresh SharedState of its own
        // gets it too.
        state.seiseki_siyou = true;
        // Marks where the load's events begin. Just the event at this position is taken out, so
        // whatever the test had not yet looked at stays in the list.
        const qsizetype seen = events.size();
        score.load();
        // The score screen reads the records again before it records the run; that view is
        // the load's, not the run's.
        if (events.size() > seen && events.at(seen) == u"view")
            events.removeAt(seen);
        score.shown();
    }

    // The order of these members matters: score is built with talk, and book refers to an object
    // that score hands out, so talk must come first and book after score.
    ScriptedConversation talk;
    ScoreScreen score;
    ResultsBook &book;
    SharedState &state;
    QStringList events;
    std::function<void()> whileAsking;
};

} // namespace

// Qt Test calls each private slot as a test. A slot ending in _data is no test itself: it fills
// the table whose rows the slot of the same name fetches with QFETCH, running once for each row.
class TestResultsBook : public QObject {
    Q_OBJECT
private slots:
    void nothingHappensUntilLoaded();
    void loads_data();
    void loads();
    void recordsTheRun_data();
    void recordsTheRun();
    void finishSavesTheNewestRecord_data();
    void finishSavesTheNewestRecord();
    void finishKeepsANameTheFileCannotHold();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void fullWarningOnceShown_data();
    void fullWarningOnceShown();
    void help();
    void otherCopiesRecordsStay_data();
    void otherCopiesRecordsStay();
    void heldLockKeepsTheRun_data();
    void heldLockKeepsTheRun();
    void heldLockKeepsTheTableOpen_data();
    void heldLockKeepsTheTableOpen();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
};

namespace {

// Each record as "name|content", oldest first.
QStringList namesAndContents(const QList<ResultRecord> &records)
{
    QStringList list;
    for (const ResultRecord &r : records)
        list << r.namae + u'|' + r.naiyou;
    return list;
}

const QString fullPrompt = u"これ以上成績を保存できません。\r今までの成績を消してね。"_s;
// Expected when a run meets a held lock. Messages are compared whole, including each \r between
// their lines, so a change of wording in the program has to be repeated here.
const QString busyRunPrompt =
    u"ほかのコンピュータが成績のファイルを使っているので、まだ保存できません。\r"
    u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s;

// Holds the lock of a results file as another copy of the program would, and waits for it
// only briefly while held.
class OtherCopysLock {
public:
    // The lock is a file beside the results file, named after it with ".lock" added. The program
    // must use the same name, or the tests with a held lock would see their saves go through.
    // QLockFile also keeps out a second lock object in the same process, which lets one test play
    // two copies of the program.
    explicit OtherCopysLock(const QString &path) : m_lock(path + u".lock"_s)
    {
        // With 0, an existing lock file is not taken for stale because of its age, and tryLock(0)
        // returns at once instead of waiting.
        m_lock.setStaleLockTime(0);
        m_held = m_lock.tryLock(0);
    }
    // Tells how the constructor's attempt went, and does not change with release(). Tests check it
    // first, since without the lock they would prove nothing.
    bool held() const { return m_held; }
    void release() { m_lock.unlock(); }

private:
    QLockFile m_lock;
    bool m_held = false;
};

// Makes the file unreadable for the rest of the test, also when the test runs as root, whose
// file-system identity is then changed to nobody's for as long as it lives.
class UnreadableFile {
public:
    UnreadableFile(const TestEnvironment &env, const QString &fileName)
    {
        // The folder and its files are opened to others first, because the changed identity must
        // still be able to work in the folder. Otherwise the test would meet a folder it cannot
        // enter instead of one unreadable file.
        QFile::setPermissions(env.folder.path(), QFileDevice::Permissions(0x7777));
        for (const QString &name : QDir(env.folder.path()).entryList(QDir::Files))
            QFile::setPermissions(env.path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther);
        // Has to follow the loop, which gives read and write permission to this file as well.
        QFile::setPermissions(env.path(fileName), QFileDevice::Permissions());
        // Root is not bound by permission bits, so clearing them alone would change nothing for
        // it. On Linux setfsuid() switches just the identity used for file access, and geteuid()
        // goes on returning 0, which the destructor relies on to know that it has something to
        // undo.
        if (::geteuid() == 0)
            ::setfsuid(65534);
    }
    ~UnreadableFile()
    {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
    // A copy's destructor would give root its identity back while the original still needs the
    // file to be unreadable.
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;
};

} // namespace

// Building a Book must neither read the file nor emit anything. The file holds three records, so
// an early read would show up in the view.
void TestResultsBook::nothingHappensUntilLoaded()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    const QByteArray before = resultsFile(sampleRecords(3));
    env.writeBytes(shared, before);
    Book b(env);
    QVERIFY(b.book.view().records.isEmpty());
    QCOMPARE(b.book.view().name, QString());
    QCOMPARE(b.book.view().grade, 0);
    QVERIFY(b.told().isEmpty());
    QCOMPARE(env.readBytes(shared), before);
}

// The grade is the button's index, counted from 0: "４年" in the newest record gives 3. A grade
// without a button, such as "７年", gives 0.
void TestResultsBook::loads_data()
{
    QTest::addColumn<QByteArray>("file"); // the file the choice names; empty for none
    QTest::addColumn<bool>("learner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grade");

    // Records are stored oldest first, so the one appended here is the newest and supplies the
    // expected name and grade.
    QList<QStringList> three = sampleRecords(2);
    three.append({u"じろう"_s, u"26/12/19"_s, u"４年"_s, u"よむ,やま"_s, u"30点"_s});
    QTest::newRow("no file") << QByteArray() << false << QString() << 0;
    // Holds a count but no records; a QByteArray without bytes would mean that there is no file.
    // The spaces around the 0 are not what a save writes, so a load that rewrote the file would be
    // noticed.
    QTest::newRow("empty file") << QByteArray(" 0 \r\n") << false << QString() << 0;
    QTest::newRow("newest record's name and grade")
        << resultsFile(three) << false << u"じろう"_s << 3;
    QTest::newRow("a grade no button shows: the first")
        << resultsFile({{u"a"_s, u"d"_s, u"７年"_s, u"よむ,x"_s, u"0点"_s}}) << false << u"a"_s
        << 0;
    // The learner's own name wins over the newest record's じろう, while the grade still comes from
    // that record.
    QTest::newRow("learner: the learner's name") << resultsFile(three) << true << u"はなこ"_s << 3;
    QTest::newRow("learner, no file") << QByteArray() << true << u"はなこ"_s << 0;
    QTest::newRow("damaged: what could be read") << damagedFile() << false << u"たろう"_s << 0;
}

// Loads the file that the learner setting selects, with a decoy of five records in the other one.
// One load must give exactly one view event.
void TestResultsBook::loads()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, learner);
    QFETCH(QString, name);
    QFETCH(int, grade);
    TestEnvironment env;
    env.state.kojin_kiroku = learner;
    env.state.siyousya = learner ? u"はなこ"_s : QString();
    const QString own = learner ? learnerFile : shared;
    if (file.isEmpty())
        QFile::remove(env.path(own));
    else
        env.writeBytes(own, file);
    // The other file must not be the one read.
    env.writeBytes(learner ? shared : learnerFile, resultsFile(sampleRecords(5)));

    Book b(env);
    b.book.load();
    QCOMPARE(b.told(), QStringList{u"view"_s});
    // The expected rows come from kiroku_yomu() on the same file, so this checks that the book
    // shows what the reader finds, also for a damaged file.
    QCOMPARE(rowsOf(b.book.view().records), rowsOf(kiroku_yomu(env.path(own)).records()));
    QCOMPARE(b.book.view().name, name);
    QCOMPARE(b.book.view().grade, grade);
    // A load must neither rewrite the file nor create one where none was.
    QCOMPARE(env.readBytes(own), file);
    QCOMPARE(env.exists(own), !file.isEmpty());
}

// The run's record takes over the grade of the newest record read, and "１年" if there is none. The
// damaged file gives an empty grade, because its one readable record has lost that field.
void TestResultsBook::recordsTheRun_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("gakunen"); // of the run's record
    QTest::addColumn<QString>("told");    // the message after the view; empty for none
    QTest::addColumn<bool>("saved");

    QTest::newRow("empty file") << "" << QByteArray("0\r\n") << 1 << u"１年"_s << QString() << true;
    QTest::newRow("three records: the grade of the newest")
        << "" << resultsFile(sampleRecords(3, u"３年"_s)) << 4 << u"３年"_s << QString() << true;
    QTest::newRow("a grade no button shows is kept")
        << "" << resultsFile({{u"a"_s, u"d"_s, u"７年"_s, u"よむ,x"_s, u"0点"_s}}) << 2 << u"７年"_s
        << QString() << true;
    // No message is expected here although the run is not saved: the warning about a full table
    // comes with tableShown(), which this test does not call.
    QTest::newRow("100 stored: shown in row 101, not saved, told when shown")
        << "" << resultsFile(sampleRecords(100)) << 101 << u"２年"_s << QString() << false;
    QTest::newRow("damaged file: the grade of what could be read")
        << "" << damagedFile() << 2 << QString()
        << u"成績のファイルの一部が読めないので、成績を保存できません。\r今までの成績を消してね。"_s
        << false;
    QTest::newRow("learner name with a path")
        << "name" << QByteArray("0\r\n") << 1 << u"１年"_s
        << u"この名前では成績を保存できません。\r「../kanji25」"_s << false;
    // Fields are enclosed in quotes in the file, so a quote inside the content cannot be stored.
    QTest::newRow("quote in the set's name")
        << "quote" << QByteArray("0\r\n") << 1 << u"１年"_s
        << u"成績に保存できない文字があるので、成績を保存できません。"_s << false;
    // A write that fails now may work later: the run is kept on this computer, and says so.
    QTest::newRow("folder gone")
        << "gone" << QByteArray("0\r\n") << 1 << u"１年"_s
        << u"成績を保存できませんでした。\r「kanji25.dat」に書きこめません。\r"
           u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s
        << false;
}

// Follows a finished run from recordRun() to the grid, the message and the file. The "trouble"
// column picks what stands in the way of the save.
void TestResultsBook::recordsTheRun()
{
    QFETCH(QString, trouble);
    QFETCH(QByteArray, before);
    QFETCH(int, rows);
    QFETCH(QString, gakunen);
    QFETCH(QString, told);
    QFETCH(bool, saved);
    TestEnvironment env;
    env.loadSampleSet(false);
    // The score is ten points for each right answer, so 7 becomes the "70点" expected below.
    env.state.seikai_su = 7;
    env.writeBytes(shared, before);
    if (trouble == u"name") {
        env.state.kojin_kiroku = true;
        env.state.siyousya = u"../kanji25"_s;
    }
    if (trouble == u"quote")
        env.state.gakusyu_naiyou = u"よむ,\"x\""_s;

    Book b(env);
    b.book.load();
    b.told();
    // Removed after the first load, so the book has already seen the file. recordRun() then reads
    // and writes without a folder, which is why the grid holds the run alone, and the check at the
    // end makes sure that the save did not create the folder again.
    if (trouble == u"gone")
        QVERIFY(env.dir.remove());
    b.recordRun();

    // The grid shows the run before anything is said about its save.
    QStringList expected{u"view"_s};
    if (!told.isEmpty())
        expected << u"inform "_s + told + u'|' + fileTitle;
    QCOMPARE(b.told(), expected);
    const ResultsView &view = b.book.view();
    QCOMPARE(int(view.records.size()), rows);
    // The name is siyousya, which is empty unless the row sets a learner: a shared file's run has
    // no name until OK is pressed.
    const ResultRecord run{env.state.siyousya, today(), gakunen, env.state.gakusyu_naiyou,
                           u"70点"_s};
    QCOMPARE(rowsOf({view.records.last()}), rowsOf({run}));
    if (trouble == u"gone")
        QVERIFY(!QDir(env.folder.path()).exists());
    else
        QCOMPARE(env.readBytes(shared), saved ? resultsFile(rowsOf(view.records)) : before);
}

// Edits go to the last record, index 2 of three. Button 4 stands for "５年", as the index counts
// from 0.
void TestResultsBook::finishSavesTheNewestRecord_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("grade"); // chosen, -1 for none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("told"); // the message between leaving and done; empty for none

    QList<QStringList> edited = sampleRecords(3);
    edited[2][0] = u"さくら"_s;
    edited[2][2] = u"５年"_s;
    QTest::newRow("name and grade")
        << resultsFile(sampleRecords(3)) << 4 << u"さくら"_s << resultsFile(edited) << QString();
    QList<QStringList> nameOnly = sampleRecords(3);
    nameOnly[2][0] = u"さくら"_s;
    QTest::newRow("no grade chosen keeps the grade")
        << resultsFile(sampleRecords(3)) << -1 << u"さくら"_s << resultsFile(nameOnly) << QString();
    const QList<QStringList> odd{{u"a"_s, u"d"_s, u"７年"_s, u"よむ,x"_s, u"0点"_s}};
    // The view shows button 0 for "７年", but that is no choice: without chooseGrade() the stored
    // text must survive the save.
    QTest::newRow("a grade no button shows is kept")
        << resultsFile(odd) << -1 << u"a"_s << resultsFile(odd) << QString();
    // With no record to edit, the chosen name and grade go nowhere, yet the file is written anew:
    // " 0 " becomes "0".
    QTest::newRow("no records: the count 0")
        << QByteArray(" 0 \r\n") << 2 << u"さくら"_s << QByteArray("0\r\n") << QString();
    QTest::newRow("damaged file is kept")
        << damagedFile() << 1 << u"さくら"_s << damagedFile()
        << u"成績のファイルの一部が読めないので、成績を保存できません。\r今までの成績を消してね。"_s;
}

// OK gives "leaving", then a message if the save was refused, then "done". A damaged file
// therefore does not keep the table open, but its bytes stay as they were.
void TestResultsBook::finishSavesTheNewestRecord()
{
    QFETCH(QByteArray, before);
    QFETCH(int, grade);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    TestEnvironment env;
    env.writeBytes(shared, before);
    Book b(env);
    b.book.load();
    // For -1 chooseGrade() is not called at all, since choosing the button already shown would
    // count as a choice.
    if (grade >= 0) {
        b.book.chooseGrade(grade);
        QCOMPARE(b.book.view().grade, grade);
    }
    b.book.setName(name);
    QCOMPARE(b.book.view().name, name);
    b.told();

    b.book.finish();
    QStringList expected{u"leaving"_s};
    if (!told.isEmpty())
        expected << u"inform "_s + told + u'|' + fileTitle;
    expected << u"done"_s;
    QCOMPARE(b.told(), expected);
    QCOMPARE(env.readBytes(shared), after);
}

// A quote in the name stops finish() before "leaving": the person is told, the name box gets the
// focus, and the typed text stays in the view for correction. Once the name is changed, a second
// finish() saves as usual.
void TestResultsBook::finishKeepsANameTheFileCannotHold()
{
    TestEnvironment env;
    const QByteArray before = resultsFile(sampleRecords(1));
    env.writeBytes(shared, before);
    Book b(env);
    b.book.load();
    b.book.setName(u"た\"ろう"_s);
    b.told();
    b.book.finish();
    QCOMPARE(b.told(),
             (QStringList{u"inform 名前に「\"」は使えません。\r別の文字にしてね。|あなたの名前"_s,
                          u"focus"_s}));
    QCOMPARE(b.book.view().name, u"た\"ろう"_s);
    QCOMPARE(env.readBytes(shared), before);

    b.book.setName(u"たろう"_s);
    b.book.finish();
    QCOMPARE(b.told(), (QStringList{u"leaving"_s, u"done"_s}));
    QList<QStringList> expected = sampleRecords(1);
    expected[0][0] = u"たろう"_s;
    QCOMPARE(env.readBytes(shared), resultsFile(expected));
}

// A refused clearing still ends in "done", after its message. Only the answer No leaves the table
// open.
void TestResultsBook::clearAsksFirst_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("told"); // after the answer, before done; empty for none
    QTest::newRow("No") << "" << false << QString();
    QTest::newRow("Yes") << "" << true << QString();
    QTest::newRow("learner, Yes") << "learner" << true << QString();
    QTest::newRow("learner name with a path, Yes")
        << "name" << true << u"この名前では成績を保存できません。\r「../kanji25」"_s;
    QTest::newRow("folder gone, Yes")
        << "gone" << true << u"成績を消せませんでした。\r「kanji25.dat」に書きこめません。"_s;
}

// Both files are filled beforehand, so that clearing the wrong one would be noticed.
void TestResultsBook::clearAsksFirst()
{
    QFETCH(QString, trouble);
    QFETCH(bool, yes);
    QFETCH(QString, told);
    TestEnvironment env;
    const QByteArray sharedBefore = resultsFile(sampleRecords(3));
    const QByteArray learnerBefore = resultsFile(sampleRecords(2));
    env.writeBytes(shared, sharedBefore);
    env.writeBytes(learnerFile, learnerBefore);
    if (trouble == u"learner" || trouble == u"name") {
        env.state.kojin_kiroku = true;
        env.state.siyousya = trouble == u"learner" ? u"はなこ"_s : u"../kanji25"_s;
    }
    Book b(env);
    b.book.load();
    const QList<ResultRecord> shown = b.book.view().records;
    b.told();

    b.talk.answers = {yes};
    QStringList toldBeforeAnswer;
    QByteArray sharedBeforeAnswer;
    // Runs while the question stands, to show that nothing has been cleared before the answer. Its
    // told() takes the question out of the list, leaving just what follows the answer for the
    // later check. A failing QVERIFY in here leaves the lambda, not the test.
    b.whileAsking = [&] {
        toldBeforeAnswer = b.told();
        sharedBeforeAnswer = env.readBytes(shared);
        // Removed after the load and before the answer takes effect, so it is the clearing that
        // fails.
        if (trouble == u"gone")
            QVERIFY(env.dir.remove());
    };
    b.book.clear();
    QCOMPARE(toldBeforeAnswer, QStringList{u"ask 成績を消していいですか。|ふでぽん"_s});
    QCOMPARE(sharedBeforeAnswer, sharedBefore);
    QCOMPARE(b.talk.unscripted, 0);
    QStringList expected;
    if (!told.isEmpty())
        expected << u"inform "_s + told + u'|' + fileTitle;
    if (yes)
        expected << u"done"_s;
    QCOMPARE(b.told(), expected);
    // The grid keeps what it showed while the table closes.
    QCOMPARE(rowsOf(b.book.view().records), rowsOf(shown));
    if (trouble == u"gone") {
        QVERIFY(!QDir(env.folder.path()).exists());
        return;
    }
    const bool own = trouble == u"learner";
    // A plain Yes empties the shared file, a learner's Yes empties that learner's file, and the
    // name with a path changes neither.
    QCOMPARE(env.readBytes(shared),
             yes && !own && trouble != u"name" ? QByteArray("0\r\n") : sharedBefore);
    QCOMPARE(env.readBytes(learnerFile), yes && own ? QByteArray("0\r\n") : learnerBefore);
}

// The warning depends on the rows in the table, not on the run: it comes with more than 100. 100
// stored and a run make 101, so it is given; 99 and a run make 100, so it is not; 101 read from
// the file are enough without a run.
void TestResultsBook::fullWarningOnceShown_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("warned");
    QTest::newRow("100 stored and a run") << 100 << true << true;
    QTest::newRow("100 stored, looked at") << 100 << false << false;
    QTest::newRow("99 stored and a run") << 99 << true << false;
    QTest::newRow("101 read, looked at") << 101 << false << true;
}

void TestResultsBook::fullWarningOnceShown()
{
    QFETCH(int, stored);
    QFETCH(bool, run);
    QFETCH(bool, warned);
    TestEnvironment env;
    env.loadSampleSet(true);
    env.writeBytes(shared, resultsFile(sampleRecords(stored)));
    Book b(env);
    b.book.load();
    if (run)
        b.recordRun();
    // Neither the load nor the run says it: only the table on screen does.
    QVERIFY(!b.told().contains(
        u"inform これ以上成績を保存できません。\r今までの成績を消してね。|いっぱいだよ"_s));
    b.book.tableShown();
    QCOMPARE(
        b.told(),
        warned
            ? QStringList{u"inform これ以上成績を保存できません。\r今までの成績を消してね。|いっぱいだよ"_s}
            : QStringList{});
}

// Help needs no load, and its message is the one event it causes.
void TestResultsBook::help()
{
    TestEnvironment env;
    Book b(env);
    b.book.help();
    QCOMPARE(
        b.told(),
        QStringList{
            u"inform 成績は１００回まで記録できます\r成績を部分的に消すことはできません。|成績について"_s});
}

// OK must edit the record that was newest in that copy's own table, wherever it now stands in the
// file, and a run must be added after whatever others have saved meanwhile.
void TestResultsBook::otherCopiesRecordsStay_data()
{
    // Steps of copies A, B, C of the program on one folder: "A load" (the table is read),
    // "A run" (a finished run is recorded), "A ok NAME" (OK with NAME in the name box). Each
    // copy's run has the content "よむ,A", "よむ,B", ...
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after"); // "name|content" of each record

    const QString base = u"|よむ,どうぶつ"_s;
    // A read three records, and B's run then became the fourth. A's OK names the third, its
    // newest, and leaves B's record nameless.
    QTest::newRow("a table open while another copy's run is saved, then OK")
        << 3 << QStringList{u"A load"_s, u"B load"_s, u"B run"_s, u"A ok さくら"_s}
        << QStringList{u"なまえ1"_s + base, u"なまえ2"_s + base, u"さくら"_s + base, u"|よむ,B"_s};
    QTest::newRow("two runs while a teacher's table is open")
        << 2 << QStringList{u"T load"_s, u"B load"_s, u"B run"_s,
                            u"C load"_s, u"C run"_s,  u"T ok せんせい"_s}
        << QStringList{u"なまえ1"_s + base, u"せんせい"_s + base, u"|よむ,B"_s, u"|よむ,C"_s};
    // A's own run is the second record. B's run follows it in the file, but A's name still goes to
    // the second.
    QTest::newRow("A's run, then B's, then A's table from before B's run: OK")
        << 1 << QStringList{u"A load"_s, u"A run"_s, u"B load"_s, u"B run"_s, u"A ok あい"_s}
        << QStringList{u"なまえ1"_s + base, u"あい|よむ,A"_s, u"|よむ,B"_s};
    QTest::newRow("both runs, then both OKs in the other order")
        << 0 << QStringList{u"A load"_s, u"B load"_s,    u"A run"_s,
                            u"B run"_s,  u"B ok べん"_s, u"A ok あい"_s}
        << QStringList{u"あい|よむ,A"_s, u"べん|よむ,B"_s};
    // B's run makes 99 into 100, so A's run finds the file full although A had read 99. The empty
    // list selects the separate checks at the end of the test.
    QTest::newRow("the 100-record rule holds for the file as it is now")
        << 99 << QStringList{u"A load"_s, u"B load"_s, u"B run"_s, u"A run"_s, u"A ok あい"_s}
        << QStringList();
}

// Plays the steps in order within one process, giving each copy a Book and a SharedState of its
// own over the same folder.
void TestResultsBook::otherCopiesRecordsStay()
{
    QFETCH(int, stored);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    TestEnvironment env;
    const QList<QStringList> before = sampleRecords(stored);
    env.writeBytes(shared, resultsFile(before));
    // Each Book refers to its state inside this map, so the map is declared first and outlives the
    // books. Adding another copy does not move the values already there.
    QMap<QString, SharedState> states;
    QMap<QString, std::shared_ptr<Book>> books;
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        const QString &copy = words.at(0);
        // A copy comes into being at the first step that names it. Its 5 right answers give the
        // "50点" expected below.
        if (!books.contains(copy)) {
            states[copy].gakusyu_naiyou = u"よむ,"_s + copy;
            states[copy].seikai_su = 5;
            books.insert(copy, std::make_shared<Book>(states[copy], env));
        }
        ResultsBook &book = books.value(copy)->book;
        if (words.at(1) == u"load") {
            book.load();
        } else if (words.at(1) == u"run") {
            books.value(copy)->recordRun();
        } else {
            // Steps are split at spaces, so a name used in them must not contain one.
            book.setName(words.at(2));
            book.finish();
        }
    }
    if (after.isEmpty()) {
        // B's run filled the file; A's run is shown in row 101, told when shown, never saved.
        QList<QStringList> full = before;
        full.append({QString(), today(), u"２年"_s, u"よむ,B"_s, u"50点"_s});
        QCOMPARE(env.readBytes(shared), resultsFile(full));
        Book &a = *books.value(u"A"_s);
        QCOMPARE(a.book.view().records.size(), ResultsTable::labelledRows);
        QCOMPARE(a.book.view().records.last().naiyou, u"よむ,A"_s);
        a.told();
        a.book.tableShown();
        QCOMPARE(a.told(), QStringList{u"inform "_s + fullPrompt + u"|いっぱいだよ"_s});
        return;
    }
    QCOMPARE(namesAndContents(kiroku_yomu(env.path(shared)).records()), after);
    // Nothing has called told() on this path, so each list still holds the copy's events from its
    // first step on.
    for (const auto &b : std::as_const(books))
        QVERIFY2(!b->told().join(u' ').contains(u"inform"_s), "a save was refused");
}

// A run that met a held lock can reach the file in two ways: OK, which also gives it the typed
// name, or saveWaitingRuns(), which saves it without one.
void TestResultsBook::heldLockKeepsTheRun_data()
{
    QTest::addColumn<QString>("retry"); // how the run is saved once the lock is free
    QTest::newRow("the table's OK") << u"ok"_s;
    QTest::newRow("the next start") << u"start"_s;
}

// The run is recorded while the lock is held, tried again in vain, and saved once the lock is
// free, after a record that came in meanwhile.
void TestResultsBook::heldLockKeepsTheRun()
{
    QFETCH(QString, retry);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 8;
    const QByteArray before = resultsFile(sampleRecords(2));
    env.writeBytes(shared, before);
    OtherCopysLock other(env.path(shared));
    QVERIFY(other.held());

    Book b(env);
    b.recordRun();
    QCOMPARE(b.told(), (QStringList{u"view"_s, u"inform "_s + busyRunPrompt + u'|' + fileTitle}));
    // The run is shown and kept on this computer, the file untouched.
    QCOMPARE(b.book.view().records.size(), 3);
    QCOMPARE(b.book.view().records.last().tokuten, u"80点"_s);
    QCOMPARE(env.readBytes(shared), before);

    // Still held: the next save keeps it waiting.
    env.store.saveWaitingRuns();
    QCOMPARE(env.readBytes(shared), before);
    b.told();

    other.release();
    // Meanwhile the other copy saved a run of its own.
    QList<QStringList> expected = sampleRecords(2);
    expected.append({u"ほか"_s, u"26/12/20"_s, u"１年"_s, u"よむ,ほか"_s, u"10点"_s});
    env.writeBytes(shared, resultsFile(expected));
    QList<QStringList> withRun = expected;
    // The waiting run goes behind the other copy's record but keeps the grade it got when
    // recorded: "２年" from the samples, not the "１年" of the record now before it.
    withRun.append({QString(), today(), u"２年"_s, env.state.gakusyu_naiyou, u"80点"_s});
    if (retry == u"ok") {
        b.book.setName(u"ゆうき"_s);
        b.book.finish();
        QCOMPARE(b.told(), (QStringList{u"leaving"_s, u"done"_s}));
        withRun.last()[0] = u"ゆうき"_s;
    } else {
        // Saving a waiting run this way is silent: the open book emits nothing.
        env.store.saveWaitingRuns();
        QVERIFY(b.told().isEmpty());
    }
    QCOMPARE(env.readBytes(shared), resultsFile(withRun));
    // Saved once: later saves find nothing waiting.
    env.store.saveWaitingRuns();
    QCOMPARE(env.readBytes(shared), resultsFile(withRun));
}

// Both messages ask for another try, as the lock is expected to become free.
void TestResultsBook::heldLockKeepsTheTableOpen_data()
{
    QTest::addColumn<bool>("clear"); // けす answered Yes; otherwise OK
    QTest::addColumn<QString>("told");
    QTest::newRow("OK")
        << false
        << u"ほかのコンピュータが成績のファイルを使っているので、まだ保存できません。"
           u"\rもういちど「OK」をおしてね。"_s;
    QTest::newRow("けす")
        << true
        << u"ほかのコンピュータが成績のファイルを使っているので、いまは消せません。"
           u"\rしばらくしてから、もういちどしてね。"_s;
}

// With the lock held, neither "leaving" nor "done" may come, unlike with a damaged file, where OK
// closes the table. The same call is then repeated without the lock and must succeed.
void TestResultsBook::heldLockKeepsTheTableOpen()
{
    QFETCH(bool, clear);
    QFETCH(QString, told);
    TestEnvironment env;
    const QByteArray before = resultsFile(sampleRecords(3));
    env.writeBytes(shared, before);
    OtherCopysLock other(env.path(shared));
    QVERIFY(other.held());
    Book b(env);
    b.book.load();
    // Typed before the failed attempt, to show that the view keeps it and that the second OK saves
    // it without further typing.
    b.book.setName(u"さくら"_s);
    b.told();
    const QString question = u"ask 成績を消していいですか。|ふでぽん"_s;
    // Two answers, because けす asks again at the second attempt. OK uses neither of them.
    b.talk.answers = {true, true};
    if (clear)
        b.book.clear();
    else
        b.book.finish();
    // Nothing is lost: the table stays on screen as it was, and the file as it was.
    QCOMPARE(b.told(), (clear ? QStringList{question} : QStringList()) +
                           QStringList{u"inform "_s + told + u'|' + fileTitle});
    QCOMPARE(b.book.view().name, u"さくら"_s);
    QCOMPARE(env.readBytes(shared), before);

    other.release();
    if (clear)
        b.book.clear();
    else
        b.book.finish();
    // The events before "done" differ, "leaving" for OK and the question for けす, so just the end
    // is compared.
    QVERIFY(b.told().endsWith(u"done"_s));
    QCOMPARE(b.talk.asked().size(), clear ? 2 : 0);
    QList<QStringList> named = sampleRecords(3);
    named[2][0] = u"さくら"_s;
    QCOMPARE(env.readBytes(shared), clear ? QByteArray("0\r\n") : resultsFile(named));
}

// Whichever way the table is used, the same message is expected, and the four records must survive
// even a Yes to clearing.
void TestResultsBook::unreadableFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("looked at") << u"shown"_s;
    QTest::newRow("a run recorded") << u"run"_s;
    QTest::newRow("OK") << u"ok"_s;
    QTest::newRow("けす") << u"clear"_s;
}

void TestResultsBook::unreadableFileIsLeftAlone()
{
    QFETCH(QString, action);
    TestEnvironment env;
    env.loadSampleSet(false);
    const QByteArray before = resultsFile(sampleRecords(4));
    env.writeBytes(shared, before);
    {
        // Declared before the book, so that it is in force for the book's whole life. When the
        // test runs as root, the end of the block gives the identity back before the bytes are
        // compared.
        const UnreadableFile unreadable(env, shared);
        Book b(env);
        b.book.load();
        b.talk.answers = {true};
        if (action == u"shown")
            b.book.tableShown();
        else if (action == u"run")
            b.recordRun();
        else if (action == u"ok")
            b.book.finish();
        else
            b.book.clear();
        // Told that it cannot be read, once, and never advised to clear records that may
        // well be whole.
        const QStringList told = b.told().filter(u"inform"_s);
        QCOMPARE(told, QStringList{
                           u"inform 「kanji25.dat」を読むことができません（読む許可がありません）。"
                           u"\rファイルは、そのままにしてあります。|"_s +
                           fileTitle});
        // Showing the table, for the second time in the "shown" row, must not repeat the message.
        b.book.tableShown();
        QVERIFY(b.told().filter(u"inform"_s).isEmpty());
    }
    QCOMPARE(env.readBytes(shared), before);
}

// The tests need no window, so a core application without the GUI is enough. The moc output is
// included below because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TestResultsBook)
#include "tst_results_book.moc"
