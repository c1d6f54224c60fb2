/*
 * Plays a learner's steps on a real WritingDrill and StrokeTally and checks what StrokeGuide then
 * offers: the card with its tooltip and text, and the stroke hint. followsTheDrill() runs a list
 * of steps per row and compares the final view, while aNewQuestionStartsAfresh() walks through
 * nine questions and checks the view before and after each move. The guide is built before the
 * drill opens, so it can follow the drill's signals from the start. The tally has to be emptied
 * between questions, by signal connections in one test and by hand in the other.
 */
#include "scripted_conversation.h"
#include "stroke_counts.h"
#include "stroke_guide.h"
#include "stroke_tally.h"
#include "test_environment.h"
#include "writing_drill.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the learner does: the drill's commands, a pen stroke on the board, the card's command
// and a click on the card.
enum class Step { Check, Right, Practise, Next, Yes, Stroke, Show, Hide };
using Steps = QList<Step>;

// Which glyphs the stroke-order font has.
enum class Font { Complete, Missing, LacksTheAnswer };

// Why the card cannot be shown, or that it can.
enum class Tip { Enabled, BeforeCheck, NoFont, NoGlyph };

} // namespace

// The macro specialises a template at global scope, so it stands outside the anonymous namespace
// that holds the types.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Font)
Q_DECLARE_METATYPE(Tip)

class TestStrokeGuide : public QObject {
    Q_OBJECT
private slots:
    void followsTheDrill_data();
    void followsTheDrill();
    void aNewQuestionStartsAfresh();
};

void TestStrokeGuide::followsTheDrill_data()
{
    QTest::addColumn<Font>("font");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Tip>("tip");
    QTest::addColumn<bool>("shown");
    // A count of 0 is a real hint, the one for a checked but empty board, so the absence of a hint
    // needs a value of its own.
    QTest::addColumn<int>("hintStrokes"); // -1: no hint
    using enum Step;
    const Font all = Font::Complete;

    QTest::newRow("before the check: not offered, it would give the answer away")
        << all << Steps{} << Tip::BeforeCheck << false << -1;
    QTest::newRow("strokes alone do not offer it")
        << all << Steps{Stroke, Stroke} << Tip::BeforeCheck << false << -1;
    QTest::newRow("a show before the check shows nothing")
        << all << Steps{Show} << Tip::BeforeCheck << false << -1;
    QTest::newRow("after the check: offered, and the hint counts no stroke")
        << all << Steps{Check} << Tip::Enabled << false << 0;
    QTest::newRow("the hint takes the strokes drawn before the check")
        << all << Steps{Stroke, Stroke, Check} << Tip::Enabled << false << 2;
    // The count is fixed by the check: three strokes are drawn in all, but the hint keeps the one
    // that came before it.
    QTest::newRow("strokes after the check leave the hint as it was")
        << all << Steps{Stroke, Check, Stroke, Stroke} << Tip::Enabled << false << 1;
    QTest::newRow("shown after the check")
        << all << Steps{Stroke, Check, Show} << Tip::Enabled << true << 1;
    QTest::newRow("hidden again by a click on the card")
        << all << Steps{Check, Show, Hide} << Tip::Enabled << false << 0;
    QTest::newRow("the grading leaves it offered and the hint shown")
        << all << Steps{Stroke, Check, Right} << Tip::Enabled << false << 1;
    // Practice unlocks the card without a check, but the hint depends on the check and stays
    // empty.
    QTest::newRow("the practice model offers it: the answer is on the board")
        << all << Steps{Practise} << Tip::Enabled << false << -1;
    QTest::newRow("shown during practice")
        << all << Steps{Practise, Show} << Tip::Enabled << true << -1;
    QTest::newRow("the next question takes it away again")
        << all << Steps{Stroke, Check, Show, Next} << Tip::BeforeCheck << false << -1;
    QTest::newRow("a grading carried to the next question does not offer it")
        << all << Steps{Check, Next} << Tip::BeforeCheck << false << -1;
    QTest::newRow("practice on the next question offers it again")
        << all << Steps{Practise, Next, Practise} << Tip::Enabled << false << -1;
    // Nine steps lead from the first question to the tenth. The last one asks the end prompt and
    // brings no new question, so the card and hint of the tenth remain.
    QTest::newRow("the tenth question checked, then the end prompt: still offered")
        << all << (Steps(9, Next) << Check << Next) << Tip::Enabled << false << 0;
    QTest::newRow("the tenth question unchecked, then the end prompt: not offered")
        << all << Steps(10, Next) << Tip::BeforeCheck << false << -1;
    // A missing font takes precedence over the missing check, while a font that lacks just the
    // answer's kanji is mentioned only once the check is done, as the last two rows show.
    QTest::newRow("without the font: never offered, from the start")
        << Font::Missing << Steps{} << Tip::NoFont << false << -1;
    QTest::newRow("without the font: not after the check either, the hint still shown")
        << Font::Missing << Steps{Stroke, Check, Show} << Tip::NoFont << false << 1;
    QTest::newRow("a font without the answer's kanji: the check comes first in the tooltip")
        << Font::LacksTheAnswer << Steps{} << Tip::BeforeCheck << false << -1;
    QTest::newRow("a font without the answer's kanji: not offered after the check")
        << Font::LacksTheAnswer << Steps{Check, Show} << Tip::NoGlyph << false << 0;
}

