#include "writing_drill.h"

#include "shared_state.h"

WritingDrill::WritingDrill(SharedState &state) : m_state(state) {}

QString WritingDrill::rightSound()
{
    return QStringLiteral("seikai.wav");
}

QString WritingDrill::wrongSound()
{
    return QStringLiteral("matigai.wav");
}

QString WritingDrill::endPrompt()
{
    return QStringLiteral("今までの答えを見ますか");
}

QString WritingDrill::endTitle()
{
    return QStringLiteral("おわりです");
}

const QString &WritingDrill::currentAnswer() const
{
    return m_state.kotae[problem()];
}

qint16 WritingDrill::kanaIti() const
{
    return m_state.iti[problem()];
}

double WritingDrill::answerLabelPointSize() const
{
    return kakikata::answerLabelPointSize(currentAnswer(), m_bairitu);
}

double WritingDrill::boardPointSize() const
{
    return kakikata::boardPointSize(currentAnswer(), m_bairitu);
}

void WritingDrill::jyunbi()
{
    const qint16 j = problem();
    m_kana = kakikata::kanaOverlay(m_state.mondai_bun[j], m_state.iti[j], m_state.mojisu[j]);
}

void WritingDrill::showPoints()
{
    m_lblten = kakikata::pointsCaption(m_state.seikai_su);
}

WritingDrill::Effects WritingDrill::open(RandomSource &random, float bairitu)
{
    m_bairitu = bairitu;
    m_lblkai = kakikata::firstQuestionCaption();
    m_lblmondai.clear();
    m_lblkotae.clear();

    m_mondai_no = 0;
    m_state.futosa = 2;
    m_gradingEnabled = false;
    m_checkEnabled = true;
    m_rensyu_zumi = false;
    m_kotae_mita = false;

    m_jyun = kakikata::ransu(random);
    jyunbi();
    m_lblmondai = m_state.mondai_bun[problem()];
    m_state.seikai_su = 0;
    // No points are shown until the first grading or the first move to the next question.
    m_lblten.clear();
    m_stage = Stage::BeforeCheck;
    return {};
}

WritingDrill::Effects WritingDrill::check()
{
    m_lblkotae = currentAnswer();
    m_checkEnabled = false;
    m_gradingEnabled = true;
    if (m_stage == Stage::BeforeCheck)
        m_stage = Stage::Checked;
    Effects effects;
    effects.saveCell = m_mondai_no;
    return effects;
}

WritingDrill::Effects WritingDrill::right()
{
    m_gradingEnabled = false;
    m_lblkotae = QStringLiteral("○");
    Effects effects;
    if (m_state.oto_ari && !m_rensyu_zumi)
        effects.sound = rightSound();
    // A question practised on the board with the model earns nothing.
    if (!m_rensyu_zumi)
        ++m_state.seikai_su;
    showPoints();
    // A grading carried over from the previous question leaves this one unchecked.
    if (m_stage == Stage::Checked)
        m_stage = Stage::Graded;
    return effects;
}

WritingDrill::Effects WritingDrill::wrong()
{
    m_gradingEnabled = false;
    m_lblkotae = QStringLiteral("×");
    Effects effects;
    if (m_state.oto_ari)
        effects.sound = wrongSound();
    if (m_stage == Stage::Checked)
        m_stage = Stage::Graded;
    return effects;
}

WritingDrill::Effects WritingDrill::practise()
{
    m_rensyu_zumi = true;
    Effects effects;
    effects.model = currentAnswer();
    return effects;
}

WritingDrill::Effects WritingDrill::next()
{
    Effects effects;
    if (m_mondai_no < kakikata::questionCount - 1) {
        m_lblkotae.clear();
        effects.clearBoard = true;
        m_rensyu_zumi = false;
        ++m_mondai_no;
        m_lblkai = kakikata::questionCaption(m_mondai_no);
        m_lblmondai = m_state.mondai_bun[problem()];
        jyunbi();
        showPoints();
        // Grading is left as it was: a check not yet graded may still be graded here.
        m_checkEnabled = true;
        m_stage = Stage::BeforeCheck;
        return effects;
    }
    if (!m_kotae_mita) {
        m_stage = Stage::EndPrompt;
        effects.askEnd = true;
        return effects;
    }
    m_stage = Stage::Closed;
    effects.openScore = true;
    return effects;
}

WritingDrill::Effects WritingDrill::answerEnd(bool lookAtAnswers)
{
    Effects effects;
    if (lookAtAnswers) {
        m_kotae_mita = true;
        m_stage = Stage::Reviewing;
        effects.showStrip = true;
        return effects;
    }
    m_stage = Stage::Closed;
    effects.openScore = true;
    return effects;
}
