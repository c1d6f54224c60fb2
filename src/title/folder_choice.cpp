#include "folder_choice.h"

#include "program_folder.h"
#include "settings_file.h"
#include "shared_state.h"
#include "sjis.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString errorTitle = QStringLiteral("エラー");

std::optional<FolderNotice> writeProblemFolder(SharedState &state, const ProgramFolder &program,
                                               const QString &folder)
{
    program.makeCurrent();
    DisplaySettings settings = displaySettings(state);
    settings.mondai_folder = folder;
    if (!writeSettingsFile(program.filePath(QString::fromUtf16(settingsFileName)), settings))
        return FolderNotice{QStringLiteral("設定のファイルに書きこめませんでした。\r"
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
    if (text.contains(u'"'))
        return QStringLiteral("このフォルダの名前は保存できません。\r\" は使えません。");
    const auto bytes = sjis::encode(text);
    if (!bytes || sjis::decode(*bytes) != text) {
        const QString offending = sjis::firstUnencodable(text);
        return offending.isEmpty()
                   ? QStringLiteral("このフォルダの名前は保存できません。")
                   : QStringLiteral("このフォルダの名前は保存できません。\r「%1」は使えません。")
                         .arg(offending);
    }
    if (!QDir::isAbsolutePath(text))
        return QStringLiteral("フォルダの場所を、はじめから全部入れてください。");
    if (!QFileInfo(text).isDir())
        return QStringLiteral("このフォルダは見つかりません。\r%1").arg(text);
    return std::nullopt;
}

std::optional<FolderNotice> storeProblemFolder(SharedState &state, const ProgramFolder &program,
                                               const QString &folder)
{
    if (const auto problem = problemFolderProblem(folder))
        return FolderNotice{*problem, errorTitle};
    return writeProblemFolder(state, program, folder);
}

std::optional<FolderNotice> resetProblemFolder(SharedState &state, const ProgramFolder &program)
{
    return writeProblemFolder(state, program, QString::fromUtf16(appPathFolder));
}
