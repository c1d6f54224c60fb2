/*
 * Checks how the program finds its folder, fills it with the installed data files and sets the
 * rights of files made there. Most tests fill ProgramFolderSources by hand and pass it to
 * chooseProgramFolder() or chooseClassServer(), or call prepareProgramFolder() on folders they
 * have laid out. One test reads the sources from the environment, and one goes the whole way
 * through openProgramFolder(). Environment variables and the file-creation mask belong to the
 * whole process, so the tests put them back for those that follow. Small mounted file systems
 * stand in for read-only and full disks.
 */
#include "data_file.h"
#include "program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ProgramFolderKind)

namespace {

// Makes the folders on the way first, so a test can name a deep path straight away. A failed check
// returns from this helper only, not from the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker keeps a file that is not there apart from one that is there but empty, and it shows
// in the message of a failed comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The data files as installed, and the files beside them that are the program, not data.
const QList<std::pair<QString, QByteArray>> installedFiles{
    {u"manasettei.dat"_s, "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n"},
    {u"k5siyou.dat"_s, " 0 \r\n"},
    {u"kanji25.dat"_s, "0\r\n"},
    {u"5年の漢字01.ka5"_s, "9\r\n\"\x82\xa0\"\r\n"},
    {u"5年の漢字02.ka5"_s, "9\r\n\"\x82\xa2\"\r\n"},
    {u"seikai.wav"_s, QByteArray("RIFF\0\0\0\0WAVE", 12)},
    {u"hyosi.svg"_s, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
};
// Installed into the same folder as the data, so a comparison with installedDataNames() fails if
// one of them is copied along.
const QStringList programFiles{u"manapon"_s, u"libmanapon_sound.so"_s, u"libmanapon_print.so"_s};

void installData(const QString &folder)
{
    for (const auto &[name, bytes] : installedFiles)
        writeFile(QDir(folder).filePath(name), bytes);
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would run on and take it in.
    for (const QString &name : programFiles)
        writeFile(QDir(folder).filePath(name), "\x7f"
                                               "ELF");
}

QStringList entries(const QString &folder)
{
    // Hidden and System also list dot files and links that lead nowhere, so neither a leftover
    // temporary file nor a dangling link escapes a comparison.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList installedDataNames()
{
    QStringList names;
    for (const auto &file : installedFiles)
        names.append(file.first);
    // Sorted by name as entries() is, because the two lists are compared item by item.
    names.sort();
    return names;
}

// Only read and write for the group count here. The bits of the owner and of others may differ
// without failing a test.
QFileDevice::Permissions groupBits(const QString &path)
{
    return QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

// A command that cannot be started, is killed, takes more than ten seconds or exits with another
// code than 0 counts as failed. One still running is killed when process goes out of scope.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A folder on a small file system of its own, so that it can be made read-only or full whatever
// the user running the test may otherwise write.
class SmallFileSystem {
public:
    // Mounting normally needs root. Where it fails, the path stays an ordinary folder and
    // mounted() says so, and each test decides whether it can go on without.
    explicit SmallFileSystem(const QString &path) : m_path(path)
    {
        // The mount point must exist before mount is run.
        QDir().mkpath(m_path);
        m_mounted =
            run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, m_path});
    }
    // The -l detaches the file system even while something still uses it. Declare the object after
    // the QTemporaryDir that holds its path: destruction runs in reverse, so the mount is gone
    // before that folder is removed.
    ~SmallFileSystem()
    {
        if (m_mounted)
            run(u"umount"_s, {u"-l"_s, m_path});
    }
    // A copy would unmount the file system while the first object still uses it.
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    // Files written before the remount stay readable, so a test fills the folder first and then
    // calls this.
    bool makeReadOnly() const { return run(u"mount"_s, {u"-o"_s, u"remount,ro"_s, m_path}); }

private:
    QString m_path;
    // Stays false when the mount fails, so the destructor leaves alone what this object did not
    // mount.
    bool m_mounted = false;
};

// Restores the file-creation mask a test changes.
class UmaskGuard {
public:
    // umask() sets the new mask and returns the old one, which the destructor puts back however
    // the test ends, including the early return of a failed check.
    explicit UmaskGuard(mode_t mask) : m_saved(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_saved); }
    UmaskGuard(const UmaskGuard &) = delete;
    UmaskGuard &operator=(const UmaskGuard &) = delete;

    // The mask can be read only by setting it. For a moment it is 0 for the whole process, so no
    // other thread should be making files meanwhile.
    static mode_t current()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

private:
    mode_t m_saved;
};

} // namespace

