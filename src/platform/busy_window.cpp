/*
 * Shows and enforces a window's waiting state. setBusy(true) starts a single-shot pause, and
 * showWaiting brings up the cursor and notice when it runs out; setBusy(false) stops the pause and
 * calls showWaiting at once to take them down. With Input::Dropped, an application-wide event
 * filter is in place just while busy.
 */
#include "busy_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "widget_style.h"

QLabel *makeBusyNotice(QWidget *parent, const QString &text)
{
    QLabel *notice =
        makeLabel(parent, QStringLiteral("savingNotice"), text, Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(notice, QColor(0x00, 0x00, 0xFF));
    // Over a picture, the line stays readable.
    notice->setAutoFillBackground(true);
    notice->hide();
    return notice;
}

BusyWindow::BusyWindow(QWidget *window, QLabel *notice, Input input)
    : QObject(window), m_window(window), m_notice(notice), m_input(input)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(showAfter);
    connect(&m_pause, &QTimer::timeout, this, &BusyWindow::showWaiting);
}

BusyWindow::~BusyWindow()
{
    if (m_busy && m_input == Input::Dropped)
        qApp->removeEventFilter(this);
}

void BusyWindow::setBusy(bool busy, const QString &notice)
{
    // Set before the state is compared, so a call during a wait still changes the text.
    if (busy && m_notice)
        m_notice->setText(notice);
    setBusy(busy);
}

void BusyWindow::setBusy(bool busy)
{
    // Calls don't nest: a repeated true neither restarts the pause nor counts, and one false ends
    // the wait.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (m_input == Input::Dropped) {
        // Presses reach the window's controls and its menus through the application.
        if (busy)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    if (busy) {
        m_pause.start();
        return;
    }
    // A wait of 200 ms ends here before the 500 ms pause runs out, so nothing was shown.
    m_pause.stop();
    showWaiting();
}

void BusyWindow::showWaiting()
{
    const bool shown = m_busy;
    if (m_notice) {
        m_notice->setVisible(shown);
        if (shown)
            m_notice->raise();
    }
    if (shown)
        m_window->setCursor(Qt::BusyCursor);
    else
        m_window->unsetCursor();
}

bool BusyWindow::meantForTheWindow(QObject *watched) const
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    // A dialog is its own window(), so its input passes.
    return widget && widget->window() == m_window;
}

bool BusyWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        if (!meantForTheWindow(watched))
            return false;
        // Returning true stops delivery; ignoring the event also makes a close request count as
        // refused.
        event->ignore();
        return true;
    case QEvent::ShortcutOverride:
        // Taken as a plain key, which is then held off: a shortcut of the window's menus
        // never fires.
        if (!meantForTheWindow(watched))
            return false;
        event->accept();
        return true;
    default:
        return false;
    }
}
