#include "score_screen.h"

#include "clock.h"
#include "data_messages.h"
#include "navigator.h"
#include "shared_state.h"
#include "store.h"
#include "weak_memory.h"

#include <utility>

using namespace Qt::StringLiterals;

ScoreScreen::ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                         QObject *parent)
    : QObject(parent), m_state(state), m_store(store), m_clock(clock), m_navigator(navigator),
      m_book(state, store)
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
    run.who = learnerChoice(m_state);
    run.record = runRecord(m_state, recordDate(today), m_book.gakunen());
    run.day = today;
    run.weak = weakOutcomes(m_state);
    const RunSaving saving = m_store.saveRun(run);

    const QString resultsName = m_store.resultsName(run.who);
    std::optional<Message> told;
    if (saving.kept == DataStatus::Saved)
        told = dataMessage(DataSubject::RunKept, saving.record, resultsName);
    else if (saving.record != DataStatus::Saved)
        told = dataMessage(DataSubject::RunRecord, saving.record, resultsName, m_state.siyousya);
    else
        told = dataMessage(DataSubject::WeakProblems, saving.weak,
                           m_store.weakProblemsName(run.who), m_state.siyousya);
    if (told)
        m_untold.append(*told);

    m_book.showRun(run.record, saving.record);
}

void ScoreScreen::shown()
{
    if (std::exchange(m_shown, true))
        return;
    const QList<Message> messages = std::exchange(m_untold, {});
    for (const Message &message : messages)
        emit informed(message);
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
