/*
 * Checks the logic behind choosing the problem folder, without windows: which volume a path lies
 * on, which folders may be chosen, and how a choice is stored or reset. The storing tests set
 * state and settings file to known values, call the program's function with a scripted
 * conversation, and then compare the result, the state, the file's bytes and what was said. The
 * slots ending in _data supply rows, and Qt Test runs the slot of the same name once for each row.
 */
#include "data_file.h"
#include "folder_choice.h"
#include "folder_volumes.h"
#include "scripted_conversation.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

class TestFolderChoice : public QObject {
    Q_OBJECT
private slots:
    void findsVolume_data();
    void findsVolume();
    void offersFolderVolumes();
    void judgesFolder_data();
    void judgesFolder();
    void storesTogether_data();
    void storesTogether();
    void keepsAnotherCopysFont();
    void heldLockStoresNothing_data();
    void heldLockStoresNothing();
};

void TestFolderChoice::findsVolume_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QString>("root");
    // Both / and /home are a prefix of a path such as /home/先生/もんだい, so the rows need the longest
    // matching root to win, not the first in the list.
    const QStringList unixRoots{QStringLiteral("/"), QStringLiteral("/home"),
                                QStringLiteral("/media/usb")};
    QTest::newRow("root itself") << QStringLiteral("/") << unixRoots << QStringLiteral("/");
    QTest::newRow("folder on the root")
        << QStringLiteral("/tmp/a") << unixRoots << QStringLiteral("/");
    QTest::newRow("mount point itself")
        << QStringLiteral("/home") << unixRoots << QStringLiteral("/home");
    QTest::newRow("deep on a mount")
        << QStringLiteral("/home/先生/もんだい") << unixRoots << QStringLiteral("/home");
    // /homework shares its first five characters with /home, but a root counts only when the match
    // ends at a separator, so the answer is /.
    QTest::newRow("name that only begins like a mount")
        << QStringLiteral("/homework") << unixRoots << QStringLiteral("/");
    QTest::newRow("trailing separator")
        << QStringLiteral("/media/usb/") << unixRoots << QStringLiteral("/media/usb");
    QTest::newRow("drive letters")
        << QStringLiteral("D:/もんだい")
        << QStringList{QStringLiteral("C:/"), QStringLiteral("D:/")} << QStringLiteral("D:/");
    QTest::newRow("no volume holds it")
        << QStringLiteral("relative/path") << unixRoots << QString();
}

void TestFolderChoice::findsVolume()
{
    QFETCH(QString, path);
    QFETCH(QStringList, roots);
    QFETCH(QString, root);
    QCOMPARE(volumeRootOf(path, roots), root);
}

void TestFolderChoice::offersFolderVolumes()
{
    const QList<FolderVolume> volumes = folderVolumes();
    QVERIFY(!volumes.isEmpty());
    QCOMPARE(volumes.first().rootPath, QDir::cleanPath(QDir::rootPath()));
    // Holds the roots seen so far, so a volume offered twice fails the test.
    QStringList roots;
    for (const FolderVolume &volume : volumes) {
        QVERIFY2(QFileInfo(volume.rootPath).isDir(), qPrintable(volume.rootPath));
        QVERIFY2(!roots.contains(volume.rootPath), qPrintable(volume.rootPath));
        QVERIFY(!volume.label.isEmpty());
        roots.append(volume.rootPath);
    }
    // Every folder lies on one of the offered volumes.
    QVERIFY(!volumeRootOf(QDir::tempPath(), roots).isEmpty());
}

void TestFolderChoice::judgesFolder_data()
{
    QTest::addColumn<QString>("relative"); // below the temporary folder; "-" for none
    QTest::addColumn<QString>("typed");    // %1 stands for the temporary folder
    QTest::addColumn<bool>("usable");
    QTest::newRow("existing folder")
        << QStringLiteral("もんだい") << QStringLiteral("%1/もんだい") << true;
    QTest::newRow("with trailing separator")
        << QStringLiteral("もんだい") << QStringLiteral("%1/もんだい/") << true;
    QTest::newRow("comma and blanks inside")
        << QStringLiteral("a, b c") << QStringLiteral("%1/a, b c") << true;
    QTest::newRow("empty") << QStringLiteral("-") << QString() << false;
    QTest::newRow("missing folder") << QStringLiteral("-") << QStringLiteral("%1/nothing") << false;
    QTest::newRow("relative path")
        << QStringLiteral("もんだい") << QStringLiteral("もんだい") << false;
    // TestEnvironment has already installed this file, so the path exists and only its kind speaks
    // against it.
    QTest::newRow("a file, not a folder")
        << QStringLiteral("-") << QStringLiteral("%1/manasettei.dat") << false;
    // The settings file puts the path between double quotes, so a quote inside it would end the
    // field early.
    QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("%1/a\"b") << false;
    // The folder exists under this name; a path that reads back from the settings file with
    // another character would point elsewhere.
    QTest::newRow("wave dash would come back changed")
        << QStringLiteral("a\u301Cb") << QStringLiteral("%1/a\u301Cb") << false;
    QTest::newRow("no code page 932 form")
        << QStringLiteral("a😀") << QStringLiteral("%1/a😀") << false;
}

