// Whole roads through the real windows, wired by the program's own navigator, as a child, a
// teacher or a parent walks them: from the title screen through a drill to the score screen
// and back, and from the editor to a new set played at once.
#include "app_navigator.h"
#include "fonts.h"
#include "records_driver.h"
#include "sjis.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTableWidget>
#include <QTest>

namespace {

// The test's world with the real navigator in place of the recording one.
struct Road {
    // Context and navigator refer to each other: the context is built with the navigator, which
    // then gets the context's address. A Road must therefore stay where it was made. The entries
    // must also keep the order that AppContext expects.
    Road()
        : context{env.state, env.folder, env.store, env.messages, env.dialogs,
                  env.sound, env.random, env.clock, env.screen,   navigator}
    {
        // Takes over the pause of the environment's own context, so the drills here wait as long
        // as they do in the other tests that use it.
        context.drillPause = env.context().drillPause;
        navigator.setContext(&context);
        env.screen.rect = QRect(0, 0, 1024, 768);
    }
    ~Road()
    {
        // The destructor's body runs before the members go, so the windows are deleted while the
        // state and context they work with still exist. Deleting one window may take another with
        // it; its QPointer is then null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // A window with a parent is left out, since its parent deletes it.
            if (!window->parentWidget())
                windows.append(window);
        }
        for (const QPointer<QWidget> &window : windows)
            delete window.data();
    }

    // The one main window on screen, of the given class.
    QWidget *window(const char *className) const
    {
        for (QWidget *candidate : QApplication::topLevelWidgets()) {
            // Only visible windows count, so a null result means that no such window is on screen,
            // not that it has been destroyed. inherits() compares class names, so the tests need
            // not include the window classes.
            if (candidate->isVisible() && candidate->inherits(className))
                return candidate;
        }
        return nullptr;
    }

    // The order matters: the context refers to env and navigator, so it is declared last and
    // destroyed first.
    TestEnvironment env;
    AppNavigator navigator;
    AppContext context;
};

bool chooseSet(QWidget *title, const QString &name)
{
    auto *list = title->findChild<QListWidget *>(QStringLiteral("File1"));
    // A missing list and a missing name both end in an empty result, so the one check below covers
    // both.
    const auto found = list ? list->findItems(name, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(found.first()).center());
    return true;
}

// The problem the reading drill shows: the one whose displayed sentence is on screen.
int shownProblem(const SharedState &state, const QWidget *drill)
{
    const QString sentence = drive::textOf(drill, QStringLiteral("lblmondai"));
    // The drill chooses the order of its questions, so the problem has to be found by its text. If
    // a sentence stands at several places, as in a drill over two weak problems, the lowest index
    // is returned; it serves to look up the reading or the sentence, not the position. No match
    // gives -1.
    for (int k = 0; k < 10; ++k) {
        if (state.hyouji_bun[k] == sentence)
            return k;
    }
    return -1;
}

// Presses the kana keys that spell reading.
bool pressKana(const QWidget *drill, const QString &reading)
{
    // The keys are looked up once and then searched for every character of the reading. An empty
    // reading presses nothing and succeeds. A character without a key gives false, with the keys
    // before it already pressed.
    const auto keys = drill->findChildren<QAbstractButton *>();
    for (QChar kana : reading) {
        QAbstractButton *key = nullptr;
        for (QAbstractButton *candidate : keys) {
            // Other buttons of the drill may carry text as well, so only names that begin with
            // lbl1_ are taken as kana keys.
            if (candidate->objectName().startsWith(QLatin1String("lbl1_")) &&
                candidate->text() == QString(kana))
                key = candidate;
        }
        if (!key)
            return false;
        QTest::mouseClick(key, Qt::LeftButton);
    }
    return true;
}

