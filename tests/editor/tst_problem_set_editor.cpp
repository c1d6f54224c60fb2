/*
 * Drives the problem-set editor without a window and checks both what it would show and what it
 * stores. A test puts set files into a TestEnvironment, builds an Editor over it, types through
 * setBoxes and presses buttons through the editor's methods, then compares the view, the shared
 * state, the recorded conversation and the signal counts. The state has ten slots, and
 * mondai_saigo is the index of the last problem in use, so 9 means a full set. Answers and file
 * names have to be scripted before the call that asks for them.
 */
#include "problem_set_editor.h"
#include "scripted_conversation.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString sentenceOf(int number)
{
    return u"もんだい"_s + QString::number(number);
}

// A problem-set file of the given number of problems: problem k reads もんだいk, answer k,
// position k and length k modulo 3.
QByteArray setFileBytes(int problems)
{
    // The first line holds the index of the last problem, not the number of problems: a set of
    // three starts with 2.
    QString text = QString::number(problems - 1) + u"\r\n"_s;
    // Record 2 comes out as "もんだい2","2",2,2 and record 3 ends in 3,0, because 3 % 3 is 0. The
    // position always equals the problem number, so a test can tell from it which record landed in
    // which slot.
    for (int k = 1; k <= problems; ++k)
        text += u"\"%1\",\"%2\",%3,%4\r\n"_s.arg(sentenceOf(k)).arg(k).arg(k).arg(k % 3);
    // value() throws if the text has no code page 932 form, so a bad fixture cannot pass unnoticed
    // as an empty file.
    return sjis::encode(text).value();
}

QStringList sentences(const SharedState &state)
{
    QStringList list;
    for (int k = 0; k <= 9; ++k)
        list << state.mondai_bun[k];
    return list;
}

// The set of problems 1..n as sentences, padded with empty slots to ten.
QStringList numberedSentences(QList<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << (n > 0 ? sentenceOf(n) : QString());
    // The padding matches the ten entries that sentences() returns, so the two lists can be
    // compared whole, unused slots included.
    while (list.size() < 10)
        list << QString();
    return list;
}

// The prefix keeps notices and questions apart in one list, so a single comparison checks kind,
// text and order.
QString informBox(const QString &title, const QString &prompt)
{
    return u"inform:"_s + title + u'|' + prompt;
}

QString askBox(const QString &title, const QString &prompt)
{
    return u"ask:"_s + title + u'|' + prompt;
}

const QString lastNotice = informBox(u"問題の削除"_s, u"この問題が最後です。"_s);
const QString deleteQuestion =
    askBox(u"問題の削除"_s, u"この問題を消していいですか。もどすことはできません。"_s);
const QString tooFew =
    informBox(u"問題数がたりません。"_s, u"問題は１０問必ず作成してください。"_s);
// Lines within a prompt are separated by a lone \r, and the comparison is exact, so \n in its
// place would fail.
const QString folderRefused = informBox(
    u"保存できません"_s, u"問題の保存場所が開けません。\r作った問題は、そのまま残っています。"_s);

// One editor over the test's world with what it asks of the person watched: the message boxes
// and questions in the order asked for, the folders the save dialogs opened in, and the signals
// by spies. Questions are answered from talk.answers and the file dialogs from talk.fileNames,
// cancelled when none is left; whileAsking, when set, runs while a question stands.
struct Editor {
    explicit Editor(TestEnvironment &env) : editor(env.state, env.folder, talk)
    {
        // The handler captures this, so it stays valid only while the struct stays where it is. It
        // is installed in the constructor body, when the lists it appends to have been built.
        talk.onTurn = [this](const ScriptedConversation::Turn &turn) {
            switch (turn.kind) {
            case ScriptedConversation::Turn::Told:
                boxes << informBox(turn.message.title, turn.message.prompt);
                break;
            case ScriptedConversation::Turn::Asked:
                // The question is noted before whileAsking runs, so the callback already finds it
                // at the end of boxes; kesu() relies on that.
                boxes << askBox(turn.message.title, turn.message.prompt);
                if (whileAsking)
                    whileAsking();
                break;
            case ScriptedConversation::Turn::SaveDialog:
                saveDialogs << turn.folder;
                break;
            // Open dialogs go into no list of their own; tests look them up in talk.turns.
            case ScriptedConversation::Turn::OpenDialog:
                break;
            }
        };
    }
    void forward(int times)
    {
        for (int i = 0; i < times; ++i)
            editor.tugi();
    }
    // "けす" answered Yes.
    void deleteShown()
    {
        talk.answers << true;
        editor.kesu();
    }
    // "よみこむ", the open dialog giving path.
    void load(const QString &path)
    {
        talk.fileNames << path;
        editor.yomikomu();
    }
    // "保存する", the save dialog giving path (an empty one cancels it).
    void save(const QString &path)
    {
        talk.fileNames << path;
        editor.hozon();
    }
    const EditorView &view() const { return editor.view(); }
    // The problem the number label shows, 0 for the first.
    int problemShown() const
    {
        int number = 0;
        for (const QChar c : view().label1) {
            if (c.isDigit())
                number = number * 10 + c.digitValue();
        }
        return number - 1;
    }
    // Whether the editor goes on as after a load: a problem that "次の問題" reaches without a
    // position or a length shows them as 0, not as empty boxes. It empties the position and
    // length of the problem shown to find out, so it ends a test.
    bool goesOnAsLoaded()
    {
        // modoru() does nothing on the first problem, so the boxes would never be stored and shown
        // anew; one step forward makes room to go back.
        if (problemShown() == 0)
            editor.tugi();
        EditorBoxes emptied = view().boxes;
        // Only position and length are emptied; going back stores them as 0, and the step forward
        // shows whether a stored 0 appears as "0" or as an empty box.
        emptied.text3.clear();
        emptied.text4.clear();
        editor.setBoxes(emptied);
        editor.modoru();
        editor.tugi();
        return view().boxes.text3 == u"0"_s && view().boxes.text4 == u"0"_s;
    }
    // The folder the latest save dialog opened in, not the path of the saved file; empty when no
    // dialog was opened.
    QString savedIn() const { return saveDialogs.isEmpty() ? QString() : saveDialogs.last(); }

