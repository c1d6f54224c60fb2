/*
 * Keeps what the window shows of the stroke order in step with the drill. follow() runs on each
 * change of the drill's view and decides whether the card may be shown, or why not; takeHint()
 * runs when a cell is saved and turns the board's strokes into the hint and the marks. Both write
 * to m_view. takeHint() emits nothing itself, so its result goes out with the next publish().
 */
#include "stroke_guide.h"

#include "shared_state.h"
#include "stroke_check.h"
#include "stroke_counts.h"
#include "stroke_tally.h"
#include "writing_drill.h"

using namespace Qt::StringLiterals;

// The drill, the state, the strokes and the stroke data are held by reference or pointer, not
// copied, so they must outlive the guide.
StrokeGuide::StrokeGuide(const WritingDrill &drill, const SharedState &state,
                         const StrokeTally &strokes, GlyphCheck hasGlyph,
                         const kakijyun::StrokeData *references, QObject *parent)
    : QObject(parent), m_drill(drill), m_state(state), m_strokes(strokes),
      m_hasGlyph(std::move(hasGlyph)), m_references(references)
{
    // Set once here and left alone by follow(), so the stroke data's status must be settled before
    // the guide is made.
    if (!m_references || m_references->status() == kakijyun::StrokeData::Status::Missing)
        m_view.hintToolTip = noDataToolTip();
    else if (m_references->status() == kakijyun::StrokeData::Status::Damaged)
        m_view.hintToolTip = damagedDataToolTip();
    connect(&m_drill, &WritingDrill::viewChanged, this, &StrokeGuide::follow);
    // The check copies the board into the strip; the hint takes the board's strokes of that
    // moment.
    connect(&m_drill, &WritingDrill::cellSaved, this, &StrokeGuide::takeHint);
    // Fills the view for the question already open, without waiting for a signal.
    follow();
}

QString StrokeGuide::enabledToolTip()
{
    return u"かきじゅんを見る。"_s;
}

QString StrokeGuide::beforeCheckToolTip()
{
    return u"答えが見えてしまうので、たしかめてから見られます。"_s;
}

QString StrokeGuide::noFontToolTip()
{
    return u"かきじゅんの字（フォント KanjiStrokeOrders）が入っていないので、見られません。"_s;
}

QString StrokeGuide::noGlyphToolTip(const QString &characters)
{
    return u"「%1」のかきじゅんは入っていないので、見られません。"_s.arg(characters);
}

QString StrokeGuide::noAnswerToolTip()
{
    return u"このもんだいには答えがないので、見られません。"_s;
}

QString StrokeGuide::noDataToolTip()
{
    return u"かきじゅんをしらべるデータ（%1）が入っていないので、かきじゅんはしらべられません。"_s
        .arg(kakijyun::StrokeData::fileName());
}

QString StrokeGuide::damagedDataToolTip()
{
    return u"かきじゅんをしらべるデータ（%1）がこわれているので、かきじゅんはしらべられません。"_s
        .arg(kakijyun::StrokeData::fileName());
}

QString StrokeGuide::currentAnswer() const
{
    return m_state.kotae[m_drill.problem()];
}

void StrokeGuide::follow()
{
    const QString answer = currentAnswer();
    // The hint and marks go only when the number changes; other changes of the view on the same
    // question leave them standing. The starting value -1 lets the first call count as a new
    // question for any other number.
    if (m_drill.mondai_no() != m_question) {
        // A new question: nothing of the previous one stays.
        m_question = m_drill.mondai_no();
        m_view.cardShown = false;
        m_view.hint.clear();
        m_view.marks.clear();
    }
    // Checked, or traced from the model: the answer has been seen on this question.
    const bool seen = !m_drill.view().checkEnabled || m_drill.rensyu_zumi();
    // Gathers every character without a glyph, not just the first, so that the tooltip can name
    // them all.
    QString missing;
    if (m_hasGlyph) {
        for (const char32_t c : kakijyun::characters(answer))
            if (!m_hasGlyph(c))
                missing += QString::fromUcs4(&c, 1);
    }
    // The order matters: the reason before the check must come ahead of the two that depend on the
    // answer, as the missing glyphs' tooltip quotes characters of it.
    if (!m_hasGlyph)
        m_view.cardToolTip = noFontToolTip();
    else if (!seen)
        m_view.cardToolTip = beforeCheckToolTip();
    else if (answer.isEmpty())
        m_view.cardToolTip = noAnswerToolTip();
    else if (!missing.isEmpty())
        m_view.cardToolTip = noGlyphToolTip(missing);
    else
        m_view.cardToolTip = enabledToolTip();
    // The tooltip is the single source of the state, so the enabled text must differ from every
    // text that gives a reason against.
    m_view.cardEnabled = m_view.cardToolTip == enabledToolTip();
    // The answer stays out of the view until the card may be shown, and a card already open is
    // closed when that ends.
    m_view.cardText = m_view.cardEnabled ? answer : QString();
    if (!m_view.cardEnabled)
        m_view.cardShown = false;
    publish();
}

void StrokeGuide::takeHint()
{
    const QString answer = currentAnswer();
    m_view.hint = kakijyun::strokeHint(m_strokes.count(), answer);
    // Cleared ahead of the returns below, so a check that cannot be judged does not keep the marks
    // of an earlier one.
    m_view.marks.clear();
    if (!m_references || m_references->status() != kakijyun::StrokeData::Status::Read)
        return;
    // Kana and characters the data does not know are not judged at all.
    QList<QList<kakijyun::ReferenceStroke>> kanji;
    // A single unknown character ends the check for the whole answer, as the strokes after it
    // could not be matched by number; the hint then holds the counts alone.
    for (const char32_t c : kakijyun::characters(answer)) {
        const auto strokes = m_references->strokesOf(c);
        if (!strokes)
            return;
        kanji.append(*strokes);
    }
    QList<QList<QPointF>> drawn;
    for (const QList<QPoint> &stroke : m_strokes.strokes()) {
        QList<QPointF> points;
        for (const QPoint &p : stroke)
            points.append(p);
        drawn.append(points);
    }
    // No remark comes back when the number of strokes differs, and the hint stays as it is.
    const auto remark = kakijyun::StrokeCheck(kanji).judge(drawn);
    if (!remark)
        return;
    m_view.hint += u'\n' + remark->text();
    for (const int named : remark->strokes) {
        // Turns a number across the whole answer into a character and a stroke in it. With kanji
        // of 3 and 4 strokes, number 4 passes the first kanji, leaving 1 in the second, and is
        // marked there as stroke 2.
        int character = 0, number = named;
        while (character < kanji.size() && number >= kanji.at(character).size())
            number -= int(kanji.at(character++).size());
        // Past the last kanji there is no stroke to mark.
        if (character == kanji.size())
            continue;
        const kakijyun::ReferenceStroke &line = kanji.at(character).at(number);
        m_view.marks.append({character, number + 1, line.start, line.end});
    }
}

void StrokeGuide::showCard()
{
    // A call that would change nothing returns before the signal, so listeners are not made to
    // redraw; hideCard() does the same.
    if (!m_view.cardEnabled || m_view.cardShown)
        return;
    m_view.cardShown = true;
    publish();
}

void StrokeGuide::hideCard()
{
    if (!m_view.cardShown)
        return;
    m_view.cardShown = false;
    publish();
}

void StrokeGuide::publish()
{
    emit viewChanged();
}
