#pragma once

#include "conversation_relay.h"
#include "message.h"
#include "results_book.h"
#include "store.h"

#include <QObject>
#include <QString>

#include <optional>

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
// so no way off the screen loses it. The results table shows the book this screen owns. The
// screen talks to the person through its conversation; the book talks through a relay that
// the results table holds while it is open, and through the screen's conversation otherwise.
class ScoreScreen final : public QObject {
    Q_OBJECT
public:
    ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                Conversation &conversation, QObject *parent = nullptr);

    // The screen loads: the run is recorded.
    void load();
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

private:
    void recordRun();
    // What the person is told of how saving the run went, if anything.
    std::optional<Message> savingMessage() const;

    SharedState &m_state;
    Store &m_store;
    const Clock &m_clock;
    Navigator &m_navigator;
    Conversation &m_conversation;
    ConversationRelay m_bookConversation;
    ResultsBook m_book;
    ScoreView m_view;
    // Whose results the run went to and how saving it went, once it was recorded.
    LearnerChoice m_who;
    std::optional<RunSaving> m_saving;
    bool m_shown = false;
};