    // Members are built in this order, and it matters: the editor takes talk in its constructor,
    // and the spies below connect to the finished editor.
    ScriptedConversation talk;
    ProblemSetEditor editor;
    QStringList boxes;
    QStringList saveDialogs;
    std::function<void()> whileAsking;
    // Starts counting after the editor has been built. Typing through setBoxes adds nothing, while
    // each tugi() or modoru() adds one, even where the problem shown does not change.
    QSignalSpy views{&editor, &ProblemSetEditor::viewChanged};
    // Counts requests to put the cursor in the sentence box. Moving to a next problem, starting
    // over and a successful save ask for it; going back and loading do not.
    QSignalSpy focus{&editor, &ProblemSetEditor::sentenceFocusRequested};
};

// Resolves links and parts such as "./", so two spellings of one folder compare equal. A path that
// does not exist gives an empty string, so use it only for folders known to be there.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// Every test builds its own environment and editor, so none depends on the state another one left
// behind.
class TestProblemSetEditor : public QObject {
    Q_OBJECT
private slots:
    void openingResetsPositionsOnly();
    void tugiStoresBoxesAndShowsNext_data();
    void tugiStoresBoxesAndShowsNext();
    void tugiOnTenthOnlyChangesLabel();
    void modoruShowsStoredNumbers_data();
    void modoruShowsStoredNumbers();
    void modoruKeepsTyping();
    void movingBackAndForthKeepsTypedSet_data();
    void movingBackAndForthKeepsTypedSet();
    void modoruOnFirstDoesNothing();
    void positionBoxesOnTheWayForward_data();
    void positionBoxesOnTheWayForward();
    void kesu_data();
    void kesu();
    void hajimekaraEmptiesTheSet();
    void yomikomuShowsFirstProblem_data();
    void yomikomuShowsFirstProblem();
    void failedYomikomuKeepsEverything_data();
    void failedYomikomuKeepsEverything();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void saveNeedsTenProblems_data();
    void saveNeedsTenProblems();
    void saveRefusesUnreadableText_data();
    void saveRefusesUnreadableText();
    void saveDialogOpensInProblemFolder_data();
    void saveDialogOpensInProblemFolder();
    void savedSetResetsEditor();
    void failedWriteKeepsSet();
    void saveRefusesUnrecordableName_data();
    void saveRefusesUnrecordableName();
};

void TestProblemSetEditor::openingResetsPositionsOnly()
{
    TestEnvironment env;
    SharedState &state = env.state;
    state.mondai_saigo = 9;
    state.mondai_bun[0] = u"のこる"_s;
    state.kotae[3] = u"残"_s;
    // No slot is left at zero here, so each zero found after the editor opens was put there by its
    // constructor.
    for (int k = 0; k <= 9; ++k) {
        state.iti[k] = qint16(k + 1);
        state.mojisu[k] = 2;
    }
    // Building the editor is the step under test; the state has to be filled before this line.
    Editor e(env);

    QCOMPARE(state.mondai_saigo, qint16(0));
    for (int k = 0; k <= 9; ++k) {
        QCOMPARE(state.iti[k], qint16(0));
        QCOMPARE(state.mojisu[k], qint16(0));
    }
    QCOMPARE(state.mondai_bun[0], u"のこる"_s);
    QCOMPARE(state.kotae[3], u"残"_s);
    QCOMPARE(e.view().boxes, EditorBoxes());
    // The label is spelled differently by occasion: a fullwidth digit on opening, "第 2 問" with
    // blanks after a move, "第1問" without them after a load. The tests compare these texts
    // literally.
    QCOMPARE(e.view().label1, u"第１問"_s);
    QCOMPARE(e.view().label2, QString());
    QCOMPARE(e.problemShown(), 0);
    QVERIFY(!e.goesOnAsLoaded());
}

void TestProblemSetEditor::tugiStoresBoxesAndShowsNext_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");

    QTest::newRow("left empty") << QString() << QString() << 0 << 0;
    QTest::newRow("digits") << u"1"_s << u"2"_s << 1 << 2;
    QTest::newRow("zero and nine") << u"0"_s << u"9"_s << 0 << 9;
    // Text that is not a digit is stored as 0 without any message.
    QTest::newRow("not digits") << u"a"_s << u"-"_s << 0 << 0;
}

void TestProblemSetEditor::tugiStoresBoxesAndShowsNext()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(int, iti);
    QFETCH(int, mojisu);

    TestEnvironment env;
    SharedState &state = env.state;
    // Slot 1 is filled in advance to show that leftover sentences and answers appear when the next
    // problem is reached, while its position and length boxes stay empty.
    state.mondai_bun[1] = u"つぎ"_s;
    state.kotae[1] = u"次"_s;
    Editor e(env);
    e.editor.setBoxes({u"かわであそぶ。"_s, u"川"_s, position, length});
    // What was typed is on screen already.
    QCOMPARE(e.views.count(), 0);

    e.editor.tugi();

    QCOMPARE(e.views.count(), 1);
    QCOMPARE(e.focus.count(), 1);
    QCOMPARE(state.mondai_bun[0], u"かわであそぶ。"_s);
    QCOMPARE(state.kotae[0], u"川"_s);
    QCOMPARE(int(state.iti[0]), iti);
    QCOMPARE(int(state.mojisu[0]), mojisu);
    QCOMPARE(e.problemShown(), 1);
    // The index of the last problem is 1, which the second label reports as 2 problems.
    QCOMPARE(state.mondai_saigo, qint16(1));
    QCOMPARE(e.view().boxes, (EditorBoxes{u"つぎ"_s, u"次"_s, {}, {}}));
    QCOMPARE(e.view().label1, u"第 2 問"_s);
    QCOMPARE(e.view().label2, u"全部で 2 問です。"_s);
}

