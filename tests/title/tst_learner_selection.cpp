/*
 * Runs the learner selection logic and the reading and writing of the learner list against real
 * files in a TestEnvironment's folder, made new for each run of a test. A scripted conversation
 * stands in for the message windows: it records what is told or asked and supplies the answers.
 * Most tests write a list file, call load(), act as a user would through choose, select,
 * setNewName, decide or the delete calls, then compare the view, the shared state, the signals and
 * the bytes left on disk. Tests of several program copies use Copy objects that have separate
 * states but one common store, so whatever one copy learns of another comes through the folder.
 */
#include "data_file.h"
#include "learner_list.h"
#include "learner_name.h"
#include "learner_selection.h"
#include "scripted_conversation.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The name also fits the pattern k5*.dat of the learners' results files, so a test that counts
// those files has to take this one out of the listing first.
const QString listFile = QStringLiteral("k5siyou.dat");

} // namespace

// Qt Test calls a slot once for each row its _data twin makes, and once in all where there is no
// twin, as with sameNameAsksForAnother. A failed QCOMPARE or QVERIFY returns from the function it
// stands in, so the checks after it do not run for that row.
class TestLearnerSelection : public QObject {
    Q_OBJECT
private slots:
    void readsList_data();
    void readsList();
    void writesPlainPrintForm_data();
    void writesPlainPrintForm();
    void namesReadBackAsWritten_data();
    void namesReadBackAsWritten();
    void tellsOtherSpellings_data();
    void tellsOtherSpellings();
    void loadsScreen_data();
    void loadsScreen();
    void optionsChangeScreen_data();
    void optionsChangeScreen();
    void decides_data();
    void decides();
    void sameNameAsksForAnother();
    void deletesAfterYes_data();
    void deletesAfterYes();
    void otherCopiesLearnersStay_data();
    void otherCopiesLearnersStay();
    void heldLockChangesNothing_data();
    void heldLockChangesNothing();
    void unreadableListIsLeftAlone_data();
    void unreadableListIsLeftAlone();
    void refusedListIsLeftAlone_data();
    void refusedListIsLeftAlone();
    void lookalikeNamesAreOneName_data();
    void lookalikeNamesAreOneName();
};

namespace {

// One step of a copy of the program on the folder: "A load", "A add NAME", "A delete NAME",
// "A delete all", every question answered Yes. Each copy has a shared state of its own; what
// the copy is told is kept.
struct Copy {
    // The selection works on this object's own state and talk but on the environment's store, so
    // the environment must outlive the copy. The handler below captures this, so a Copy has to
    // stay at its address; the test that keeps several holds them by pointer.
    Copy(TestEnvironment &env) : selection(state, env.store, talk)
    {
        // The Yes is queued during the question's own turn, so the conversation must take its
        // answer after onTurn has run. A told message queues nothing; otherwise a spare Yes would
        // be left over for a later question.
        talk.onTurn = [this](const ScriptedConversation::Turn &turn) {
            if (turn.kind == ScriptedConversation::Turn::Told)
                told << turn.message.prompt;
            else
                talk.answers << true;
        };
    }
    // The first word names the copy and is used by the caller, not here. Whatever is neither load
    // nor add is taken as a delete, and such a step needs a third word, since at() asserts on a
    // missing one. A learner called "all" could not be deleted by name.
    void step(const QStringList &words)
    {
        if (words.at(1) == u"load") {
            selection.load();
        } else if (words.at(1) == u"add") {
            // A name is typed in the new learner mode, so the option comes first and the name
            // second. Deciding is what brings in the file work: the list is checked and written
            // there.
            selection.choose(LearnerSelection::Option::NewLearner);
            selection.setNewName(words.at(2));
            selection.decide();
        } else if (words.at(2) == u"all") {
            selection.deleteAll();
        } else {
            // The row is looked up in this copy's own view, which may be older than the file: a
            // learner deleted by another copy still has a row here. A name the view lacks gives
            // -1, which means no selection.
            selection.select(int(selection.view().names.indexOf(words.at(2))));
            selection.deleteSelected();
        }
    }

    // Members are initialised in the order of their declaration, so state and talk must stand
    // before selection, whose constructor receives them.
    SharedState state;
    ScriptedConversation talk;
    LearnerSelection selection;
    // Holds the prompts alone, without titles, in the order they were told, so a test can compare
    // the whole history of a copy with one list.
    QStringList told;
};

// Builds the exact bytes expected of a list: the count with a blank on both sides, then a line for
// each name. The names taro and hana give " 2 \r\ntaro\r\nhana\r\n". Names go in as they are,
// without quotes, so this suits only names that need none.
QByteArray listBytes(const QStringList &names)
{
    QString text = u" %1 \r\n"_s.arg(names.size());
    for (const QString &name : names)
        text += name + u"\r\n"_s;
    return cp932(text);
}

// Holds the learner list's lock as another copy of the program would.
class OtherCopysLock {
public:
    // The lock is a file next to the list, with .lock added to its name, so it shows up in a
    // listing of the folder. QLockFile gives it up when destroyed; the object must therefore live
    // until the last check that depends on it.
    explicit OtherCopysLock(const QString &path) : m_lock(path + u".lock"_s)
    {
        // A timeout of 0 tries once without waiting. The result is kept so that a test can verify
        // its own setup before trusting what follows.
        m_held = m_lock.tryLock(0);
    }
    bool held() const { return m_held; }

private:
    QLockFile m_lock;
    bool m_held = false;
};

} // namespace

