/*
 * Checks the program's settings from several sides: the line written to manasettei.dat, the
 * results switch kept in the settings store, and what the start, kidou, makes of both. The start
 * tests build a TestEnvironment, change or damage something in it, call kidou on a context and
 * then look at the state, the messages and the screen opened. Whatever the start is to find
 * therefore has to be in place before that call. Other tests ask the store, the file reader or
 * ProgramFolder directly. Two tests also change an environment variable or the file-system
 * identity and put it back before they check the outcome.
 */
#include "background_work.h"
#include "kidou.h"
#include "program_folder.h"
#include "results_switch.h"
#include "settings_file.h"
#include "test_environment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// QTest runs each private slot as a test, except those ending in _data: such a slot runs first,
// and the slot of the same name then runs once for each of its rows. The two are matched by name
// alone, so they have to be renamed together.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void writesSettingsLine_data();
    void writesSettingsLine();
    void readsInstalledFile();
    void startUsesFileAndStore();
    void startSavesKeptRunsAside();
    void startSurvivesMissingOrDamagedFile_data();
    void startSurvivesMissingOrDamagedFile();
    void storeValues_data();
    void storeValues();
    void savesStoreValue();
    void systemWideDefault_data();
    void systemWideDefault();
    void problemFolderNamed_data();
    void problemFolderNamed();
    void startRemovesOnlyStaleTemporaryFiles_data();
    void startRemovesOnlyStaleTemporaryFiles();
    void startTellsWhatItCannotUse_data();
    void startTellsWhatItCannotUse();
};

void TestSettings::writesSettingsLine_data()
{
    QTest::addColumn<DisplaySettings>("settings");
    QTest::addColumn<QByteArray>("bytes");
    // Default-made settings have to give exactly the installed file's bytes, so the defaults of
    // DisplaySettings and installedSettingsBytes can only change together.
    QTest::newRow("installed") << DisplaySettings{} << installedSettingsBytes;
    // The file is in CP932, not UTF-8: 先生 becomes 90 E6 90 B6, and もんだい the four byte pairs after
    // the slash. Texts stand in quotes, truth values bare between number signs, and the line ends
    // in CR LF.
    QTest::newRow("folder and bold italic font")
        << DisplaySettings{QStringLiteral("/home/先生/もんだい"), QStringLiteral("BIZ UDGothic"),
                           true, true}
        << QByteArray("\"/home/\x90\xe6\x90\xb6/\x82\xe0\x82\xf1\x82\xbe\x82\xa2\","
                      "\"BIZ UDGothic\",#TRUE#,#TRUE#\r\n");
}

void TestSettings::writesSettingsLine()
{
    QFETCH(DisplaySettings, settings);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    // Written as every change writes it: the new settings over whatever was there.
    QCOMPARE(env.store.changeDisplaySettings(
                 DisplaySettings{}, [&settings](DisplaySettings &kept) { kept = settings; }),
             DataStatus::Saved);
    // Compared byte for byte, so a change of encoding, quoting or line end fails here even if the
    // program could still read its own file back.
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")), bytes);
    // Reading back covers the other direction: a folder name in kanji has to survive the way into
    // CP932 and out again.
    const auto back = readSettingsFileState(env.path(QStringLiteral("manasettei.dat"))).settings;
    QVERIFY(back.has_value());
    QCOMPARE(back->mondai_folder, settings.mondai_folder);
    QCOMPARE(back->font_bold, settings.font_bold);
}

void TestSettings::readsInstalledFile()
{
    TestEnvironment env;
    const auto settings =
        readSettingsFileState(env.path(QStringLiteral("manasettei.dat"))).settings;
    // The settings are optional. QVERIFY leaves the test when there are none, so the lines below
    // never reach through an empty value.
    QVERIFY(settings.has_value());
    // app_path is a mark for the program folder and not a folder's name; problemFolderNamed shows
    // how it is turned into a path.
    QCOMPARE(settings->mondai_folder, QStringLiteral("app_path"));
    QCOMPARE(settings->font_name, QStringLiteral("Klee One"));
    QCOMPARE(settings->font_bold, false);
    QCOMPARE(settings->font_italic, false);
}

