#include "scripted_conversation.h"
#include "test_environment.h"
#include "weak_drill.h"
#include "writing_drill.h"

#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Where the drill stands, as the window sees it.
enum class Stage {
    BeforeCheck, // the current question can be checked
    Checked,     // checked, the grading buttons on
    Graded,      // graded right or wrong: neither check nor grading on
    EndPrompt,   // next on the tenth question asked whether to look at the answers
    Reviewing,   // the strip of saved answers is shown over the tenth question
    Closed,      // the drill is over; the score screen takes over
};

// What the learner does, one command of the drill at a time; Yes and No answer the end prompt
// while it stands.
enum class Step { Check, Right, Wrong, Practise, Next, Yes, No };
using Steps = QList<Step>;

// Rows extend the returned list with <<, so times(7, Next) << Check is eight steps. The rows put
// parentheses around that, or the last step would go into the next test column instead.
Steps times(int n, Step step)
{
    return Steps(n, step);
}

// Gives thirty steps. The tenth Next has no further question to show and brings up the end prompt,
// so a row that wants to go past the prompt appends Yes or No.
Steps aWholeDrill(Step grading)
{
    Steps steps;
    for (int i = 0; i < 10; ++i)
        steps << Step::Check << grading << Step::Next;
    return steps;
}

// One signal of the drill as the window receives it, or the question it asks.
struct Event {
    enum Kind { View, BoardCleared, Model, CellSaved, EndAsked, StripShown, Sound, Ended };
    Kind kind = View;
    int cell = -1;   // CellSaved
    QString text;    // Model: the answer; Sound: the file
    Message message; // EndAsked: the question

    // Compares every field, which is why the fields a kind does not use must keep their defaults.
    // A CellSaved event, for example, matches only if its text and message are empty on both
    // sides.
    friend bool operator==(const Event &, const Event &) = default;
};
using Events = QList<Event>;

Event event(Event::Kind kind, int cell = -1, const QString &text = {}, const Message &message = {})
{
    return {kind, cell, text, message};
}
const Event shown = event(Event::View);
const Event cleared = event(Event::BoardCleared);
const Event strip = event(Event::StripShown);
const Event ended = event(Event::Ended);
const Event endPrompt =
    event(Event::EndAsked, -1, {}, {u"今までの答えを見ますか"_s, u"おわりです"_s});
Event saved(int cell)
{
    return event(Event::CellSaved, cell);
}
Event model(const QString &answer)
{
    return event(Event::Model, -1, answer);
}
Event sound(const QString &file)
{
    return event(Event::Sound, -1, file);
}

// Qt Test finds this overload through the namespace of Event and uses it to print the events that
// differ when a comparison fails. The caller owns the returned buffer, so it has to come from
// QTest::toString() and not point into the local text.
char *toString(const Event &e)
{
    static const char *const names[] = {"view",      "board cleared", "model", "cell saved",
                                        "end asked", "strip shown",   "sound", "ended"};
    QString text = QString::fromLatin1(names[e.kind]);
    if (e.kind == Event::CellSaved)
        text += u' ' + QString::number(e.cell);
    if (!e.text.isEmpty())
        text += u' ' + e.text;
    if (e.kind == Event::EndAsked)
        text += u' ' + e.message.prompt + u'/' + e.message.title;
    return QTest::toString(text);
}

