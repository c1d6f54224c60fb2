/*
 * Puts replaceFileInFolder() through real folders: each test sets up what stands at the target
 * name or at the folder's mark, makes the call, then compares the returned DataStatus and, where
 * files are at stake, the names and bytes left on disk. A file outside the folder gives away a
 * write that went through a link. Slots ending in _data fill the tables that Qt Test feeds row by
 * row to the slot of the same name. Two tests run a second thread against the call and join it
 * before the checks on the outcome.
 */
#include "folder_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Lets the enums serve as column types for addColumn() and QFETCH(). The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ExistingFile)
Q_DECLARE_METATYPE(DataStatus)

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the callers compare
// with non-empty bytes: a file that is gone then fails the check.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check in here returns from this helper only: the test counts as failed, but the caller
// still goes on to its next line.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QString &folder)
{
    // Hidden and System bring in dot files and links that lead nowhere, so a leftover temporary
    // file shows up whatever its name. The sort lets a whole list be compared at once.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFolderFile : public QObject {
    Q_OBJECT
private slots:
    void replacesByWhatStandsThere_data();
    void replacesByWhatStandsThere();
    void linkSwappedInDuringSavesIsNeverWrittenThrough();
    void folderThatCannotBeWrittenFails();
    void folderWithoutItsMarkIsNeverWritten_data();
    void folderWithoutItsMarkIsNeverWritten();
};

void TestFolderFile::replacesByWhatStandsThere_data()
{
    QTest::addColumn<QString>("standing"); // nothing, file, link, folder
    QTest::addColumn<ExistingFile>("existing");
    QTest::addColumn<DataStatus>("result");
    QTest::addColumn<QString>("after"); // file: the new bytes; old: as it was

    // A streamed value must have exactly its column's type, so the plain literals are turned into
    // QString here.
    const auto row = [](const char *name, const char *standing, ExistingFile existing,
                        DataStatus result, const char *after) {
        QTest::newRow(name) << QString::fromLatin1(standing) << existing << result
                            << QString::fromLatin1(after);
    };
    row("new file", "nothing", ExistingFile::Replace, DataStatus::Saved, "file");
    row("file replaced", "file", ExistingFile::Replace, DataStatus::Saved, "file");
    // A rename takes the link's place: the file it pointed to is not touched.
    row("link replaced, not followed", "link", ExistingFile::Replace, DataStatus::Saved, "file");
    row("plain file replaced", "file", ExistingFile::RefuseIfNotPlain, DataStatus::Saved, "file");
    // The same link that Replace puts a file over is left alone here: the choice lies in the
    // ExistingFile value, not in what stands there.
    row("link refused", "link", ExistingFile::RefuseIfNotPlain, DataStatus::Refused, "old");
    row("folder refused", "folder", ExistingFile::RefuseIfNotPlain, DataStatus::Refused, "old");
    row("made when absent", "nothing", ExistingFile::KeepIfPresent, DataStatus::Saved, "file");
    row("kept when present", "file", ExistingFile::KeepIfPresent, DataStatus::Exists, "old");
    row("kept when a link", "link", ExistingFile::KeepIfPresent, DataStatus::Exists, "old");
}

void TestFolderFile::replacesByWhatStandsThere()
{
    QFETCH(QString, standing);
    QFETCH(ExistingFile, existing);
    QFETCH(DataStatus, result);
    QFETCH(QString, after);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"class"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"kanji25.dat"_s);
    // Beside the class folder and not in it, so that it can be the link's target without showing
    // up in entries(folder).
    const QString outside = dir.filePath(u"outside.dat"_s);
    writeAll(outside, "outside");
    // "nothing" matches no branch and leaves the name free.
    if (standing == u"file")
        writeAll(path, "old");
    else if (standing == u"link")
        QVERIFY(QFile::link(outside, path));
    else if (standing == u"folder")
        QVERIFY(QDir().mkpath(path));

    QCOMPARE(replaceFileInFolder(path, "1\r\n\"new\"\r\n", existing), result);

    if (after == u"file") {
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readAll(path), QByteArray("1\r\n\"new\"\r\n"));
    } else if (standing == u"file") {
        QCOMPARE(readAll(path), QByteArray("old"));
    } else if (standing == u"link") {
        // A link that is still a link has not been replaced; whether it was written through shows
        // in the check of the outside file below.
        QVERIFY(QFileInfo(path).isSymLink());
    } else if (standing == u"folder") {
        QVERIFY(QFileInfo(path).isDir());
    }
    QCOMPARE(readAll(outside), QByteArray("outside"));
    // No temporary file is left behind, whatever the outcome.
    const bool named = standing != u"nothing" || result == DataStatus::Saved;
    QCOMPARE(entries(folder), named ? QStringList{u"kanji25.dat"_s} : QStringList());
}

