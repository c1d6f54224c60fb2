#include "reading_drill.h"
#include "scripted_conversation.h"
#include "test_environment.h"
#include "weak_drill.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The readings of the sample set, problem by problem.
const QStringList sampleReadings = {u"かわ"_s, u"やま"_s, u"そら"_s, u"はな"_s, u"き"_s,
                                    u"いぬ"_s, u"ひ"_s,   u"みず"_s, u"たけ"_s, u"いし"_s};

// With every draw 0 the order is fixed: question n+1 asks this problem.
const QList<int> orderOfZeroDraws = {0, 2, 3, 4, 5, 6, 7, 8, 9, 1};

const Message unusableMessage{u"この問題は使えません。"_s, u"問題の変更"_s};

// One drill over the sample set in reading mode, with its signals and what it tells watched.
struct Drill {
    explicit Drill(TestEnvironment &env) : state(env.state), drill(env.state, env.random, talk)
    {
        QObject::connect(&drill, &ReadingDrill::soundRequested,
                         [this](const QString &name) { sounds << name; });
    }
    void answer(const QString &reading)
    {
        drill.setReading(reading);
        drill.check();
    }
    // The problem whose sentence the view shows, as the drill put it into hyouji_bun.
    int problemShown() const
    {
        for (int k = 0; k < 10; ++k) {
            if (!state.hyouji_bun[k].isEmpty() && state.hyouji_bun[k] == drill.view().sentence)
                return k;
        }
        return -1;
    }
    // The number of the question the caption shows; 0 for the redo's caption.
    int questionShown() const
    {
        for (int n = 1; n <= 10; ++n) {
            if (drill.view().question == drill::questionCaption(n, drill::CaptionLook::Reading))
                return n;
        }
        return 0;
    }
    // Where the drill stands, as its view and signals show it: ended once ended() came, in a
    // check while its mark stands over the hidden sentence, else answering a question or a redo.
    QString phase() const
    {
        if (ended.count() > 0)
            return u"ended"_s;
        if (drill.view().markShown && !drill.view().sentenceShown)
            return u"checked"_s;
        return drill.view().question == redoCaption ? u"redo"_s : u"answering"_s;
    }
    QString rightReading() const { return sampleReadings.at(problemShown()); }
    // How many times the learner was told that a problem cannot be used; nothing else is told.
    int unusable() const
    {
        const QList<Message> told = talk.told();
        return int(told.size()) == told.count(unusableMessage) && talk.asked().isEmpty()
                   ? int(told.size())
                   : -1;
    }

    SharedState &state;
    ScriptedConversation talk;
    ReadingDrill drill;
    QStringList sounds;
    QSignalSpy pauses{&drill, &ReadingDrill::pauseStarted};
    QSignalSpy ended{&drill, &ReadingDrill::ended};
    QSignalSpy focus{&drill, &ReadingDrill::readingFocusRequested};
};

} // namespace

class TestReadingDrill : public QObject {
    Q_OBJECT
private slots:
    void startShowsTheFirstQuestion();
    void scoredCheck_data();
    void scoredCheck();
    void pauseIgnoresEverythingButTheHint_data();
    void pauseIgnoresEverythingButTheHint();
    void nextQuestionAfterThePause();
    void keysAppendAndClearEmpties();
    void redoAsksThePreviousQuestionUnscored_data();
    void redoAsksThePreviousQuestionUnscored();
    void tenRightAnswersEndTheDrill();
    void eachProblemsOutcomeIsLeft_data();
    void eachProblemsOutcomeIsLeft();
    void repeatedProblemCountsInTheOrderAsked_data();
    void repeatedProblemCountsInTheOrderAsked();
    void unusableProblem_data();
    void unusableProblem();
    void unusableQuestionShowsNothingOfThePrevious();
    void shortSetStillAsksTenQuestions();
};