// A drill over the sample set in writing mode, every signal it sends and every question it
// asks recorded in order. play() runs the steps in turn: a Yes or No step answers the question
// the step before it asked, while it stands. A question no such step answers runs whileAsking,
// when set, and is answered No.
struct Drill {
    explicit Drill(TestEnvironment &env) : drill(env.state, env.random, talk)
    {
        const auto record = [this](const Event &e) {
            events << e;
            if (e.kind == Event::Sound)
                sounds << e.text;
        };
        talk.onTurn = [this, record](const ScriptedConversation::Turn &turn) {
            endAsked = true;
            record(event(Event::EndAsked, -1, {}, turn.message));
            if (!steps.isEmpty() && (steps.first() == Step::Yes || steps.first() == Step::No)) {
                // The answer is a step of its own: what follows it is what it asked for.
                const Step answer = steps.takeFirst();
                events.clear();
                talk.answers << (answer == Step::Yes);
            } else if (whileAsking) {
                whileAsking();
            }
        };
        QObject::connect(&drill, &WritingDrill::viewChanged, [record] { record(shown); });
        QObject::connect(&drill, &WritingDrill::boardCleared, [record] { record(cleared); });
        QObject::connect(&drill, &WritingDrill::modelRequested,
                         [record](const QString &answer) { record(model(answer)); });
        QObject::connect(&drill, &WritingDrill::cellSaved,
                         [record](int cell) { record(saved(cell)); });
        QObject::connect(&drill, &WritingDrill::stripShown, [record] { record(strip); });
        QObject::connect(&drill, &WritingDrill::soundRequested,
                         [record](const QString &file) { record(sound(file)); });
        QObject::connect(&drill, &WritingDrill::ended, [record] { record(ended); });
        QObject::connect(&drill, &WritingDrill::stripShown, [this] { stripShown = true; });
        QObject::connect(&drill, &WritingDrill::ended, [this] { over = true; });
    }

    // The stage its signals and its view show.
    Stage stage() const
    {
        if (over)
            return Stage::Closed;
        if (stripShown)
            return Stage::Reviewing;
        if (endAsked)
            return Stage::EndPrompt;
        if (drill.view().checkEnabled)
            return Stage::BeforeCheck;
        return drill.view().gradingEnabled ? Stage::Checked : Stage::Graded;
    }

    void play(const Steps &all)
    {
        steps = all;
        while (!steps.isEmpty())
            run(steps.takeFirst());
    }

    // Runs the step; events then holds what this step alone asked of the window.
    void run(Step step)
    {
        events.clear();
        switch (step) {
        case Step::Check:
            drill.check();
            break;
        case Step::Right:
            drill.right();
            break;
        case Step::Wrong:
            drill.wrong();
            break;
        case Step::Practise:
            drill.practise();
            break;
        case Step::Next:
            drill.next();
            break;
        case Step::Yes:
        case Step::No:
            QFAIL("an answer with no question standing");
        }
    }

    ScriptedConversation talk;
    WritingDrill drill;
    Events events;
    QStringList sounds;
    Steps steps; // those play() has still to run
    std::function<void()> whileAsking;
    bool endAsked = false; // the end prompt came
    bool stripShown = false;
    bool over = false;
};

} // namespace

// The macro has to stand outside any namespace, so it comes after the unnamed one is closed. QList
// of a declared type needs no declaration of its own, which covers Steps and Events as columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Event)

class TestWritingDrill : public QObject {
    Q_OBJECT
private slots:
    void operationSequences_data();
    void operationSequences();
    void openStartsFromScratch();
    void questionsFollowTheOrder_data();
    void questionsFollowTheOrder();
    void answerSizesFollowTheQuestion();
    void eachProblemsOutcomeIsLeft_data();
    void eachProblemsOutcomeIsLeft();
    void repeatedProblemCountsInTheOrderAsked_data();
    void repeatedProblemCountsInTheOrderAsked();
};

