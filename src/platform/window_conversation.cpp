/*
 * Passes each request on to the message or dialog service with the window added as first argument,
 * and returns the service's answer unchanged.
 */
#include "window_conversation.h"

#include "dialog_service.h"
#include "message_service.h"

// Only binds the references and calls nothing on them, so a window can pass itself while still
// under construction.
WindowConversation::WindowConversation(QWidget &window, MessageService &messages,
                                       DialogService &dialogs)
    : m_window(window), m_messages(messages), m_dialogs(dialogs)
{
}

void WindowConversation::inform(const Message &message)
{
    m_messages.inform(&m_window, message);
}

bool WindowConversation::ask(const Message &question)
{
    return m_messages.ask(&m_window, question);
}

QString WindowConversation::chooseFileToOpen(const QString &folder, const QString &filter)
{
    return m_dialogs.openFileName(&m_window, folder, filter);
}

QString WindowConversation::chooseFileToSave(const QString &folder, const QString &filter,
                                             const QString &defaultSuffix)
{
    return m_dialogs.saveFileName(&m_window, folder, filter, defaultSuffix);
}
