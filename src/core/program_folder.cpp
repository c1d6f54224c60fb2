#include "program_folder.h"

#include "learner_name.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

ProgramFolder::ProgramFolder(QString path) : m_path(QDir(path).absolutePath()) {}

QString ProgramFolder::filePath(const QString &fileName) const
{
    return QDir(m_path).filePath(fileName);
}

QString ProgramFolder::problemFolder(const QString &mondai_folder) const
{
    return mondai_folder == appPathFolder ? m_path : mondai_folder;
}

bool ProgramFolder::takesNewFiles() const
{
    // Named like a save's own temporary file, so that even a probe left by a kill is cleared
    // at the next start.
    QTemporaryFile probe(filePath(settingsFileName + QStringLiteral(".XXXXXX")));
    return probe.open();
}

QStringList ProgramFolder::removeStaleTemporaryFiles(const QDateTime &now) const
{
    // A data file's name and a dot and the six letters the save adds.
    static const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(
            QStringLiteral("(%1|%2|k5.*\\.dat)\\.[A-Za-z]{6}")
                .arg(QRegularExpression::escape(settingsFileName),
                     QRegularExpression::escape(sharedResultsFileName))),
        QRegularExpression::DotMatchesEverythingOption);
    const qint64 staleSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(staleTemporaryAge).count();
    QStringList removed;
    const QFileInfoList entries = QDir(m_path).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!temporary.match(entry.fileName()).hasMatch() || entry.isSymLink() || !entry.isFile())
            continue;
        if (entry.lastModified().secsTo(now) <= staleSeconds)
            continue; // maybe a save of another copy that is still under way
        if (QFile::remove(entry.filePath()))
            removed.append(entry.fileName());
    }
    return removed;
}
