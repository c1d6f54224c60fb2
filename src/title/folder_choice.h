#pragma once

#include "message.h"

#include <QString>

#include <optional>

class Conversation;
class Store;
struct SharedState;

// Storing the problem folder that the folder chooser offers: the settings file and
// mondai_folder change together or not at all.

// Why text cannot serve as the problem folder (lines separated by a carriage return), or
// nullopt when it is a full path of an existing folder that the settings file holds
// faithfully.
std::optional<QString> problemFolderProblem(const QString &text);

// Writes the settings file of the program folder with folder as the problem folder and the
// display font of the shared state, then sets mondai_folder; true when it did. Otherwise
// nothing was stored, and the person has been told why.
bool storeProblemFolder(SharedState &state, Store &store, Conversation &conversation,
                        const QString &folder);

// The same with "app_path", which always stands for the program folder.
bool resetProblemFolder(SharedState &state, Store &store, Conversation &conversation);

// Asked when the chosen drive cannot be opened (no disk in it): Yes looks again, No goes back
// to the program's own drive.
Message insertDiskQuestion();
