/*
 * Copies a class folder into the class server from the command line. The argument is looked for in
 * the raw argv, before any application object exists. The command then finds the connection, loads
 * the server's module and hands it a store over the folder; a missing connection or module ends it
 * before the folder is opened.
 */
#include "import_command.h"

#include "class_server_module_interface.h"
#include "folder_store.h"
#include "lazy_module.h"
#include "program_folder.h"
#include "program_world.h"
#include "qt_settings_store.h"

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

#include <cstring>

using namespace Qt::StringLiterals;

std::optional<QString> importFolderArgument(int argc, char *argv[])
{
    // Stopping one short keeps argv[k + 1] a real argument: with "--import-folder" last, no folder
    // is found and the program starts normally.
    for (int k = 1; k + 1 < argc; ++k) {
        if (std::strcmp(argv[k], "--import-folder") == 0)
            return QString::fromLocal8Bit(argv[k + 1]);
    }
    return std::nullopt;
}

int runImportCommand(int argc, char *argv[], const QString &folder)
{
    // Must exist before applicationDirPath() is asked for below.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"manapon"_s);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString connection =
        chooseClassServer(programFolderSources(QCoreApplication::applicationDirPath()));
    if (connection.isEmpty()) {
        err << u"クラスのサーバーが設定されていません（%1 か、%2 の %3）。"_s.arg(
                   QLatin1StringView(classServerVariable), QLatin1StringView(systemSettingFile),
                   QLatin1StringView(classServerKey))
            << Qt::endl;
        return 2;
    }
    auto *module = qobject_cast<ClassServerModuleInterface *>(
        loadModule(modulePath(classServerModuleName), ClassServerModuleInterface_iid));
    if (!module) {
        err << u"クラスのサーバーのモジュール「%1」が読みこめません。"_s.arg(
                   modulePath(classServerModuleName))
            << Qt::endl;
        return 2;
    }
    // The folder's own settings are never touched: only its learners, results and weak
    // problems are read.
    const ProgramFolder source(folder, ProgramFolder::Presence::MadeHere);
    QtSettingsStore settings;
    FolderStore local(source, settings);
    QStringList report;
    // The report is printed even when the copy fails, so the lines gathered are not lost.
    const bool copied = module->importFolder(connection, folder, local, report);
    for (const QString &line : report)
        out << line << Qt::endl;
    return copied ? 0 : 1;
}
