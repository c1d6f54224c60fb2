#include "kidou.h"

#include "app_context.h"
#include "data_messages.h"
#include "message_service.h"
#include "navigator.h"
#include "program_folder.h"
#include "settings_file.h"
#include "shared_state.h"
#include "store.h"

using namespace Qt::StringLiterals;

void kidou(AppContext &context)
{
    context.folder.removeStaleTemporaryFiles(QDateTime::currentDateTimeUtc());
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
    // Runs that ended while their results could not be saved are saved now.
    context.store.saveWaitingRuns();
    context.navigator.openTitle();
}
