/*
 * Carries out work either on the spot or on one lazily started thread. WorkThread queues each
 * piece to m_worker, and its outcome travels back as a call queued to m_mailbox.
 */
#include "background_work.h"

#include <QThread>

WorkAtOnce &WorkAtOnce::instance()
{
    static WorkAtOnce work;
    return work;
}

void WorkAtOnce::start(QObject *receiver, std::function<void()> work, std::function<void()> done)
{
    const QPointer<QObject> target(receiver);
    work();
    // Also false when receiver was null from the start, so done is then skipped.
    if (target)
        done();
}

WorkThread::WorkThread() = default;

WorkThread::~WorkThread()
{
    if (!m_thread)
        return;
    // Queued behind the work already handed over, which is finished first.
    QThread *thread = m_thread.get();
    QMetaObject::invokeMethod(
        m_worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    // The thread has ended, so no call can still be running on the worker. Outcomes still queued
    // to m_mailbox are dropped when it is destroyed.
    delete m_worker;
}

void WorkThread::start(QObject *receiver, std::function<void()> work, std::function<void()> done)
{
    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("manapon-work"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread.get());
        m_thread->start();
    }
    const QPointer<QObject> target(receiver);
    QObject *mailbox = &m_mailbox;
    QMetaObject::invokeMethod(
        m_worker,
        [work = std::move(work), done = std::move(done), target, mailbox] {
            work();
            // The receiver is tested when the outcome is delivered, since it may go while the call
            // is queued.
            QMetaObject::invokeMethod(
                mailbox,
                [done, target] {
                    if (target)
                        done();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
