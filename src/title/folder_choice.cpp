#include "folder_choice.h"

#include "program_folder.h"
#include "settings_file.h"
#include "shared_state.h"
#include "item_writer.h"
#include "sjis.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString errorTitle = QStringLiteral("エラー");

std::optional<Message> writeProblemFolder(SharedState &state, const ProgramFolder &program,
                                               const QString &folder)
{
    program.makeCurrent();
    DisplaySettings settings = displaySettings(state);
    settings.mondai_folder = folder;
    if (writeSettingsFile(program.filePath(settingsFileName), settings) != SaveResult::Saved)
        return Message{QStringLiteral("設定のファイルに書きこめませんでした。\r"
                                           "保存場所は変わっていません。"),
                            errorTitle};
    state.mondai_folder = folder;
    return std::nullopt;
}

} // namespace

std::optional<QString> problemFolderProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("保存場所のフォルダを入れてください。");
    // The settings file quotes the folder without escapes and keeps it in code page 932, so
    // only a text that comes back unchanged can be stored.
    const QString offending = unstorableCharacter(text);
    if (offending == u"\"")
        return QStringLiteral("このフォルダの名前は保存できません。\r\" は使えません。");
    if (!offending.isEmpty())
        return QStringLiteral("このフォルダの名前は保存できません。\r「%1」は使えません。")
            .arg(offending);
    // A look-alike would be stored in its code page 932 form, which names another folder.
    if (sjis::mapLookalikes(text) != text)
        return QStringLiteral("このフォルダの名前は保存できません。");
    if (!QDir::isAbsolutePath(text))
        return QStringLiteral("フォルダの場所を、はじめから全部入れてください。");
    if (!QFileInfo(text).isDir())
        return QStringLiteral("このフォルダは見つかりません。\r%1").arg(text);
    return std::nullopt;
}

std::optional<Message> storeProblemFolder(SharedState &state, const ProgramFolder &program,
                                               const QString &folder)
{
    if (const auto problem = problemFolderProblem(folder))
        return Message{*problem, errorTitle};
    return writeProblemFolder(state, program, folder);
}

std::optional<Message> resetProblemFolder(SharedState &state, const ProgramFolder &program)
{
    return writeProblemFolder(state, program, appPathFolder);
}
