#pragma once

#include "app_context.h"
#include "app_navigator.h"
#include "class_server_store.h"
#include "folder_store.h"
#include "lazy_sound_service.h"
#include "program_folder.h"
#include "qt_dialog_service.h"
#include "qt_message_service.h"
#include "qt_screen_service.h"
#include "qt_settings_store.h"
#include "run_outbox.h"
#include "serialized_store.h"
#include "shared_state.h"
#include "system_clock.h"
#include "system_random_source.h"

// Where the module of that file name is: beside the executable in a program folder, in the
// library folder of an installation.
QString modulePath(const QString &name);

inline const QString classServerModuleName = QStringLiteral("libmanapon_classserver.so");

// The program's one shared state and its real services, wired to the real windows. Windows
// still open when it goes (the program was ended at once) are closed before the services they
// use.
class ProgramWorld {
public:
    ProgramWorld();
    ~ProgramWorld();
    ProgramWorld(const ProgramWorld &) = delete;
    ProgramWorld &operator=(const ProgramWorld &) = delete;

    AppContext &context() { return m_context; }

private:
    SharedState m_state;
    const ProgramFolder m_folder;
    QtSettingsStore m_settings;
    // The libpq connection of the class server, empty when the program folder keeps
    // everything.
    const QString m_classServer;
    FolderStore m_folderStore;
    std::unique_ptr<ClassServerStore> m_serverStore;
    RunOutbox m_outbox;
    KeptRunsStore m_keptRuns;
    // What the windows and the work thread reach: one thread in it at a time.
    SerializedStore m_store;
    QtMessageService m_messages;
    QtDialogService m_dialogs;
    LazySoundService m_sound;
    SystemRandomSource m_random;
    SystemClock m_clock;
    QtScreenService m_screen;
    AppNavigator m_navigator;
    // Goes before the store it works on, and finishes what it was given first.
    WorkThread m_work;
    AppContext m_context;
};
