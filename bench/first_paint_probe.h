#pragma once

#include <QObject>

// Benchmark builds only: reports, on standard error, the monotonic clock at the moment the
// first window has been painted, then ends the program.
class FirstPaintProbe final : public QObject {
public:
    explicit FirstPaintProbe(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};
