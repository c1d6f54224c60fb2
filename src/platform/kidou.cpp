#include "kidou.h"

#include "app_context.h"
#include "data_messages.h"
#include "message_service.h"
#include "navigator.h"
#include "program_folder.h"
#include "settings_file.h"
#include "shared_state.h"
#include "store.h"

#include <system_error>
#include <thread>

using namespace Qt::StringLiterals;

void kidou(AppContext &context)
{
    // The program folder may also hold a teacher's thousands of sets: the leftovers of saves
    // that were cut short are looked for beside the rest of the start, and are gone by the
    // time the title screen is shown. Only files older than any save still under way are
    // removed, so the saves of the start itself are safe from it.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::jthread clearing;
    try {
        clearing = std::jthread([&context, now] { context.folder.removeStaleTemporaryFiles(now); });
    } catch (const std::system_error &) {
        context.folder.removeStaleTemporaryFiles(now); // no thread to be had
    }
    const SettingsRead read = context.store.readDisplaySettings();
    applyDisplaySettings(context.state, read.settings.value_or(DisplaySettings{}));
    context.state.seiseki_siyou = context.store.resultsSwitch();
    if (const auto message = dataMessage(DataSubject::StartSettings, read.state, settingsFileName))
        context.messages.inform(nullptr, *message);
    // Told once here, in the teacher's words, before any save of the session fails on it.
    if (!context.folder.connected())
        context.messages.inform(nullptr, folderNotConnectedMessage(context.folder.path()));
    else if (!context.folder.takesNewFiles())
        context.messages.inform(nullptr, folderNotWritableMessage(context.folder.path()));
    // Runs that ended while their results could not be saved are saved now, aside, since they
    // may wait for another copy's lock: the title screen shows meanwhile.
    context.work.runAside([&store = context.store] { store.saveWaitingRuns(); });
    context.navigator.openTitle();
}
