#include "kidou.h"

#include "app_context.h"
#include "navigator.h"
#include "program_folder.h"
#include "results_switch.h"
#include "settings_file.h"
#include "shared_state.h"

void kidou(AppContext &context)
{
    const auto settings = readSettingsFile(context.folder.filePath(settingsFileName));
    applyDisplaySettings(context.state, settings.value_or(DisplaySettings{}));
    get_settei(context.state, context.settings);
    context.navigator.openTitle();
}