void TestReadingDrill::startShowsTheFirstQuestion()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 7;
    env.state.kotae.fill(QString());
    Drill d(env);
    d.drill.start();

    QCOMPARE(env.random.reseeds, 1);
    QCOMPARE(env.state.seikai_su, qint16(0));
    QCOMPARE(d.questionShown(), 1);
    QCOMPARE(d.phase(), u"answering"_s);
    // The order drawn shows question by question: tenRightAnswersEndTheDrill.
    QCOMPARE(d.problemShown(), orderOfZeroDraws[0]);
    const ReadingView &view = d.drill.view();
    QCOMPARE(view.question, u"だい１もん"_s);
    QCOMPARE(view.sentence, u"川であそぶ。"_s);
    QCOMPARE(env.state.hyouji_bun[0], u"川であそぶ。"_s);
    QCOMPARE(env.state.kotae[0], u"かわ"_s);
    QCOMPARE(view.highlight, u"川"_s);
    QVERIFY(view.highlightShown);
    QVERIFY(view.highlightPlaced);
    QCOMPARE(view.highlightIti, 1);
    QVERIFY(view.sentenceShown);
    QVERIFY(!view.markShown);
    QVERIFY(!view.redoEnabled);
    QCOMPARE(view.hint, u"？"_s);
    QCOMPARE(view.pointsShown, 0);
    QVERIFY(view.reading.isEmpty());
    QCOMPARE(d.unusable(), 0);
    QVERIFY(d.focus.count() >= 1);
}

void TestReadingDrill::scoredCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("seikai");
    QTest::newRow("right") << u"かわ"_s << u"○"_s << u"seikai.wav"_s << 1;
    QTest::newRow("wrong") << u"やま"_s << u"×"_s << u"matigai.wav"_s << 0;
    // An empty answer is checked like any other; it is wrong here because the expected reading is
    // not empty.
    QTest::newRow("empty") << QString() << u"×"_s << u"matigai.wav"_s << 0;
}

void TestReadingDrill::scoredCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, mark);
    QFETCH(QString, sound);
    QFETCH(int, seikai);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.oto_ari = false; // the reading drill sounds whatever this holds
    Drill d(env);
    d.drill.start();
    d.answer(typed);

    QCOMPARE(d.phase(), u"checked"_s);
    QCOMPARE(d.pauses.count(), 1);
    const ReadingView &view = d.drill.view();
    QCOMPARE(view.mark, mark);
    QVERIFY(view.markShown);
    QVERIFY(!view.sentenceShown);
    QCOMPARE(view.highlight, u"かわ"_s);
    QCOMPARE(d.sounds, QStringList({sound}));
    QCOMPARE(int(env.state.seikai_su), seikai);
    QCOMPARE(view.pointsShown, seikai);
    // The check lasts: the reading cannot be changed until the pause is over.
    d.drill.pressKey(u"か"_s);
    QCOMPARE(d.drill.view().reading, typed);
}

void TestReadingDrill::pauseIgnoresEverythingButTheHint_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("check") << u"check"_s;
    QTest::newRow("kana key") << u"key"_s;
    QTest::newRow("clear") << u"clear"_s;
    QTest::newRow("redo") << u"redo"_s;
}

void TestReadingDrill::pauseIgnoresEverythingButTheHint()
{
    QFETCH(QString, command);
    TestEnvironment env;
    env.loadSampleSet(false);
    Drill d(env);
    d.drill.start();
    // Question 2, so that a redo would be offered outside the pause.
    d.answer(d.rightReading());
    d.drill.endPause();
    QVERIFY(d.drill.view().redoEnabled);
    d.answer(u"ちがう"_s);
    const ReadingView before = d.drill.view();
    const qint16 seikai = env.state.seikai_su;

    if (command == u"check")
        d.drill.check();
    else if (command == u"key")
        d.drill.pressKey(u"か"_s);
    else if (command == u"clear")
        d.drill.clear();
    else
        d.drill.redo();

    QCOMPARE(d.drill.view().reading, before.reading);
    QCOMPARE(d.drill.view().question, before.question);
    QCOMPARE(d.drill.view().mark, before.mark);
    QCOMPARE(d.problemShown(), orderOfZeroDraws[1]);
    QCOMPARE(d.drill.view().redoEnabled, before.redoEnabled);
    QCOMPARE(env.state.seikai_su, seikai);
    QCOMPARE(d.pauses.count(), 2);
    QCOMPARE(d.sounds.size(), 2);

    // The hint answers at once, with the question just checked.
    d.drill.hint();
    QCOMPARE(d.drill.view().hint, sampleReadings.at(orderOfZeroDraws[1]).left(1));
}

