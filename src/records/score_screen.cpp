#include "score_screen.h"

#include <QUuid>

#include "clock.h"
#include "conversation.h"
#include "data_messages.h"
#include "navigator.h"
#include "shared_state.h"
#include "store.h"
#include "weak_memory.h"

#include <utility>

using namespace Qt::StringLiterals;

ScoreScreen::ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                         Conversation &conversation, QObject *parent)
    : QObject(parent), m_state(state), m_store(store), m_clock(clock), m_navigator(navigator),
      m_conversation(conversation), m_bookConversation(conversation),
      m_book(state, store, m_bookConversation)
{
}

void ScoreScreen::load()
{
    m_view.points = QString::number(int(m_state.seikai_su) * 10);
    m_view.resultsShown = m_state.seiseki_siyou;
    if (m_state.seiseki_siyou)
        recordRun();
}

void ScoreScreen::recordRun()
{
    // The run takes the grade of the newest record, as the table shows it.
    m_book.load();
    const QDate today = m_clock.now().date();
    PendingRun run;
    run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.who = learnerChoice(m_state);
    run.record = runRecord(m_state, recordDate(today), m_book.gakunen());
    run.day = today;
    run.weak = weakOutcomes(m_state);
    const RunSaving saving = m_store.saveRun(run);
    m_who = run.who;
    m_saving = saving;
    m_book.showRun(run.record, saving.record);
}

std::optional<Message> ScoreScreen::savingMessage() const
{
    if (!m_saving)
        return std::nullopt;
    const QString resultsName = m_store.resultsName(m_who);
    if (m_saving->record == DataStatus::Saved) {
        // Weak problems kept on this computer go in at the next chance, like a kept run: there
        // is nothing the child could do about them.
        if (m_saving->kept == DataStatus::Saved)
            return std::nullopt;
        return dataMessage(DataSubject::WeakProblems, m_saving->weak,
                           m_store.weakProblemsName(m_who), m_state.siyousya);
    }
    if (m_saving->kept == DataStatus::Saved)
        return dataMessage(DataSubject::RunKept, m_saving->record, resultsName);
    return dataMessage(DataSubject::RunRecord, m_saving->record, resultsName, m_state.siyousya);
}

void ScoreScreen::shown()
{
    if (std::exchange(m_shown, true))
        return;
    if (const auto message = savingMessage())
        m_conversation.inform(*message);
}

void ScoreScreen::tableClosed()
{
    // What another copy added meanwhile shows at the next look; the run stays the one the
    // name box edits.
    m_book.load();
}

void ScoreScreen::again()
{
    m_navigator.openDrill(m_state.kaki_mode);
    emit closing();
}

void ScoreScreen::otherProblems()
{
    m_navigator.openTitle();
    emit closing();
}

void ScoreScreen::end()
{
    m_navigator.endProgram();
}