void TestSettings::startUsesFileAndStore()
{
    TestEnvironment env;
    // Folder, font and bold all differ from the installed app_path, Klee One and false, so a start
    // that fell back on the defaults could not pass.
    env.writeBytes(QStringLiteral("manasettei.dat"),
                   "\"/tmp/sets\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
    // The results switch is not part of manasettei.dat. It is kept in the settings store, as a
    // text under this key.
    env.settings.values.insert(QStringLiteral("kobatoapri/password/seiseki_siyou"),
                               QStringLiteral("True"));
    const QString currentBefore = QDir::currentPath();
    kidou(env.context());
    QCOMPARE(env.state.mondai_folder, QStringLiteral("/tmp/sets"));
    QCOMPARE(env.state.font_name, QStringLiteral("IPAGothic"));
    QCOMPARE(env.state.font_bold, true);
    QCOMPARE(env.state.seiseki_siyou, true);
    // The settings are read by the file's full path; the current folder is left alone.
    QCOMPARE(QDir::currentPath(), currentBefore);
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("title")});
}

void TestSettings::startSavesKeptRunsAside()
{
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    // The five texts of the run come back as the five quoted lines expected in kanji25.dat below.
    // The empty first one is still written, as a bare pair of quotes, and the comma in よむ,sample
    // stays inside its quotes.
    const PendingRun kept{env.folder.path(),
                          {false, QString()},
                          {QString(), QStringLiteral("2026/12/20"), QStringLiteral("５年"),
                           QStringLiteral("よむ,sample"), QStringLiteral("70点")},
                          QDate(2026, 12, 20),
                          {},
                          false,
                          QString()};
    QCOMPARE(env.outbox.keep(kept), DataStatus::Saved);
    // Another copy holds the results at the start, and the store would wait for it longer
    // than any start may take.
    FolderStore patient(env.folder, env.settings, std::chrono::seconds(20));
    KeptRunsStore store(patient, env.outbox, env.folder.path());
    // Declared after the stores and so destroyed before them, since locals go in reverse order;
    // work must not outlive the store it uses.
    WorkThread work;
    AppContext context = env.contextWith(store, work);
    const QString results = QStringLiteral("kanji25.dat");
    const QByteArray before = env.readBytes(results);
    // A data file's lock is its name with .lock added. Holding it here plays the part of the other
    // copy, and tryLock(0) takes it without waiting.
    QLockFile other(env.path(results + QStringLiteral(".lock")));
    QVERIFY(other.tryLock(0));

    kidou(context);
    // The title screen opens while the kept run still waits.
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("title")});
    QCOMPARE(env.readBytes(results), before);
    QVERIFY(QFile::exists(env.outbox.path()));

    other.unlock();
    // The save ends some time after the unlock, so the file is asked again and again for up to 10
    // seconds while events are handled. The leading 1 counts the one saved run. The escapes are
    // CP932: 82 54 94 4E is ５年, whose last byte is the letter N, and 93 5F is 点, which ends in an
    // underscore.
    QTRY_COMPARE_WITH_TIMEOUT(env.readBytes(results),
                              QByteArray("1\r\n\"\"\r\n\"2026/12/20\"\r\n\"\x82\x54\x94N\"\r\n"
                                         "\"\x82\xe6\x82\xde,sample\"\r\n\"70\x93_\"\r\n"),
                              10000);
    // Saved once: nothing is kept any more.
    QFile outbox(env.outbox.path());
    QVERIFY(outbox.open(QIODevice::ReadOnly));
    QCOMPARE(outbox.readAll(), QByteArray("0\r\n"));
}

void TestSettings::startSurvivesMissingOrDamagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Tells a missing file from an empty one, as both rows have no bytes.
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    // Folder and font are whole here and only the third value is cut off. The test still wants the
    // installed folder and font, so a damaged line is dropped as a whole and not used in part.
    QTest::newRow("truncated") << QByteArray("\"/tmp\",\"Font\",#TRU") << true;
    // The length is given because the bytes hold a zero: without it QByteArray would stop there
    // and keep only FF.
    QTest::newRow("binary") << QByteArray("\xff\x00\x81", 3) << true;
}

void TestSettings::startSurvivesMissingOrDamagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    TestEnvironment env;
    // The environment comes with an installed settings file, which has to go before the missing
    // case can be tried.
    QFile::remove(env.path(QStringLiteral("manasettei.dat")));
    if (present)
        env.writeBytes(QStringLiteral("manasettei.dat"), bytes);
    kidou(env.context());
    QCOMPARE(env.state.mondai_folder, QStringLiteral("app_path"));
    QCOMPARE(env.state.font_name, QStringLiteral("Klee One"));
    QCOMPARE(env.state.font_bold, false);
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("title")});
}

void TestSettings::storeValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    // Only the exact text True switches the results on. Case counts, and other text, such as yes
    // or true below, reads as off.
    QTest::newRow("no value") << QString() << false;
    QTest::newRow("True") << QStringLiteral("True") << true;
    QTest::newRow("False") << QStringLiteral("False") << false;
    QTest::newRow("other text") << QStringLiteral("yes") << false;
    QTest::newRow("lower case") << QStringLiteral("true") << false;
}

void TestSettings::storeValues()
{
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    TestEnvironment env;
    // A null text leaves the key out of the store, which is another case than a stored text that
    // reads as off.
    if (!stored.isNull())
        env.settings.values.insert(QStringLiteral("kobatoapri/password/seiseki_siyou"), stored);
    QCOMPARE(env.store.resultsSwitch(), expected);
}

void TestSettings::savesStoreValue()
{
    TestEnvironment env;
    QVERIFY(env.store.setResultsSwitch(true));
    QCOMPARE(env.settings.values.value(QStringLiteral("kobatoapri/password/seiseki_siyou")),
             QStringLiteral("True"));
    // Switching off stores the word False and keeps the key. Without the key a system-wide default
    // could switch the account on again, as systemWideDefault shows.
    QVERIFY(env.store.setResultsSwitch(false));
    QCOMPARE(env.settings.values.value(QStringLiteral("kobatoapri/password/seiseki_siyou")),
             QStringLiteral("False"));
}

void TestSettings::systemWideDefault_data()
{
    // The files of the two system-wide folders searched, the first before the second; a null
    // text is a file that is not there, as is a null stored value.
    QTest::addColumn<QByteArray>("manaponConf");
    QTest::addColumn<QByteArray>("kobatoapriConf");
    QTest::addColumn<QByteArray>("laterManaponConf");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    // A default-made QByteArray is null and not merely empty. The test goes by isNull(), so none
    // means that no file is written.
    const QByteArray none;
    const QByteArray on = "[General]\nprogram_folder=/srv/manapon\nseiseki_siyou=True\n";
    const QByteArray off = "[General]\nseiseki_siyou=False\n";
    const QByteArray folderOnly = "[General]\nprogram_folder=/srv/manapon\n";
    // The two files keep the switch in different groups: [General] in manapon.conf, [password] in
    // kobatoapri.conf.
    const QByteArray storeOn = "[password]\nseiseki_siyou=True\n";
    const QByteArray storeOff = "[password]\nseiseki_siyou=False\n";
    QTest::newRow("nothing set anywhere") << none << none << none << QString() << false;
    QTest::newRow("manapon.conf switches an unset account on")
        << on << none << none << QString() << true;
    QTest::newRow("kobatoapri.conf beside it does too")
        << folderOnly << storeOn << none << QString() << true;
    QTest::newRow("the account's own off stays off") << on << none << none << u"False"_s << false;
    QTest::newRow("the account's own on stays on") << off << storeOff << none << u"True"_s << true;
    // A value in the account ends the search whatever it says: yes counts as off although
    // manapon.conf says True.
    QTest::newRow("the account's damaged value is off") << on << none << none << u"yes"_s << false;
    QTest::newRow("manapon.conf before kobatoapri.conf")
        << off << storeOn << none << QString() << false;
    QTest::newRow("the first folder before a later one") << off << none << on << QString() << false;
    // The first folder's file holds only program_folder, so the search goes on and finds True in
    // the second.
    QTest::newRow("a later folder when the first says nothing")
        << folderOnly << none << on << QString() << true;
    // In a file, unlike in the account, other text is passed over: the lower-case true of the
    // first folder is ignored and the second folder's True decides.
    QTest::newRow("other text says nothing")
        << QByteArray("[General]\nseiseki_siyou=true\n") << none << on << QString() << true;
}

