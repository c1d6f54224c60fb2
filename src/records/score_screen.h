#pragma once

#include "message.h"
#include "results_book.h"

#include <QList>
#include <QObject>
#include <QString>

class Clock;
class Navigator;
class Store;
struct SharedState;

// What the score screen shows besides its fixed captions.
struct ScoreView {
    QString points;            // Label2: seikai_su × 10
    bool resultsShown = false; // cmdkekka, with the results feature on
};

// The score screen without its window: the run that just ended and the ways on. With the
// results feature on, the run is saved the moment the screen loads, with the weak problems it
// adds; a run that cannot be saved now is kept on this computer and saved at the next chance,
// so no way off the screen loses it. The results table shows the book this screen owns.
class ScoreScreen final : public QObject {
    Q_OBJECT
public:
    ScoreScreen(SharedState &state, Store &store, const Clock &clock, Navigator &navigator,
                QObject *parent = nullptr);

    // The screen loads: the run is recorded.
    void load();
    // The screen is on screen: what went wrong while the run was recorded is told now, once,
    // so that it stands over the score and not over the drill that has ended.
    void shown();

    const ScoreView &view() const { return m_view; }
    // The records the results table shows.
    ResultsBook &book() { return m_book; }
    // The results table was closed: the next look reads the records afresh.
    void tableClosed();

    void again();         // もういちどする
    void otherProblems(); // ちがうもんだいをする
    void end();           // おわりにする

signals:
    void informed(const Message &message);
    // The screen is done with: the window closes.
    void closing();

private:
    void recordRun();

    SharedState &m_state;
    Store &m_store;
    const Clock &m_clock;
    Navigator &m_navigator;
    ResultsBook m_book;
    ScoreView m_view;
    QList<Message> m_untold; // what the recording found, until the screen is shown
    bool m_shown = false;
};
