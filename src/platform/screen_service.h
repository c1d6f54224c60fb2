#pragma once

#include <QRect>

// The screen the windows fill or centre themselves on, in pixels.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual QRect geometry() const = 0;
};