void TestProblemSetEditor::tugiOnTenthOnlyChangesLabel()
{
    TestEnvironment env;
    SharedState &state = env.state;
    Editor e(env);
    // Nine steps lead from the first problem to the tenth and last slot, each asking for the focus
    // once.
    e.forward(9);
    QCOMPARE(e.view().label1, u"第 10 問"_s);
    QCOMPARE(state.mondai_saigo, qint16(9));
    QCOMPARE(e.focus.count(), 9);

    const EditorBoxes typed{u"いしをなげる。"_s, u"石"_s, u"1"_s, u"2"_s};
    e.editor.setBoxes(typed);
    e.editor.tugi();
    e.editor.tugi();

    // The label is drawn again, the focus stays where it is.
    QCOMPARE(e.views.count(), 11);
    // Still the nine from the way forward, whereas the views have grown to 9 + 2 = 11.
    QCOMPARE(e.focus.count(), 9);
    QCOMPARE(e.view().label1, u"第10問"_s);
    QCOMPARE(e.view().label2, u"全部で 10 問です。"_s);
    QCOMPARE(e.problemShown(), 9);
    QCOMPARE(e.view().boxes, typed);
    // On the tenth problem tugi() does not store the boxes: slot 9 is still empty although a
    // sentence has been typed.
    QCOMPARE(state.mondai_bun[9], QString());
    QCOMPARE(state.iti[9], qint16(0));

    // Saving stores the tenth problem.
    e.editor.hozon();
    QCOMPARE(e.boxes, QStringList());
    QCOMPARE(e.saveDialogs.count(), 1);
    QCOMPARE(state.mondai_bun[9], u"いしをなげる。"_s);
    QCOMPARE(state.kotae[9], u"石"_s);
    QCOMPARE(state.iti[9], qint16(1));
    QCOMPARE(state.mojisu[9], qint16(2));
}

void TestProblemSetEditor::modoruShowsStoredNumbers_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("shownPosition");
    QTest::addColumn<QString>("shownLength");

    // An empty box is stored as the number 0, and going back shows the stored number, not the
    // empty box.
    QTest::newRow("left empty shows 0") << QString() << QString() << u"0"_s << u"0"_s;
    QTest::newRow("digits") << u"3"_s << u"1"_s << u"3"_s << u"1"_s;
    QTest::newRow("letter shows 0") << u"x"_s << u"2"_s << u"0"_s << u"2"_s;
}

void TestProblemSetEditor::modoruShowsStoredNumbers()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(QString, shownPosition);
    QFETCH(QString, shownLength);

    TestEnvironment env;
    Editor e(env);
    e.editor.setBoxes({u"やま"_s, u"山"_s, position, length});
    e.editor.tugi();
    e.editor.modoru();

    QCOMPARE(e.view().boxes, (EditorBoxes{u"やま"_s, u"山"_s, shownPosition, shownLength}));
    QCOMPARE(e.problemShown(), 0);
    QCOMPARE(e.view().label1, u"第 1 問"_s);
    QCOMPARE(e.view().label2, u"全部で 2 問です。"_s);
    // One view for the step forward and one for the step back; only the forward step asked for the
    // focus.
    QCOMPARE(e.views.count(), 2);
    QCOMPARE(e.focus.count(), 1);
}

void TestProblemSetEditor::modoruKeepsTyping()
{
    TestEnvironment env;
    Editor e(env);
    e.editor.setBoxes({u"いち"_s, u"一"_s, u"1"_s, {}});
    e.editor.tugi();
    e.editor.setBoxes({u"にい"_s, u"二"_s, u"2"_s, {}});
    e.editor.tugi();
    e.editor.setBoxes({u"のこる"_s, u"残"_s, u"1"_s, u"2"_s});

    e.editor.modoru();
    // The length left empty on this problem comes back as "0", while its typed position 2 is kept.
    QCOMPARE(e.view().boxes, (EditorBoxes{u"にい"_s, u"二"_s, u"2"_s, u"0"_s}));
    QCOMPARE(e.view().label1, u"第 2 問"_s);
    // Going back stores the problem being left first; otherwise what was typed on the third
    // problem would be lost.
    QCOMPARE(env.state.mondai_bun[2], u"のこる"_s);
    QCOMPARE(env.state.kotae[2], u"残"_s);
    QCOMPARE(env.state.iti[2], qint16(1));
    QCOMPARE(env.state.mojisu[2], qint16(2));

    e.editor.tugi();
    QCOMPARE(e.view().boxes, (EditorBoxes{u"のこる"_s, u"残"_s, u"1"_s, u"2"_s}));
    // Returning to a problem that exists already does not lengthen the set.
    QCOMPARE(env.state.mondai_saigo, qint16(2));
}

void TestProblemSetEditor::movingBackAndForthKeepsTypedSet_data()
{
    QTest::addColumn<QString>("moves"); // b: もどる, f: 次の問題, from the tenth problem
    QTest::addColumn<int>("shown");     // the problem shown afterwards, 1 to 10

    // The path "bbf" runs 10, 9, 8, 9, and "bfbfbbff" runs 10, 9, 10, 9, 10, 9, 8, 9, 10.
    QTest::newRow("back twice, forward once") << u"bbf"_s << 9;
    QTest::newRow("back from the tenth") << u"b"_s << 9;
    QTest::newRow("back to the first and forward to the tenth") << u"bbbbbbbbbfffffffff"_s << 10;
    QTest::newRow("back and forth") << u"bfbfbbff"_s << 10;
}