// The names column holds what is still delivered when the state is not Read: a short or damaged
// list gives the names before the trouble, while a refused count gives none.
void TestLearnerSelection::readsList_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<DataStatus>("state");
    const DataStatus read = DataStatus::Read;
    const DataStatus damaged = DataStatus::Damaged;
    // The bytes are not used in this row, since the file is removed and not written.
    QTest::newRow("missing file") << false << QByteArray() << QStringList() << DataStatus::Missing;
    QTest::newRow("installed empty list") << true << QByteArray(" 0 \r\n") << QStringList() << read;
    QTest::newRow("empty file") << true << QByteArray() << QStringList() << read;
    QTest::newRow("two names") << true << cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n"))
                               << QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}
                               << read;
    QTest::newRow("inner blank kept, outer blanks dropped")
        << true << QByteArray(" 1 \r\n  Ann Lee  \r\n") << QStringList{QStringLiteral("Ann Lee")}
        << read;
    // The count says 5 but two names follow. Both are kept, and Short tells the caller that the
    // file ended early.
    QTest::newRow("count above the names gives those read")
        << true << QByteArray(" 5 \r\nA\r\nB\r\n")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")} << DataStatus::Short;
    QTest::newRow("count below the names ignores the rest")
        << true << QByteArray(" 1 \r\nA\r\nB\r\n") << QStringList{QStringLiteral("A")} << read;
    QTest::newRow("negative count")
        << true << QByteArray("-3 \r\nA\r\n") << QStringList() << damaged;
    QTest::newRow("count out of range")
        << true << QByteArray(" 99999 \r\nA\r\n") << QStringList() << damaged;
    // The most names a list may have is 32767, so 32768 is the first count to be refused, and the
    // name after it is not read.
    QTest::newRow("one past the most names")
        << true << QByteArray(" 32768 \r\nA\r\n") << QStringList() << damaged;
    // A count that is no number is taken as 0: the name A after it is ignored and the state is
    // still Read, unlike the negative and the too large counts.
    QTest::newRow("count not a number")
        << true << QByteArray("x\r\nA\r\n") << QStringList() << read;
    QTest::newRow("last line without line end")
        << true << QByteArray(" 1 \r\nA") << QStringList{QStringLiteral("A")} << read;
    // The byte 0x82 begins a two-byte character, and the carriage return after it cannot be its
    // second byte. The name A before it is kept.
    QTest::newRow("invalid Shift_JIS stops the list")
        << true << QByteArray(" 2 \r\nA\r\n\x82\r\n") << QStringList{QStringLiteral("A")}
        << damaged;
    // The closing quote comes one line later. The reader must not join B and C into one name
    // across the line end; it stops after A and reports damage.
    QTest::newRow("a quoted name not closed on its line")
        << true << QByteArray(" 3 \r\nA\r\n\"B\r\nC\"\r\n") << QStringList{QStringLiteral("A")}
        << damaged;
}

// Both ways of reading are held to the same names, so the one without a state must also give the
// partial names of a short or damaged file.
void TestLearnerSelection::readsList()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(DataStatus, state);
    TestEnvironment env;
    // Removing the file makes the missing case certain, whether or not the environment starts with
    // a list.
    if (present)
        env.writeBytes(listFile, bytes);
    else
        QFile::remove(env.path(listFile));
    QCOMPARE(readLearnerList(env.path(listFile)), names);
    const LearnerListRead read = readLearnerListFile(env.path(listFile));
    QCOMPARE(read.names, names);
    QCOMPARE(read.state, state);
}

void TestLearnerSelection::writesPlainPrintForm_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QStringList() << QByteArray(" 0 \r\n");
    QTest::newRow("one") << QStringList{QStringLiteral("たろう")}
                         << cp932(QStringLiteral(" 1 \r\nたろう\r\n"));
    // The last name is in half-width katakana, one byte a character in code page 932, and the list
    // must keep that form and not widen it. The order of the names and their letter case are kept
    // too.
    QTest::newRow("three") << QStringList{QStringLiteral("a"), QStringLiteral("B"),
                                          QStringLiteral("ｶﾀ")}
                           << cp932(QStringLiteral(" 3 \r\na\r\nB\r\nｶﾀ\r\n"));
}

void TestLearnerSelection::writesPlainPrintForm()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    QCOMPARE(saveDataItems(env.path(listFile), learnerListItems(names)), DataStatus::Saved);
    QCOMPARE(env.readBytes(listFile), bytes);
    // A new learner's results are the same text as an empty list, a lone count of 0. The check
    // does not depend on the row.
    QCOMPARE(sjis::encode(newLearnerResultsText()).value(), QByteArray(" 0 \r\n"));
}

