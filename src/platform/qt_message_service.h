/*
 * Declares the message service whose boxes are Qt's own, run modally.
 */
#pragma once

#include "message_service.h"

class QtMessageService final : public MessageService {
public:
    void inform(QWidget *parent, const Message &message) override;
    bool ask(QWidget *parent, const Message &message) override;
};