// A teacher types a whole new set, then moves through it: every position and length typed is
// still in the set, shown on the way and saved.
void TestProblemSetEditor::movingBackAndForthKeepsTypedSet()
{
    QFETCH(QString, moves);
    QFETCH(int, shown);

    TestEnvironment env;
    Editor e(env);
    // Adding 1 after the modulo keeps every number above 0, so a value that was lost and shows as
    // 0 or empty can never match. Problem 9 gets position 9 % 9 + 1 = 1 and length 9 % 3 + 1 = 1.
    auto typed = [](int k) {
        return EditorBoxes{sentenceOf(k), QString::number(k), QString::number(k % 9 + 1),
                           QString::number(k % 3 + 1)};
    };
    for (int k = 1; k <= 10; ++k) {
        e.editor.setBoxes(typed(k));
        // The tenth problem stays in the boxes; a tugi() there would not store it, so it is left
        // to the first step back or to the save.
        if (k < 10)
            e.editor.tugi();
    }
    for (QChar move : moves) {
        if (move == u'b')
            e.editor.modoru();
        else
            e.editor.tugi();
    }
    QCOMPARE(e.problemShown(), shown - 1);
    QCOMPARE(e.view().boxes, typed(shown));

    // The dialog is cancelled for want of a file name, but by then the problem on screen has been
    // stored, so all ten slots can be compared.
    e.editor.hozon();
    QCOMPARE(e.boxes, QStringList());
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(env.state.mondai_bun[k - 1], sentenceOf(k));
        QCOMPARE(env.state.iti[k - 1], qint16(k % 9 + 1));
        QCOMPARE(env.state.mojisu[k - 1], qint16(k % 3 + 1));
    }
}

void TestProblemSetEditor::modoruOnFirstDoesNothing()
{
    TestEnvironment env;
    Editor e(env);
    const EditorBoxes typed{u"かわ"_s, u"川"_s, u"1"_s, {}};
    e.editor.setBoxes(typed);
    e.editor.modoru();

    QCOMPARE(e.view().boxes, typed);
    QCOMPARE(e.view().label1, u"第１問"_s);
    QCOMPARE(e.view().label2, QString());
    QCOMPARE(env.state.mondai_bun[0], QString());
    // The window draws the same view again, as it always did.
    QCOMPARE(e.views.count(), 1);
    QCOMPARE(e.focus.count(), 0);
}

void TestProblemSetEditor::positionBoxesOnTheWayForward_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("startOver");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");

    QTest::newRow("new set, second problem") << false << false << 1 << QString() << QString();
    QTest::newRow("new set, fifth problem") << false << false << 4 << QString() << QString();
    QTest::newRow("loaded, second problem") << true << false << 1 << u"2"_s << u"2"_s;
    // The third record of the file has position 3 and length 3 % 3 = 0, and that 0 is shown as a
    // digit.
    QTest::newRow("loaded, third problem") << true << false << 2 << u"3"_s << u"0"_s;
    // Three steps reach a fourth problem that the file does not have. After a load its empty
    // numbers appear as 0, where a new set shows empty boxes.
    QTest::newRow("loaded, past the file's problems") << true << false << 3 << u"0"_s << u"0"_s;
    // Starting over empties the set but does not undo the effect of the load, so untouched numbers
    // still show as 0.
    QTest::newRow("loaded, then started over") << true << true << 1 << u"0"_s << u"0"_s;
}

void TestProblemSetEditor::positionBoxesOnTheWayForward()
{
    QFETCH(bool, load);
    QFETCH(bool, startOver);
    QFETCH(int, steps);
    QFETCH(QString, position);
    QFETCH(QString, length);

    TestEnvironment env;
    env.writeBytes(u"three.ka5"_s, setFileBytes(3));
    Editor e(env);
    if (load) {
        e.load(env.path(u"three.ka5"_s));
        QVERIFY(e.boxes.isEmpty());
    }
    if (startOver)
        e.editor.hajimekara();
    e.forward(steps);

    QCOMPARE(e.view().boxes.text3, position);
    QCOMPARE(e.view().boxes.text4, length);
    // This check moves through the problems and empties boxes, so it has to come after the
    // comparisons above.
    QCOMPARE(e.goesOnAsLoaded(), load);
}

void TestProblemSetEditor::kesu_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("lastNotice");
    QTest::addColumn<int>("saigo");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QStringList>("sentencesAfter");
    QTest::addColumn<QList<int>>("positions");

    // Problems 6 to 10 move up one slot, the last index drops from 9 to 8, the tenth slot is
    // emptied, and the problem before the deleted one is shown.
    QTest::newRow("fifth of ten") << 10 << 5 << true << false << 8 << u"第 4 問"_s
                                  << u"全部で 9 問です。"_s << sentenceOf(4)
                                  << numberedSentences({1, 2, 3, 4, 6, 7, 8, 9, 10})
                                  << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 0};
    QTest::newRow("tenth of ten") << 10 << 10 << true << true << 8 << u"第 9 問"_s
                                  << u"全部で 9 問です。"_s << sentenceOf(9)
                                  << numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9})
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    // There is no problem before the first, so the one that moved into its place, formerly the
    // second, is shown.
    QTest::newRow("first of three shows the new first")
        << 3 << 1 << true << false << 1 << u"第 1 問"_s << u"全部で 2 問です。"_s << sentenceOf(2)
        << numberedSentences({2, 3}) << QList<int>{2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("last of three")
        << 3 << 3 << true << true << 1 << u"第 2 問"_s << u"全部で 2 問です。"_s << sentenceOf(2)
        << numberedSentences({1, 2}) << QList<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // The slot is emptied and the label says there are no problems, but the sentence box still
    // shows the old text. mondai_saigo stays at 0, the same value as for a set of one.
    QTest::newRow("only problem") << 1 << 1 << true << true << 0 << u"第1問"_s
                                  << u"問題がありません。"_s << sentenceOf(1)
                                  << numberedSentences({}) << QList<int>(10, 0);
    QTest::newRow("answered no") << 10 << 5 << false << false << 9 << u"第 5 問"_s
                                 << u"全部で 10 問です。"_s << sentenceOf(5)
                                 << numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The notice about the last problem comes before the question, so it is given even when the
    // answer is no.
    QTest::newRow("last answered no")
        << 3 << 3 << false << true << 2 << u"第 3 問"_s << u"全部で 3 問です。"_s << sentenceOf(3)
        << numberedSentences({1, 2, 3}) << QList<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
}

