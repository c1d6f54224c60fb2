/*
 * Ties one window to the two services that talk to the user, so that code holding a Conversation
 * needs to know neither.
 */
#pragma once

#include "conversation.h"

class DialogService;
class MessageService;
class QWidget;

// A conversation held in message boxes and file dialogs modal over one window.
class WindowConversation final : public Conversation {
public:
    WindowConversation(QWidget &window, MessageService &messages, DialogService &dialogs);

    void inform(const Message &message) override;
    bool ask(const Message &question) override;
    QString chooseFileToOpen(const QString &folder, const QString &filter) override;
    QString chooseFileToSave(const QString &folder, const QString &filter,
                             const QString &defaultSuffix) override;

private:
    // Held by reference and not owned: the window and both services must outlive this object.
    QWidget &m_window;
    MessageService &m_messages;
    DialogService &m_dialogs;
};
