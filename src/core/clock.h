#pragma once

#include <QDateTime>

// The wall clock, as the date of a finished drill needs it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
