#include "writing_drill.h"

#include "conversation.h"
#include "shared_state.h"

#include <QStringList>

using namespace Qt::StringLiterals;

WritingDrill::WritingDrill(SharedState &state, RandomSource &random, Conversation &conversation,
                           QObject *parent)
    : QObject(parent), m_state(state), m_random(random), m_conversation(conversation)
{
}

QString WritingDrill::rightSound()
{
    return u"seikai.wav"_s;
}

QString WritingDrill::wrongSound()
{
    return u"matigai.wav"_s;
}

const QString &WritingDrill::currentAnswer() const
{
    return m_state.kotae[problem()];
}

void WritingDrill::jyunbi()
{
    const qint16 j = problem();
    m_view.kana = kakikata::kanaOverlay(m_state.mondai_bun[j], m_state.iti[j], m_state.mojisu[j]);
}

void WritingDrill::showPoints()
{
    m_view.points = kakikata::pointsCaption(m_state.seikai_su);
}

void WritingDrill::publish()
{
    // The place and the sizes follow the shared problem as it stands whenever the screen is
    // drawn, as the window always read them.
    m_view.kanaIti = m_state.iti[problem()];
    m_view.answerPointSize = kakikata::answerLabelPointSize(currentAnswer(), m_bairitu);
    m_view.boardPointSize = kakikata::boardPointSize(currentAnswer(), m_bairitu);
    emit viewChanged();
}

void WritingDrill::open(float bairitu)
{
    m_bairitu = bairitu;
    m_view.question = drill::questionCaption(1, drill::CaptionLook::Writing);
    m_view.sentence.clear();
    m_view.answer.clear();

    m_mondai_no = 0;
    m_state.futosa = 2;
    m_view.gradingEnabled = false;
    m_view.checkEnabled = true;
    m_rensyu_zumi = false;
    m_kotae_mita = false;

    m_jyun = drill::ransu(m_random);
    m_state.mondai_jyun = m_jyun;
    jyunbi();
    m_view.sentence = m_state.mondai_bun[problem()];
    m_state.seikai_su = 0;
    m_state.seikai_mondai.fill(false);
    m_checked = problem();
    // No points are shown until the first grading or the first move to the next question.
    m_view.points.clear();
    publish();
}

void WritingDrill::check()
{
    m_view.answer = currentAnswer();
    m_checked = problem();
    m_view.checkEnabled = false;
    m_view.gradingEnabled = true;
    emit cellSaved(m_mondai_no);
    publish();
}

void WritingDrill::right()
{
    m_view.gradingEnabled = false;
    m_view.answer = u"○"_s;
    // A question practised on the board with the model earns nothing, nor one the drill cannot
    // ask (a short set's empty slot shows no sentence and no answer to write).
    const bool counts = !m_rensyu_zumi && drill::problemUsable(m_state, m_checked);
    if (counts) {
        ++m_state.seikai_su;
        m_state.seikai_mondai[std::size_t(m_checked)] = true;
    }
    showPoints();
    if (m_state.oto_ari && counts)
        emit soundRequested(rightSound());
    publish();
}

void WritingDrill::wrong()
{
    m_view.gradingEnabled = false;
    m_view.answer = u"×"_s;
    if (m_state.oto_ari)
        emit soundRequested(wrongSound());
    publish();
}

void WritingDrill::practise()
{
    m_rensyu_zumi = true;
    emit modelRequested(currentAnswer());
    publish();
}

void WritingDrill::next()
{
    if (m_mondai_no < drill::questionCount - 1) {
        m_view.answer.clear();
        m_rensyu_zumi = false;
        ++m_mondai_no;
        m_view.question = drill::questionCaption(m_mondai_no + 1, drill::CaptionLook::Writing);
        m_view.sentence = m_state.mondai_bun[problem()];
        jyunbi();
        showPoints();
        // Grading is left as it was: a check not yet graded may still be graded here.
        m_view.checkEnabled = true;
        // The new question's sizes come first, so the board is cleared in its new font.
        publish();
        emit boardCleared();
        return;
    }
    // The tenth question stays drawn behind the prompt.
    publish();
    if (!m_kotae_mita && m_conversation.ask({u"今までの答えを見ますか"_s, u"おわりです"_s})) {
        m_kotae_mita = true;
        emit stripShown();
        return;
    }
    emit ended();
}

void WritingDrill::help()
{
    const QStringList lines{u"カタカナの部分を漢字になおします。"_s,
                            u"漢字をかいたら「たしかめる」をおします。"_s,
                            u"漢字が合っているかどうかは、自分でやります。"_s};
    m_conversation.inform({lines.join(u'\r'), u"このソフトの使い方"_s});
}