void TestWritingDrill::operationSequences_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("oto_ari");
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("lblten");
    QTest::addColumn<QString>("lblkotae");
    QTest::addColumn<QString>("lblkai");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("gradingEnabled");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<Stage>("stage");
    // What the last step (or the opening) asked for. A question the last step asks is looked at
    // while it stands.
    QTest::addColumn<Events>("lastEvents");

    const QString first = u"だい1もん"_s;
    const QString second = u"だい 2 もん"_s;
    const QString tenth = u"だい 10 もん"_s;
    const QString seikai = u"seikai.wav"_s;
    const QString matigai = u"matigai.wav"_s;
    using enum Step;

    QTest::newRow("opened") << Steps{} << true << 0 << QString() << QString() << first << true
                            << false << QStringList{} << Stage::BeforeCheck << Events{shown};
    QTest::newRow("check shows the answer and saves cell 0")
        << Steps{Check} << true << 0 << QString() << u"川"_s << first << false << true
        << QStringList{} << Stage::Checked << Events{saved(0), shown};
    QTest::newRow("check then ○") << Steps{Check, Right} << true << 1 << u"10点"_s << u"○"_s
                                  << first << false << false << QStringList{seikai} << Stage::Graded
                                  << Events{sound(seikai), shown};
    QTest::newRow("check then × on the first question leaves the points empty")
        << Steps{Check, Wrong} << true << 0 << QString() << u"×"_s << first << false << false
        << QStringList{matigai} << Stage::Graded << Events{sound(matigai), shown};
    QTest::newRow("○ with sounds off still counts")
        << Steps{Check, Right} << false << 1 << u"10点"_s << u"○"_s << first << false << false
        << QStringList{} << Stage::Graded << Events{shown};
    QTest::newRow("× with sounds off still marks")
        << Steps{Check, Wrong} << false << 0 << QString() << u"×"_s << first << false << false
        << QStringList{} << Stage::Graded << Events{shown};
    QTest::newRow("practice puts the model on the board")
        << Steps{Practise} << true << 0 << QString() << QString() << first << true << false
        << QStringList{} << Stage::BeforeCheck << Events{model(u"川"_s), shown};
    QTest::newRow("practice then ○: no point, no sound")
        << Steps{Practise, Check, Right} << true << 0 << u"0点"_s << u"○"_s << first << false
        << false << QStringList{} << Stage::Graded << Events{shown};
    QTest::newRow("practice after check then ○: no point")
        << Steps{Check, Practise, Right} << true << 0 << u"0点"_s << u"○"_s << first << false
        << false << QStringList{} << Stage::Graded << Events{shown};
    QTest::newRow("practice then × sounds on: the wrong sound plays")
        << Steps{Practise, Check, Wrong} << true << 0 << QString() << u"×"_s << first << false
        << false << QStringList{matigai} << Stage::Graded << Events{sound(matigai), shown};
    QTest::newRow("practice then × sounds off: silent")
        << Steps{Practise, Check, Wrong} << false << 0 << QString() << u"×"_s << first << false
        << false << QStringList{} << Stage::Graded << Events{shown};
    // The new question is shown before the board is cleared, so it is cleared in its new font.
    QTest::newRow("next without check earns nothing")
        << Steps{Next} << true << 0 << u"0点"_s << QString() << second << true << false
        << QStringList{} << Stage::BeforeCheck << Events{shown, cleared};
    QTest::newRow("check then next then ○ counts for the new question")
        << Steps{Check, Next, Right} << true << 1 << u"10点"_s << u"○"_s << second << true << false
        << QStringList{seikai} << Stage::BeforeCheck << Events{sound(seikai), shown};
    QTest::newRow("check then next keeps grading available")
        << Steps{Check, Next} << true << 0 << u"0点"_s << QString() << second << true << true
        << QStringList{} << Stage::BeforeCheck << Events{shown, cleared};
    QTest::newRow("practice does not carry into the next question")
        << Steps{Practise, Next, Check, Right} << true << 1 << u"10点"_s << u"○"_s << second
        << false << false << QStringList{seikai} << Stage::Graded << Events{sound(seikai), shown};
    QTest::newRow("a carried grading counts against the new question's practice")
        << Steps{Check, Next, Practise, Right} << true << 0 << u"0点"_s << u"○"_s << second << true
        << false << QStringList{} << Stage::BeforeCheck << Events{shown};
    QTest::newRow("check on position 7 saves cell 7")
        << (times(7, Next) << Check) << true << 0 << u"0点"_s << u"竹"_s << u"だい 8 もん"_s
        << false << true << QStringList{} << Stage::Checked << Events{saved(7), shown};
    QTest::newRow("next on the tenth question asks")
        << times(10, Next) << true << 0 << u"0点"_s << QString() << tenth << true << false
        << QStringList{} << Stage::EndPrompt << Events{shown, endPrompt};
    QTest::newRow("end prompt Yes shows the strip and stays")
        << (times(10, Next) << Yes) << true << 0 << u"0点"_s << QString() << tenth << true << false
        << QStringList{} << Stage::Reviewing << Events{strip};
    QTest::newRow("end prompt Yes, then next opens the score screen without asking")
        << (times(10, Next) << Yes << Next) << true << 0 << u"0点"_s << QString() << tenth << true
        << false << QStringList{} << Stage::Closed << Events{shown, ended};
    QTest::newRow("end prompt No opens the score screen")
        << (times(10, Next) << No) << true << 0 << u"0点"_s << QString() << tenth << true << false
        << QStringList{} << Stage::Closed << Events{ended};
    QTest::newRow("all ten right")
        << (aWholeDrill(Right) << No) << false << 10 << u"100点"_s << u"○"_s << tenth << false
        << false << QStringList{} << Stage::Closed << Events{ended};
    QTest::newRow("all ten wrong")
        << (aWholeDrill(Wrong) << Yes) << false << 0 << u"0点"_s << u"×"_s << tenth << false
        << false << QStringList{} << Stage::Reviewing << Events{strip};
}

