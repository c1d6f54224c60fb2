#pragma once

class Clock;
class DialogService;
class MessageService;
class Navigator;
class ProgramFolder;
class RandomSource;
class ScreenService;
class SettingsStore;
class SoundService;
struct SharedState;

// What every window is given: the one shared state, the program folder and the platform's
// services. The application owns them all; each test makes its own.
struct AppContext {
    SharedState &state;
    const ProgramFolder &folder;
    MessageService &messages;
    DialogService &dialogs;
    SoundService &sound;
    SettingsStore &settings;
    RandomSource &random;
    Clock &clock;
    ScreenService &screen;
    Navigator &navigator;
};