void TestReadingDrill::nextQuestionAfterThePause()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    Drill d(env);
    d.drill.start();
    d.drill.hint();
    QCOMPARE(d.drill.view().hint, u"か"_s);
    d.answer(u"かわ"_s);
    d.drill.endPause();

    QCOMPARE(d.phase(), u"answering"_s);
    QCOMPARE(d.questionShown(), 2);
    const ReadingView &view = d.drill.view();
    QCOMPARE(view.question, u"だい2もん"_s);
    QVERIFY(!view.markShown);
    QVERIFY(view.sentenceShown);
    QVERIFY(view.reading.isEmpty());
    QCOMPARE(view.hint, u"？"_s);
    QVERIFY(view.redoEnabled);
    QCOMPARE(view.sentence, u"あおい空。"_s);
    QCOMPARE(view.highlight, u"空"_s);
    QCOMPARE(view.highlightIti, 4);
    QCOMPARE(view.pointsShown, 1);
    // A second end of the same pause changes nothing.
    d.drill.endPause();
    QCOMPARE(d.questionShown(), 2);
    QCOMPARE(d.problemShown(), orderOfZeroDraws[1]);
}

void TestReadingDrill::keysAppendAndClearEmpties()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    Drill d(env);
    d.drill.start();
    d.drill.setReading(u"き"_s);
    // Counted after setReading(), so that the sums below cover just the two key presses and the
    // clear, each of which asks for the focus once.
    const int focusBefore = d.focus.count();
    d.drill.pressKey(u"か"_s);
    d.drill.pressKey(u"ゃ"_s);
    // Keys append to what was typed before them: き, then か, then the small ゃ.
    QCOMPARE(d.drill.view().reading, u"きかゃ"_s);
    QCOMPARE(d.focus.count(), focusBefore + 2);
    d.drill.clear();
    QVERIFY(d.drill.view().reading.isEmpty());
    QCOMPARE(d.focus.count(), focusBefore + 3);
}

void TestReadingDrill::redoAsksThePreviousQuestionUnscored_data()
{
    QTest::addColumn<int>("question"); // 1-based question on screen when redo is pressed
    QTest::addColumn<bool>("redoRight");
    QTest::newRow("question 2, right") << 2 << true;
    QTest::newRow("question 2, wrong") << 2 << false;
    QTest::newRow("question 10, right") << 10 << true;
    QTest::newRow("question 10, wrong") << 10 << false;
}