void TestWritingDrill::operationSequences()
{
    QFETCH(Steps, steps);
    QFETCH(bool, oto_ari);
    QFETCH(int, seikai_su);
    QFETCH(QString, lblten);
    QFETCH(QString, lblkotae);
    QFETCH(QString, lblkai);
    QFETCH(bool, checkEnabled);
    QFETCH(bool, gradingEnabled);
    QFETCH(QStringList, sounds);
    QFETCH(Stage, stage);
    QFETCH(Events, lastEvents);

    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.oto_ari = oto_ari;
    Drill d(env);
    int looks = 0;
    const auto look = [&] {
        ++looks;
        const WritingView &view = d.drill.view();
        QCOMPARE(int(env.state.seikai_su), seikai_su);
        QCOMPARE(view.points, lblten);
        QCOMPARE(view.answer, lblkotae);
        QCOMPARE(view.question, lblkai);
        QCOMPARE(view.checkEnabled, checkEnabled);
        QCOMPARE(view.gradingEnabled, gradingEnabled);
        QCOMPARE(d.sounds, sounds);
        QCOMPARE(d.stage(), stage);
        QCOMPARE(d.events, lastEvents);
    };
    d.whileAsking = look;
    d.drill.open(1.0f);
    d.play(steps);
    if (looks == 0)
        look();
    QCOMPARE(looks, 1);
    // The end prompt is the only question, asked once at the end: by the last step, or before
    // an answer.
    QCOMPARE(d.talk.turns.size(), qsizetype(lastEvents.count(endPrompt) + steps.count(Step::Yes) +
                                            steps.count(Step::No)));
}

void TestWritingDrill::openStartsFromScratch()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.futosa = 4;
    env.state.seikai_su = 7;
    Drill d(env);
    d.drill.open(1.0f);
    QCOMPARE(int(env.state.futosa), 2);
    QCOMPARE(int(env.state.seikai_su), 0);
    QCOMPARE(int(d.drill.mondai_no()), 0);
    QCOMPARE(d.drill.rensyu_zumi(), false);
    QCOMPARE(env.random.reseeds, 1);
    // Opening draws the first question and asks nothing else of the window.
    QCOMPARE(d.events, Events{shown});
    QCOMPARE(d.drill.view().sentence, env.state.mondai_bun[0]);
    QCOMPARE(d.stage(), Stage::BeforeCheck);
    // The draws were all 0, so the order is the single cycle 1 -> 2 -> ... -> 9 -> 1.
    QList<int> order;
    for (int n = 0; n < 10; ++n) {
        order << d.drill.problem();
        QCOMPARE(d.drill.view().sentence, env.state.mondai_bun[d.drill.problem()]);
        if (n < 9)
            d.run(Step::Next);
    }
    QCOMPARE(order, (QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1}));

    // Opened again after its saved answers were looked at, the drill asks again at the end.
    d.play(Steps{Step::Next, Step::Yes});
    QCOMPARE(d.stage(), Stage::Reviewing);
    d.stripShown = false;
    d.endAsked = false;
    d.drill.open(1.0f);
    for (int n = 0; n < 9; ++n)
        d.run(Step::Next);
    int asked = 0;
    d.whileAsking = [&] {
        ++asked;
        QCOMPARE(d.stage(), Stage::EndPrompt);
        QCOMPARE(d.events, (Events{shown, endPrompt}));
    };
    d.run(Step::Next);
    QCOMPARE(asked, 1);
}