void TestProblemSetEditor::kesu()
{
    QFETCH(int, problems);
    QFETCH(int, shown);
    QFETCH(bool, yes);
    // This flag hides the file-level text of the same name, which is why the expected list below
    // has to say ::lastNotice.
    QFETCH(bool, lastNotice);
    QFETCH(int, saigo);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(QString, text1);
    QFETCH(QStringList, sentencesAfter);
    QFETCH(QList<int>, positions);

    TestEnvironment env;
    env.writeBytes(u"set.ka5"_s, setFileBytes(problems));
    Editor e(env);
    e.load(env.path(u"set.ka5"_s));
    QVERIFY(e.boxes.isEmpty());
    e.forward(shown - 1);
    const int viewsBefore = e.views.count();
    QStringList boxesWhileAsked;
    // -1 can be neither a view count nor an expected index, so the checks below also fail if the
    // callback never ran.
    int viewsWhileAsked = -1;
    int saigoWhileAsked = -1;
    // Takes a snapshot while the question is unanswered. It refers to local variables, so it must
    // not be called after this function has returned.
    e.whileAsking = [&] {
        boxesWhileAsked = e.boxes;
        viewsWhileAsked = int(e.views.count());
        saigoWhileAsked = env.state.mondai_saigo;
    };
    e.talk.answers = {yes};

    e.editor.kesu();

    // The question comes last, and nothing is deleted before it is answered.
    const QStringList asked =
        lastNotice ? QStringList{::lastNotice, deleteQuestion} : QStringList{deleteQuestion};
    QCOMPARE(boxesWhileAsked, asked);
    QCOMPARE(e.boxes, asked);
    QCOMPARE(viewsWhileAsked, viewsBefore);
    QCOMPARE(saigoWhileAsked, problems - 1);
    QCOMPARE(e.talk.unscripted, 0);

    // A refused deletion redraws nothing; a confirmed one redraws exactly once.
    QCOMPARE(e.views.count(), viewsBefore + (yes ? 1 : 0));
    QCOMPARE(int(env.state.mondai_saigo), saigo);
    QCOMPARE(e.view().label1, label1);
    QCOMPARE(e.view().label2, label2);
    QCOMPARE(e.view().boxes.text1, text1);
    QCOMPARE(sentences(env.state), sentencesAfter);
    QList<int> iti;
    for (qint16 value : env.state.iti)
        iti << value;
    QCOMPARE(iti, positions);
}

void TestProblemSetEditor::hajimekaraEmptiesTheSet()
{
    TestEnvironment env;
    env.writeBytes(u"set.ka5"_s, setFileBytes(10));
    Editor e(env);
    e.load(env.path(u"set.ka5"_s));
    QVERIFY(e.boxes.isEmpty());
    // Starting from the fifth problem shows that starting over also returns to the first.
    e.forward(4);
    const int focusBefore = e.focus.count();

    e.editor.hajimekara();

    QCOMPARE(e.focus.count(), focusBefore + 1);
    QCOMPARE(e.problemShown(), 0);
    QCOMPARE(env.state.mondai_saigo, qint16(0));
    QCOMPARE(e.view().boxes, EditorBoxes());
    QCOMPARE(e.view().label1, u"第 1 問"_s);
    // An emptied set counts as one problem, unlike the deletion of the only problem, which is
    // reported as no problems.
    QCOMPARE(e.view().label2, u"全部で 1 問です。"_s);
    QCOMPARE(sentences(env.state), numberedSentences({}));
    for (int k = 0; k <= 9; ++k) {
        QCOMPARE(env.state.kotae[k], QString());
        QCOMPARE(env.state.iti[k], qint16(0));
        QCOMPARE(env.state.mojisu[k], qint16(0));
    }
    // The load at the top still has its effect after starting over.
    QVERIFY(e.goesOnAsLoaded());
}

void TestProblemSetEditor::yomikomuShowsFirstProblem_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<QString>("label2");

    QTest::newRow("ten problems") << 10 << u"全部で 10 問です。"_s;
    QTest::newRow("five problems") << 5 << u"全部で 5 問です。"_s;
    QTest::newRow("one problem") << 1 << u"全部で 1 問です。"_s;
}

void TestProblemSetEditor::yomikomuShowsFirstProblem()
{
    QFETCH(int, problems);
    QFETCH(QString, label2);

    TestEnvironment env;
    env.writeBytes(u"set.kam"_s, setFileBytes(problems));
    Editor e(env);
    // Two steps first, so the load has to bring the editor back from the third problem and shorten
    // or replace the set begun here.
    e.editor.tugi();
    e.editor.tugi();
    const int focusBefore = e.focus.count();

    e.load(env.path(u"set.kam"_s));

    // The open dialog starts in the program folder whatever the problem folder is.
    QCOMPARE(e.talk.turns,
             (QList<ScriptedConversation::Turn>{{ScriptedConversation::Turn::OpenDialog,
                                                 {},
                                                 env.folder.path(),
                                                 u"漢字問題５年|*.ka5|漢字問題ファイル|*.kam"_s,
                                                 {}}}));
    QVERIFY(e.boxes.isEmpty());
    // Two views from the steps above and one from the load.
    QCOMPARE(e.views.count(), 3);
    QCOMPARE(e.focus.count(), focusBefore);
    QCOMPARE(e.view().boxes, (EditorBoxes{sentenceOf(1), u"1"_s, u"1"_s, u"1"_s}));
    QCOMPARE(e.problemShown(), 0);
    QCOMPARE(e.view().label1, u"第1問"_s);
    QCOMPARE(e.view().label2, label2);
    QCOMPARE(int(env.state.mondai_saigo), problems - 1);
    // The last record is checked as well as the first: with five problems slot 4 must hold the
    // answer "5".
    QCOMPARE(env.state.kotae[problems - 1], QString::number(problems));
    QCOMPARE(env.state.kanji_kotae[0], QString());
    QVERIFY(e.goesOnAsLoaded());
}

