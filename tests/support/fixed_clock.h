/*
 * Gives the tests a clock that stands still until they set another time.
 */
#pragma once

#include "clock.h"

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time = QDateTime(QDate(2026, 12, 20), QTime(9, 30, 5));
};
