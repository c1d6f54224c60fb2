#include "program_folder.h"

#include "settings_file.h"

#include <QDir>

ProgramFolder::ProgramFolder(QString path) : m_path(QDir(path).absolutePath()) {}

QString ProgramFolder::filePath(const QString &fileName) const
{
    return QDir(m_path).filePath(fileName);
}

bool ProgramFolder::makeCurrent() const
{
    return QDir::setCurrent(m_path);
}

QString ProgramFolder::problemFolder(const QString &mondai_folder) const
{
    return mondai_folder == appPathFolder ? m_path : mondai_folder;
}

bool ProgramFolder::makeProblemFolderCurrent(const QString &mondai_folder) const
{
    const QString folder = problemFolder(mondai_folder);
    return !folder.isEmpty() && QDir::setCurrent(folder);
}