void TestProblemSetEditor::failedYomikomuKeepsEverything_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray nine = setFileBytes(10);
    // The final CR LF starts at size - 2, so the search from size - 3 finds the end of the ninth
    // record. Adding 2 keeps that line ending and cuts off the tenth record whole.
    nine.truncate(nine.lastIndexOf("\r\n", nine.size() - 3) + 2);
    QTest::newRow("count 9 with nine records") << nine;
    QByteArray twelve = setFileBytes(10);
    // Together with the insertion this turns the first line from 9 into 11, an index for twelve
    // problems, more than the ten slots and more than the ten records that follow.
    twelve[0] = '1';
    twelve.insert(1, '1');
    QTest::newRow("count 11 with ten records") << twelve;
    QTest::newRow("empty file") << QByteArray();
    // The last index is kept as a signed 16-bit number, which ends at 32767; a cut-off 70000 would
    // turn into 4464.
    QTest::newRow("count out of 16 bits") << QByteArray("70000\r\n");
    // 0x82 starts a two-byte character, but the quote after it is no valid second byte, so the
    // text cannot be decoded.
    QTest::newRow("not Shift_JIS") << QByteArray("1\r\n\"\x82\",\"x\",1,1\r\n\"a\",\"b\",1,1\r\n");
}

void TestProblemSetEditor::failedYomikomuKeepsEverything()
{
    QFETCH(QByteArray, bytes);

    TestEnvironment env;
    env.writeBytes(u"good.ka5"_s, setFileBytes(2));
    env.writeBytes(u"bad.ka5"_s, bytes);
    Editor e(env);
    e.load(env.path(u"good.ka5"_s));
    QVERIFY(e.boxes.isEmpty());
    e.editor.tugi();
    // Typed over the second problem and stored by the next step, so the state differs from the
    // good file and a silent reload of it would be noticed.
    e.editor.setBoxes({u"かいている"_s, u"書"_s, u"1"_s, {}});
    e.editor.tugi();
    // A copy of the whole state, since a load that fails half-way could have changed some of the
    // slots already.
    const SharedState before = env.state;
    const EditorView view = e.view();
    const int viewsBefore = e.views.count();

    e.load(env.path(u"bad.ka5"_s));

    QCOMPARE(e.boxes, QStringList{informBox(u"エラー"_s, u"この問題は読み込めません。"_s)});
    QCOMPARE(e.views.count(), viewsBefore);
    QCOMPARE(e.view(), view);
    QCOMPARE(e.view().label1, u"第 3 問"_s);
    QCOMPARE(e.view().label2, u"全部で 3 問です。"_s);
    QCOMPARE(e.problemShown(), 2);
    QCOMPARE(env.state.mondai_saigo, before.mondai_saigo);
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    QCOMPARE(env.state.kotae, before.kotae);
    QCOMPARE(env.state.iti, before.iti);
    QCOMPARE(env.state.mojisu, before.mojisu);
    QCOMPARE(env.state.mondai_bun[1], u"かいている"_s);
    // Still as after the first load.
    QVERIFY(e.goesOnAsLoaded());
}

void TestProblemSetEditor::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<bool>("saving");

    QTest::newRow("open dialog cancelled") << false;
    QTest::newRow("save dialog cancelled") << true;
}

void TestProblemSetEditor::cancelledDialogsChangeNothing()
{
    QFETCH(bool, saving);

    TestEnvironment env;
    env.writeBytes(u"set.ka5"_s, setFileBytes(10));
    Editor e(env);
    e.load(env.path(u"set.ka5"_s));
    e.forward(9);
    const SharedState before = env.state;
    const EditorView view = e.view();
    const int viewsBefore = e.views.count();
    const int focusBefore = e.focus.count();

    // An empty path stands for a cancelled dialog, for saving and for loading alike.
    if (saving)
        e.save(QString());
    else
        e.load(QString());

    QCOMPARE(e.saveDialogs.count(), saving ? 1 : 0);
    QCOMPARE(e.talk.turns.last().kind, saving ? ScriptedConversation::Turn::SaveDialog
                                              : ScriptedConversation::Turn::OpenDialog);
    QVERIFY(e.boxes.isEmpty());
    QCOMPARE(e.views.count(), viewsBefore);
    QCOMPARE(e.focus.count(), focusBefore);
    QCOMPARE(e.view(), view);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    // The folder still holds just the loaded file, so the cancelled save has written nothing under
    // another name.
    QCOMPARE(QDir(env.folder.path()).entryList({u"*.ka5"_s}), QStringList{u"set.ka5"_s});

    // The ten problems are still there to be saved.
    e.save(env.path(u"later.ka5"_s));
    // The count includes the dialog cancelled above when that was a save dialog.
    QCOMPARE(e.saveDialogs.count(), saving ? 2 : 1);
    // Loading a full set and saving it unchanged gives back the same bytes.
    QCOMPARE(env.readBytes(u"later.ka5"_s), setFileBytes(10));
}

void TestProblemSetEditor::saveNeedsTenProblems_data()
{
    QTest::addColumn<int>("loaded"); // problems loaded from a file first, 0 for none
    QTest::addColumn<int>("steps");

    QTest::newRow("first problem") << 0 << 0;
    QTest::newRow("ninth problem") << 0 << 8;
    QTest::newRow("loaded set of five") << 5 << 4;
    // Nine steps show the tenth problem, which is then deleted; nine remain, so a set that was
    // once complete is refused too.
    QTest::newRow("ten problems less one deleted") << 10 << 9;
}