void drawStroke(QWidget *board)
{
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Ten steps of (8, 5) lead from (20, 20) over (28, 25) to (100, 70), the point where the
    // button is released.
    for (int i = 1; i <= 10; ++i) {
        // No button causes a move, but the left one is given as held down, which is what marks the
        // move as part of a stroke.
        QMouseEvent move(QEvent::MouseMove, QPointF(20 + 8 * i, 20 + 5 * i),
                         board->mapToGlobal(QPointF(20 + 8 * i, 20 + 5 * i)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the points reach the board in order
        // and ahead of the release.
        QApplication::sendEvent(board, &move);
    }
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(100, 70));
}

QString resultsText(const TestEnvironment &env, const QString &fileName)
{
    // Bytes that cannot be decoded give an empty text, which fails the checks on its beginning and
    // end.
    return sjis::decode(env.readBytes(fileName)).value_or(QString());
}

} // namespace

// Each test builds its own Road with its own environment, so none relies on what another left
// behind.
class TestRoads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void readingDrillToScoreAndAgain();
    void writingDrillToScoreForALearner();
    void setMadeInEditorIsPlayedAtOnce();
    void missedProblemsAreDrilledAgain();
    void classWeakDrillFromTheResultsTable();
    void learnersResultsFromTheClassOverview();
};