// These names are compared after a full round trip and not as bytes, so a row holds whether or not
// a name is quoted in the file. The full-width blank inside a name, letter case, a leading digit
// and quote signs must all come back unchanged.
void TestLearnerSelection::namesReadBackAsWritten_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("kana and kanji")
        << QStringList{QStringLiteral("たろう"), QStringLiteral("山田　花子")};
    QTest::newRow("letter case") << QStringList{QStringLiteral("Taro"), QStringLiteral("taro")};
    QTest::newRow("digits and signs")
        << QStringList{QStringLiteral("5年1組-3"), QStringLiteral("(a)'b'")};
}

void TestLearnerSelection::namesReadBackAsWritten()
{
    QFETCH(QStringList, names);
    TestEnvironment env;
    QCOMPARE(saveDataItems(env.path(listFile), learnerListItems(names)), DataStatus::Saved);
    QCOMPARE(readLearnerList(env.path(listFile)), names);
}

// The file system's answer (exists) and the folder's entries are handed in as data, so the
// behaviour of a file system that ignores letter case can be tested on one that does not.
void TestLearnerSelection::tellsOtherSpellings_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("taken");
    const QString mine = QStringLiteral("k5taro.dat");
    // The path does not open, so k5Taro.dat is another file and the name k5taro.dat is free,
    // however alike they look.
    QTest::newRow("no such file") << false << QStringList{QStringLiteral("k5Taro.dat")} << false;
    // The exact spelling is among the entries, so the file found is the learner's own, even with a
    // near twin beside it.
    QTest::newRow("the same file")
        << true << QStringList{mine, QStringLiteral("k5Taro.dat")} << false;
    // The path opens although no entry is spelled that way: the file system must have matched
    // k5Taro.dat, and using the name would mean using that learner's file.
    QTest::newRow("only another spelling")
        << true << QStringList{QStringLiteral("k5Taro.dat"), QStringLiteral("kanji25.dat")} << true;
}

void TestLearnerSelection::tellsOtherSpellings()
{
    QFETCH(bool, exists);
    QFETCH(QStringList, entries);
    QFETCH(bool, taken);
    QCOMPARE(takenByAnotherSpelling(QStringLiteral("k5taro.dat"), exists, entries), taken);
}

// With nobody listed the screen falls back to Everyone with no row selected (-1); with learners it
// starts in the choose mode on row 0.
void TestLearnerSelection::loadsScreen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("anybody");
    QTest::addColumn<int>("selected");
    QTest::newRow("nobody") << QByteArray(" 0 \r\n") << int(LearnerSelectionView::Everyone) << false
                            << -1;
    QTest::newRow("two learners") << QByteArray(" 2 \r\nA\r\nB\r\n")
                                  << int(LearnerSelectionView::ChooseLearner) << true << 0;
}

void TestLearnerSelection::loadsScreen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, chosen);
    QFETCH(bool, anybody);
    QFETCH(int, selected);
    TestEnvironment env;
    env.writeBytes(listFile, bytes);
    // The state starts as the opposite of the expected result, and with a former learner set, so
    // the checks below pass only if load() really writes both values.
    env.state.kojin_kiroku = !anybody;
    env.state.siyousya = u"前の人"_s;
    ScriptedConversation talk;
    LearnerSelection logic(env.state, env.store, talk);
    // The spies are attached before load(), so its signals are counted: the whole screen must
    // arrive as one viewChanged, not one for each property.
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    QSignalSpy focus(&logic, &LearnerSelection::newNameFocusRequested);
    logic.load();
    QCOMPARE(views.count(), 1);
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(int(view.chosen), chosen);
    QCOMPARE(int(logic.siyousya_mode()), chosen);
    QCOMPARE(view.selectedRow, selected);
    QCOMPARE(view.names, anybody ? (QStringList{u"A"_s, u"B"_s}) : QStringList());
    QCOMPARE(view.option2Visible, anybody);
    QCOMPARE(view.deleteVisible, anybody);
    QCOMPARE(view.deleteEnabled, anybody);
    QCOMPARE(view.deleteAllEnabled, anybody);
    QCOMPARE(view.namesVisible, anybody);
    QCOMPARE(view.newNameVisible, false);
    QCOMPARE(view.decideEnabled, true);
    QCOMPARE(env.state.kojin_kiroku, anybody);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(focus.count(), 0);
    // A list that reads well, empty or not, is loaded without a word to the user.
    QVERIFY(talk.turns.isEmpty());
}

// The expected modes are the plain numbers of the options: 0 for everyone, 1 for choosing, 2 for a
// new learner. The rows start from the screen as loaded over two learners, so the choose mode is
// already on before the first step.
void TestLearnerSelection::optionsChangeScreen_data()
{
    QTest::addColumn<QList<int>>("steps"); // options chosen in turn after the load
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("kojin");
    QTest::addColumn<bool>("command2");
    QTest::addColumn<bool>("cmddel");
    QTest::addColumn<bool>("text1");
    QTest::addColumn<bool>("list1");
    QTest::addColumn<bool>("focus");
    using V = LearnerSelectionView;
    // Deciding is off because no name has been typed yet, and deleting is off although the list
    // stays visible.
    QTest::newRow("new learner keeps the list in sight")
        << QList<int>{V::NewLearner} << 2 << true << false << false << true << true << true;
    // The focus was asked for once, by the first of the two steps; going on to Everyone adds no
    // request.
    QTest::newRow("everyone hides both boxes") << QList<int>{V::NewLearner, V::Everyone} << 0
                                               << false << true << false << false << false << true;
    QTest::newRow("back to choosing selects again")
        << QList<int>{V::NewLearner, V::ChooseLearner} << 1 << true << true << true << false << true
        << true;
    // Everyone has hidden the list, and the new learner option does not bring it back. The same
    // option taken straight after the load leaves it visible, so the screen depends on the path
    // and not on the mode alone.
    QTest::newRow("new learner after everyone has no list")
        << QList<int>{V::Everyone, V::NewLearner} << 2 << true << false << false << true << false
        << true;
    QTest::newRow("the chosen option again changes nothing")
        << QList<int>{V::ChooseLearner} << 1 << true << true << true << false << true << false;
}