void TestProblemSetEditor::saveNeedsTenProblems()
{
    QFETCH(int, loaded);
    QFETCH(int, steps);

    TestEnvironment env;
    // The file is written even when it is not loaded, and a set needs at least one problem to give
    // a valid first line.
    env.writeBytes(u"set.ka5"_s, setFileBytes(qMax(loaded, 1)));
    Editor e(env);
    if (loaded > 0) {
        e.load(env.path(u"set.ka5"_s));
        QVERIFY(e.boxes.isEmpty());
    }
    e.forward(steps);
    if (loaded == 10)
        e.deleteShown();
    const EditorBoxes typed{u"まだ"_s, u"未"_s, u"1"_s, {}};
    e.editor.setBoxes(typed);
    const SharedState before = env.state;
    // Deleting has already left a notice and a question in the list; only the box from saving is
    // to be counted below.
    e.boxes.clear();
    const int viewsBefore = e.views.count();

    e.editor.hozon();

    QCOMPARE(e.boxes, QStringList{tooFew});
    QCOMPARE(e.saveDialogs.count(), 0);
    QCOMPARE(e.views.count(), viewsBefore);
    // The refusal comes before the boxes are stored: the typed text stays in the view and the
    // slots are as they were.
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    QCOMPARE(env.state.iti, before.iti);
    QCOMPARE(e.view().boxes, typed);
}

void TestProblemSetEditor::saveRefusesUnreadableText_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("prompt");

    // Texts stand between double quotes in the file, so a quote within one would end the field too
    // early.
    QTest::newRow("quote in sentence")
        << u"\"いし\""_s << u"石"_s
        << u"第10問の問題に「\"」が入っています。\r「\"」は保存できないので、"
           "ほかの文字にかえてください。"_s;
    QTest::newRow("character without code page 932 form")
        << u"いし"_s << u"😀"_s
        << u"第10問の答えに保存できない文字「😀」が入っています。\rほかの文字にかえて"
           "ください。"_s;
}

void TestProblemSetEditor::saveRefusesUnreadableText()
{
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, prompt);

    TestEnvironment env;
    Editor e(env);
    // Brings the set to ten problems, so the save gets past the count check and reaches the check
    // of the texts. Slot 9 is reported as problem 10.
    e.forward(9);
    e.editor.setBoxes({sentence, answer, {}, {}});

    e.editor.hozon();

    QCOMPARE(e.boxes, QStringList{informBox(u"保存できません"_s, prompt)});
    // The texts are checked before a file name is asked for.
    QCOMPARE(e.saveDialogs.count(), 0);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(e.view().boxes.text1, sentence);
}

void TestProblemSetEditor::saveDialogOpensInProblemFolder_data()
{
    QTest::addColumn<QString>("mondai_folder"); // a name inside the program folder, or app_path
    QTest::addColumn<QString>("make");          // "folder", "file" or "" for nothing
    QTest::addColumn<QFile::Permissions>("permissions"); // the folder's, when not 0
    QTest::addColumn<bool>("opens");

    // The permission rows take a single right away from these three, so each right is tested on
    // its own.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QTest::newRow("program folder") << u"app_path"_s << QString() << QFile::Permissions() << true;
    QTest::newRow("chosen folder") << u"mondai"_s << u"folder"_s << QFile::Permissions() << true;
    QTest::newRow("chosen folder gone")
        << u"mondai"_s << QString() << QFile::Permissions() << false;
    QTest::newRow("a file, not a folder")
        << u"mondai"_s << u"file"_s << QFile::Permissions() << false;
    // An empty name is refused and does not fall back to the program folder, which only app_path
    // stands for.
    QTest::newRow("no folder named") << QString() << QString() << QFile::Permissions() << false;
    QTest::newRow("folder that cannot be read")
        << u"mondai"_s << u"folder"_s << (all & ~QFile::ReadOwner) << false;
    QTest::newRow("folder that cannot be entered")
        << u"mondai"_s << u"folder"_s << (all & ~QFile::ExeOwner) << false;
    // A folder written by hand into the settings file, below the program folder.
    QTest::newRow("relative folder")
        << u"./mondai"_s << u"folder"_s << QFile::Permissions() << true;
}

void TestProblemSetEditor::saveDialogOpensInProblemFolder()
{
    QFETCH(QString, mondai_folder);
    QFETCH(QString, make);
    QFETCH(QFile::Permissions, permissions);
    QFETCH(bool, opens);

    TestEnvironment env;
    const bool named = !mondai_folder.isEmpty() && mondai_folder != u"app_path";
    const QString folder = named ? env.path(mondai_folder) : QString();
    if (make == u"folder")
        QVERIFY(QDir().mkpath(folder));
    else if (make == u"file")
        env.writeBytes(mondai_folder, "x");
    if (permissions) {
        QVERIFY(QFile::setPermissions(folder, permissions));
        const QFileInfo info(folder);
        // A user such as root may pass permission checks regardless, and then the refusal cannot
        // be provoked. The actual access is tried, and the rights are given back before skipping
        // so that the folder can be cleaned up.
        if (info.isReadable() && info.isExecutable()) {
            QFile::setPermissions(folder, permissions | QFile::ReadOwner | QFile::ExeOwner);
            QSKIP("This user reads and enters every folder whatever its permissions.");
        }
    }
    const bool relative = mondai_folder.startsWith(u"./"_s);
    // The relative name goes into the state as written, while the folder itself was made under the
    // environment's path; the editor has to bring the two together.
    env.state.mondai_folder = named && !relative ? folder : mondai_folder;
    // The current folder is not the program folder.
    QDir::setCurrent(QDir::rootPath());
    Editor e(env);
    e.forward(9);
    const EditorView view = e.view();
    const int viewsBefore = e.views.count();
    const QString current = QDir::currentPath();

    e.editor.hozon();

    // Rights are restored before the first comparison, because a failing QCOMPARE leaves the
    // function at once and the folder would stay locked.
    if (permissions)
        QFile::setPermissions(folder, permissions | QFile::ReadOwner | QFile::ExeOwner);
    QCOMPARE(e.views.count(), viewsBefore);
    QCOMPARE(e.view(), view);
    QCOMPARE(QDir::currentPath(), current);
    if (!opens) {
        QCOMPARE(e.boxes, QStringList{folderRefused});
        QCOMPARE(e.saveDialogs.count(), 0);
        QCOMPARE(env.state.mondai_saigo, qint16(9));
        return;
    }
    QVERIFY(e.boxes.isEmpty());
    QCOMPARE(e.saveDialogs.count(), 1);
    // Compared in canonical form, since the relative row may carry "./" in one of the paths.
    QCOMPARE(canonical(e.savedIn()), canonical(named ? folder : env.folder.path()));
    QCOMPARE(e.talk.turns.last().filter, u"漢字問題５年|*.ka5"_s);
    QCOMPARE(e.talk.turns.last().suffix, u"ka5"_s);
}

