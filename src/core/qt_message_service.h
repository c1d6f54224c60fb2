/*
 * Declares the message boxes shown with QMessageBox; the class holds no state between calls.
 */
#pragma once

#include "message_service.h"

class QtMessageService final : public MessageService {
public:
    void inform(QWidget *parent, const QString &prompt, const QString &title) override;
    bool ask(QWidget *parent, const QString &prompt, const QString &title) override;
};