void TestReadingDrill::redoAsksThePreviousQuestionUnscored()
{
    QFETCH(int, question);
    QFETCH(bool, redoRight);
    TestEnvironment env;
    env.loadSampleSet(false);
    Drill d(env);
    d.drill.start();
    for (int n = 1; n < question; ++n) {
        d.answer(d.rightReading());
        d.drill.endPause();
    }
    const qint16 seikai = env.state.seikai_su;
    const QString shownSentence = d.drill.view().sentence;
    const int soundsBefore = int(d.sounds.size());
    const int previous = orderOfZeroDraws[question - 2];

    d.drill.redo();
    QCOMPARE(d.phase(), u"redo"_s);
    QCOMPARE(d.problemShown(), previous);
    QCOMPARE(d.drill.view().question, u"なおし"_s);
    QCOMPARE(d.drill.view().sentence, env.state.hyouji_bun[previous]);
    QVERIFY(!d.drill.view().redoEnabled);
    QCOMPARE(d.drill.view().hint, u"？"_s);
    // A redo cannot be repeated before its check.
    d.drill.redo();
    QCOMPARE(d.problemShown(), previous);
    QCOMPARE(d.phase(), u"redo"_s);

    d.answer(redoRight ? sampleReadings.at(previous) : u"ちがう"_s);
    QCOMPARE(d.drill.view().mark, redoRight ? u"○"_s : u"×"_s);
    QCOMPARE(d.drill.view().highlight, sampleReadings.at(previous));
    QCOMPARE(int(d.sounds.size()), soundsBefore);
    QCOMPARE(env.state.seikai_su, seikai);
    QCOMPARE(d.drill.view().pointsShown, int(seikai));

    d.drill.endPause();
    QCOMPARE(d.phase(), u"answering"_s);
    QCOMPARE(d.questionShown(), question);
    QCOMPARE(d.drill.view().question,
             drill::questionCaption(question, drill::CaptionLook::Reading));
    QCOMPARE(d.drill.view().sentence, shownSentence);
    QVERIFY(d.drill.view().reading.isEmpty());
    QVERIFY(d.drill.view().redoEnabled);

    // The rest of the drill is scored again, and it still ends after question 10.
    for (int n = question; n <= 10; ++n) {
        QCOMPARE(d.ended.count(), 0);
        d.answer(d.rightReading());
        d.drill.endPause();
    }
    QCOMPARE(d.ended.count(), 1);
    QCOMPARE(int(env.state.seikai_su), 10);
}

void TestReadingDrill::tenRightAnswersEndTheDrill()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    Drill d(env);
    d.drill.start();
    QList<int> asked;
    for (int n = 0; n < 10; ++n) {
        QCOMPARE(d.questionShown(), n + 1);
        asked << d.problemShown();
        d.answer(d.rightReading());
        QCOMPARE(d.drill.view().pointsShown, n + 1);
        d.drill.endPause();
    }
    // In the order the start drew.
    QCOMPARE(asked, orderOfZeroDraws);
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(d.ended.count(), 1);
    QCOMPARE(d.phase(), u"ended"_s);
    // The drill stays in its last check.
    QVERIFY(d.drill.view().markShown && !d.drill.view().sentenceShown);
    QCOMPARE(int(env.state.seikai_su), 10);
    QCOMPARE(d.sounds, QStringList(10, u"seikai.wav"_s));

    // Nothing moves the drill once it has ended.
    d.drill.check();
    d.drill.endPause();
    d.drill.pressKey(u"か"_s);
    QCOMPARE(d.ended.count(), 1);
    QCOMPARE(d.pauses.count(), 10);
    QCOMPARE(d.questionShown(), 10);
    QCOMPARE(d.drill.view().reading, sampleReadings.at(orderOfZeroDraws[9]));
}

