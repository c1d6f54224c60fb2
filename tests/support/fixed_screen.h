/*
 * Reports a screen rectangle that a test can replace before opening windows.
 */
#pragma once

#include "screen_service.h"

class FixedScreen final : public ScreenService {
public:
    QRect geometry() const override { return rect; }
    QRect rect = QRect(0, 0, 1024, 768);
};
