/*
 * Runs the start sequence up to the title screen. The settings go into the shared state first and
 * get_settei() then works on that same state; problems are only told, so the title opens whatever
 * was found.
 */
#include "kidou.h"

#include "app_context.h"
#include "data_file.h"
#include "message_service.h"
#include "navigator.h"
#include "program_folder.h"
#include "results_switch.h"
#include "settings_file.h"
#include "shared_state.h"

using namespace Qt::StringLiterals;

void kidou(AppContext &context)
{
    context.folder.removeStaleTemporaryFiles(QDateTime::currentDateTimeUtc());
    const SettingsRead read = readSettingsFileState(context.folder.filePath(settingsFileName));
    // Default settings stand in when none could be read, so the state is filled on every path.
    applyDisplaySettings(context.state, read.settings.value_or(DisplaySettings{}));
    get_settei(context.state, context.settings);
    // Other read states pass without a message. The boxes have no parent because the title is
    // opened only afterwards.
    if (read.state == DataReadState::Refused || read.state == DataReadState::Unreadable)
        context.messages.inform(
            nullptr, {dataFileProblem(read.state == DataReadState::Refused ? SaveResult::Refused
                                                                           : SaveResult::Unreadable,
                                      settingsFileName),
                      u"エラー"_s});
    // Told once here, in the teacher's words, before any save of the session fails on it.
    if (!context.folder.takesNewFiles())
        context.messages.inform(
            nullptr,
            {u"まなぽんのフォルダに書きこむことができません。\r%1\r"
             u"このままでは、成績も、学習者も、設定の変更も保存されません。\r"
             u"このフォルダに書きこめるようにしてから使ってください。"_s.arg(context.folder.path()),
             u"まなぽんのフォルダ"_s});
    context.navigator.openTitle();
}
