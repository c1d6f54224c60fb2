#pragma once

#include "message.h"

class QWidget;

// Message boxes, modal over parent.
class MessageService {
public:
    virtual ~MessageService() = default;
    // A box with one OK button.
    virtual void inform(QWidget *parent, const Message &message) = 0;
    // A box with Yes and No, Yes first and default; true when Yes was pressed.
    virtual bool ask(QWidget *parent, const Message &message) = 0;
};
