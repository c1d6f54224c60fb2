#pragma once

#include <optional>

class QString;

// The folder that "--import-folder DIR" names on the command line, or nullopt when the
// program was started without it.
std::optional<QString> importFolderArgument(int argc, char *argv[]);

// Copies the class folder's learners, results and weak problems into the class server the
// settings name, telling what was copied on the standard output; the exit status: 0 when
// everything could be read and sent, 1 when something could not, 2 when no server is set or
// its module is missing. Needs no display.
int runImportCommand(int argc, char *argv[], const QString &folder);