void TestWritingDrill::questionsFollowTheOrder_data()
{
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("kanaVisible");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("iti");
    QTest::addColumn<bool>("blankPlace"); // the problem gives no place for its word
    QTest::newRow("first") << 0 << u"かわであそぶ。"_s << true << u"かわ"_s << 1 << false;
    // One next leads to position 1, which asks problem 2 in the order 0, 2, 3, ..., 9, 1. The
    // tenth question, after nine nexts, is problem 1 for the same reason. In iti the first
    // character counts as 1: そら starts at the fourth character of あおいそら。
    QTest::newRow("second") << 1 << u"あおいそら。"_s << true << u"そら"_s << 4 << false;
    QTest::newRow("tenth") << 9 << u"やまにのぼる。"_s << true << u"やま"_s << 1 << false;
    QTest::newRow("no place: no highlight")
        << 1 << u"あおいそら。"_s << false << QString() << 0 << true;
}

void TestWritingDrill::questionsFollowTheOrder()
{
    QFETCH(int, nexts);
    QFETCH(QString, sentence);
    QFETCH(bool, kanaVisible);
    QFETCH(QString, kana);
    QFETCH(int, iti);
    QFETCH(bool, blankPlace);
    TestEnvironment env;
    env.loadSampleSet(true);
    // Index 2 is the problem asked after one next. The zero must be in place before that question
    // is shown.
    if (blankPlace)
        env.state.iti[2] = 0;
    Drill d(env);
    d.drill.open(1.0f);
    for (int i = 0; i < nexts; ++i)
        d.run(Step::Next);
    const WritingView &view = d.drill.view();
    QCOMPARE(view.sentence, sentence);
    QCOMPARE(view.kana.visible, kanaVisible);
    QCOMPARE(view.kana.text, kana);
    QCOMPARE(int(view.kanaIti), iti);
}

void TestWritingDrill::answerSizesFollowTheQuestion()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    // Problem 2 is the second question, and two characters get the smaller sizes: at 0.5, 120
    // becomes 60 and 180 becomes 90. The sample's one-character answer to the first question gives
    // 100 and 140.
    env.state.kotae[2] = u"青空"_s;
    Drill d(env);
    // The sizes the window reads when the board is cleared for the second question.
    double boardWhenCleared = 0.0;
    // Reads the view from inside the signal. If the board were cleared before the view took the
    // new question, this would catch the old 140 instead of 90.
    QObject::connect(&d.drill, &WritingDrill::boardCleared,
                     [&] { boardWhenCleared = d.drill.view().boardPointSize; });
    d.drill.open(0.5f);
    QCOMPARE(d.drill.view().answerPointSize, 100.0);
    QCOMPARE(d.drill.view().boardPointSize, 140.0);
    d.run(Step::Next);
    QCOMPARE(d.drill.view().answerPointSize, 60.0);
    QCOMPARE(d.drill.view().boardPointSize, 90.0);
    QCOMPARE(boardWhenCleared, 90.0);
}

