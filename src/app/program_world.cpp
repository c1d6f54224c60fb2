/*
 * Builds the program's services in dependency order and hands them to the windows through one
 * AppContext. Paths are worked out from the executable's folder. Saved data passes through a
 * chain: m_store wraps m_keptRuns, which wraps the class server store when a connection was chosen
 * and the folder store otherwise. Members are initialised in the header's declaration order, so
 * each may use only those declared above it.
 */
#include "program_world.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

// A folder of the installation, given relative to the executable's, so that the whole
// installation can be moved to another prefix.
QString installedFolder(const char *fromExecutable)
{
    return QDir::cleanPath(QApplication::applicationDirPath() + u'/' +
                           QLatin1StringView(fromExecutable));
}

} // namespace

QString modulePath(const QString &name)
{
    const QString beside = QDir(QApplication::applicationDirPath()).filePath(name);
    // A file beside the executable wins; otherwise the library folder's path is returned without
    // checking that the file exists.
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(installedFolder(MANAPON_MODULE_FROM_EXECUTABLE)).filePath(name);
}

namespace {

std::unique_ptr<ClassServerStore> classServerStore(const QString &connection, Store &local)
{
    if (connection.isEmpty())
        return nullptr;
    return std::make_unique<ClassServerStore>(local, modulePath(classServerModuleName), connection);
}

} // namespace

// The store under m_keptRuns and the place passed with it are chosen by the same test of
// m_serverStore, so they belong together. The folder store is built in both cases, because the
// server store takes it as its local store.
ProgramWorld::ProgramWorld()
    : m_folder(openProgramFolder(QApplication::applicationDirPath(),
                                 installedFolder(MANAPON_DATA_FROM_EXECUTABLE))),
      m_classServer(chooseClassServer(programFolderSources(QApplication::applicationDirPath()))),
      m_folderStore(m_folder, m_settings),
      m_serverStore(classServerStore(m_classServer, m_folderStore)),
      m_outbox(QDir(programFolderSources(QApplication::applicationDirPath()).userDataFolder)
                   .filePath(QStringLiteral("manapon/mihozon.dat"))),
      m_keptRuns(m_serverStore ? static_cast<Store &>(*m_serverStore) : m_folderStore, m_outbox,
                 m_serverStore ? classServerPlace(m_classServer) : m_folder.path()),
      m_store(m_keptRuns), m_dialogs(modulePath(QStringLiteral("libmanapon_print.so"))),
      m_sound(modulePath(QStringLiteral("libmanapon_sound.so"))), m_context{.state = m_state,
                                                                            .folder = m_folder,
                                                                            .store = m_store,
                                                                            .messages = m_messages,
                                                                            .dialogs = m_dialogs,
                                                                            .sound = m_sound,
                                                                            .random = m_random,
                                                                            .clock = m_clock,
                                                                            .screen = m_screen,
                                                                            .navigator =
                                                                                m_navigator,
                                                                            .work = m_work}
{
    // The context refers to the navigator and the navigator to the context, so this link is made
    // once both exist.
    m_navigator.setContext(&m_context);
}

ProgramWorld::~ProgramWorld()
{
    // Deleting one window may delete another in this list; its QPointer is then null, and deleting
    // null does nothing.
    QList<QPointer<QWidget>> remaining;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A window with a parent is deleted by that parent.
        if (!window->parentWidget())
            remaining.append(window);
    }
    for (const QPointer<QWidget> &window : remaining)
        delete window.data();
}
