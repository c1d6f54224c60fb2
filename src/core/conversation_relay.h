#pragma once

#include "conversation.h"

// Passes a logic object's talk on to the window that shows it at the time. A logic object that
// outlives its windows (the score screen's results, shown in one table after another) talks
// through a relay, and each of those windows holds the relay while it is open, so that every
// box and dialog stands over the window the person is looking at. While no window holds it,
// the talk goes to the conversation the relay was made with.
class ConversationRelay final : public Conversation {
public:
    explicit ConversationRelay(Conversation &fallback) : m_fallback(fallback) {}
    ConversationRelay(const ConversationRelay &) = delete;
    ConversationRelay &operator=(const ConversationRelay &) = delete;

    // Every turn goes to window until release().
    void hold(Conversation &window) { m_window = &window; }
    void release() { m_window = nullptr; }

    void inform(const Message &message) override { current().inform(message); }
    bool ask(const Message &question) override { return current().ask(question); }
    QString chooseFileToOpen(const QString &folder, const QString &filter) override
    {
        return current().chooseFileToOpen(folder, filter);
    }
    QString chooseFileToSave(const QString &folder, const QString &filter,
                             const QString &defaultSuffix) override
    {
        return current().chooseFileToSave(folder, filter, defaultSuffix);
    }

private:
    Conversation &current() { return m_window ? *m_window : m_fallback; }

    Conversation &m_fallback;
    Conversation *m_window = nullptr;
};