void TestStrokeGuide::followsTheDrill()
{
    QFETCH(Font, font);
    QFETCH(Steps, steps);
    QFETCH(Tip, tip);
    QFETCH(bool, shown);
    QFETCH(int, hintStrokes);

    TestEnvironment env;
    env.loadSampleSet(true);
    env.messages.answers = {true};
    // The end prompt is answered Yes only by a Yes step right after the step that asks it.
    ScriptedConversation talk;
    WritingDrill drill(env.state, env.random, talk);
    // Connected ahead of the guide's construction: Qt calls slots in the order of connection, so
    // the tally is already empty when a slot the guide connects to the same signal runs.
    StrokeTally tally;
    // The board empties itself for each new question.
    connect(&drill, &WritingDrill::boardCleared, &drill, [&tally] { tally.clear(); });
    // The practice model replaces what was on the board, so strokes drawn before it no longer
    // count.
    connect(&drill, &WritingDrill::modelRequested, &drill, [&tally] { tally.clear(); });
    // Captured by reference and filled after the drill has opened, so the glyph check sees the
    // final text. It is declared before the guide so that it outlives it.
    QString lacking;
    // Left empty for Font::Missing, which is how the guide is told that there is no stroke-order
    // font.
    StrokeGuide::GlyphCheck glyphs;
    if (font == Font::Complete)
        glyphs = [](char32_t) { return true; };
    else if (font == Font::LacksTheAnswer)
        glyphs = [&](char32_t c) { return !lacking.contains(QString::fromUcs4(&c, 1)); };
    StrokeGuide guide(drill, env.state, tally, glyphs);
    // Counting starts before open(), because in the rows without steps the opening is the one
    // thing that can bring a change.
    int views = 0;
    connect(&guide, &StrokeGuide::viewChanged, &guide, [&views] { ++views; });
    drill.open(1.0f);
    // Every answer of the set lacks its glyphs in that font.
    for (const QString &answer : env.state.kotae)
        lacking += answer;

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step step = steps.at(i);
        if (step == Step::Next && i + 1 < steps.size() && steps.at(i + 1) == Step::Yes)
            talk.answers = {true};
        switch (step) {
        case Step::Check:
            drill.check();
            break;
        case Step::Right:
            drill.right();
            break;
        case Step::Practise:
            drill.practise();
            break;
        case Step::Next:
            drill.next();
            break;
        case Step::Yes:
            // Given to the question of the step before.
            QCOMPARE(talk.asked().size(), 1);
            QVERIFY(talk.answers.isEmpty());
            break;
        case Step::Stroke:
            // One pen stroke takes all three calls: pen down, ink drawn, pen up.
            tally.press();
            tally.drew();
            tally.release();
            break;
        case Step::Show:
            guide.showCard();
            break;
        case Step::Hide:
            guide.hideCard();
            break;
        }
    }

    const StrokeGuideView &view = guide.view();
    // problem() is the index into the set, which need not match the question's number because the
    // drill asks in an order of its own.
    const QString answer = env.state.kotae[drill.problem()];
    switch (tip) {
    case Tip::Enabled:
        QCOMPARE(view.cardToolTip, StrokeGuide::enabledToolTip());
        break;
    case Tip::BeforeCheck:
        QCOMPARE(view.cardToolTip, StrokeGuide::beforeCheckToolTip());
        break;
    case Tip::NoFont:
        QCOMPARE(view.cardToolTip, StrokeGuide::noFontToolTip());
        break;
    case Tip::NoGlyph:
        QCOMPARE(view.cardToolTip, StrokeGuide::noGlyphToolTip(answer));
        break;
    }
    // The tooltip, the enabled state and the text must agree: the text is filled only while the
    // card is offered.
    QCOMPARE(view.cardEnabled, tip == Tip::Enabled);
    QCOMPARE(view.cardShown, shown);
    QCOMPARE(view.cardText, tip == Tip::Enabled ? answer : QString());
    // The expected text comes from strokeHint() itself, so this compares the stroke count and the
    // answer used, not the wording.
    QCOMPARE(view.hint, hintStrokes < 0 ? QString() : kakijyun::strokeHint(hintStrokes, answer));
    // The window learns of every change.
    QVERIFY(views > 0);
    // Nothing before the check tells the answer.
    if (tip == Tip::BeforeCheck) {
        // Checked separately from the comparison above, which would still pass if the expected
        // tooltip itself contained the answer.
        QVERIFY(!view.cardToolTip.contains(answer));
        QVERIFY(view.cardText.isEmpty());
    }
}

void TestStrokeGuide::aNewQuestionStartsAfresh()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    ScriptedConversation talk;
    WritingDrill drill(env.state, env.random, talk);
    StrokeTally tally;
    StrokeGuide guide(drill, env.state, tally, [](char32_t) { return true; });
    drill.open(1.0f);
    // Stops after nine moves, since a tenth next() would ask the end prompt instead of bringing a
    // new question.
    for (int p = 0; p < 9; ++p) {
        // Copied before next(), after which problem() points to another answer.
        const QString answer = env.state.kotae[drill.problem()];
        // Each question gets one stroke more than the one before, so a count carried over would
        // show: the third would read 1 + 2 + 3 = 6 instead of 3.
        for (int i = 0; i <= p; ++i) {
            tally.press();
            tally.drew();
        }
        drill.check();
        guide.showCard();
        QCOMPARE(guide.view().cardText, answer);
        QVERIFY(guide.view().cardShown);
        QCOMPARE(guide.view().hint, kakijyun::strokeHint(p + 1, answer));
        drill.next();
        // No connection empties the tally in this test, so without this call the strokes would add
        // up across questions.
        tally.clear();
        QVERIFY(!guide.view().cardShown);
        QVERIFY(!guide.view().cardEnabled);
        QVERIFY(guide.view().hint.isEmpty());
    }
}

// No GUI application is needed, because the glyph checks here are plain functions standing in for
// a real font.
QTEST_GUILESS_MAIN(TestStrokeGuide)
#include "tst_stroke_guide.moc"