namespace {

// A system configuration folder for each setting file's text, in order; an empty text stands
// for a folder without the file.
void addSystemSettings(const QTemporaryDir &dir, ProgramFolderSources &sources,
                       const QStringList &systemSettings)
{
    // The order of the list is the order of importance: xdg0 is asked before xdg1. An empty text
    // still adds its folder, so the search has to step past a folder that holds no file.
    for (qsizetype i = 0; i < systemSettings.size(); ++i) {
        const QString config = dir.filePath(u"xdg%1"_s.arg(i));
        sources.systemConfigFolders.append(config);
        if (!systemSettings[i].isEmpty())
            writeFile(QDir(config).filePath(u"kobatoapri/manapon.conf"_s),
                      systemSettings[i].toUtf8());
    }
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in this order in one
// process, calling a _data slot before the slot it serves.
class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void choosesFolder_data();
    void choosesFolder();
    void readsEnvironment();
    void choosesClassServer_data();
    void choosesClassServer();
    void readOnlyExecutableFolderIsNotPortable();
    void preparesByKind_data();
    void preparesByKind();
    void keepsUsersFilesAndAddsNewOnes();
    void neverWritesThroughLink();
    void fullDiskLeavesNoPartialFile();
    void newFilesFollowFolderGroup_data();
    void newFilesFollowFolderGroup();
};

void TestProgramFolder::choosesFolder_data()
{
    QTest::addColumn<bool>("settingsBesideExecutable");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QStringList>("systemSettings"); // one per config folder; empty: no file
    QTest::addColumn<ProgramFolderKind>("kind");
    QTest::addColumn<QString>("path"); // "executable", "user", or a full path

    const QStringList none;
    // Two folders, the first without a file, so a row that uses it also shows that the search goes
    // on to the second.
    const QStringList system{QString(), u"program_folder=/srv/class5\n"_s};
    // The environment and the system setting both name a folder here, and the settings file beside
    // the executable still wins.
    QTest::newRow("portable before everything")
        << true << u"/srv/named"_s << system << ProgramFolderKind::Portable << u"executable"_s;
    QTest::newRow("no settings beside the executable: the user's own")
        << false << QString() << none << ProgramFolderKind::PerUser << u"user"_s;
    QTest::newRow("named by the environment")
        << false << u"/srv/named"_s << system << ProgramFolderKind::Shared << u"/srv/named"_s;
    QTest::newRow("system-wide setting, the first folder lacking one")
        << false << QString() << system << ProgramFolderKind::Shared << u"/srv/class5"_s;
    // The key is found under a General heading as well as with no heading at all, as one file is
    // written each way.
    QTest::newRow("the most important system-wide setting wins")
        << false << QString()
        << QStringList{u"[General]\nprogram_folder=/srv/a\n"_s, u"program_folder=/srv/b\n"_s}
        << ProgramFolderKind::Shared << u"/srv/a"_s;
    // A file that exists but lacks the key does not end the search, so /srv/b from the second
    // folder is used.
    QTest::newRow("a system-wide setting without the key is passed over")
        << false << QString() << QStringList{u"other=1\n"_s, u"program_folder=/srv/b\n"_s}
        << ProgramFolderKind::Shared << u"/srv/b"_s;
    QTest::newRow("a Japanese folder name")
        << false << QString() << QStringList{u"program_folder=/srv/５年１組\n"_s}
        << ProgramFolderKind::Shared << u"/srv/５年１組"_s;
}

void TestProgramFolder::choosesFolder()
{
    QFETCH(bool, settingsBesideExecutable);
    QFETCH(QString, named);
    QFETCH(QStringList, systemSettings);
    QFETCH(ProgramFolderKind, kind);
    QFETCH(QString, path);

    QTemporaryDir dir;
    ProgramFolderSources sources;
    sources.executableFolder = dir.filePath(u"bin"_s);
    QDir().mkpath(sources.executableFolder);
    // The file's presence is what counts for the choice; its contents here are no proper settings.
    if (settingsBesideExecutable)
        writeFile(QDir(sources.executableFolder).filePath(u"manasettei.dat"_s), "x");
    sources.namedFolder = named;
    addSystemSettings(dir, sources, systemSettings);
    // Named but never made: the choice must come out the same before the user's folder exists.
    sources.userDataFolder = dir.filePath(u"home/.local/share"_s);

    const ProgramFolderPlace place = chooseProgramFolder(sources);
    QCOMPARE(place.kind, kind);
    // The table cannot know the temporary folder, so its two words are turned into real paths
    // here. Other values are already full paths.
    if (path == u"executable")
        path = sources.executableFolder;
    else if (path == u"user")
        path = dir.filePath(u"home/.local/share/manapon"_s);
    QCOMPARE(place.path, path);
}

void TestProgramFolder::choosesClassServer_data()
{
    QTest::addColumn<QString>("named");              // MANAPON_CLASS_SERVER
    QTest::addColumn<QStringList>("systemSettings"); // one per config folder; empty: no file
    QTest::addColumn<QString>("connection");
    // Holds equals signs and blanks of its own, so only the first equals sign of a setting's line
    // may split the key from the value.
    const QString school = u"host=192.168.10.5 dbname=manapon user=kodomo"_s;
    QTest::newRow("none: the folder keeps everything") << QString() << QStringList{} << QString();
    QTest::newRow("system-wide, beside the class folder")
        << QString()
        << QStringList{QString(),
                       u"[General]\nprogram_folder=/srv/a\nclass_server=%1\n"_s.arg(school)}
        << school;
    // The blanks round the environment's value are trimmed, and the system setting is not looked
    // at.
    QTest::newRow("the environment before the system")
        << u" service=manapon "_s << QStringList{u"class_server=%1\n"_s.arg(school)}
        << u"service=manapon"_s;
    // Commas make a list of an INI file's value; a list of hosts is still one connection.
    QTest::newRow("a list of hosts")
        << QString() << QStringList{u"class_server=host=a,b port=5432,5433 dbname=m\n"_s}
        << u"host=a,b port=5432,5433 dbname=m"_s;
}

void TestProgramFolder::choosesClassServer()
{
    QFETCH(QString, named);
    QFETCH(QStringList, systemSettings);
    QFETCH(QString, connection);
    QTemporaryDir dir;
    ProgramFolderSources sources;
    // No folder is named in these sources: the class server is looked up by itself, whatever
    // program folder would be chosen.
    sources.namedServer = named;
    addSystemSettings(dir, sources, systemSettings);
    QCOMPARE(chooseClassServer(sources), connection);
}

void TestProgramFolder::readsEnvironment()
{
    QTemporaryDir dir;
    qputenv("MANAPON_PROGRAM_FOLDER", "/srv/５年");
    // The empty entry between the two colons is dropped, which leaves /a and /b.
    qputenv("XDG_CONFIG_DIRS", "/a::/b");
    qputenv("XDG_DATA_HOME", dir.filePath(u"data"_s).toUtf8());
    ProgramFolderSources sources = programFolderSources(u"/opt/x/bin"_s);
    QCOMPARE(sources.executableFolder, u"/opt/x/bin"_s);
    QCOMPARE(sources.namedFolder, u"/srv/５年"_s);
    QCOMPARE(sources.systemConfigFolders, QStringList({u"/a"_s, u"/b"_s}));
    QCOMPARE(sources.userDataFolder, dir.filePath(u"data"_s));

    // With the variables gone, no folder is named and the search falls back to /etc/xdg, the
    // default of the XDG specification.
    qunsetenv("MANAPON_PROGRAM_FOLDER");
    qunsetenv("XDG_CONFIG_DIRS");
    sources = programFolderSources(u"/opt/x/bin"_s);
    QVERIFY(sources.namedFolder.isEmpty());
    QCOMPARE(sources.systemConfigFolders, QStringList({u"/etc/xdg"_s}));
    // Later tests run in this same process and would otherwise take their user folder from here.
    qunsetenv("XDG_DATA_HOME");
}

void TestProgramFolder::readOnlyExecutableFolderIsNotPortable()
{
    // A program folder nobody may write (installed for everybody by root) is not used as the
    // program folder: each user gets a folder of their own, filled from it.
    QTemporaryDir dir;
    const QString executable = dir.filePath(u"program"_s);
    // Mounted before the data is installed, as a mount hides what already lies in the folder.
    SmallFileSystem fs(executable);
    // Permission bits do not hold root back, so root needs the read-only mount. Any other user can
    // do without it, through the permissions set below.
    if (::geteuid() == 0 && !fs.mounted())
        QSKIP("a read-only file system cannot be mounted here");
    installData(executable);
    if (fs.mounted())
        QVERIFY(fs.makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(executable, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Makes sure that the set-up worked: in a folder that can still be written, the result below
    // would say nothing.
    QVERIFY(!QFileInfo(executable).isWritable());

    const QString userData = dir.filePath(u"home/.local/share"_s);
    // Keeps the test away from the real home folder and from settings of the machine it runs on,
    // either of which could change the choice.
    qputenv("XDG_DATA_HOME", userData.toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir.filePath(u"no-config"_s).toUtf8());
    qunsetenv("MANAPON_PROGRAM_FOLDER");
    // The second argument names an installed data folder that was never made, so the files can
    // only come from beside the executable.
    const QString opened = openProgramFolder(executable, dir.filePath(u"share/manapon"_s)).path();
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
    // Gives the owner the write permission back, without which the temporary folder could not be
    // emptied and removed.
    if (!fs.mounted())
        QFile::setPermissions(executable, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);

    QCOMPARE(opened, QDir(userData).filePath(u"manapon"_s));
    // With no installed data beside it, the executable's folder gave its data files, and only
    // those.
    QCOMPARE(entries(opened), installedDataNames());
    QCOMPARE(readFile(QDir(opened).filePath(u"k5siyou.dat"_s)), " 0 \r\n");
}

// A seeded row also needs the folder to exist, because the settings file is copied straight into
// it. The filled column expects exactly the installed data files, and otherwise nothing at all.
void TestProgramFolder::preparesByKind_data()
{
    QTest::addColumn<ProgramFolderKind>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("seeded"); // the settings file copied in by the set-up
    QTest::addColumn<bool>("filled");

    QTest::newRow("the user's own, missing: made and filled")
        << ProgramFolderKind::PerUser << false << false << true;
    QTest::newRow("the user's own, there: filled")
        << ProgramFolderKind::PerUser << true << false << true;
    // Differs from the next row only in the settings file, so it is this file that marks a class
    // folder as really there.
    QTest::newRow("shared, set up: filled") << ProgramFolderKind::Shared << true << true << true;
    // An empty class folder is the bare mount point of a share that is not connected.
    QTest::newRow("shared, empty: left empty")
        << ProgramFolderKind::Shared << true << false << false;
    // A missing class folder must not be made, or the results would go to the local disk in place
    // of the share.
    QTest::newRow("shared, missing: left missing")
        << ProgramFolderKind::Shared << false << false << false;
    // Left empty even though installed data is at hand: a portable folder is not filled from
    // elsewhere.
    QTest::newRow("portable: as it is") << ProgramFolderKind::Portable << true << false << false;
}

void TestProgramFolder::preparesByKind()
{
    QFETCH(ProgramFolderKind, kind);
    QFETCH(bool, exists);
    QFETCH(bool, seeded);
    QFETCH(bool, filled);

    QTemporaryDir dir;
    const QString installed = dir.filePath(u"usr/share/manapon"_s);
    installData(installed);
    const QString folder = dir.filePath(u"home/.local/share/manapon"_s);
    if (exists)
        QDir().mkpath(folder);
    if (seeded)
        QVERIFY(QFile::copy(QDir(installed).filePath(u"manasettei.dat"_s),
                            QDir(folder).filePath(u"manasettei.dat"_s)));

    prepareProgramFolder({folder, kind}, installed);

    // Only the user's own folder is made when it is missing, in the row where exists is false and
    // filled is true.
    QCOMPARE(QFileInfo(folder).isDir(), exists || filled);
    // A folder that is not there lists as empty, just like an empty one; the check above tells the
    // two apart.
    QCOMPARE(entries(folder), filled ? installedDataNames() : QStringList());
    if (filled) {
        for (const auto &[name, bytes] : installedFiles)
            QCOMPARE(readFile(QDir(folder).filePath(name)), bytes);
        // The results file is written to again and again, so a copy that could only be read would
        // be of no use.
        QVERIFY(QFileInfo(QDir(folder).filePath(u"kanji25.dat"_s)).isWritable());
    }
}

void TestProgramFolder::keepsUsersFilesAndAddsNewOnes()
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(u"share/manapon"_s);
    installData(installed);
    const QString folder = dir.filePath(u"user/manapon"_s);
    // The first run fills the folder; what follows plays the user's changes and then an update of
    // the program.
    prepareProgramFolder({folder, ProgramFolderKind::PerUser}, installed);

    const QByteArray results = "1\r\n\"たろう\"\r\n";
    writeFile(QDir(folder).filePath(u"kanji25.dat"_s), results);
    writeFile(QDir(folder).filePath(u"わたしの問題.ka5"_s), "mine");
    QVERIFY(QFile::remove(QDir(folder).filePath(u"5年の漢字02.ka5"_s)));
    // A later version installs a changed settings file and one more set.
    writeFile(QDir(installed).filePath(u"manasettei.dat"_s), "changed");
    writeFile(QDir(installed).filePath(u"5年の漢字19.ka5"_s), "new set");

    // The second run may only fill in names that are absent. Both the removed set and the newly
    // installed one are such names.
    prepareProgramFolder({folder, ProgramFolderKind::PerUser}, installed);

    QCOMPARE(readFile(QDir(folder).filePath(u"kanji25.dat"_s)), results);
    QCOMPARE(readFile(QDir(folder).filePath(u"わたしの問題.ka5"_s)), "mine");
    // The installed settings file now reads "changed", but the user's copy keeps its first text.
    QCOMPARE(readFile(QDir(folder).filePath(u"manasettei.dat"_s)),
             "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n");
    QCOMPARE(readFile(QDir(folder).filePath(u"5年の漢字19.ka5"_s)), "new set");
    // The set the user deleted comes back.
    QCOMPARE(readFile(QDir(folder).filePath(u"5年の漢字02.ka5"_s)), "9\r\n\"\x82\xa2\"\r\n");
}

void TestProgramFolder::neverWritesThroughLink()
{
    // A name taken by a link to nowhere is the user's: the copy is not written through it.
    QTemporaryDir dir;
    const QString installed = dir.filePath(u"share/manapon"_s);
    installData(installed);
    const QString folder = dir.filePath(u"user/manapon"_s);
    QDir().mkpath(folder);
    // The folder the link leads into is made, so a copy written through the link would succeed and
    // be noticed.
    QDir().mkpath(dir.filePath(u"elsewhere"_s));
    const QString target = dir.filePath(u"elsewhere/kanji25.dat"_s);
    // QFile::exists() follows links and would call this name free, since the target is not there.
    // The copy must therefore look at the link itself.
    QVERIFY(QFile::link(target, QDir(folder).filePath(u"kanji25.dat"_s)));

    prepareProgramFolder({folder, ProgramFolderKind::PerUser}, installed);

    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(QDir(folder).filePath(u"kanji25.dat"_s)).isSymLink());
    // One taken name does not stop the copying of the other files.
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(u"k5siyou.dat"_s)));
}