void TestSettings::systemWideDefault()
{
    QFETCH(QByteArray, manaponConf);
    QFETCH(QByteArray, kobatoapriConf);
    QFETCH(QByteArray, laterManaponConf);
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    QTemporaryDir xdg;
    QVERIFY(xdg.isValid());
    // A failing check in here returns from the lambda only. It is recorded and fails the row, but
    // the test itself runs on.
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        if (bytes.isNull())
            return;
        const QString file = xdg.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    };
    put(u"first/kobatoapri/manapon.conf"_s, manaponConf);
    put(u"first/kobatoapri/kobatoapri.conf"_s, kobatoapriConf);
    put(u"second/kobatoapri/manapon.conf"_s, laterManaponConf);
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    // Asked separately, since qgetenv gives an empty array both for a variable set to nothing and
    // for one that is not set.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_DIRS");
    // The order in this list is the order of the search. The folder third is never created, so a
    // listed folder that is not there must do no harm.
    qputenv("XDG_CONFIG_DIRS", (xdg.filePath(u"first"_s) + u':' + xdg.filePath(u"second"_s) + u':' +
                                xdg.filePath(u"third"_s))
                                   .toLocal8Bit());
    TestEnvironment env;
    if (!stored.isNull())
        env.settings.values.insert(u"kobatoapri/password/seiseki_siyou"_s, stored);
    // Both answers are taken first and compared once the variable is back: a failing QCOMPARE
    // returns at once and would leave these folders in force for the tests that follow.
    const bool read = env.store.resultsSwitch();
    kidou(env.context());
    if (wasSet)
        qputenv("XDG_CONFIG_DIRS", before);
    else
        qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(read, expected);
    QCOMPARE(env.state.seiseki_siyou, expected);
    // The default is read, never written into the account.
    QCOMPARE(env.settings.values.value(u"kobatoapri/password/seiseki_siyou"_s), stored);
}

void TestSettings::problemFolderNamed_data()
{
    QTest::addColumn<QString>("mondai_folder");
    QTest::addColumn<QString>("folder");
    // Taken as an ordinary relative name, app_path would give /opt/manapon/app_path.
    QTest::newRow("program folder") << QStringLiteral("app_path") << QStringLiteral("/opt/manapon");
    QTest::newRow("absolute") << QStringLiteral("/home/先生/もんだい")
                              << QStringLiteral("/home/先生/もんだい");
    // A folder written by hand lies below the program folder, once.
    QTest::newRow("relative") << QStringLiteral("sub") << QStringLiteral("/opt/manapon/sub");
    QTest::newRow("relative, two deep")
        << QStringLiteral("sub/もんだい") << QStringLiteral("/opt/manapon/sub/もんだい");
    // The dots are worked out in the result: a is entered and left again, which leaves b below the
    // program folder.
    QTest::newRow("relative with dots")
        << QStringLiteral("./a/../b") << QStringLiteral("/opt/manapon/b");
}

