/*
 * Declares the screen service that answers from Qt's primary screen.
 */
#pragma once

#include "screen_service.h"

class QtScreenService final : public ScreenService {
public:
    QRect geometry() const override;
};