void TestLearnerSelection::optionsChangeScreen()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, mode);
    QFETCH(bool, kojin);
    QFETCH(bool, command2);
    QFETCH(bool, cmddel);
    QFETCH(bool, text1);
    QFETCH(bool, list1);
    QFETCH(bool, focus);
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    ScriptedConversation talk;
    LearnerSelection logic(env.state, env.store, talk);
    logic.load();
    // Attached after load(), so the counts belong to the steps alone.
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    QSignalSpy focusSpy(&logic, &LearnerSelection::newNameFocusRequested);
    // Counts the steps that really change the option, compared before choose() moves it. New
    // learner and then choosing gives 2 expected view changes; choosing while already in that mode
    // gives 0.
    int changes = 0;
    for (int step : steps) {
        if (step != logic.view().chosen)
            ++changes;
        logic.choose(static_cast<LearnerSelection::Option>(step));
    }
    QCOMPARE(views.count(), changes);
    // The reference must follow the logic's current view: the checks after setNewName() read the
    // changed values through it without fetching it again.
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(int(logic.siyousya_mode()), mode);
    QCOMPARE(int(view.chosen), mode);
    QCOMPARE(env.state.kojin_kiroku, kojin);
    QCOMPARE(view.decideEnabled, command2);
    QCOMPARE(view.deleteEnabled, cmddel);
    QCOMPARE(view.newNameVisible, text1);
    QCOMPARE(view.namesVisible, list1);
    QCOMPARE(focusSpy.count(), focus ? 1 : 0);
    // Typing a name enables deciding in every mode, and asks for the focus no more.
    logic.setNewName(u"C"_s);
    QCOMPARE(focusSpy.count(), focus ? 1 : 0);
    QCOMPARE(view.decideEnabled, true);
    QCOMPARE(view.newName, u"C"_s);
}

// An empty prompt means the decision passes without a message. That covers the decisions that
// close the window and also the two refused for want of a choice, where no name is selected or
// typed.
void TestLearnerSelection::decides_data()
{
    QTest::addColumn<int>("option"); // chosen after the load over the learners A and B
    QTest::addColumn<int>("row");    // the name selected in the choose mode
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("siyousya");
    QTest::addColumn<QString>("prompt"); // of the message shown, empty for none
    using V = LearnerSelectionView;
    QTest::newRow("everyone") << int(V::Everyone) << -1 << QString() << true << QString()
                              << QString();
    QTest::newRow("listed learner")
        << int(V::ChooseLearner) << 1 << QString() << true << u"B"_s << QString();
    QTest::newRow("no name selected")
        << int(V::ChooseLearner) << -1 << QString() << false << QString() << QString();
    QTest::newRow("new learner") << int(V::NewLearner) << -1 << u"C"_s << true << u"C"_s
                                 << QString();
    QTest::newRow("no new name") << int(V::NewLearner) << -1 << QString() << false << QString()
                                 << QString();
    // The expected text comes from learnerNameProblem() itself, so this row ties the message to
    // that function and does not fix its wording.
    QTest::newRow("unusable new name") << int(V::NewLearner) << -1 << u"../x"_s << false
                                       << QString() << learnerNameProblem(u"../x"_s).value();
    QTest::newRow("a listed name again")
        << int(V::NewLearner) << -1 << u"B"_s << false << QString() << sameNamePrompt;
}

