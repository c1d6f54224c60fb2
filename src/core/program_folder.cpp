#include "program_folder.h"

#include "settings_file.h"

#include <QDir>

ProgramFolder::ProgramFolder(QString path) : m_path(QDir(path).absolutePath()) {}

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
