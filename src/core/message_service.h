#pragma once

#include <QString>

class QWidget;

// Message boxes. Lines of a prompt are separated by a single carriage return.
class MessageService {
public:
    virtual ~MessageService() = default;
    // A box with one OK button.
    virtual void inform(QWidget *parent, const QString &prompt, const QString &title) = 0;
    // A box with Yes and No, Yes first and default; true when Yes was pressed.
    virtual bool ask(QWidget *parent, const QString &prompt, const QString &title) = 0;
};