void TestLearnerSelection::decides()
{
    QFETCH(int, option);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, closes);
    QFETCH(QString, siyousya);
    QFETCH(QString, prompt);
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    // Weak problems of a listed learner, and of a "C" left behind by a list changed by hand.
    env.writeBytes(u"k5B.nig"_s, "0\r\n");
    env.writeBytes(u"k5C.nig"_s, "0\r\n");
    ScriptedConversation talk;
    LearnerSelection logic(env.state, env.store, talk);
    logic.load();
    logic.choose(static_cast<LearnerSelection::Option>(option));
    if (option == LearnerSelectionView::ChooseLearner)
        logic.select(row);
    // For rows without a typed name the box is left as the option set it, so the logic meets a
    // name that was never entered.
    if (!typed.isEmpty())
        logic.setNewName(typed);
    // Attached after the setup, so only what decide() sends is counted.
    QSignalSpy decided(&logic, &LearnerSelection::decided);
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);

    logic.decide();
    QCOMPARE(decided.count(), closes ? 1 : 0);
    QCOMPARE(env.state.siyousya, siyousya);
    // One view change is expected in every row, whether the window closes or stays.
    QCOMPARE(views.count(), 1);
    QCOMPARE(talk.told().size(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(talk.told().first(), (Message{prompt, changeNameTitle}));
    QVERIFY(talk.asked().isEmpty());
    const QStringList names{u"A"_s, u"B"_s};
    // Only a new learner who was accepted may change the list. For the row with C the list becomes
    // A, B, C; in the others it stays A, B.
    const bool added = closes && option == LearnerSelectionView::NewLearner;
    QCOMPARE(logic.view().names, added ? names + QStringList{typed} : names);
    // The view and the file must agree after every decision, so a refused name may appear in
    // neither.
    QCOMPARE(readLearnerList(env.path(listFile)), logic.view().names);
    if (added)
        QCOMPARE(env.readBytes(u"k5"_s + typed + u".dat"_s), QByteArray(" 0 \r\n"));
    // A new learner starts without weak problems; a listed one keeps them.
    QCOMPARE(env.exists(u"k5C.nig"_s), !(added && typed == u"C"));
    // Holds in every row, also where B is typed as a new name: the refusal must come before any
    // clearing of that learner's records.
    QVERIFY(env.exists(u"k5B.nig"_s));
}

// Checks the order of what the user meets when a listed name is typed as new, by writing messages,
// view changes and focus requests into one common list.
void TestLearnerSelection::sameNameAsksForAnother()
{
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    ScriptedConversation talk;
    LearnerSelection logic(env.state, env.store, talk);
    logic.load();
    logic.choose(LearnerSelectionView::NewLearner);
    logic.setNewName(u"A"_s);
    QStringList events;
    // The recording starts after the option and the name are set, since those calls send signals
    // of their own that would mix with those of decide().
    talk.onTurn = [&](const ScriptedConversation::Turn &turn) {
        events << u"message "_s + turn.message.prompt;
    };
    // Each view is noted as the name in the box, a bar, and whether deciding is enabled, so the
    // emptied box with deciding off reads "view |off".
    connect(&logic, &LearnerSelection::viewChanged, this, [&] {
        events << u"view "_s + logic.view().newName + u'|' +
                      (logic.view().decideEnabled ? u"on"_s : u"off"_s);
    });
    connect(&logic, &LearnerSelection::newNameFocusRequested, this, [&] { events << u"focus"_s; });

    logic.decide();
    // The message stands over the name as typed; the emptied box takes the focus after it.
    QCOMPARE(events, (QStringList{u"message "_s + sameNamePrompt, u"view |off"_s, u"focus"_s}));
    QCOMPARE(talk.told(), (QList<Message>{{sameNamePrompt, changeNameTitle}}));
    QCOMPARE(env.state.siyousya, QString());
    // The refusal leaves the file alone, so A is not listed a second time.
    QCOMPARE(readLearnerList(env.path(listFile)), (QStringList{u"A"_s, u"B"_s}));
}

void TestLearnerSelection::deletesAfterYes_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selected");
    const QStringList three{u"A"_s, u"B"_s, u"C"_s};
    // After deleting one the last name is the selected one; a No leaves the choice alone.
    QTest::newRow("one, Yes") << false << true << QStringList{u"B"_s, u"C"_s} << 1;
    QTest::newRow("one, No") << false << false << three << 0;
    QTest::newRow("all, Yes") << true << true << QStringList() << -1;
    QTest::newRow("all, No") << true << false << three << 0;
}

