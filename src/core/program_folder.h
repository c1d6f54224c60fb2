#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

// The folder that holds the data files: results, learners and settings live here; the problem
// sets live in the problem folder, which is this folder unless the user chose another.
class ProgramFolder {
public:
    // A class folder an administrator named must already hold the program's data files (the
    // set-up copies them there); one that does not is a network drive that is not connected,
    // and the bare folder under it is never written to.
    enum class Presence { MadeHere, NamedClassFolder };

    explicit ProgramFolder(QString path, Presence presence = Presence::MadeHere);

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const;

    // The folder that mondai_folder names: this folder for "app_path", a relative path taken
    // from this folder, else the path itself.
    QString problemFolder(const QString &mondai_folder) const;

    // True when a new file can be made here, as every save needs.
    bool takesNewFiles() const;
    // False for a named class folder that does not hold the settings file: its share is not
    // connected. Asked before every save. While another copy replaces the settings file (its
    // lock stands beside it), the file is looked for again for up to replacedMarkWait.
    bool connected() const;
    // The file a write into this folder checks for in the folder as it opens it (empty when
    // none is needed), so that a share taken away after connected() was asked is not written.
    QString connectionMark() const;

    // A save writes a file's new content to a temporary file beside it first, named with the
    // program's own prefix (".manapon-tmp-k5siyou.dat-3kx9q2"), and renames it over the file at
    // the end; a copy of the program killed in between leaves it behind. Removes every such
    // file that is older than staleTemporaryAge, and nothing else (a teacher's
    // "kanji25.dat.backup" stays); now is the wall clock. Returns the names removed.
    QStringList removeStaleTemporaryFiles(const QDateTime &now) const;
    // Far longer than any save takes, even on a slow share.
    static constexpr std::chrono::minutes staleTemporaryAge{5};

private:
    QString m_path;
    Presence m_presence;
};

// Where the program folder can be. The names, formats and rules of the files in it are the
// same in every kind; only the place differs.
enum class ProgramFolderKind {
    // The executable's own folder, which holds "manasettei.dat" and can be written: a build's
    // program folder, or such a folder copied to a USB stick or a shared drive.
    Portable,
    // A folder an administrator named for everybody on the machine.
    Shared,
    // The user's own folder under $XDG_DATA_HOME, filled from the installed data.
    PerUser,
};

// What decides where the program folder is, gathered from the process at start (or made up by
// a test).
struct ProgramFolderSources {
    QString executableFolder;
    // The folder named by MANAPON_PROGRAM_FOLDER; empty when it is not set.
    QString namedFolder;
    // The class server named by MANAPON_CLASS_SERVER; empty when it is not set.
    QString namedServer;
    // The folders searched for the system-wide setting "kobatoapri/manapon.conf"
    // ($XDG_CONFIG_DIRS), the most important first.
    QStringList systemConfigFolders;
    // The user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    QString userDataFolder;
};

struct ProgramFolderPlace {
    QString path;
    ProgramFolderKind kind;
};

inline constexpr const char *programFolderVariable = "MANAPON_PROGRAM_FOLDER";
inline constexpr const char *systemSettingFile = "kobatoapri/manapon.conf";
inline constexpr const char *systemSettingKey = "program_folder";
inline constexpr const char *classServerVariable = "MANAPON_CLASS_SERVER";
inline constexpr const char *classServerKey = "class_server";

// The folders of the system-wide settings, the most important first: $XDG_CONFIG_DIRS, else
// /etc/xdg.
QStringList systemConfigFolders();

// The sources as the environment gives them.
ProgramFolderSources programFolderSources(const QString &executableFolder);

// The program folder, in this order: the executable's folder when it is portable; the folder
// named by MANAPON_PROGRAM_FOLDER; the folder named by the first system-wide setting that names
// one; the user's own folder "manapon" in the user's data folder.
ProgramFolderPlace chooseProgramFolder(const ProgramFolderSources &sources);

// The connection (a libpq connection string, "host=… dbname=…" or "service=…") of the class
// server that keeps the learners, results and weak problems: the one MANAPON_CLASS_SERVER names,
// else the first system-wide setting "class_server"; empty when the folder keeps them.
QString chooseClassServer(const ProgramFolderSources &sources);

// Makes the place ready to use: the user's own folder is made when it is missing; each
// installed data file the folder lacks is copied into it (group-writable when the folder is,
// see replaceFileInFolder). A shared folder that does not hold the settings file is not
// connected and is left alone. A shared folder that does
// not exist is left alone, so that a missing network drive never splits a class's results.
// Nothing that exists is ever replaced, so a changed or newer file of the user's stays.
void prepareProgramFolder(const ProgramFolderPlace &place, const QString &installedData);

// Copies into `folder` each data file (results, learners, settings, problem sets, sounds,
// pictures) of `installedData` that `folder` has no file of that name for. Each copy appears
// whole or not at all, and a file that appears meanwhile (another start at the same moment)
// is never replaced.
void addMissingDataFiles(const QString &installedData, const QString &folder);

// Decides, prepares and returns the program folder of a process whose executable lies in
// executableFolder, with the read-only data installed at installedData.
ProgramFolder openProgramFolder(const QString &executableFolder, const QString &installedData);
