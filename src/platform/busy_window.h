#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QLabel;
class QString;
class QWidget;

// The hidden notice line of a window that may wait, named "savingNotice", for its placement.
QLabel *makeBusyNotice(QWidget *parent, const QString &text);

// Shows that a window waits for background work on what is kept (another copy's lock, a slow
// share, the class server): once the wait has lasted a moment, a busy cursor over the window
// and its notice line, which says what it waits for; a quick save shows nothing. The window
// keeps painting throughout. While it waits, what is pressed in it is either left to the
// window's logic (Input::Taken, for logic that carries a press out once the work is back) or
// held off (Input::Dropped): no click, key or closing reaches the window, so that nothing acts
// on what is being changed.
class BusyWindow final : public QObject {
    Q_OBJECT
public:
    enum class Input { Taken, Dropped };

    // notice is a hidden line of the window, placed by it.
    BusyWindow(QWidget *window, QLabel *notice, Input input);
    ~BusyWindow() override;

    void setBusy(bool busy);
    // The same, the notice saying what the window waits for.
    void setBusy(bool busy, const QString &notice);
    bool busy() const { return m_busy; }

    // How long a wait lasts before it is shown.
    static constexpr std::chrono::milliseconds showAfter{500};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showWaiting();
    bool meantForTheWindow(QObject *watched) const;

    QWidget *m_window;
    QLabel *m_notice;
    Input m_input;
    QTimer m_pause;
    bool m_busy = false;
};