void TestWritingDrill::eachProblemsOutcomeIsLeft_data()
{
    // With every draw 0, questions 1, 2, 3 ... ask problems 0, 2, 3, ..., 9, 1.
    // "unusable" lists the problems a short set leaves empty: nothing to write, nothing earned.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<int>>("unusable");
    QTest::addColumn<QList<int>>("rightProblems");
    QTest::newRow("all right") << aWholeDrill(Step::Right) << QList<int>{}
                               << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("all wrong") << aWholeDrill(Step::Wrong) << QList<int>{} << QList<int>{};
    Steps firstTwoRight{Step::Check, Step::Right, Step::Next, Step::Check, Step::Right, Step::Next};
    QTest::newRow("two right, the rest skipped")
        << firstTwoRight + times(8, Step::Next) << QList<int>{} << QList<int>{0, 2};
    QTest::newRow("practised, then right")
        << Steps{Step::Practise, Step::Check, Step::Right, Step::Next, Step::Check, Step::Right}
        << QList<int>{} << QList<int>{2};
    // The grading given after moving on answers the drawing that was checked.
    QTest::newRow("graded after moving on")
        << Steps{Step::Check, Step::Next, Step::Right, Step::Next, Step::Check, Step::Wrong}
        << QList<int>{} << QList<int>{0};
    QTest::newRow("a set of five: the empty slots earn nothing")
        << aWholeDrill(Step::Right) << QList<int>{5, 6, 7, 8, 9} << QList<int>{0, 1, 2, 3, 4};
}

void TestWritingDrill::eachProblemsOutcomeIsLeft()
{
    QFETCH(Steps, steps);
    QFETCH(QList<int>, unusable);
    QFETCH(QList<int>, rightProblems);
    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.oto_ari = true;
    for (const int k : std::as_const(unusable)) {
        env.state.mondai_bun[std::size_t(k)].clear();
        env.state.kotae[std::size_t(k)].clear();
    }
    // What an earlier drill left is cleared when the drill opens.
    env.state.seikai_mondai.fill(true);
    Drill d(env);
    d.drill.open(1.0f);
    d.play(steps);
    QCOMPARE(d.sounds.count(WritingDrill::rightSound()), rightProblems.size());
    // The weak-problem memory counts the problems asked, and only those.
    QList<int> remembered;
    for (const WeakOutcome &outcome : weakOutcomes(env.state)) {
        for (int k = 0; k < 10; ++k) {
            if (env.state.mondai_bun[std::size_t(k)] == outcome.problem.mondai_bun &&
                !outcome.problem.mondai_bun.isEmpty())
                remembered.append(k);
        }
    }
    std::sort(remembered.begin(), remembered.end());
    QList<int> asked;
    for (int k = 0; k < 10; ++k) {
        if (!unusable.contains(k))
            asked.append(k);
    }
    QCOMPARE(remembered, asked);
    QList<int> right;
    for (int k = 0; k < 10; ++k) {
        if (env.state.seikai_mondai[std::size_t(k)])
            right.append(k);
    }
    QCOMPARE(right, rightProblems);
    QCOMPARE(int(env.state.seikai_su), int(rightProblems.size()));
}

void TestWritingDrill::repeatedProblemCountsInTheOrderAsked_data()
{
    addRepeatedProblemCases();
}

void TestWritingDrill::repeatedProblemCountsInTheOrderAsked()
{
    QFETCH(QList<int>, missed);
    TestEnvironment env;
    loadTwoWeakProblems(env, true);
    Drill d(env);
    d.drill.open(1.0f);
    int asking = 0;
    for (int n = 0; n < 10; ++n) {
        const bool miss =
            isTheRepeatedProblem(env.state, d.drill.problem()) && missed.contains(++asking);
        d.play({Step::Check, miss ? Step::Wrong : Step::Right, Step::Next});
    }
    QCOMPARE(d.stage(), Stage::Closed);
    QCOMPARE(asking, 5);
    checkRepeatedProblemKept(env);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWritingDrill)
#include "tst_writing_drill.moc"
