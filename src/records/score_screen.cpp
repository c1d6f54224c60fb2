#include "score_screen.h"

#include <QUuid>

#include "background_work.h"
#include "clock.h"
#include "conversation.h"
#include "data_messages.h"
#include "navigator.h"
#include "shared_state.h"
#include "store.h"
#include "weak_memory.h"

#include <utility>

using namespace Qt::StringLiterals;

// What the background work of recording a run hands back: the run as saved, how that went,
// and the records before and after it.
struct ScoreScreen::RecordedRun {
    ResultsTable before;
    PendingRun run;
    RunSaving saving;
    ResultsTable after;
};

ScoreScreen::ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                         Conversation &conversation, BackgroundWork &work, QObject *parent)
    : QObject(parent), m_state(state), m_store(store), m_clock(clock), m_navigator(navigator),
      m_conversation(conversation), m_work(work), m_bookConversation(conversation),
      m_book(state, store, m_bookConversation, work)
{
}

ScoreScreen::ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                         Conversation &conversation)
    : ScoreScreen(state, store, clock, navigator, conversation, WorkAtOnce::instance())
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
    const QDate today = m_clock.now().date();
    PendingRun run;
    run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.who = learnerChoice(m_state);
    run.day = today;
    run.weak = weakOutcomes(m_state);
    m_who = run.who;
    m_recording = true;
    emit recordingChanged();
    // The work has its own copy of the drill's state: the windows' thread owns the state.
    m_work.run<RecordedRun>(
        this,
        [&store = m_store, drill = m_state, run]() mutable {
            RecordedRun recorded;
            recorded.before = store.readResults(run.who);
            run.record = runRecord(drill, recordDate(run.day), runGrade(recorded.before));
            recorded.saving = store.saveRun(run);
            recorded.after = store.readResults(run.who);
            recorded.run = std::move(run);
            return recorded;
        },
        [this](RecordedRun recorded) { runRecorded(recorded); });
}

void ScoreScreen::runRecorded(const RecordedRun &recorded)
{
    m_saving = recorded.saving;
    m_book.load(recorded.before);
    m_book.showRun(recorded.run.record, recorded.saving.record, recorded.after);
    m_recording = false;
    emit recordingChanged();
    if (m_shown)
        tellHowSavingWent();
    if (auto step = std::exchange(m_afterRecording, nullptr))
        step();
}

void ScoreScreen::whenRecorded(std::function<void()> step)
{
    if (!m_recording) {
        step();
        return;
    }
    if (!m_afterRecording)
        m_afterRecording = std::move(step);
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
    m_shown = true;
    if (!m_recording)
        tellHowSavingWent();
}

void ScoreScreen::tellHowSavingWent()
{
    if (std::exchange(m_savingTold, true))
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
    whenRecorded([this] {
        m_navigator.openDrill(m_state.kaki_mode);
        emit closing();
    });
}

void ScoreScreen::otherProblems()
{
    whenRecorded([this] {
        m_navigator.openTitle();
        emit closing();
    });
}

void ScoreScreen::end()
{
    whenRecorded([this] { m_navigator.endProgram(); });
}
