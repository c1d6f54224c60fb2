#pragma once

#include "message.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One problem-set file of the problem folder, as the title screen lists it.
struct ProblemSetEntry {
    // What the list shows: the file name, with bytes that are not text and control characters
    // (a line break) shown as U+FFFD, and a note after a name that cannot be started.
    QString shown;
    // The name the file is opened by; empty when the name is not valid text in the file
    // system's encoding, so that no file can be opened by it.
    QString fileName;
    // Why the set cannot be started, as the message to show; empty for a set that can.
    std::optional<Message> refusal;

    friend bool operator==(const ProblemSetEntry &, const ProblemSetEntry &) = default;
};

// Every file of folder whose name ends in ".ka5" in any letter case and that can be read,
// hidden files left out, in the order of the names. A missing or unreadable folder lists
// nothing.
QList<ProblemSetEntry> listProblemSets(const QString &folder);

// The same list, handed to deliver as soon as it is made; what the listing needed on the way
// is freed only after that.
using ProblemSetDelivery = std::function<void(QList<ProblemSetEntry>)>;
void listProblemSets(const QString &folder, const ProblemSetDelivery &deliver);

// Why a set file of that name cannot be started, or nothing: its name, less the extension,
// goes into every record of a drill over it, so a name the results file cannot hold could
// never be recorded.
std::optional<Message> problemSetNameRefusal(const QString &fileName);
