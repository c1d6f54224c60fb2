#include "program_folder.h"

#include "data_file_names.h"
#include "folder_file.h"
#include "learner_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>

#include <cstring>
#include <memory>
#endif

using namespace Qt::StringLiterals;

ProgramFolder::ProgramFolder(QString path, Presence presence)
    : m_path(QDir(path).absolutePath()), m_presence(presence)
{
}

bool ProgramFolder::connected() const
{
    if (m_presence == Presence::MadeHere)
        return true;
    // On a share another copy replacing the settings file under its lock hides it for a
    // moment while the new one takes its name.
    return folderMarkStands(m_path, settingsFileName);
}

QString ProgramFolder::connectionMark() const
{
    return m_presence == Presence::NamedClassFolder ? settingsFileName : QString();
}

QString ProgramFolder::filePath(const QString &fileName) const
{
    return QDir(m_path).filePath(fileName);
}

QString ProgramFolder::problemFolder(const QString &mondai_folder) const
{
    if (mondai_folder == appPathFolder)
        return m_path;
    // A folder written by hand as a relative path lies below the program folder; the current
    // folder, which nothing sets, has no say in it.
    if (!mondai_folder.isEmpty() && QDir::isRelativePath(mondai_folder))
        return QDir::cleanPath(QDir(m_path).absoluteFilePath(mondai_folder));
    return mondai_folder;
}

bool ProgramFolder::takesNewFiles() const
{
    // Named like a save's own temporary file, so that even a probe left by a kill is cleared
    // at the next start.
    QTemporaryFile probe(filePath(QLatin1StringView(temporaryFilePrefix) + u"probe-XXXXXX"_s));
    return probe.open();
}

namespace {

// The names of the folder's entries that start with the prefix of a save's temporary file.
// The folder may also hold thousands of problem sets: read by its bytes, no entry but those
// few is looked at more closely.
QStringList temporaryFileNames(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_UNIX
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(folder).constData()),
                                                   ::closedir);
    if (!dir)
        return names;
    const std::size_t prefixLength = std::strlen(temporaryFilePrefix);
    while (const dirent *found = ::readdir(dir.get())) {
        if (std::strncmp(found->d_name, temporaryFilePrefix, prefixLength) != 0)
            continue;
        const QByteArray bytes(found->d_name);
        const QString name = QFile::decodeName(bytes);
        // A name that is no text in the file system's encoding could not be removed by it.
        if (QFile::encodeName(name) == bytes)
            names.append(name);
    }
    std::sort(names.begin(), names.end());
#else
    const QStringList entries = QDir(folder).entryList(
        {QLatin1StringView(temporaryFilePrefix) + u'*'},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : entries) {
        if (name.startsWith(QLatin1StringView(temporaryFilePrefix)))
            names.append(name);
    }
#endif
    return names;
}

} // namespace

QStringList ProgramFolder::removeStaleTemporaryFiles(const QDateTime &now) const
{
    const qint64 staleSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(staleTemporaryAge).count();
    QStringList removed;
    for (const QString &name : temporaryFileNames(m_path)) {
        const QFileInfo entry(QDir(m_path), name);
        if (entry.isSymLink() || !entry.isFile())
            continue;
        if (entry.lastModified().secsTo(now) <= staleSeconds)
            continue; // maybe a save of another copy that is still under way
        if (QFile::remove(entry.filePath()))
            removed.append(entry.fileName());
    }
    return removed;
}

namespace {

// The value of key in the first system-wide setting file that gives one.
QString systemSetting(const QStringList &configFolders, QLatin1StringView key)
{
    for (const QString &configFolder : configFolders) {
        const QString file = QDir(configFolder).filePath(QLatin1StringView(systemSettingFile));
        if (!QFileInfo::exists(file))
            continue;
        const QVariant value = QSettings(file, QSettings::IniFormat).value(key);
        // Commas make a list of an unquoted value; the setting is the whole line.
        const QString named = value.typeId() == QMetaType::QStringList
                                  ? value.toStringList().join(u',')
                                  : value.toString();
        if (!named.isEmpty())
            return named;
    }
    return {};
}

} // namespace

QStringList systemConfigFolders()
{
    const QStringList folders =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    return folders.isEmpty() ? QStringList{u"/etc/xdg"_s} : folders;
}

ProgramFolderSources programFolderSources(const QString &executableFolder)
{
    ProgramFolderSources sources;
    sources.executableFolder = executableFolder;
    sources.namedFolder = qEnvironmentVariable(programFolderVariable);
    sources.namedServer = qEnvironmentVariable(classServerVariable);
    sources.systemConfigFolders = systemConfigFolders();
    sources.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return sources;
}

ProgramFolderPlace chooseProgramFolder(const ProgramFolderSources &sources)
{
    const QString executableFolder = QDir(sources.executableFolder).absolutePath();
    if (QFileInfo::exists(QDir(executableFolder).filePath(settingsFileName)) &&
        QFileInfo(executableFolder).isWritable())
        return {executableFolder, ProgramFolderKind::Portable};
    if (!sources.namedFolder.isEmpty())
        return {QDir(sources.namedFolder).absolutePath(), ProgramFolderKind::Shared};
    const QString systemFolder =
        systemSetting(sources.systemConfigFolders, QLatin1StringView(systemSettingKey));
    if (!systemFolder.isEmpty())
        return {QDir(systemFolder).absolutePath(), ProgramFolderKind::Shared};
    return {QDir(sources.userDataFolder).filePath(u"manapon"_s), ProgramFolderKind::PerUser};
}

QString chooseClassServer(const ProgramFolderSources &sources)
{
    if (!sources.namedServer.trimmed().isEmpty())
        return sources.namedServer.trimmed();
    return systemSetting(sources.systemConfigFolders, QLatin1StringView(classServerKey)).trimmed();
}

void addMissingDataFiles(const QString &installedData, const QString &folder)
{
    const QDir from(installedData);
    const QDir to(folder);
    const QStringList names = from.entryList({u"*.dat"_s, u"*.ka5"_s, u"*.wav"_s, u"*.svg"_s},
                                             QDir::Files | QDir::Readable);
    for (const QString &name : names) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile source(from.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        // Written aside and given its name only when whole; a file that has appeared since
        // keeps its name.
        if (replaceFileInFolder(target, source.readAll(), ExistingFile::KeepIfPresent) ==
            DataStatus::Failed)
            return; // the folder cannot be written: nothing more can be copied
    }
}

void prepareProgramFolder(const ProgramFolderPlace &place, const QString &installedData)
{
    if (place.kind == ProgramFolderKind::PerUser)
        QDir().mkpath(place.path);
    if (!QFileInfo(place.path).isDir())
        return;
    if (place.kind == ProgramFolderKind::Shared &&
        !ProgramFolder(place.path, ProgramFolder::Presence::NamedClassFolder).connected())
        return;
    if (place.kind != ProgramFolderKind::Portable)
        addMissingDataFiles(installedData, place.path);
}

ProgramFolder openProgramFolder(const QString &executableFolder, const QString &installedData)
{
    // Without installed data beside it (a program folder that cannot be written, say), the
    // executable's own folder holds the files to start from.
    const QString data = QFileInfo::exists(QDir(installedData).filePath(settingsFileName))
                             ? installedData
                             : executableFolder;
    const ProgramFolderPlace place = chooseProgramFolder(programFolderSources(executableFolder));
    prepareProgramFolder(place, data);
    return ProgramFolder(place.path, place.kind == ProgramFolderKind::Shared
                                         ? ProgramFolder::Presence::NamedClassFolder
                                         : ProgramFolder::Presence::MadeHere);
}
