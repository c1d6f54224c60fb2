#pragma once

#include "app_context.h"
#include "fixed_clock.h"
#include "fixed_screen.h"
#include "folder_store.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "recording_navigator.h"
#include "recording_sound.h"
#include "run_outbox.h"
#include "sample_data.h"
#include "scripted_dialogs.h"
#include "scripted_messages.h"
#include "sequence_random.h"
#include "shared_state.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

// The drills' pause after a check in every test's world: a whole drill of ten checks then
// takes a tenth of a second, not ten.
inline constexpr std::chrono::milliseconds testDrillPause{10};

// One test's world: a fresh shared state as the start leaves it (problem folder "app_path",
// display font "Klee One"), a temporary program folder holding the installed data files, the
// store over it (with a lock wait short enough for tests that hold a lock on purpose), the
// runs kept in a user folder of its own, and test doubles for every platform service.
class TestEnvironment {
public:
    TestEnvironment();
    // The same world with the given existing folder as the program folder, for tests that
    // need a folder of their own making (a small or read-only file system, a watched parent).
    explicit TestEnvironment(const QString &programFolder);
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    AppContext &context() { return m_context; }
    // The same services over another store, with work done where work says: for a window that
    // waits on what is kept (a held lock, a slow read) on a work thread of the test's own.
    AppContext contextWith(Store &otherStore, BackgroundWork &work)
    {
        return AppContext{state,  folder, otherStore, messages,  dialogs,        sound,
                          random, clock,  screen,     navigator, testDrillPause, work};
    }

    QString path(const QString &fileName) const { return folder.filePath(fileName); }
    QByteArray readBytes(const QString &fileName) const;
    void writeBytes(const QString &fileName, const QByteArray &bytes) const;
    bool exists(const QString &fileName) const;

    // Writes the data files the program is installed with.
    void installDataFiles() const;

    // Fills the problem arrays with a ten-problem set the way the title screen's start action
    // leaves it for the given mode.
    void loadSampleSet(bool kaki_mode);

    QTemporaryDir dir;
    ProgramFolder folder;
    SharedState state;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    MemorySettingsStore settings;
    SequenceRandom random;
    FixedClock clock;
    FixedScreen screen;
    RecordingNavigator navigator;
    // The user's own data folder, which keeps the runs that could not be saved.
    QTemporaryDir userDir;
    FolderStore folderStore;
    RunOutbox outbox;
    KeptRunsStore store;

    // How long a test's store waits for a lock another copy holds.
    static constexpr std::chrono::milliseconds lockWait{300};

private:
    AppContext m_context;
};

// A ten-problem set as the editor writes it, in code page 932 with CR LF.
QByteArray sampleProblemSetBytes();

// The installed data files, byte for byte.
inline const QByteArray installedSettingsBytes = "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n";
inline const QByteArray installedLearnerListBytes = " 0 \r\n";
inline const QByteArray installedSharedResultsBytes = "0\r\n";
