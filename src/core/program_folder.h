#pragma once

#include <QString>

// The folder that holds the executable and the data files installed beside it. Results,
// learners and settings live here; the problem sets live in the problem folder, which is
// this folder unless the user chose another.
class ProgramFolder {
public:
    explicit ProgramFolder(QString path);

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const;

    // The folder that mondai_folder names: this folder for "app_path", a relative path taken
    // from this folder, else the path itself.
    QString problemFolder(const QString &mondai_folder) const;

private:
    QString m_path;
};
