#pragma once

struct AppContext;

// The start: the program's own stale temporary files removed, the settings file and the
// results switch read, the title screen opened. A missing or damaged settings file starts with
// the installed defaults; the next write recreates it. A settings file that is a link or cannot
// be read, and a program folder that takes no new file, are told once here.
void kidou(AppContext &context);
