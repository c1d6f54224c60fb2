#pragma once

#include "message.h"

#include <QString>

// How a logic object talks to the person at its window: it tells something, asks a Yes/No
// question or asks for a file, and waits for the answer. The window binds it to its message
// boxes and file dialogs (WindowConversation); tests script the answers. File filters are
// given as "description|pattern|description|pattern".
class Conversation {
public:
    virtual ~Conversation() = default;
    // A box with one OK button.
    virtual void inform(const Message &message) = 0;
    // Yes and No, Yes first and default; true when Yes was chosen.
    virtual bool ask(const Message &question) = 0;
    // The open dialog, opening in folder; an empty string when it was cancelled.
    virtual QString chooseFileToOpen(const QString &folder, const QString &filter) = 0;
    // The save dialog, which asks before an existing file is replaced; an empty string when it
    // was cancelled. folder may end in a file name, which the dialog offers.
    virtual QString chooseFileToSave(const QString &folder, const QString &filter,
                                     const QString &defaultSuffix) = 0;
};
