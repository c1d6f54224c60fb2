#pragma once

#include "conversation_relay.h"
#include "message.h"
#include "results_book.h"
#include "store.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class BackgroundWork;
class Clock;
class Navigator;
struct SharedState;

// What the score screen shows besides its fixed captions.
struct ScoreView {
    QString points;            // Label2: seikai_su × 10
    bool resultsShown = false; // cmdkekka, with the results feature on
};

// The score screen without its window: the run that just ended and the ways on. With the
// results feature on, the run is saved the moment the screen loads, with the weak problems it
// adds; a run that cannot be saved now is kept on this computer and saved at the next chance,
// so no way off the screen loses it. The saving is background work, since it may wait for
// another copy's lock, a slow share or the class server: the window keeps painting meanwhile,
// and a way on chosen while the run is being recorded is taken once it is. The results
// table shows the book this screen owns. The
// screen talks to the person through its conversation; the book talks through a relay that
// the results table holds while it is open, and through the screen's conversation otherwise.
class ScoreScreen final : public QObject {
    Q_OBJECT
public:
    ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                Conversation &conversation, BackgroundWork &work, QObject *parent = nullptr);
    // Saves at once, before load() returns.
    ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                Conversation &conversation);

    // The screen loads: the run is recorded.
    void load();
    // The run is being recorded: the store is busy with it.
    bool recording() const { return m_recording; }
    // Carries step out now, or once the run is recorded: whatever reads or leaves the results
    // waits for the run. Only the first step asked for while the run is recorded is taken.
    void whenRecorded(std::function<void()> step);
    // The screen is on screen: what went wrong while the run was recorded is told now, once,
    // so that it stands over the score and not over the drill that has ended.
    void shown();

    const ScoreView &view() const { return m_view; }
    // The records the results table shows.
    ResultsBook &book() { return m_book; }
    // What the book says goes to the table that holds this while it is open.
    ConversationRelay &bookConversation() { return m_bookConversation; }
    // The results table was closed: the next look reads the records afresh.
    void tableClosed();

    void again();         // もういちどする
    void otherProblems(); // ちがうもんだいをする
    void end();           // おわりにする

signals:
    // The screen is done with: the window closes.
    void closing();
    // recording() changed.
    void recordingChanged();

private:
    struct RecordedRun;
    void recordRun();
    void runRecorded(const RecordedRun &recorded);
    void tellHowSavingWent();
    // What the person is told of how saving the run went, if anything.
    std::optional<Message> savingMessage() const;

    SharedState &m_state;
    Store &m_store;
    const Clock &m_clock;
    Navigator &m_navigator;
    Conversation &m_conversation;
    BackgroundWork &m_work;
    ConversationRelay m_bookConversation;
    ResultsBook m_book;
    ScoreView m_view;
    // Whose results the run went to and how saving it went, once it was recorded.
    LearnerChoice m_who;
    std::optional<RunSaving> m_saving;
    bool m_recording = false;
    std::function<void()> m_afterRecording;
    bool m_shown = false;
    bool m_savingTold = false;
};
