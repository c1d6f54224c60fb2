/*
 * Checks a folder typed or chosen as the problem folder and stores it. storeProblemFolder runs the
 * check and then writeProblemFolder, while resetProblemFolder goes straight to the write. Failures
 * are told through the conversation and returned as false, so a caller needs no message of its
 * own.
 */
#include "folder_choice.h"

#include "conversation.h"
#include "data_messages.h"
#include "item_writer.h"
#include "settings_file.h"
#include "shared_state.h"
#include "sjis.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString errorTitle = u"エラー"_s;

bool writeProblemFolder(SharedState &state, Store &store, Conversation &conversation,
                        const QString &folder)
{
    // The change sets the folder alone, so other settings kept now survive; those of the shared
    // state are only the fallback.
    const DataStatus result =
        store.changeDisplaySettings(displaySettings(state), [&folder](DisplaySettings &settings) {
            settings.mondai_folder = folder;
        });
    // No message means the folder was stored. The shared state follows only after that, so it
    // never names a folder the settings failed to take.
    if (const auto message =
            dataMessage(DataSubject::ProblemFolderSetting, result, settingsFileName)) {
        conversation.inform(*message);
        return false;
    }
    state.mondai_folder = folder;
    return true;
}

} // namespace

std::optional<QString> problemFolderProblem(const QString &text)
{
    if (text.isEmpty())
        return u"保存場所のフォルダを入れてください。"_s;
    // The settings file quotes the folder without escapes and keeps it in code page 932, so
    // only a text that comes back unchanged can be stored.
    const QString offending = unstorableCharacter(text);
    // The quotation mark has its own wording; other characters are put into the general message
    // below.
    if (offending == u"\"")
        return u"このフォルダの名前は保存できません。\r\" は使えません。"_s;
    if (!offending.isEmpty())
        return u"このフォルダの名前は保存できません。\r「%1」は使えません。"_s.arg(offending);
    // A look-alike would be stored in its code page 932 form, which names another folder.
    if (sjis::mapLookalikes(text) != text)
        return u"このフォルダの名前は保存できません。"_s;
    // Comes before the look at the disk, because a relative path would be looked up from the
    // current directory and might be found there by chance.
    if (!QDir::isAbsolutePath(text))
        return u"フォルダの場所を、はじめから全部入れてください。"_s;
    if (!QFileInfo(text).isDir())
        return u"このフォルダは見つかりません。\r%1"_s.arg(text);
    return std::nullopt;
}

bool storeProblemFolder(SharedState &state, Store &store, Conversation &conversation,
                        const QString &folder)
{
    if (const auto problem = problemFolderProblem(folder)) {
        conversation.inform({*problem, errorTitle});
        return false;
    }
    return writeProblemFolder(state, store, conversation, folder);
}

bool resetProblemFolder(SharedState &state, Store &store, Conversation &conversation)
{
    // Skips problemFolderProblem, which would refuse this fixed word because it is not a full
    // path.
    return writeProblemFolder(state, store, conversation, appPathFolder);
}

Message insertDiskQuestion()
{
    return {u"フロッピーディスクを入れてね。"_s, u"フロッピーがないよ"_s};
}