void TestReadingDrill::eachProblemsOutcomeIsLeft_data()
{
    // Per question 1 to 10: "+" right, "-" wrong, "r+" or "r-" a redo of the question before,
    // answered right or wrong, and then this question answered right.
    // A question that cannot be asked is always answered with an empty box. "unusable" lists the
    // problems made so: a short set's empty slots, or a word placed past its sentence.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<int>>("unusable");
    QTest::addColumn<QList<int>>("rightProblems");
    QTest::newRow("all right") << QStringList(10, u"+"_s) << QList<int>{}
                               << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("all wrong") << QStringList(10, u"-"_s) << QList<int>{} << QList<int>{};
    QTest::newRow("a set of five: the empty slots earn nothing")
        << QStringList(10, u"+"_s) << QList<int>{5, 6, 7, 8, 9} << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("a word past its sentence earns nothing")
        << QStringList(10, u"+"_s) << QList<int>{3} << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9};
    // Questions 2 and 10 ask problems 2 and 1.
    QTest::newRow("two wrong") << QStringList{"+", "-", "+", "+", "+", "+", "+", "+", "+", "-"}
                               << QList<int>{} << QList<int>{0, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("a wrong one redone right stays wrong")
        << QStringList{"+", "-", "r+", "+", "+", "+", "+", "+", "+", "+"} << QList<int>{}
        << QList<int>{0, 1, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("a right one redone wrong stays right")
        << QStringList{"+", "+", "r-", "+", "+", "+", "+", "+", "+", "+"} << QList<int>{}
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void TestReadingDrill::eachProblemsOutcomeIsLeft()
{
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, unusable);
    QFETCH(QList<int>, rightProblems);
    TestEnvironment env;
    env.loadSampleSet(false);
    for (const int k : std::as_const(unusable)) {
        const auto i = std::size_t(k);
        if (k >= 5) { // as the title screen leaves the slots a set of five does not fill
            env.state.mondai_bun[i].clear();
            env.state.kanji_kotae[i].clear();
            env.state.iti[i] = 0;
            env.state.mojisu[i] = 0;
        } else {
            env.state.iti[i] = 99;
        }
    }
    // What an earlier drill left is cleared at the start.
    env.state.seikai_mondai.fill(true);
    Drill d(env);
    d.drill.start();
    const auto reading = [&d](bool right) {
        if (d.problemShown() < 0)
            return QString();
        return right ? d.rightReading() : u"ちがう"_s;
    };
    for (const QString &answer : std::as_const(answers)) {
        if (answer.startsWith(u'r')) {
            d.drill.redo();
            d.answer(reading(answer.endsWith(u'+')));
            d.drill.endPause();
        }
        d.answer(reading(answer.endsWith(u'+') || answer.startsWith(u'r')));
        d.drill.endPause();
    }
    QCOMPARE(d.unusable(), int(unusable.size()));
    // The weak-problem memory counts the problems asked, and only those.
    QList<int> remembered;
    for (const WeakOutcome &outcome : weakOutcomes(env.state))
        remembered.append(int(std::find(env.state.mondai_bun.cbegin(), env.state.mondai_bun.cend(),
                                        outcome.problem.mondai_bun) -
                              env.state.mondai_bun.cbegin()));
    std::sort(remembered.begin(), remembered.end());
    QList<int> asked;
    for (int k = 0; k < 10; ++k) {
        if (!unusable.contains(k))
            asked.append(k);
    }
    QCOMPARE(remembered, asked);
    QCOMPARE(d.ended.count(), 1);
    QList<int> right;
    for (int k = 0; k < 10; ++k) {
        if (env.state.seikai_mondai[std::size_t(k)])
            right.append(k);
    }
    QCOMPARE(right, rightProblems);
    QCOMPARE(int(env.state.seikai_su), int(rightProblems.size()));
}

void TestReadingDrill::repeatedProblemCountsInTheOrderAsked_data()
{
    addRepeatedProblemCases();
}

void TestReadingDrill::repeatedProblemCountsInTheOrderAsked()
{
    QFETCH(QList<int>, missed);
    TestEnvironment env;
    loadTwoWeakProblems(env, false);
    Drill d(env);
    d.drill.start();
    int asking = 0;
    for (int n = 0; n < 10; ++n) {
        const int k = d.problemShown();
        const bool miss = isTheRepeatedProblem(env.state, k) && missed.contains(++asking);
        d.answer(miss ? u"ちがう"_s : env.state.kotae[std::size_t(k)]);
        d.drill.endPause();
    }
    QCOMPARE(d.ended.count(), 1);
    QCOMPARE(asking, 5);
    checkRepeatedProblemKept(env);
}

void TestReadingDrill::unusableProblem_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected"); // the reading the check expects
    // An unusable first question shows no sentence at all, not the layout's placeholder.
    QTest::newRow("position 0") << u"かわであそぶ。"_s << 0 << 2 << false << QString()
                                << u"のこり"_s;
    QTest::newRow("word past the end") << u"かわ"_s << 2 << 2 << false << QString() << u"のこり"_s;
    QTest::newRow("negative length") << u"かわ"_s << 1 << -1 << false << QString() << u"のこり"_s;
    QTest::newRow("empty sentence of a short set")
        << QString() << 0 << 0 << false << QString() << u"のこり"_s;
    // A short set's empty slot whose left-over word place fits: still nothing to ask.
    QTest::newRow("empty sentence, left-over 1 and 0")
        << QString() << 1 << 0 << false << QString() << u"のこり"_s;
    QTest::newRow("word at the very end") << u"かわ"_s << 1 << 2 << true << u"川"_s << u"かわ"_s;
}