// load() selects row 0, so deleting one learner means deleting A. The folder is set up with
// results for three learners and records for two, to show which files go with a learner and that a
// missing one does not stop the deletion.
void TestLearnerSelection::deletesAfterYes()
{
    QFETCH(bool, all);
    QFETCH(bool, yes);
    QFETCH(QStringList, remaining);
    QFETCH(int, selected);
    TestEnvironment env;
    env.writeBytes(listFile, " 3 \r\nA\r\nB\r\nC\r\n");
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        env.writeBytes(u"k5"_s + name + u".dat"_s, " 0 \r\n");
    // Weak problems of A and C; B has none yet, and everybody's stay whatever goes.
    for (const QString &name : {u"A"_s, u"C"_s, u"kanji25"_s})
        env.writeBytes((name.size() == 1 ? u"k5"_s + name : name) + u".nig"_s, "0\r\n");
    ScriptedConversation talk;
    LearnerSelection logic(env.state, env.store, talk);
    logic.load();
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    // No count can be -1, so the later comparison with 0 also fails if the question is never
    // asked.
    int viewsWhileAsked = -1;
    QStringList listWhileAsked;
    // The view count and the list on disk are sampled while the question is open. Checked only
    // afterwards, a deletion made before the answer could not be told from one made after a Yes.
    talk.onTurn = [&](const ScriptedConversation::Turn &) {
        viewsWhileAsked = int(views.count());
        listWhileAsked = readLearnerList(env.path(listFile));
    };
    talk.answers = {yes};

    all ? logic.deleteAll() : logic.deleteSelected();
    // One question, the one of this command; asking changes nothing yet.
    QCOMPARE(talk.asked(), (QList<Message>{{deleteLearnerPrompt, all ? deleteAllLearnersTitle
                                                                     : deleteOneLearnerTitle}}));
    QCOMPARE(viewsWhileAsked, 0);
    QCOMPARE(listWhileAsked, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(talk.unscripted, 0);
    // A No must not even redraw the window; a Yes gives a single change, also when three learners
    // go at once.
    QCOMPARE(views.count(), yes ? 1 : 0);
    QVERIFY(talk.told().isEmpty());
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(view.names, remaining);
    QCOMPARE(readLearnerList(env.path(listFile)), remaining);
    // The results files must match the remaining names exactly: after deleting A, its file is gone
    // and those of B and C are still there.
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        QCOMPARE(env.exists(u"k5"_s + name + u".dat"_s), remaining.contains(name));
    QCOMPARE(env.exists(u"k5A.nig"_s), remaining.contains(u"A"_s));
    QCOMPARE(env.exists(u"k5C.nig"_s), remaining.contains(u"C"_s));
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), QByteArray("0\r\n"));
    const bool nobody = remaining.isEmpty();
    QCOMPARE(view.selectedRow, selected);
    QCOMPARE(int(view.chosen),
             int(nobody ? LearnerSelectionView::Everyone : LearnerSelectionView::ChooseLearner));
    QCOMPARE(view.option2Visible, !nobody);
    QCOMPARE(view.namesVisible, !nobody);
    // The command goes off only when deleting everybody was confirmed. After one deletion B and C
    // remain, so it stays on.
    QCOMPARE(view.deleteAllEnabled, !(all && yes));
    QCOMPARE(env.state.kojin_kiroku, !nobody);
}

// In these rows both copies load before either changes anything, so a copy acts on a view that has
// gone out of date. The steps run one after another in a fixed order, which makes the result
// repeatable.
void TestLearnerSelection::otherCopiesLearnersStay_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("told"); // what copy A is told; empty for nothing

    // B loaded an empty list and has not seen aiko. Writing its own view plus ben would lose aiko,
    // so the names have to be taken from the file again before writing.
    QTest::newRow("two copies add at once")
        << QStringList() << QStringList{u"A load"_s, u"B load"_s, u"A add aiko"_s, u"B add ben"_s}
        << QStringList{u"aiko"_s, u"ben"_s} << QString();
    // Nothing in A's own view speaks against aiko; the clash is found only by looking at the file
    // at the time of deciding.
    QTest::newRow("a name another copy added meanwhile")
        << QStringList() << QStringList{u"A load"_s, u"B load"_s, u"B add aiko"_s, u"A add aiko"_s}
        << QStringList{u"aiko"_s} << sameNamePrompt;
    QTest::newRow("deleting while another copy adds")
        << QStringList{u"taro"_s}
        << QStringList{u"A load"_s, u"B load"_s, u"B add ben"_s, u"A delete taro"_s}
        << QStringList{u"ben"_s} << QString();
    // A saw taro and hana when the user agreed to delete all, so only these two go. The newcomer
    // ben stays, with his results.
    QTest::newRow("deleting all keeps a learner nobody here saw")
        << QStringList{u"taro"_s, u"hana"_s}
        << QStringList{u"A load"_s, u"B load"_s, u"B add ben"_s, u"A delete all"_s}
        << QStringList{u"ben"_s} << QString();
    // The learner is already gone, which is what A wanted, so nothing is told and hana is left
    // untouched.
    QTest::newRow("deleting a learner another copy deleted")
        << QStringList{u"taro"_s, u"hana"_s}
        << QStringList{u"A load"_s, u"B load"_s, u"B delete taro"_s, u"A delete taro"_s}
        << QStringList{u"hana"_s} << QString();
}

void TestLearnerSelection::otherCopiesLearnersStay()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    QFETCH(QString, told);
    TestEnvironment env;
    env.writeBytes(listFile, listBytes(before));
    // Results that must survive whatever the other copy does.
    const QByteArray results = "1\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n";
    // Entries are not removed when a learner is deleted, as the final loop looks up only the names
    // that should remain.
    QMap<QString, QByteArray> files; // what each learner's results file holds
    for (const QString &name : before) {
        env.writeBytes(u"k5"_s + name + u".dat"_s, results);
        files.insert(name, results);
    }
    // A copy is made at its first step and kept to the end, so its view and state carry over from
    // step to step. Each is held by a pointer because its handler refers to its own address, and
    // std::map, unlike QMap, accepts values that can only be moved.
    std::map<QString, std::unique_ptr<Copy>> copies;
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        auto &copy = copies[words.at(0)];
        if (!copy)
            copy = std::make_unique<Copy>(env);
        copy->step(words);
        // A new learner starts with an empty results file, but a name already known keeps its
        // expected content. When A adds aiko after B did, the results written for B's aiko must
        // still be there at the end, so A's attempt may not reset them.
        if (words.at(1) == u"add" && !files.contains(words.at(2)))
            files.insert(words.at(2), " 0 \r\n");
        // A learner added by another copy gets a run of its own at once.
        if (words.at(0) == u"B" && words.at(1) == u"add") {
            env.writeBytes(u"k5"_s + words.at(2) + u".dat"_s, results);
            files.insert(words.at(2), results);
        }
    }
    QCOMPARE(env.readBytes(listFile), listBytes(after));
    // at() would throw for a copy that took no step, so the steps of each row must use both A and
    // B.
    QCOMPARE(copies.at(u"A"_s)->told, told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(copies.at(u"B"_s)->told, QStringList());
    // Every listed learner keeps the results file and its records; nobody else has one.
    QStringList present = QDir(env.folder.path()).entryList({u"k5*.dat"_s}, QDir::Files);
    present.removeAll(listFile);
    // An equal number, together with the check of each listed name below, rules out a results file
    // left over for a deleted learner.
    QCOMPARE(int(present.size()), int(after.size()));
    for (const QString &name : after)
        QCOMPARE(env.readBytes(u"k5"_s + name + u".dat"_s), files.value(name));
}