void TestSettings::problemFolderNamed()
{
    QFETCH(QString, mondai_folder);
    QFETCH(QString, folder);
    const ProgramFolder program(QStringLiteral("/opt/manapon"));
    QCOMPARE(program.problemFolder(mondai_folder), folder);
    // Naming the folder it names again changes nothing.
    QCOMPARE(program.problemFolder(program.problemFolder(mondai_folder)), folder);
}

void TestSettings::startRemovesOnlyStaleTemporaryFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, link or folder
    QTest::addColumn<int>("minutes");  // since it was last written
    QTest::addColumn<bool>("removed");
    // A save's temporary file starts with the program's own prefix; nothing else is the
    // program's to remove, least of all a teacher's copy of a data file.
    QTest::newRow("learner list's")
        << u".manapon-tmp-k5siyou.dat-3kx9q2"_s << u"file"_s << 10 << true;
    QTest::newRow("settings file's")
        << u".manapon-tmp-manasettei.dat-abc123"_s << u"file"_s << 60 << true;
    QTest::newRow("a learner's results'")
        << u".manapon-tmp-k5はなこ.dat-zz"_s << u"file"_s << 10 << true;
    QTest::newRow("a folder probe's") << u".manapon-tmp-probe-AbCdEf"_s << u"file"_s << 6 << true;
    // 4 minutes is too young and the 6 of the row above is old enough, so the age limit lies
    // between the two. Moving it past either means changing these rows.
    QTest::newRow("maybe still being written")
        << u".manapon-tmp-kanji25.dat-fresh"_s << u"file"_s << 4 << false;
    QTest::newRow("a teacher's backup of the results")
        << u"kanji25.dat.backup"_s << u"file"_s << 24 * 60 << false;
    QTest::newRow("a teacher's backup of the learners")
        << u"k5siyou.dat.backup"_s << u"file"_s << 24 * 60 << false;
    QTest::newRow("a teacher's copy of the settings")
        << u"manasettei.dat.before"_s << u"file"_s << 24 * 60 << false;
    QTest::newRow("a weak-problem lock") << u"k5はなこ.nig.lock"_s << u"file"_s << 60 << false;
    QTest::newRow("three letters") << u"k5siyou.dat.bak"_s << u"file"_s << 60 << false;
    QTest::newRow("not a data file's") << u"notes.dat.abcdef"_s << u"file"_s << 60 << false;
    QTest::newRow("a lock") << u"k5siyou.dat.lock"_s << u"file"_s << 60 << false;
    QTest::newRow("the data file itself") << u"kanji25.dat"_s << u"file"_s << 60 << false;
    // Prefix and name are not enough: a link and a folder that carry them are both kept.
    QTest::newRow("a link") << u".manapon-tmp-kanji25.dat-link"_s << u"link"_s << 60 << false;
    QTest::newRow("a folder") << u".manapon-tmp-folder"_s << u"folder"_s << 60 << false;
}

void TestSettings::startRemovesOnlyStaleTemporaryFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, minutes);
    QFETCH(bool, removed);
    TestEnvironment env;
    QTemporaryDir outside;
    const QString path = env.path(name);
    // The age is made by setting the write time back: 10 minutes become 600 seconds before now.
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-60 * minutes);
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        // For a link, the bytes and the old write time go to a target outside the program folder,
        // so a start that followed the link would meet a stale file there.
        const QString file = kind == u"link" ? outside.filePath(u"target"_s) : path;
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
        // The bytes have to be written out before the time is set; left to close(), they would set
        // the write time to now again. setFileTime needs the file open, so it comes before
        // close().
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        f.close();
        if (kind == u"link")
            QVERIFY(QFile::link(file, path));
    }
    kidou(env.context());
    // exists() follows a link and is false once the target is gone, so isSymLink() is asked too,
    // to see a link left dangling.
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    // The installed data files always stay, and so does whatever a link points to.
    for (const QString &data : {u"manasettei.dat"_s, u"k5siyou.dat"_s, u"kanji25.dat"_s})
        QVERIFY(env.exists(data));
    if (kind == u"link")
        QVERIFY(QFile::exists(outside.filePath(u"target"_s)));
}

