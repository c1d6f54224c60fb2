#pragma once

#include "background_work.h"

#include <chrono>

class Clock;
class DialogService;
class MessageService;
class Navigator;
class ProgramFolder;
class RandomSource;
class ScreenService;
class SoundService;
class Store;
struct SharedState;

// What every window is given: the one shared state, the program folder, the store of what
// is kept and the platform's services. The application owns them all; each test makes its own.
struct AppContext {
    SharedState &state;
    const ProgramFolder &folder;
    // What the program keeps: settings, learners, results and weak problems.
    Store &store;
    MessageService &messages;
    DialogService &dialogs;
    SoundService &sound;
    RandomSource &random;
    Clock &clock;
    ScreenService &screen;
    Navigator &navigator;
    // How long a drill shows a check's mark before it goes on: a second in the program, long
    // enough to take in; tests give a short one so that whole drills run quickly.
    std::chrono::milliseconds drillPause = std::chrono::seconds(1);
    // Where work that may wait on what is kept runs: a thread of its own in the program, so
    // that a window keeps painting; at once where the outcome is looked at right away.
    BackgroundWork &work = WorkAtOnce::instance();
};