void TestRoads::readingDrillToScoreAndAgain()
{
    Road road;
    // Written before the title screen opens, so the set is there when the screen lists the folder.
    road.env.writeBytes(QStringLiteral("どうぶつ.ka5"), sampleProblemSetBytes());
    road.env.state.seiseki_siyou = true;
    road.navigator.openTitle();
    QWidget *title = road.window("Frmhyosi");
    QVERIFY(title);
    QVERIFY(chooseSet(title, QStringLiteral("どうぶつ.ka5")));
    QVERIFY(drive::click(title, QStringLiteral("cmdok")));

    QTRY_VERIFY(road.window("Frmyomikata"));
    QWidget *drill = road.window("Frmyomikata");
    for (int question = 1; question <= 10; ++question) {
        // Looked up anew for every question, because the order of the questions is not known
        // beforehand.
        const int k = shownProblem(road.env.state, drill);
        QVERIFY2(k >= 0, qPrintable(QStringLiteral("question %1").arg(question)));
        // Nine right answers and one wrong one, on the last question.
        QVERIFY(pressKana(drill, question < 10 ? road.env.state.kotae[k] : QStringLiteral("あ")));
        // The drill goes on to the next question by itself after the check. The wait for the new
        // number in lblkai keeps the next keys from being pressed while the old question is still
        // up; after the tenth the score screen is awaited instead.
        QVERIFY(drive::click(drill, QStringLiteral("cmdtasikame")));
        if (question < 10)
            QTRY_COMPARE_WITH_TIMEOUT(drive::textOf(drill, QStringLiteral("lblkai")),
                                      QStringLiteral("だい%1もん").arg(question + 1), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(road.window("Frmtokuten"), 5000);
    QWidget *score = road.window("Frmtokuten");
    // Nine of ten right at ten points each.
    QCOMPARE(drive::textOf(score, QStringLiteral("Label2")), QStringLiteral("90"));
    QCOMPARE(road.env.sound.played.count(QStringLiteral("seikai.wav")), 9);
    QCOMPARE(road.env.sound.played.count(QStringLiteral("matigai.wav")), 1);

    // The run is on file as soon as the score screen is up.
    const QString results = resultsText(road.env, QStringLiteral("kanji25.dat"));
    // The file begins with the number of records, here 1, followed by the name of the first
    // record, which is empty because no learner was set.
    QVERIFY2(results.startsWith(QStringLiteral("1\r\n\"\"\r\n")), qPrintable(results));
    // The run is labelled with the drill's mode and the name of the set without its extension.
    QVERIFY(results.endsWith(QStringLiteral("\"よむ,どうぶつ\"\r\n\"90点\"\r\n")));

    // Once more over the same set, then back to the title screen from the drill's menu.
    QVERIFY(drive::click(score, QStringLiteral("Command1")));
    // The windows change places through the event loop, so both the arrival of the new one and the
    // departure of the old one are waited for.
    QTRY_VERIFY(road.window("Frmyomikata"));
    QTRY_VERIFY(!road.window("Frmtokuten"));
    // The count of right answers stood at nine and must start again from zero, or the second run
    // would be scored too high.
    QCOMPARE(road.env.state.seikai_su, qint16(0));
    // The second drill is left before any question is answered, so there is no finished run to
    // record.
    QVERIFY(drive::choose(road.window("Frmyomikata"), QStringLiteral("mnuback")));
    QTRY_VERIFY(road.window("Frmhyosi"));
    QTRY_VERIFY(!road.window("Frmyomikata"));
    // Nothing more was recorded.
    QVERIFY(
        resultsText(road.env, QStringLiteral("kanji25.dat")).startsWith(QStringLiteral("1\r\n")));

    // Looked at from the title screen, the table shows the file and records nothing.
    const QByteArray recorded = road.env.readBytes(QStringLiteral("kanji25.dat"));
    QString rowShown;
    // The answer must be laid ready before the button is clicked: the table is modal, and the
    // click does not return until it has been closed. The function reads the grid while the table
    // is open and then closes it.
    records::ModalAnswer::next([&rowShown](QWidget *modal) {
        rowShown =
            records::gridCell(modal->findChild<QTableWidget *>(QStringLiteral("Grid1")), 1, 5);
        QVERIFY(drive::click(modal, QStringLiteral("cmdok")));
    });
    QVERIFY(drive::click(road.window("Frmhyosi"), QStringLiteral("cmdseiseki")));
    // Also shows that the function above really ran, since rowShown would be empty otherwise.
    QCOMPARE(rowShown, QStringLiteral("90点"));
    // The table was left with cmdok, yet without a new run the file must keep every byte.
    QCOMPARE(road.env.readBytes(QStringLiteral("kanji25.dat")), recorded);
}

void TestRoads::writingDrillToScoreForALearner()
{
    Road road;
    road.env.writeBytes(QStringLiteral("どうぶつ.ka5"), sampleProblemSetBytes());
    // The list names one learner, whose results file exists but holds no records yet.
    road.env.writeBytes(QStringLiteral("k5siyou.dat"),
                        sjis::encode(QStringLiteral(" 1 \r\nたろう\r\n")).value());
    road.env.writeBytes(QStringLiteral("k5たろう.dat"), " 0 \r\n");
    road.env.state.seiseki_siyou = true;
    // Together with the learner's name below, this sends the run to the learner's own file and not
    // to kanji25.dat.
    road.env.state.kojin_kiroku = true;
    road.env.state.siyousya = QStringLiteral("たろう");
    road.navigator.openTitle();
    QWidget *title = road.window("Frmhyosi");
    // The mode must be set before the set is started, since it decides which drill window opens.
    QVERIFY(drive::click(title, QStringLiteral("opkaki")));
    QVERIFY(chooseSet(title, QStringLiteral("どうぶつ.ka5")));
    // The menu entry starts the drill just as cmdok does in the reading test, so both ways in are
    // walked.
    QVERIFY(drive::choose(title, QStringLiteral("mnugakusyu")));

    QTRY_VERIFY(road.window("Frmkakikata"));
    QWidget *drill = road.window("Frmkakikata");
    auto *board = drill->findChild<QWidget *>(QStringLiteral("pickotae"));
    QVERIFY(board);
    road.env.messages.answers = {false}; // the end prompt: no look at the saved answers
    for (int question = 1; question <= 10; ++question) {
        drawStroke(board);
        // The learner judges the drawing: first the check, then right or wrong, then on to the
        // next question. Odd questions are marked right, so 1, 3, 5, 7 and 9 give five right
        // answers and 50 points.
        QVERIFY(drive::click(drill, QStringLiteral("cmdtasikame")));
        QVERIFY(drive::click(drill,
                             question % 2 ? QStringLiteral("cmdmaru") : QStringLiteral("cmdbatu")));
        QVERIFY(drive::click(drill, QStringLiteral("cmdtugi")));
    }
    QTRY_VERIFY(road.window("Frmtokuten"));
    QCOMPARE(road.env.state.seikai_su, qint16(5));
    QCOMPARE(drive::textOf(road.window("Frmtokuten"), QStringLiteral("Label2")),
             QStringLiteral("50"));
    // The end prompt must be the last message; its answer was laid ready above.
    QCOMPARE(road.env.messages.boxes.last().title, QStringLiteral("おわりです"));

    // The learner's own file holds the run; the shared file is untouched.
    const QString results = resultsText(road.env, QStringLiteral("k5たろう.dat"));
    QVERIFY2(results.startsWith(QStringLiteral("1\r\n\"たろう\"\r\n")), qPrintable(results));
    QVERIFY(results.endsWith(QStringLiteral("\"かく,どうぶつ\"\r\n\"50点\"\r\n")));
    QCOMPARE(road.env.readBytes(QStringLiteral("kanji25.dat")), installedSharedResultsBytes);

    // Command2 leads back to the title screen, where Command1 would have started the same set
    // again.
    QVERIFY(drive::click(road.window("Frmtokuten"), QStringLiteral("Command2")));
    QTRY_VERIFY(road.window("Frmhyosi"));
    // A fresh title screen: reading mode and sounds on again.
    QCOMPARE(road.env.state.kaki_mode, false);
    QCOMPARE(road.env.state.oto_ari, true);
}

void TestRoads::setMadeInEditorIsPlayedAtOnce()
{
    Road road;
    road.navigator.openTitle();
    QVERIFY(drive::click(road.window("Frmhyosi"), QStringLiteral("cmdmondai")));
    QTRY_VERIFY(road.window("Frmmondai"));
    QWidget *editor = road.window("Frmmondai");
    const QStringList sentences{QStringLiteral("かわであそぶ"), QStringLiteral("やまにのぼる"),
                                QStringLiteral("そらはあおい"), QStringLiteral("はなをみる"),
                                QStringLiteral("きをうえる"),   QStringLiteral("いぬとあるく"),
                                QStringLiteral("ひをけす"),     QStringLiteral("みずをのむ"),
                                QStringLiteral("たけをきる"),   QStringLiteral("いしをひろう")};
    const QStringList kanji{QStringLiteral("川"), QStringLiteral("山"), QStringLiteral("空"),
                            QStringLiteral("花"), QStringLiteral("木"), QStringLiteral("犬"),
                            QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("竹"),
                            QStringLiteral("石")};
    // Text3 and Text4 hold where the word begins in the sentence and how many kana it takes. Every
    // word stands first. かわ and most others take two kana, but き (k = 4) and ひ (k = 6) take only
    // one.
    for (int k = 0; k < 10; ++k) {
        QVERIFY(drive::type(editor, QStringLiteral("Text1"), sentences[k]));
        QVERIFY(drive::type(editor, QStringLiteral("Text2"), kanji[k]));
        QVERIFY(drive::type(editor, QStringLiteral("Text3"), QStringLiteral("1")));
        QVERIFY(drive::type(editor, QStringLiteral("Text4"),
                            k == 4 || k == 6 ? QStringLiteral("1") : QStringLiteral("2")));
        // Pressed nine times, not ten: the last problem is still in the fields when cmdhozon is
        // clicked and has to be saved from there.
        if (k < 9)
            QVERIFY(drive::click(editor, QStringLiteral("cmdtugi")));
    }
    road.env.dialogs.fileNames = {road.env.path(QStringLiteral("じぶんの.ka5"))};
    QVERIFY(drive::click(editor, QStringLiteral("cmdhozon")));
    // The file must exist before the editor is left, so it is the save that wrote it and not the
    // closing.
    QVERIFY(road.env.exists(QStringLiteral("じぶんの.ka5")));
    QVERIFY(drive::click(editor, QStringLiteral("cmdcancel")));
    QTRY_VERIFY(road.window("Frmhyosi"));

    // Reading comes first because a title screen opens in reading mode; only the second time round
    // is opkaki needed. The title window is fetched anew each time, since the one before may be
    // gone.
    for (bool writing : {false, true}) {
        QWidget *title = road.window("Frmhyosi");
        if (writing)
            QVERIFY(drive::click(title, QStringLiteral("opkaki")));
        QVERIFY(chooseSet(title, QStringLiteral("じぶんの.ka5")));
        QVERIFY(drive::click(title, QStringLiteral("cmdok")));
        const char *drillClass = writing ? "Frmkakikata" : "Frmyomikata";
        QTRY_VERIFY(road.window(drillClass));
        // The tenth problem was saved straight from the editor's fields, so it is the one most
        // easily lost.
        QCOMPARE(road.env.state.mondai_bun[9], QStringLiteral("いしをひろう"));
        // 木 is the answer to be given in the writing drill and so stands in kotae; in the reading
        // drill it is kept in kanji_kotae. Problem 4 is also one of the two whose word is a single
        // kana long.
        QCOMPARE(writing ? road.env.state.kotae[4] : road.env.state.kanji_kotae[4],
                 QStringLiteral("木"));
        QCOMPARE(road.env.state.gakusyu_naiyou,
                 (writing ? QStringLiteral("かく,") : QStringLiteral("よむ,")) +
                     QStringLiteral("じぶんの"));
        // The sentence on screen is one of the set's, with its word shown for the drill.
        const QString shown = drive::textOf(road.window(drillClass), QStringLiteral("lblmondai"));
        bool fromSet = false;
        // The writing drill shows the sentence as it was typed, in kana; the reading drill shows
        // the form kept in hyouji_bun.
        for (int k = 0; k < 10; ++k)
            fromSet = fromSet || shown == (writing ? sentences[k] : road.env.state.hyouji_bun[k]);
        QVERIFY2(fromSet, qPrintable(shown));
        // The entry that leads back has a different name in each drill.
        QVERIFY(drive::choose(road.window(drillClass),
                              writing ? QStringLiteral("mnumodoru") : QStringLiteral("mnuback")));
        QTRY_VERIFY(!road.window(drillClass));
        QTRY_VERIFY(road.window("Frmhyosi"));
    }
    // Neither the editor nor the two drills may have shown a message on the whole road.
    QVERIFY(road.env.messages.boxes.isEmpty());
}

namespace {

// The line the weak-problem file holds for sample problem k, asked in the reading drill.
QString weakLine(int k, int asked, int wrong, bool lastRight, int inARow)
{
    // The dates follow from the counts: a problem once missed has a date for its last miss, one
    // last answered right has a date for that, and a missing date stays an empty pair of quotes. A
    // first miss, (k, 1, 1, false, 0), ends in 1,1,"2026/12/20","",0.
    const SampleProblem &p = sampleProblems().at(k);
    return QStringLiteral("\"%1\",\"%2\",%3,%4,\"よむ\",%5,%6,\"%7\",\"%8\",%9\r\n")
        .arg(p.sentence, p.kanji)
        .arg(p.position)
        .arg(p.length)
        .arg(asked)
        .arg(wrong)
        .arg(wrong > 0 ? QStringLiteral("2026/12/20") : QString(),
             lastRight ? QStringLiteral("2026/12/20") : QString())
        .arg(inARow);
}

// The index in sampleProblems() of the sample problem with that sentence, or -1.
int sampleOf(const QString &sentence)
{
    const QList<SampleProblem> &problems = sampleProblems();
    for (int i = 0; i < int(problems.size()); ++i) {
        if (problems.at(i).sentence == sentence)
            return i;
    }
    return -1;
}

// Answers the ten questions of the reading drill on screen, wrong where wrongAt holds the
// question number, and returns the problems answered wrong; asked, when given, gets the
// sample problems in the order the questions asked them.
QList<int> playReadingDrill(Road &road, const QList<int> &wrongAt, QList<int> *asked = nullptr)
{
    QWidget *drill = road.window("Frmyomikata");
    QList<int> missed;
    for (int question = 1; question <= 10; ++question) {
        const int k = shownProblem(road.env.state, drill);
        // A drill that does not go as planned gives a list holding only -1. It equals neither the
        // empty list nor a list of two, so both callers notice it.
        if (k < 0)
            return {-1};
        // Stored as an index into the samples, because in a drill over weak problems the ten
        // places in the state repeat the same few samples.
        if (asked)
            asked->append(sampleOf(road.env.state.mondai_bun[k]));
        const bool wrong = wrongAt.contains(question);
        // This is the problem's place in the state, which equals its sample index only when the
        // whole sample set was loaded in file order.
        if (wrong)
            missed.append(k);
        if (!pressKana(drill, wrong ? QStringLiteral("あ") : road.env.state.kotae[k]) ||
            !drive::click(drill, QStringLiteral("cmdtasikame")))
            return {-1};
        // Only nine waits are needed: after the tenth answer the caller waits for the score
        // screen.
        if (question < 10 && !QTest::qWaitFor(
                                 [&] {
                                     return drive::textOf(drill, QStringLiteral("lblkai")) ==
                                            QStringLiteral("だい%1もん").arg(question + 1);
                                 },
                                 5000))
            return {-1};
    }
    // Sorted by place in the set, so the result does not depend on the order in which the drill
    // asked.
    std::sort(missed.begin(), missed.end());
    return missed;
}

} // namespace

void TestRoads::missedProblemsAreDrilledAgain()
{
    Road road;
    road.env.writeBytes(QStringLiteral("どうぶつ.ka5"), sampleProblemSetBytes());
    road.env.state.seiseki_siyou = true;
    road.navigator.openTitle();
    QWidget *title = road.window("Frmhyosi");
    // Nothing missed yet: nothing to drill again.
    QVERIFY(!drive::click(title, QStringLiteral("cmdnigate")));
    QVERIFY(chooseSet(title, QStringLiteral("どうぶつ.ka5")));
    QVERIFY(drive::click(title, QStringLiteral("cmdok")));
    QTRY_VERIFY(road.window("Frmyomikata"));

    // Questions 2 and 5 answered wrong.
    QList<int> firstAsked;
    const QList<int> missed = playReadingDrill(road, {2, 5}, &firstAsked);
    // Two places are expected; a drill that broke off would have returned one entry.
    QCOMPARE(missed.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(road.window("Frmtokuten"), 5000);
    QCOMPARE(drive::textOf(road.window("Frmtokuten"), QStringLiteral("Label2")),
             QStringLiteral("80"));
    // The file keeps the problems least recently asked first: in the order the drill asked them.
    QString weak = QStringLiteral("10\r\n");
    for (int k : std::as_const(firstAsked)) {
        const bool wrong = missed.contains(k);
        // After one drill a missed problem stands at one asked, one wrong, none in a row; any
        // other at one asked, none wrong, one in a row.
        weak += weakLine(k, 1, wrong ? 1 : 0, !wrong, wrong ? 0 : 1);
    }
    // All ten problems are on file, not just the missed ones, and the file is compared byte for
    // byte, so order and dates count too.
    QCOMPARE(road.env.readBytes(QStringLiteral("kanji25.nig")), cp932(weak));

    // Back on the title screen the two are drilled again, five times each.
    QVERIFY(drive::click(road.window("Frmtokuten"), QStringLiteral("Command2")));
    QTRY_VERIFY(road.window("Frmhyosi"));
    // The same button that could not be clicked at the start works now that two problems have been
    // missed.
    QVERIFY(drive::click(road.window("Frmhyosi"), QStringLiteral("cmdnigate")));
    QTRY_VERIFY(road.window("Frmyomikata"));
    QTRY_VERIFY(!road.window("Frmhyosi"));
    QCOMPARE(road.env.state.gakusyu_naiyou, QStringLiteral("よむ,にがて"));
    QSet<QString> sentences;
    for (int k = 0; k < 10; ++k)
        sentences.insert(road.env.state.mondai_bun[k]);
    // The set drops repeats, so ten places filled from two problems leave two sentences. The
    // places in missed serve as sample indexes here because the first drill loaded the samples in
    // order.
    QCOMPARE(sentences, (QSet<QString>{sampleProblems().at(missed.at(0)).sentence,
                                       sampleProblems().at(missed.at(1)).sentence}));
    QList<int> againAsked;
    // An empty result means that every question was found and answered right.
    QCOMPARE(playReadingDrill(road, {}, &againAsked), QList<int>{});
    QTRY_VERIFY_WITH_TIMEOUT(road.window("Frmtokuten"), 5000);
    QCOMPARE(drive::textOf(road.window("Frmtokuten"), QStringLiteral("Label2")),
             QStringLiteral("100"));

    // The results hold both runs, the second as the weak problems' drill.
    const QString results = resultsText(road.env, QStringLiteral("kanji25.dat"));
    // The first run must still be there: the count is 2, and the new run stands after the old one.
    QVERIFY2(results.startsWith(QStringLiteral("2\r\n")), qPrintable(results));
    QVERIFY(results.contains(QStringLiteral("\"よむ,どうぶつ\"\r\n\"80点\"\r\n")));
    QVERIFY(results.endsWith(QStringLiteral("\"よむ,にがて\"\r\n\"100点\"\r\n")));
    // Right five times in a row since their miss, the two have left the weak list.
    // They were asked last, the one whose last asking came later last of all.
    QString after = QStringLiteral("10\r\n");
    // The eight problems that were right the first time were not asked again, so their lines keep
    // the counts and the order of the first drill.
    for (int k : std::as_const(firstAsked)) {
        if (!missed.contains(k))
            after += weakLine(k, 1, 0, true, 1);
    }
    QList<int> lastAsked = missed;
    // Each of the two was asked five times, and only the last asking counts. If the second drill
    // ends with problem 5 and then problem 2, their last places are 8 and 9, so 5 is written
    // before 2.
    std::sort(lastAsked.begin(), lastAsked.end(), [&againAsked](int a, int b) {
        return againAsked.lastIndexOf(a) < againAsked.lastIndexOf(b);
    });
    // One asking in the first drill and five in the second make six; the single miss stays
    // counted, and the five right answers since then are the row.
    for (int k : std::as_const(lastAsked))
        after += weakLine(k, 6, 1, true, 5);
    QCOMPARE(road.env.readBytes(QStringLiteral("kanji25.nig")), cp932(after));
    QVERIFY(drive::click(road.window("Frmtokuten"), QStringLiteral("Command2")));
    QTRY_VERIFY(road.window("Frmhyosi"));
    QVERIFY(!drive::click(road.window("Frmhyosi"), QStringLiteral("cmdnigate")));
    QVERIFY(road.env.messages.boxes.isEmpty());
}

void TestRoads::classWeakDrillFromTheResultsTable()
{
    // A teacher looks at the results, then at the class, and starts the class's weak problems:
    // the reading drill opens for everybody, and every other window goes.
    Road road;
    road.env.writeBytes(QStringLiteral("k5siyou.dat"),
                        sjis::encode(QStringLiteral(" 1 \r\nたろう\r\n")).value());
    road.env.writeBytes(QStringLiteral("k5たろう.dat"), " 0 \r\n");
    // The class's only weak problem is sample 4, which fixes the first sentence of the drill
    // checked below.
    road.env.writeBytes(QStringLiteral("k5たろう.nig"),
                        sampleWeakFileBytes({{4, QStringLiteral("よむ"), 2, 0}}));
    road.env.state.seiseki_siyou = true;
    road.env.state.kojin_kiroku = true;
    road.env.state.siyousya = QStringLiteral("たろう");
    road.navigator.openTitle();
    QWidget *title = road.window("Frmhyosi");
    QVERIFY(title);
    QStringList seen;
    // The answers are nested because the windows are: the one for the overview must be laid ready
    // before cmdkurasu is clicked, as that click returns only once the overview has closed. seen
    // may be captured by reference, since the click on cmdseiseki outlasts both functions.
    records::ModalAnswer::next([&seen](QWidget *table) {
        seen.append(table->objectName());
        records::ModalAnswer::next([&seen](QWidget *overview) {
            seen.append(overview->objectName());
            QVERIFY(drive::click(overview, QStringLiteral("cmdnigate")));
        });
        QVERIFY(drive::click(table, QStringLiteral("cmdkurasu")));
    });
    QVERIFY(drive::click(title, QStringLiteral("cmdseiseki")));
    // Shows that both functions ran, the table's first and the overview's inside it; had one been
    // left out, its checks would never have been made.
    QCOMPARE(seen, (QStringList{QStringLiteral("frmkekka"), QStringLiteral("frmkurasu")}));
    QTRY_VERIFY(road.window("Frmyomikata"));
    QTRY_VERIFY(!road.window("Frmhyosi"));
    QVERIFY(!road.window("Frmkekka"));
    QVERIFY(!road.window("Frmkurasu"));
    // The drill belongs to the whole class, so recording for a single learner, on at the start,
    // must be off now.
    QVERIFY(!road.env.state.kojin_kiroku);
    QCOMPARE(road.env.state.mondai_bun[0], sampleProblems().at(4).sentence);
    QCOMPARE(road.env.state.gakusyu_naiyou, QStringLiteral("よむ,にがて"));
}

void TestRoads::learnersResultsFromTheClassOverview()
{
    // From the title screen's menu to the class, and by a double-click to one learner's
    // results: the table shows that learner's runs, and the learner chosen for the drills
    // stays who it was.
    Road road;
    road.env.writeBytes(QStringLiteral("k5siyou.dat"),
                        sjis::encode(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")).value());
    road.env.writeBytes(QStringLiteral("k5たろう.dat"), " 0 \r\n");
    // Only はなこ has a run on file, so the points read from the table tell whose results it shows.
    road.env.writeBytes(
        QStringLiteral("k5はなこ.dat"),
        records::resultsFile(
            {{QStringLiteral("はなこ"), QStringLiteral("2026/12/10"), QStringLiteral("５年"),
              QStringLiteral("かく,どうぶつ"), QStringLiteral("80点")}}));
    road.env.state.seiseki_siyou = true;
    road.env.state.kojin_kiroku = true;
    road.env.state.siyousya = QStringLiteral("たろう");
    road.navigator.openTitle();
    QWidget *title = road.window("Frmhyosi");
    QVERIFY(title);
    QString points, name;
    // Starts as true, so the check at the end passes only if the inner function ran and found the
    // button hidden.
    bool overviewButton = true;
    records::ModalAnswer::next([&](QWidget *overview) {
        auto *grid = overview->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid);
        // Laid ready before the double-click that opens the table, for the same reason as the
        // outer answer.
        records::ModalAnswer::next([&](QWidget *table) {
            points =
                records::gridCell(table->findChild<QTableWidget *>(QStringLiteral("Grid1")), 1, 5);
            name = drive::textOf(table, QStringLiteral("txtnamae"));
            // Asks whether the button would show along with its table, whatever the state of the
            // table's own window.
            overviewButton =
                table->findChild<QWidget *>(QStringLiteral("cmdkurasu"))->isVisibleTo(table);
            table->close();
        });
        // Grid rows count from 0, so row 1 is the second learner, はなこ, while たろう remains the one
        // chosen for the drills.
        const QRect cell = grid->visualItemRect(grid->item(1, 0));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("はなこ"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Reached only after the inner function has closed the table, which leaves the overview to
        // be closed in turn.
        QVERIFY(drive::click(overview, QStringLiteral("cmdtojiru")));
    });
    QVERIFY(drive::choose(title, QStringLiteral("mnukurasu")));
    QCOMPARE(points, QStringLiteral("80点"));
    QCOMPARE(name, QStringLiteral("はなこ"));
    QVERIFY(!overviewButton);
    // Unlike the class's weak drill, looking at another learner's results must change neither this
    // setting nor the learner chosen.
    QVERIFY(road.env.state.kojin_kiroku);
    QCOMPARE(road.env.state.siyousya, QStringLiteral("たろう"));
    // The very same window as at the start: the title screen was not replaced by a new one.
    QCOMPARE(road.window("Frmhyosi"), title);
}

QTEST_MAIN(TestRoads)
#include "tst_roads.moc"