void TestSettings::startTellsWhatItCannotUse_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QStringList>("told"); // "prompt|title" of each message, in order
    QTest::newRow("nothing") << QString() << QStringList();
    // Each \r parts two lines of the message. %1 is filled in by the test, as the temporary
    // folder's path differs from run to run.
    QTest::newRow("read-only program folder")
        << u"read-only"_s
        << QStringList{
               u"まなぽんのフォルダに書きこむことができません。\r%1\r"
               u"このままでは、成績も、学習者も、設定の変更も保存されません。\r"
               u"このフォルダに書きこめるようにしてから使ってください。|まなぽんのフォルダ"_s};
    QTest::newRow("settings file cannot be read")
        << u"unreadable"_s
        << QStringList{u"「manasettei.dat」を読むことができません（読む許可がありません）。\r"
                       u"ファイルは、そのままにしてあります。|エラー"_s};
    QTest::newRow("settings file is a link")
        << u"link"_s
        << QStringList{
               u"「manasettei.dat」は、ふつうのファイルではない（リンクなど）ので、読むこと"
               u"も書くこともできません。\rこのファイルは、そのままにしてあります。|エラー"_s};
}

void TestSettings::startTellsWhatItCannotUse()
{
    QFETCH(QString, trouble);
    QFETCH(QStringList, told);
    TestEnvironment env;
    QTemporaryDir outside;
    const QString settings = env.path(u"manasettei.dat"_s);
    if (trouble == u"link") {
        QFile::remove(settings);
        // Settings the start would take, were the link followed.
        QFile file(outside.filePath(u"s"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"app_path\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
        file.close();
        QVERIFY(QFile::link(outside.filePath(u"s"_s), settings));
    }
    // Permissions stop root too once its file-system identity is nobody's.
    const bool root = ::geteuid() == 0;
    if (trouble == u"read-only" || trouble == u"unreadable") {
        // Qt's permissions have one hex digit each for owner, user, group and others: 4 to read, 2
        // to write, 1 to enter a folder. 0x5555 thus takes writing from everybody. 0x7777 opens
        // the folder to all, so that the start gets into it under the other identity too and meets
        // only the unreadable file.
        QVERIFY(QFile::setPermissions(env.folder.path(), trouble == u"read-only"
                                                             ? QFileDevice::Permissions(0x5555)
                                                             : QFileDevice::Permissions(0x7777)));
        if (trouble == u"unreadable")
            QVERIFY(QFile::setPermissions(settings, QFileDevice::Permissions()));
        // Changes the identity used for file access and leaves the process root, so it can be
        // taken back below. It comes after the permissions are set, because nobody does not own
        // these files and could not change them.
        if (root)
            ::setfsuid(65534);
    }
    kidou(env.context());
    // Identity first, then permissions, since only the folder's owner or root may change them.
    // Both come before the checks: a failing QCOMPARE returns at once, and the temporary folder
    // has to be writable again to be removed.
    if (root)
        ::setfsuid(0);
    QFile::setPermissions(env.folder.path(), QFileDevice::Permissions(0x7700));
    QStringList shown;
    for (const ScriptedMessages::Box &box : std::as_const(env.messages.boxes))
        shown << box.prompt + u'|' + box.title;
    for (QString &line : told)
        line.replace(u"%1"_s, env.folder.path());
    QCOMPARE(shown, told);
    // The start goes on to the title screen with the installed defaults.
    QCOMPARE(env.navigator.opened, QStringList{u"title"_s});
    // The link's target names IPAGothic, so for that row this also shows that the link was not
    // followed.
    QCOMPARE(env.state.font_name, u"Klee One"_s);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
