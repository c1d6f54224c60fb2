#include "reading_drill.h"

#include "conversation.h"
#include "shared_state.h"

ReadingDrill::ReadingDrill(SharedState &state, RandomSource &random, Conversation &conversation,
                           QObject *parent)
    : QObject(parent), m_state(state), m_random(random), m_conversation(conversation)
{
    for (int i = 0; i < 10; ++i)
        m_jyun[i] = static_cast<qint16>(i);
}

int ReadingDrill::currentProblem() const
{
    // mondai_no stays within 0..9 whenever a problem is looked up; the clamp keeps a damaged
    // order from ever indexing outside the arrays.
    const int n = qBound(0, int(m_mondai_no), 9);
    return qBound(0, int(m_jyun[n]), 9);
}

void ReadingDrill::start()
{
    m_tasikame_chuu = false;
    m_mondai_no = 0;
    m_state.seikai_su = 0;
    m_state.seikai_mondai.fill(false);
    m_naosi = 0;
    m_ended = false;
    m_jyun = drill::ransu(m_random);
    m_state.mondai_jyun = m_jyun;
    mondai_hyouji();
    emit viewChanged();
    emit readingFocusRequested();
}

void ReadingDrill::mondai_hyouji()
{
    const int k = currentProblem();
    const auto cut = cutProblem(m_state.mondai_bun[k], m_state.kanji_kotae[k], m_state.iti[k],
                                m_state.mojisu[k]);
    if (!cut || !drill::problemUsable(m_state, k)) {
        // No sentence, or a word that does not fit it: the screen shows nothing of another question
        // (neither the previous sentence and reading nor the layout's placeholder), the reading
        // stays whatever kotae held, and the drill goes on regardless.
        m_view.sentence.clear();
        m_view.highlightShown = false;
        emit viewChanged();
        m_conversation.inform({unusableProblemPrompt, unusableProblemTitle});
        return;
    }
    m_state.kotae[k] = cut->kotae;
    m_state.hyouji_bun[k] = cut->hyouji_bun;
    m_view.sentence = cut->hyouji_bun;
    jyunbi(k);
}

void ReadingDrill::jyunbi(int k)
{
    // cutProblem has already refused an iti below 1, so from mondai_hyouji only a length of 0
    // hides the highlight; its old caption and position stay in the view.
    if (!highlightShown(m_state.iti[k], m_state.mojisu[k])) {
        m_view.highlightShown = false;
        return;
    }
    m_view.highlight = m_state.kanji_kotae[k];
    m_view.highlightIti = m_state.iti[k];
    m_view.highlightPlaced = true;
    m_view.highlightShown = true;
}

void ReadingDrill::check()
{
    if (m_tasikame_chuu)
        return;
    // Raised before any signal goes out, so a second check, a clear or a kana key arriving from a
    // slot is ignored.
    m_tasikame_chuu = true;
    if (m_naosi == 1)
        naosi_hantei();
    else
        hantei();
    emit viewChanged();
    emit pauseStarted();
}

void ReadingDrill::hantei()
{
    const int k = currentProblem();
    m_view.markShown = true;
    m_view.sentenceShown = false;
    m_view.highlight = m_state.kotae[k];
    if (!drill::problemUsable(m_state, k)) {
        // The child was told this question cannot be used: whatever the box holds, even the
        // empty reading a short set's empty slot expects, is neither right nor wrong.
        m_view.mark.clear();
        return;
    }
    if (readingMatches(m_view.reading, m_state.kotae[k])) {
        m_view.mark = rightMark;
        m_view.pointsShown = qBound(m_view.pointsShown, int(m_state.seikai_su) + 1, 10);
        ++m_state.seikai_su;
        m_state.seikai_mondai[k] = true;
        emit soundRequested(QString::fromLatin1(rightSound));
    } else {
        m_view.mark = wrongMark;
        emit soundRequested(QString::fromLatin1(wrongSound));
    }
}

void ReadingDrill::naosi_hantei()
{
    const int k = currentProblem();
    m_view.markShown = true;
    m_view.sentenceShown = false;
    m_view.mark = !drill::problemUsable(m_state, k)                  ? QString()
                  : readingMatches(m_view.reading, m_state.kotae[k]) ? rightMark
                                                                     : wrongMark;
    m_view.highlight = m_state.kotae[k];
}

void ReadingDrill::endPause()
{
    if (!m_tasikame_chuu || m_ended)
        return;
    ++m_mondai_no;
    if (m_mondai_no >= 10) {
        // The drill stays in its check until the window is gone.
        m_ended = true;
        emit ended();
        return;
    }
    m_view.question = drill::questionCaption(m_mondai_no + 1, drill::CaptionLook::Reading);
    m_view.markShown = false;
    m_view.sentenceShown = true;
    m_view.reading.clear();
    emit viewChanged();
    emit readingFocusRequested();
    mondai_hyouji();
    m_view.hint = hintCaption;
    m_tasikame_chuu = false;
    m_naosi = 0;
    m_view.redoEnabled = true;
    emit viewChanged();
}

void ReadingDrill::redo()
{
    // The index test keeps the decrement below from going under 0.
    if (m_tasikame_chuu || !m_view.redoEnabled || m_mondai_no < 1)
        return;
    m_view.redoEnabled = false;
    m_naosi = 1;
    --m_mondai_no;
    mondai_hyouji();
    m_view.reading.clear();
    m_view.hint = hintCaption;
    m_view.question = redoCaption;
    emit viewChanged();
    emit readingFocusRequested();
}

void ReadingDrill::hint()
{
    m_view.hint = hintOf(m_state.kotae[currentProblem()]);
    emit viewChanged();
}

void ReadingDrill::clear()
{
    if (m_tasikame_chuu)
        return;
    m_view.reading.clear();
    emit viewChanged();
    emit readingFocusRequested();
}

void ReadingDrill::pressKey(const QString &kana)
{
    if (m_tasikame_chuu)
        return;
    m_view.reading += kana;
    emit viewChanged();
    emit readingFocusRequested();
}

void ReadingDrill::setReading(const QString &text)
{
    // No viewChanged here, as the text comes from the box that already shows it.
    m_view.reading = text;
}