void TestFolderChoice::judgesFolder()
{
    QFETCH(QString, relative);
    QFETCH(QString, typed);
    QFETCH(bool, usable);
    TestEnvironment env;
    if (relative != u"-")
        QVERIFY(QDir(env.folder.path()).mkpath(relative));
    const QString text = typed.contains(u"%1") ? typed.arg(env.folder.path()) : typed;
    // Relative paths are judged as such even where they would exist.
    QDir::setCurrent(env.folder.path());
    // No value means the folder may be used; a value is the text that explains why not.
    const auto problem = problemFolderProblem(text);
    QCOMPARE(!problem.has_value(), usable);
    if (problem)
        QVERIFY(!problem->isEmpty());
}

void TestFolderChoice::storesTogether_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("writable");
    QTest::newRow("store") << false << true;
    QTest::newRow("reset") << true << true;
    QTest::newRow("store, file cannot be written") << false << false;
    QTest::newRow("reset, file cannot be written") << true << false;
}

void TestFolderChoice::storesTogether()
{
    QFETCH(bool, reset);
    QFETCH(bool, writable);
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    QVERIFY(QDir().mkpath(chosen));
    // State and file differ on purpose: the file still says app_path and Klee One, plain. A store
    // that wrote the whole state would put BIZ UDGothic and #TRUE# into it and fail the byte
    // comparison below.
    env.state.mondai_folder = QStringLiteral("/before");
    env.state.font_name = QStringLiteral("BIZ UDGothic");
    env.state.font_bold = true;
    const QString settings = QStringLiteral("manasettei.dat");
    if (!writable) {
        // A folder in the file's place makes any write fail.
        QFile::remove(env.path(settings));
        QVERIFY(QDir().mkpath(env.path(settings)));
    }
    QDir::setCurrent(QDir::rootPath());
    ScriptedConversation conversation;
    const bool stored = reset ? resetProblemFolder(env.state, env.store, conversation)
                              : storeProblemFolder(env.state, env.store, conversation, chosen);
    // Storing moves no current folder: the settings file is named by its full path.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(stored, writable);
    QCOMPARE(conversation.told().size(), writable ? 0 : 1);
    // Equal sizes mean that nothing but messages was taken: no question and no file dialog.
    QCOMPARE(conversation.turns.size(), conversation.told().size());
    const QString expected = reset ? QStringLiteral("app_path") : chosen;
    // A failed write must leave the state as it was, so that state and file do not come to name
    // different folders.
    QCOMPARE(env.state.mondai_folder, writable ? expected : QStringLiteral("/before"));
    if (writable) {
        // Only the problem folder changes: the font stays as the file holds it, since another
        // copy of the program may have stored it after this one read the file.
        QCOMPARE(
            env.readBytes(settings),
            sjis::encode(QStringLiteral("\"%1\",\"Klee One\",#FALSE#,#FALSE#\r\n").arg(expected))
                .value());
    } else {
        QCOMPARE(conversation.told().first().title, QStringLiteral("エラー"));
        QVERIFY(QFileInfo(env.path(settings)).isDir());
    }
}

// The state still holds Klee One from the constructor while the file says IPAGothic in bold, so
// the expected line can come about only if the file is read again when the folder is stored.
void TestFolderChoice::keepsAnotherCopysFont()
{
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    QVERIFY(QDir().mkpath(chosen));
    // This copy read the installed file; another one stored a font since.
    env.writeBytes(QStringLiteral("manasettei.dat"),
                   "\"app_path\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
    ScriptedConversation conversation;
    QVERIFY(storeProblemFolder(env.state, env.store, conversation, chosen));
    QVERIFY(conversation.turns.isEmpty());
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")),
             sjis::encode(QStringLiteral("\"%1\",\"IPAGothic\",#TRUE#,#FALSE#\r\n").arg(chosen))
                 .value());
}

void TestFolderChoice::heldLockStoresNothing_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("store") << false;
    QTest::newRow("reset") << true;
}

void TestFolderChoice::heldLockStoresNothing()
{
    QFETCH(bool, reset);
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    QVERIFY(QDir().mkpath(chosen));
    env.state.mondai_folder = QStringLiteral("/before");
    // The store's own lock is named after the settings file with .lock added. Holding it here
    // stands for another copy of the program: the store waits lockWait, 300 milliseconds, and then
    // gives up.
    QLockFile other(env.path(QStringLiteral("manasettei.dat.lock")));
    // Zero means no waiting; the lock must be held before the store is tried.
    QVERIFY(other.tryLock(0));
    ScriptedConversation conversation;
    const bool stored = reset ? resetProblemFolder(env.state, env.store, conversation)
                              : storeProblemFolder(env.state, env.store, conversation, chosen);
    QVERIFY(!stored);
    QCOMPARE(conversation.told().size(), 1);
    QCOMPARE(
        conversation.told().first().prompt,
        QStringLiteral("設定のファイルに書きこめませんでした。\rほかのコンピュータが"
                       "「manasettei.dat」を使っているので、いまは書きこめません。\r"
                       "しばらくしてから、もういちどしてください。\r保存場所は変わっていません。"));
    QCOMPARE(env.state.mondai_folder, QStringLiteral("/before"));
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")), installedSettingsBytes);
}

// No window is used, so a core application is enough. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFolderChoice)
#include "tst_folder_choice.moc"
