#pragma once

#include "message_service.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// Answers message boxes from a script and records every box asked for.
class ScriptedMessages final : public MessageService {
public:
    struct Box {
        bool question = false;
        QString prompt;
        QString title;
        QPointer<QWidget> over; // the window the box stands over
        bool overShown = false; // whether that window was on screen when the box came
    };

    void inform(QWidget *parent, const Message &message) override
    {
        boxes.append(box(false, parent, message));
    }
    bool ask(QWidget *parent, const Message &message) override
    {
        boxes.append(box(true, parent, message));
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

private:
    static Box box(bool question, QWidget *parent, const Message &message)
    {
        QWidget *window = parent ? parent->window() : nullptr;
        return {question, message.prompt, message.title, window, window && window->isVisible()};
    }
};