void TestProblemSetEditor::savedSetResetsEditor()
{
    TestEnvironment env;
    Editor e(env);
    e.forward(9);
    const int focusBefore = e.focus.count();

    e.save(env.path(u"empty.ka5"_s));

    QCOMPARE(e.savedIn(), env.folder.path());
    QVERIFY(e.boxes.isEmpty());
    // Ten visited but empty problems are a complete set: the check before saving counts problems
    // and does not ask whether they have text.
    QCOMPARE(env.readBytes(u"empty.ka5"_s),
             QByteArray("9\r\n") + QByteArray("\"\",\"\",0,0\r\n").repeated(10));
    QCOMPARE(env.state.mondai_saigo, qint16(0));
    QCOMPARE(e.problemShown(), 0);
    QCOMPARE(e.view().boxes, EditorBoxes());
    QCOMPARE(e.view().label1, u"第 1 問"_s);
    QCOMPARE(e.view().label2, QString());
    // Nine steps forward and one redraw after the save.
    QCOMPARE(e.views.count(), 10);
    QCOMPARE(e.focus.count(), focusBefore + 1);
}

void TestProblemSetEditor::failedWriteKeepsSet()
{
    TestEnvironment env;
    env.writeBytes(u"set.ka5"_s, setFileBytes(10));
    Editor e(env);
    e.load(env.path(u"set.ka5"_s));
    QVERIFY(e.boxes.isEmpty());
    // Saving works from any problem of a full set; what counts is the last index, not the problem
    // shown.
    e.forward(3);
    const int viewsBefore = e.views.count();
    // Drops the open dialog of the load, so that the list below starts with the save.
    e.talk.turns.clear();

    // The parent folder does not exist, so the file cannot be created and the write must fail.
    e.save(env.path(u"nosuchfolder/set.ka5"_s));

    // Nothing is told before the dialog; the failure after it.
    QCOMPARE(e.talk.turns.size(), 2);
    QCOMPARE(e.talk.turns.first().kind, ScriptedConversation::Turn::SaveDialog);
    QCOMPARE(e.saveDialogs.count(), 1);
    QCOMPARE(e.boxes,
             QStringList{informBox(u"保存できません"_s, u"ファイルに書き込めませんでした。\r作った"
                                                        u"問題は、そのまま残っています。"_s)});
    QCOMPARE(e.views.count(), viewsBefore);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(sentences(env.state), numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(e.view().label1, u"第 4 問"_s);
    QCOMPARE(e.view().boxes.text1, sentenceOf(4));
}

void TestProblemSetEditor::saveRefusesUnrecordableName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("refusal"); // the message's prompt; empty when the set is saved

    // The common end of each refusal, kept in one place so that the rows show only what differs.
    const QString after = u"ほかの名前で保存してください。\r作った問題は、そのまま残っています。"_s;
    // The offending character appears twice in the name but once in the message.
    QTest::newRow("hangul") << u"한한.ka5"_s
                            << u"ファイルの名前に、成績に書けない文字「한」が入っています。\r"_s +
                                   after;
    QTest::newRow("emoji") << u"ねこ😺.ka5"_s
                           << u"ファイルの名前に、成績に書けない文字「😺」が入っています。\r"_s +
                                  after;
    // A quote can be encoded but would end a quoted field, so it has a message of its own.
    QTest::newRow("double quote") << u"a\"b.ka5"_s
                                  << u"ファイルの名前に「\"」は使えません。\r"_s + after;
    QTest::newRow("kana and kanji") << u"どうぶつ５年.ka5"_s << QString();
    QTest::newRow("wave dash has a look-alike") << u"３〜５.ka5"_s << QString();
}

// A set's name goes into the record of every drill over it: a name that no record can hold is
// refused before the file is written.
void TestProblemSetEditor::saveRefusesUnrecordableName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, refusal);
    TestEnvironment env;
    env.writeBytes(u"set.ka5"_s, setFileBytes(10));
    Editor e(env);
    e.load(env.path(u"set.ka5"_s));
    e.forward(9);
    const EditorView view = e.view();
    e.talk.turns.clear();

    e.save(env.path(fileName));

    // The name is known only once the dialog has returned, so here the refusal follows the dialog,
    // unlike the refusal of a bad sentence.
    QCOMPARE(e.saveDialogs.count(), 1);
    QCOMPARE(e.talk.turns.first().kind, ScriptedConversation::Turn::SaveDialog);

    if (refusal.isEmpty()) {
        QVERIFY(e.boxes.isEmpty());
        QVERIFY(QFile::exists(env.path(fileName)));
        // After a successful save the editor starts a new set, which tells this case from a
        // refusal that shows no message.
        QCOMPARE(env.state.mondai_saigo, qint16(0));
        return;
    }
    QCOMPARE(e.boxes, QStringList{informBox(u"保存できません"_s, refusal)});
    QVERIFY(!QFile::exists(env.path(fileName)));
    // A refused name leaves the tenth problem on screen and the set complete, so it can be saved
    // again under another name.
    QCOMPARE(e.view(), view);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(sentences(env.state), numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The editor is tested through its view data and signals, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestProblemSetEditor)
#include "tst_problem_set_editor.moc"
