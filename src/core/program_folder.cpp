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
    return mondai_folder == appPathFolder ? m_path : mondai_folder;
}
