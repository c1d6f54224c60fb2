#pragma once

#include <QObject>

#include <functional>

// Runs a piece of the start that the first frame does not need (the window icon) once the
// first window's first frame has been painted, so that the program shows itself sooner. It
// sees that frame as an event filter of the application, which main installs; it removes
// itself once the work is queued.
class AfterFirstFrame final : public QObject {
public:
    explicit AfterFirstFrame(std::function<void()> work, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_work;
};
