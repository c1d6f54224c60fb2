#pragma once

#include "item_writer.h"
#include "message.h"
#include "shared_state.h"

#include <QString>

class ItemReader;

// Reads the problem set at path into mondai_saigo and the problem arrays. The second item of
// each record goes to kotae when kaki_mode is true and to kanji_kotae otherwise. Every element
// is stored as soon as its item is read, and nothing is undone on a failure.
bool mondai_yomikomi(SharedState &state, const QString &path, bool kaki_mode);

// The same, from items already at hand.
bool readProblemSet(SharedState &state, ItemReader &reader, bool kaki_mode);

// The items of a problem-set file: mondai_saigo, then records 0 to mondai_saigo.
ItemWriter problemSetItems(const SharedState &state);

// Writes mondai_saigo and records 0 to mondai_saigo to path, replacing any file of that name.
// Anything but Saved leaves the old file, if any, whole.
DataStatus mondai_hozon(const SharedState &state, const QString &path);

// The message every caller shows when a problem set cannot be read.
Message unreadableProblemSetMessage();