void TestReadingDrill::unusableProblem()
{
    QFETCH(QString, sentence);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, usable);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.mondai_bun[0] = sentence;
    env.state.iti[0] = qint16(iti);
    env.state.mojisu[0] = qint16(mojisu);
    env.state.kotae[0] = u"のこり"_s;
    env.state.hyouji_bun[0] = u"まえの"_s;
    Drill d(env);
    d.drill.start();

    QCOMPARE(d.unusable(), usable ? 0 : 1);
    QCOMPARE(d.drill.view().sentence, shown);
    QCOMPARE(d.drill.view().highlightShown, usable && mojisu != 0);
    QCOMPARE(env.state.kotae[0], expected);
    QCOMPARE(env.state.hyouji_bun[0], usable ? shown : u"まえの"_s);
    // Even the reading it expects earns an unusable question nothing, nor a sound; that reading
    // is not shown after the check.
    d.answer(expected);
    QCOMPARE(d.drill.view().mark, usable ? u"○"_s : QString());
    QCOMPARE(int(env.state.seikai_su), usable ? 1 : 0);
    QCOMPARE(d.sounds, usable ? QStringList{u"seikai.wav"_s} : QStringList{});
    QCOMPARE(d.drill.view().highlightShown, usable && mojisu != 0);
}

void TestReadingDrill::unusableQuestionShowsNothingOfThePrevious()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.iti[2] = 0; // asked as question 2
    Drill d(env);
    d.drill.start();
    d.answer(u"かわ"_s);
    // Told over the next question's screen, drawn by then.
    QString drawn;
    connect(&d.drill, &ReadingDrill::viewChanged, this, [&] { drawn = d.drill.view().question; });
    QString questionWhenTold;
    d.talk.onTurn = [&](const ScriptedConversation::Turn &) { questionWhenTold = drawn; };
    d.drill.endPause();
    QCOMPARE(d.unusable(), 1);
    QCOMPARE(questionWhenTold, u"だい2もん"_s);
    QCOMPARE(d.drill.view().question, u"だい2もん"_s);
    // Neither the previous sentence nor the reading its check showed stays on the screen.
    QCOMPARE(d.drill.view().sentence, QString());
    QVERIFY(d.drill.view().sentenceShown);
    QVERIFY(!d.drill.view().highlightShown);
    QCOMPARE(d.phase(), u"answering"_s);
    // The next usable question shows its own sentence and word again.
    d.answer(QString());
    d.drill.endPause();
    QCOMPARE(d.drill.view().sentence, u"花をみる。"_s);
    QVERIFY(d.drill.view().highlightShown);
    QCOMPARE(d.drill.view().highlight, u"花"_s);
}

void TestReadingDrill::shortSetStillAsksTenQuestions()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    // A set of five problems read into arrays the title screen emptied.
    for (int k = 5; k < 10; ++k) {
        env.state.mondai_bun[k].clear();
        env.state.kanji_kotae[k].clear();
        env.state.iti[k] = 0;
        env.state.mojisu[k] = 0;
    }
    env.state.mondai_saigo = 4;
    Drill d(env);
    d.drill.start();
    int questions = 0;
    while (d.ended.count() == 0 && questions < 20) {
        d.answer(QString());
        d.drill.endPause();
        ++questions;
    }
    QCOMPARE(questions, 10);
    QCOMPARE(d.unusable(), 5);
}

// A main without a GUI application is enough, since the tests create no widgets.
QTEST_GUILESS_MAIN(TestReadingDrill)
#include "tst_reading_drill.moc"
