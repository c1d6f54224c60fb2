#pragma once

#include "message_service.h"

#include <QList>
#include <QString>

// Answers message boxes from a script and records every box asked for.
class ScriptedMessages final : public MessageService {
public:
    struct Box {
        bool question = false;
        QString prompt;
        QString title;
    };

    void inform(QWidget *, const Message &message) override
    {
        boxes.append({false, message.prompt, message.title});
    }
    bool ask(QWidget *, const Message &message) override
    {
        boxes.append({true, message.prompt, message.title});
        if (answers.isEmpty()) {
            ++unscripted;
            return false;
        }
        return answers.takeFirst();
    }

    // Answers for the next questions, in order: true is Yes.
    QList<bool> answers;
    QList<Box> boxes;
    int unscripted = 0; // questions asked with no answer left (answered No)
};
