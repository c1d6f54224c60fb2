#pragma once

struct AppContext;

// The start: the program folder made current, the settings file and the results switch read,
// the title screen opened. A missing or damaged settings file starts with the installed
// defaults; the next write recreates it.
void kidou(AppContext &context);
