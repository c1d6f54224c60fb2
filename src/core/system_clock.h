/*
 * Answers now() with the machine's current local date and time.
 */
#pragma once

#include "clock.h"

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
