#pragma once

#include "conversation.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers a logic object's questions and file dialogs from a script and records everything it
// said, in order. A question with no answer left is answered No and counted; a file dialog with
// no name left is cancelled. onTurn, when set, sees each turn as it is taken, before it is
// answered: what the logic object has done by then is what stands behind the box or dialog, and
// the script may still be given the answer.
class ScriptedConversation final : public Conversation {
public:
    struct Turn {
        enum Kind { Told, Asked, OpenDialog, SaveDialog } kind = Told;
        Message message; // Told and Asked
        QString folder;  // the dialogs
        QString filter;  // the dialogs
        QString suffix;  // SaveDialog
        friend bool operator==(const Turn &, const Turn &) = default;
    };

    void inform(const Message &message) override { take({Turn::Told, message, {}, {}, {}}); }
    bool ask(const Message &question) override
    {
        take({Turn::Asked, question, {}, {}, {}});
        if (answers.isEmpty()) {
            ++unscripted;
            return false;
        }
        return answers.takeFirst();
    }
    QString chooseFileToOpen(const QString &folder, const QString &filter) override
    {
        take({Turn::OpenDialog, {}, folder, filter, {}});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString chooseFileToSave(const QString &folder, const QString &filter,
                             const QString &defaultSuffix) override
    {
        take({Turn::SaveDialog, {}, folder, filter, defaultSuffix});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    // The messages told, in order.
    QList<Message> told() const { return messagesOf(Turn::Told); }
    // The questions asked, in order.
    QList<Message> asked() const { return messagesOf(Turn::Asked); }

    QList<bool> answers;   // the answers to the next questions, in order: true is Yes
    QStringList fileNames; // the names the next file dialogs give; an empty one cancels
    QList<Turn> turns;
    int unscripted = 0;
    std::function<void(const Turn &)> onTurn;

private:
    void take(const Turn &turn)
    {
        turns.append(turn);
        if (onTurn)
            onTurn(turn);
    }
    QList<Message> messagesOf(Turn::Kind kind) const
    {
        QList<Message> result;
        for (const Turn &turn : turns) {
            if (turn.kind == kind)
                result.append(turn.message);
        }
        return result;
    }
};