void TestLearnerSelection::heldLockChangesNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("add") << u"A add ben"_s;
    QTest::newRow("delete one") << u"A delete taro"_s;
    QTest::newRow("delete all") << u"A delete all"_s;
}

// The list can be loaded while another copy holds the lock; only changing it is refused. That is
// why one message is expected and not two.
void TestLearnerSelection::heldLockChangesNothing()
{
    QFETCH(QString, step);
    TestEnvironment env;
    const QByteArray list = listBytes({u"taro"_s});
    env.writeBytes(listFile, list);
    env.writeBytes(u"k5taro.dat"_s, " 0 \r\n");
    // Taken before the folder is listed, so the lock file is in both listings and does not count
    // as a change.
    OtherCopysLock other(env.path(listFile));
    QVERIFY(other.held());
    Copy a(env);
    a.step({u"A"_s, u"load"_s});
    const QStringList entries = QDir(env.folder.path()).entryList(QDir::Files);
    a.step(step.split(u' '));
    QCOMPARE(a.told,
             QStringList{u"ほかのコンピュータが「k5siyou.dat」を使っているので、"
                         u"いまは書きこめません。\rしばらくしてから、もういちどしてください。"_s});
    QCOMPARE(env.readBytes(listFile), list);
    QCOMPARE(QDir(env.folder.path()).entryList(QDir::Files), entries);
    // The window stays as it was, the new name still in its box.
    QCOMPARE(a.selection.view().names, QStringList{u"taro"_s});
    // The typed name must survive so that the user can try again, and no learner may have been
    // made the current one.
    if (step.contains(u"add"_s)) {
        QCOMPARE(a.selection.view().newName, u"ben"_s);
        QCOMPARE(a.state.siyousya, QString());
    }
}

void TestLearnerSelection::unreadableListIsLeftAlone_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("add") << u"A add ben"_s;
    QTest::newRow("delete all") << u"A delete all"_s;
}

void TestLearnerSelection::unreadableListIsLeftAlone()
{
    QFETCH(QString, step);
    TestEnvironment env;
    const QByteArray list = listBytes({u"taro"_s, u"hana"_s});
    env.writeBytes(listFile, list);
    // The folder is opened to everybody, so the list's own missing permissions are the only
    // obstacle. In such a folder a file that cannot be read can still be replaced or removed, so
    // the list stays only if the program leaves it alone.
    QFile::setPermissions(env.folder.path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(env.path(listFile), QFileDevice::Permissions());
    const QStringList entries = QDir(env.folder.path()).entryList(QDir::Files);
    {
        // As root, whom no permission stops, the test looks at the folder as nobody does.
        const bool root = ::geteuid() == 0;
        // setfsuid changes the identity used for file access and leaves the effective user as
        // root, which is what allows the switch back.
        if (root)
            ::setfsuid(65534);
        Copy a(env);
        a.step({u"A"_s, u"load"_s});
        a.step(step.split(u' '));
        // Goes back before the comparison: a failing QCOMPARE returns at once and would leave the
        // following tests running with nobody's rights.
        if (root)
            ::setfsuid(0);
        const QString prompt = u"「k5siyou.dat」を読むことができません（読む許可がありません）。\r"
                               u"ファイルは、そのままにしてあります。"_s;
        // Told at load, and again when the list would have been changed.
        QCOMPARE(a.told, (QStringList{prompt, prompt}));
    }
    QCOMPARE(env.readBytes(listFile), list);
    QCOMPARE(QDir(env.folder.path()).entryList(QDir::Files), entries);
}

void TestLearnerSelection::refusedListIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("told"); // at load, then at the step
    const QString damaged = u"学習者の一覧「k5siyou.dat」の一部が読めないので、学習者を加えることも"
                            u"消すこともできません。\rファイルは、そのままにしてあります。"_s;
    const QString full = u"学習者は 32767人までなので、これより多くは加えられません。\r"
                         u"使わない学習者を消してから、加えてください。"_s;
    // Makes n0 to n32766, which is 32767 names, the most a list can hold.
    QStringList most;
    for (int k = 0; k < 32767; ++k)
        most.append(u"n"_s + QString::number(k));
    // The full list itself is valid, so loading tells nothing and the single message comes from
    // the attempt to add.
    QTest::newRow("a full list takes nobody more")
        << listBytes(most) << u"A add ben"_s << QStringList{full};
    // What a full list became when one more was let in: a count the reader refuses.
    QTest::newRow("one past the most names, add")
        << listBytes(most + QStringList{u"ben"_s}) << u"A add ken"_s
        << QStringList{damaged, damaged};
    QTest::newRow("one past the most names, delete all")
        << listBytes(most + QStringList{u"ben"_s}) << u"A delete all"_s
        << QStringList{damaged, damaged};
    QTest::newRow("negative count, add")
        << QByteArray("-1 \r\ntaro\r\n") << u"A add ben"_s << QStringList{damaged, damaged};
    // taro stands before the unreadable name and could be found, but writing back only the names
    // read would lose hana, so deleting him is refused as well.
    QTest::newRow("a name that cannot be read, delete the one before")
        << QByteArray(" 3 \r\ntaro\r\n\x82\r\nhana\r\n") << u"A delete taro"_s
        << QStringList{damaged, damaged};
    QTest::newRow("a name not closed on its line, add")
        << QByteArray(" 3 \r\ntaro\r\n\"hana\r\nken\"\r\n") << u"A add ben"_s
        << QStringList{damaged, damaged};
    // The count and the name are in order; the added line ends alone push the file past the
    // reader's limit, by the 11 bytes of the two lines in front. Size by itself is then reported
    // as damage.
    QTest::newRow("a list too large to read, add")
        << QByteArray(" 1 \r\ntaro\r\n") + QByteArray(ItemReader::maxFileSize, '\n')
        << u"A add ben"_s << QStringList{damaged, damaged};
}