void TestProgramFolder::fullDiskLeavesNoPartialFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"manapon"_s);
    // The folder to be filled is itself the mount point, so it is already there and has only 64
    // KiB in all.
    SmallFileSystem fs(folder);
    if (!fs.mounted())
        QSKIP("a small file system cannot be mounted here (the test needs root and mount)");
    const QString installed = dir.filePath(u"share/manapon"_s);
    installData(installed);
    // Room for the small files but not for the sound.
    writeFile(QDir(installed).filePath(u"seikai.wav"_s), QByteArray(48 * 1024, 'w'));
    {
        // The filler takes 32 of the 64 KiB. At most 32 are left, too few for the 48 KiB sound in
        // whatever order the files are copied. With 4 KiB pages the six small files need 24, which
        // fit only if a failed copy gives its space back.
        QFile filler(QDir(folder).filePath(u"filler"_s));
        // Unbuffered, so the write count checked next is what the file system really took.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(filler.write(QByteArray(32 * 1024, 'x')) == 32 * 1024);
    }

    prepareProgramFolder({folder, ProgramFolderKind::PerUser}, installed);

    // The sound must be gone under any name: a part of it, or a temporary file, would be one entry
    // too many.
    QStringList expected = installedDataNames();
    expected.removeOne(u"seikai.wav"_s);
    expected.append(u"filler"_s);
    expected.sort();
    QCOMPARE(entries(folder), expected);
    for (const auto &[name, bytes] : installedFiles) {
        if (name != u"seikai.wav")
            QCOMPARE(readFile(QDir(folder).filePath(name)), bytes);
    }
}

