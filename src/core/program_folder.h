#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

// The folder that holds the executable and the data files installed beside it. Results,
// learners and settings live here; the problem sets live in the problem folder, which is
// this folder unless the user chose another.
class ProgramFolder {
public:
    explicit ProgramFolder(QString path);

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const;

    // The folder that mondai_folder names: this folder for "app_path", else the path itself.
    QString problemFolder(const QString &mondai_folder) const;

    // True when a new file can be made here, as every save needs.
    bool takesNewFiles() const;

    // A save writes a data file's new content to a temporary file beside it first, named like
    // "k5siyou.dat.gkykPi", and puts it in the file's place at the end; a copy of the program
    // killed in between leaves it behind. Removes every such file of the program's own data
    // files (settings, learner list, results) that is older than staleTemporaryAge, and
    // nothing else; now is the wall clock. Returns the names removed.
    QStringList removeStaleTemporaryFiles(const QDateTime &now) const;
    // Far longer than any save takes, even on a slow share.
    static constexpr std::chrono::minutes staleTemporaryAge{5};

private:
    QString m_path;
};