void TestFolderFile::linkSwappedInDuringSavesIsNeverWrittenThrough()
{
    // Someone who can write to the class folder swaps the results file for a link to a file
    // elsewhere and back, again and again, while the program saves: no save ever writes into
    // that other file.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"class"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"kanji25.dat"_s);
    const QString outside = dir.filePath(u"outside.dat"_s);
    writeAll(outside, "outside");
    writeAll(path, "0\r\n");
    // The POSIX calls take encoded bytes. The arrays are made before the thread starts and outlive
    // it, as it uses their pointers until the join.
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray nativeOutside = QFile::encodeName(outside);
    const QByteArray nativeAside = QFile::encodeName(dir.filePath(u"aside"_s));

    std::atomic<bool> stop{false};
    // Each round moves the plain file aside, puts a link at its name, removes the link and moves
    // the file back. Results are not checked, because a save may put its own file at the name
    // between two of these calls, and symlink() then fails on the taken name.
    std::thread swapper([&] {
        while (!stop) {
            ::rename(nativePath.constData(), nativeAside.constData());
            ::symlink(nativeOutside.constData(), nativePath.constData());
            ::unlink(nativePath.constData());
            ::rename(nativeAside.constData(), nativePath.constData());
            // The plain file stands for a moment too, so that saves also get through.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    int saved = 0;
    // Stops at 50 saves, or after 20000 tries if the swapper keeps getting in the way. Other
    // outcomes are not counted as errors: a refusal is right whenever the link is what stands
    // there.
    for (int i = 0; i < 20000 && saved < 50; ++i) {
        if (replaceFileInFolder(path, "1\r\n\"run\"\r\n", ExistingFile::RefuseIfNotPlain) ==
            DataStatus::Saved)
            ++saved;
    }
    // The thread must be joined before the checks, since a failed one returns at once and
    // destroying a joinable std::thread ends the process.
    stop = true;
    swapper.join();
    // If no save had got through, an untouched outside file would prove nothing.
    QVERIFY(saved > 0);
    QCOMPARE(readAll(outside), QByteArray("outside"));
}

void TestFolderFile::folderThatCannotBeWrittenFails()
{
    QTemporaryDir dir;
    // A folder that does not exist fails for root too, which a folder with its write permission
    // taken away would not.
    QCOMPARE(
        replaceFileInFolder(dir.filePath(u"missing/kanji25.dat"_s), "0\r\n", ExistingFile::Replace),
        DataStatus::Failed);
}

void TestFolderFile::folderWithoutItsMarkIsNeverWritten_data()
{
    // What stands at the mark's name in the folder as it is opened: a share's folder holds the
    // settings file, the bare mount point under it nothing.
    QTest::addColumn<QString>("mark");
    QTest::addColumn<DataStatus>("outcome");
    QTest::newRow("the settings file") << u"file"_s << DataStatus::Saved;
    QTest::newRow("nothing: the bare mount point") << u"nothing"_s << DataStatus::NotConnected;
    QTest::newRow("a link to a settings file") << u"link"_s << DataStatus::NotConnected;
    // Another copy replacing the settings file under its lock: out of sight for a moment.
    QTest::newRow("being replaced under its lock") << u"replaced"_s << DataStatus::Saved;
    // Starts out exactly like the row above. Only the settings file coming back tells the two
    // apart, so a lock alone must not count as a connected folder.
    QTest::newRow("nothing, a lock left behind") << u"lock only"_s << DataStatus::NotConnected;
}

void TestFolderFile::folderWithoutItsMarkIsNeverWritten()
{
    QFETCH(QString, mark);
    QFETCH(DataStatus, outcome);
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString settings = dir.filePath(u"manasettei.dat"_s);
    if (mark == u"file")
        writeAll(settings, "x\r\n");
    if (mark == u"link") {
        writeAll(outside.filePath(u"manasettei.dat"_s), "x\r\n");
        QVERIFY(QFile::link(outside.filePath(u"manasettei.dat"_s), settings));
    }
    if (mark == u"replaced" || mark == u"lock only")
        writeAll(settings + u".lock"_s, "4242\nmanapon\nother-pc\n");
    std::thread putBack;
    if (mark == u"replaced")
        putBack = std::thread([&settings] {
            // The row passes only if the call is still looking for the mark when the file returns
            // after about 100 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writeAll(settings, "x\r\n");
        });
    // Taken before the call and compared only when nothing is saved, so the settings file that the
    // thread puts back cannot upset it.
    const QStringList before = entries(dir.path());
    const DataStatus written = replaceFileInFolder(dir.filePath(u"kanji25.dat"_s), "0\r\n",
                                                   ExistingFile::Replace, u"manasettei.dat"_s);
    // Joined before the first check, for a failed check returns while the thread may still be
    // using settings.
    if (putBack.joinable())
        putBack.join();
    QCOMPARE(written, outcome);
    if (outcome == DataStatus::Saved) {
        QCOMPARE(readAll(dir.filePath(u"kanji25.dat"_s)), QByteArray("0\r\n"));
    } else {
        // Not even a temporary file is left.
        QCOMPARE(entries(dir.path()), before);
    }
}

QTEST_GUILESS_MAIN(TestFolderFile)
#include "tst_folder_file.moc"