void TestProgramFolder::newFilesFollowFolderGroup_data()
{
    QTest::addColumn<bool>("groupWritable");
    QTest::newRow("a folder a class shares") << true;
    QTest::newRow("a folder of one's own") << false;
}

void TestProgramFolder::newFilesFollowFolderGroup()
{
    QFETCH(bool, groupWritable);
    // With this mask a new file gets 0666 less 022, that is 0644, so write permission for the
    // group cannot come from merely creating the file.
    const UmaskGuard guard(022);
    QTemporaryDir dir;
    const QString installed = dir.filePath(u"share/manapon"_s);
    installData(installed);
    const QString folder = dir.filePath(u"class/manapon"_s);
    QDir().mkpath(folder);
    // The mask does not affect chmod(). In 02775 the leading 2 makes new files take the folder's
    // group, and the 7 after it lets that group write.
    QVERIFY(::chmod(folder.toLocal8Bit().constData(), groupWritable ? 02775 : 0755) == 0);
    // The set-up copies the settings file in by hand, readable (and writable) as the folder.
    const QString settings = QDir(folder).filePath(u"manasettei.dat"_s);
    QVERIFY(QFile::copy(QDir(installed).filePath(u"manasettei.dat"_s), settings));
    // Set outright, because a copy of the installed file would not carry write permission for the
    // group.
    QVERIFY(::chmod(settings.toLocal8Bit().constData(), groupWritable ? 0664 : 0644) == 0);

    // A shared folder is filled only because the settings file is already in it.
    prepareProgramFolder({folder, ProgramFolderKind::Shared}, installed);

    const QFileDevice::Permissions group =
        groupWritable ? QFileDevice::ReadGroup | QFileDevice::WriteGroup : QFileDevice::ReadGroup;
    for (const QString &name : installedDataNames())
        QCOMPARE(groupBits(QDir(folder).filePath(name)), group);
    // A file the program makes later (a new learner's results) too, and a save that replaces
    // one.
    const QString learner = QDir(folder).filePath(u"k5はなこ.dat"_s);
    // This name is not among the installed files, so its rights come from the save and not from
    // the filling above.
    QCOMPARE(saveDataFile(learner, u" 0 \r\n"_s), DataStatus::Saved);
    QCOMPARE(groupBits(learner), group);
    // Here the file already exists with the right bits, and a save that puts a new file in its
    // place has to give them to it again.
    QCOMPARE(saveDataFile(QDir(folder).filePath(u"kanji25.dat"_s), u"0\r\n"_s), DataStatus::Saved);
    QCOMPARE(groupBits(QDir(folder).filePath(u"kanji25.dat"_s)), group);
    // The process's file-creation mask is never changed: files it writes anywhere else (an
    // export in the home folder, the user's own settings) stay as private as the user set.
    QCOMPARE(UmaskGuard::current(), mode_t(022));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file included below
// holds the meta-object code, as the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
