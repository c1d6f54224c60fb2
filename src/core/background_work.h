#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QThread;

// Runs work that may wait a long time (for another copy's lock, a slow share, the class
// server) away from the windows, and hands its outcome back on the windows' thread, so that a
// window keeps painting meanwhile. Work runs one piece at a time, in the order it was given.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;

    // Runs work, then done with its outcome on the windows' thread, unless receiver is gone
    // by then; the work itself is always carried out.
    template <class Result>
    void run(QObject *receiver, std::function<Result()> work, std::function<void(Result)> done)
    {
        auto outcome = std::make_shared<std::optional<Result>>();
        start(
            receiver, [work = std::move(work), outcome] { outcome->emplace(work()); },
            [done = std::move(done), outcome] { done(std::move(**outcome)); });
    }

    // Runs work whose outcome nobody waits for.
    void runAside(std::function<void()> work)
    {
        start(nullptr, std::move(work), [] {});
    }

protected:
    virtual void start(QObject *receiver, std::function<void()> work,
                       std::function<void()> done) = 0;
};

// Work done at once, before run returns: for the command line and for tests that look at the
// outcome right after the call.
class WorkAtOnce final : public BackgroundWork {
public:
    static WorkAtOnce &instance();

protected:
    void start(QObject *receiver, std::function<void()> work, std::function<void()> done) override;
};

// One thread of its own for the work, started at the first piece of work (a start that needs
// none costs nothing). Whatever was handed to it is finished before it goes, so that a run
// being saved is never cut off when the program ends.
class WorkThread final : public BackgroundWork {
public:
    WorkThread();
    ~WorkThread() override;
    WorkThread(const WorkThread &) = delete;
    WorkThread &operator=(const WorkThread &) = delete;

protected:
    void start(QObject *receiver, std::function<void()> work, std::function<void()> done) override;

private:
    std::unique_ptr<QThread> m_thread;
    // Lives on the thread: work is handed to it as queued calls.
    QObject *m_worker = nullptr;
    // Lives on the windows' thread: outcomes come back to it as queued calls.
    QObject m_mailbox;
};
