/*
 * Watches events for the first paint of a top-level window, then queues the given work once.
 */
#include "after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstFrame::AfterFirstFrame(std::function<void()> work, QObject *parent)
    : QObject(parent), m_work(std::move(work))
{
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
        // Removed before queueing, so a second paint cannot queue the work again.
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so that the frame being painted reaches the screen first.
        QTimer::singleShot(0, this, [this] { m_work(); });
    }
    // The window still has to paint.
    return false;
}
