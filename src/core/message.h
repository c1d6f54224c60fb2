#pragma once

#include <QString>

// What a message box says: its prompt, whose lines are separated by a single carriage return,
// and its title.
struct Message {
    QString prompt;
    QString title;

    friend bool operator==(const Message &, const Message &) = default;
};