void TestLearnerSelection::refusedListIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, step);
    QFETCH(QStringList, told);
    TestEnvironment env;
    env.writeBytes(listFile, bytes);
    env.writeBytes(u"k5taro.dat"_s, " 0 \r\n");
    // Listed before the copy exists, so anything the load or the step leaves behind, such as a
    // lock, would show as a difference.
    const QStringList entries = QDir(env.folder.path()).entryList(QDir::Files);
    Copy a(env);
    a.step({u"A"_s, u"load"_s});
    a.step(step.split(u' '));
    QCOMPARE(a.told, told);
    // The list keeps every name it holds, and no learner has been added or taken away.
    QCOMPARE(env.readBytes(listFile), bytes);
    QCOMPARE(QDir(env.folder.path()).entryList(QDir::Files), entries);
    QCOMPARE(a.state.siyousya, QString());
}

void TestLearnerSelection::lookalikeNamesAreOneName_data()
{
    // The characters input methods give that code page 932 holds in another form.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const QList<QPair<char16_t, char16_t>> lookalikes{
        {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'},
        {u'\u2014', u'\u2015'}, {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'},
        {u'\u00AC', u'\uFFE2'}, {u'\u00A6', u'\uFFE4'}};
    // The row is named after the typed character, padded to four digits: 0xA2 becomes U+00A2. Both
    // columns end in the one character that differs, after the same yumi.
    for (const auto &[from, to] : lookalikes)
        QTest::newRow(qPrintable(u"U+%1"_s.arg(int(from), 4, 16, QChar(u'0')).toUpper()))
            << u"yumi"_s + QChar(from) << u"yumi"_s + QChar(to);
}

void TestLearnerSelection::lookalikeNamesAreOneName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnvironment env;
    Copy a(env);
    a.step({u"A"_s, u"load"_s});
    a.step({u"A"_s, u"add"_s, typed});
    QCOMPARE(a.told, QStringList());
    // The learner is the name the list gives back, with the file that name makes.
    QCOMPARE(a.state.siyousya, stored);
    // The list must hold the stored form, because that is what a later reading gives; a file named
    // after the typed form could then no longer be found from the list.
    QCOMPARE(env.readBytes(listFile), cp932(u" 1 \r\n"_s + stored + u"\r\n"_s));
    QVERIFY(env.exists(u"k5"_s + stored + u".dat"_s));
    QVERIFY(!env.exists(u"k5"_s + typed + u".dat"_s));
    QCOMPARE(readLearnerList(env.path(listFile)), QStringList{stored});
    // Both spellings must lead to one file name, so a caller may pass either form.
    QCOMPARE(learnerResultsFileName(typed), learnerResultsFileName(stored));

    // After a restart the learner is chosen by the name read back: the same file.
    Copy later(env);
    later.step({u"B"_s, u"load"_s});
    QCOMPARE(later.selection.view().names, QStringList{stored});
    // Loading has selected row 0 in the choose mode, and yumi is the only learner, so deciding at
    // once picks her.
    later.selection.decide();
    QCOMPARE(later.state.siyousya, a.state.siyousya);
    // Either spelling, typed again, is the same name.
    for (const QString &again : {typed, stored}) {
        // Emptied in each round so that the comparison sees the message of this attempt alone.
        later.told.clear();
        later.step({u"B"_s, u"add"_s, again});
        QCOMPARE(later.told, QStringList{sameNamePrompt});
    }
    QCOMPARE(readLearnerList(env.path(listFile)), QStringList{stored});
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLearnerSelection)
#include "tst_learner_selection.moc"
