#pragma once

#include "message.h"

#include <QString>

#include <optional>

struct SharedState;

// The problem set chosen on the title screen, on its way into a drill.

// What the results record a drill of the set file fileName as: "かく," for writing or "よむ,"
// for reading, then the file name less its four-character extension.
QString learnedContent(bool kaki_mode, const QString &fileName);

// Reads the set file fileName of folder into the problem arrays for the drill that kaki_mode
// chooses, and sets gakusyu_naiyou. When the set cannot be read, the message to show:
// gakusyu_naiyou is left as it was, and what was read before the failure stays read.
std::optional<Message> loadChosenSet(SharedState &state, const QString &folder,
                                     const QString &fileName);
