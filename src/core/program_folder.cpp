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

using namespace Qt::StringLiterals;

ProgramFolder::ProgramFolder(QString path, Presence presence)
    : m_path(QDir(path).absolutePath()), m_presence(presence)
{
}

bool ProgramFolder::connected() const
{
    if (m_presence == Presence::MadeHere)
        return true;
    const QFileInfo settings(filePath(settingsFileName));
    return settings.isFile() && !settings.isSymLink();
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

QStringList ProgramFolder::removeStaleTemporaryFiles(const QDateTime &now) const
{
    const qint64 staleSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(staleTemporaryAge).count();
    QStringList removed;
    const QFileInfoList entries = QDir(m_path).entryInfoList(
        {QLatin1StringView(temporaryFilePrefix) + u'*'},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().startsWith(QLatin1StringView(temporaryFilePrefix)) ||
            entry.isSymLink() || !entry.isFile())
            continue;
        if (entry.lastModified().secsTo(now) <= staleSeconds)
            continue; // maybe a save of another copy that is still under way
        if (QFile::remove(entry.filePath()))
            removed.append(entry.fileName());
    }
    return removed;
}

namespace {

QString systemSettingFolder(const QStringList &configFolders)
{
    for (const QString &configFolder : configFolders) {
        const QString file = QDir(configFolder).filePath(QLatin1StringView(systemSettingFile));
        if (!QFileInfo::exists(file))
            continue;
        const QString named = QSettings(file, QSettings::IniFormat)
                                  .value(QLatin1StringView(systemSettingKey))
                                  .toString();
        if (!named.isEmpty())
            return named;
    }
    return {};
}

} // namespace

ProgramFolderSources programFolderSources(const QString &executableFolder)
{
    ProgramFolderSources sources;
    sources.executableFolder = executableFolder;
    sources.namedFolder = qEnvironmentVariable(programFolderVariable);
    sources.systemConfigFolders =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (sources.systemConfigFolders.isEmpty())
        sources.systemConfigFolders = QStringList{u"/etc/xdg"_s};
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
    const QString systemFolder = systemSettingFolder(sources.systemConfigFolders);
    if (!systemFolder.isEmpty())
        return {QDir(systemFolder).absolutePath(), ProgramFolderKind::Shared};
    return {QDir(sources.userDataFolder).filePath(u"manapon"_s), ProgramFolderKind::PerUser};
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
