/*
 * Checks how the display settings travel between the settings file, the key-value store and the
 * shared state. The file holds one line with folder, font name, bold and italic; the store holds
 * the seiseki_siyou switch as text. kidou() brings both into the state and then opens the title
 * screen, and a file it cannot read must leave it with the installed values. The last test covers
 * how a folder name from the settings becomes a full path.
 */
#include "kidou.h"
#include "program_folder.h"
#include "results_switch.h"
#include "settings_file.h"
#include "test_environment.h"

#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void writesSettingsLine_data();
    void writesSettingsLine();
    void readsInstalledFile();
    void startUsesFileAndStore();
    void startSurvivesMissingOrDamagedFile_data();
    void startSurvivesMissingOrDamagedFile();
    void storeValues_data();
    void storeValues();
    void savesStoreValue();
    void problemFolderNamed_data();
    void problemFolderNamed();
};

void TestSettings::writesSettingsLine_data()
{
    QTest::addColumn<DisplaySettings>("settings");
    QTest::addColumn<QByteArray>("bytes");
    // Default-constructed settings must give exactly the bytes of the installed file, so changing
    // a default member value means changing that file too.
    QTest::newRow("installed") << DisplaySettings{} << installedSettingsBytes;
    // The Japanese folder is expected in code page 932, two bytes a character: 先 is 90 e6. Texts
    // stand in quotes, the flags are #TRUE# or #FALSE#, and the line ends in CR LF.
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
    // The environment already contains an installed manasettei.dat, so this also checks that
    // saving replaces the old content.
    QCOMPARE(writeSettingsFile(env.path(QStringLiteral("manasettei.dat")), settings),
             SaveResult::Saved);
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")), bytes);
    const auto back = readSettingsFile(env.path(QStringLiteral("manasettei.dat")));
    QVERIFY(back.has_value());
    QCOMPARE(back->mondai_folder, settings.mondai_folder);
    QCOMPARE(back->font_bold, settings.font_bold);
}

void TestSettings::readsInstalledFile()
{
    TestEnvironment env;
    const auto settings = readSettingsFile(env.path(QStringLiteral("manasettei.dat")));
    QVERIFY(settings.has_value());
    QCOMPARE(settings->mondai_folder, QStringLiteral("app_path"));
    QCOMPARE(settings->font_name, QStringLiteral("Klee One"));
    QCOMPARE(settings->font_bold, false);
    QCOMPARE(settings->font_italic, false);
}

void TestSettings::startUsesFileAndStore()
{
    TestEnvironment env;
    // Folder, font name and bold all differ from the installed values, so a start that ignored the
    // file would fail the comparisons below.
    env.writeBytes(QStringLiteral("manasettei.dat"),
                   "\"/tmp/sets\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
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
    // Comparing the whole list also proves that no second screen was opened.
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("title")});
}

void TestSettings::startSurvivesMissingOrDamagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    // Same bytes as the row above; only the present column tells an empty file from one that does
    // not exist.
    QTest::newRow("empty") << QByteArray() << true;
    // The folder field is complete here, yet the test expects app_path: a line broken at its third
    // field is refused as a whole, not taken over field by field.
    QTest::newRow("truncated") << QByteArray("\"/tmp\",\"Font\",#TRU") << true;
    // The length has to be given because the second byte is zero; without it QByteArray would stop
    // there and hold one byte.
    QTest::newRow("binary") << QByteArray("\xff\x00\x81", 3) << true;
}

void TestSettings::startSurvivesMissingOrDamagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    TestEnvironment env;
    // The environment comes with an installed file, which would otherwise be read in the "missing"
    // row.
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
    QTest::newRow("no value") << QString() << false;
    QTest::newRow("True") << QStringLiteral("True") << true;
    QTest::newRow("False") << QStringLiteral("False") << false;
    QTest::newRow("other text") << QStringLiteral("yes") << false;
    // The comparison is case-sensitive: only "True" exactly as save_settei writes it counts as
    // set.
    QTest::newRow("lower case") << QStringLiteral("true") << false;
}

void TestSettings::storeValues()
{
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    TestEnvironment env;
    // A null string means that the key is left out altogether, which is a different case from a
    // key with some other text.
    if (!stored.isNull())
        env.settings.values.insert(QStringLiteral("kobatoapri/password/seiseki_siyou"), stored);
    // Starting from the opposite value makes the test fail if get_settei leaves the field
    // untouched, for instance when the key is absent.
    env.state.seiseki_siyou = !expected;
    get_settei(env.state, env.settings);
    QCOMPARE(env.state.seiseki_siyou, expected);
}

void TestSettings::savesStoreValue()
{
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    QVERIFY(save_settei(env.state, env.settings));
    QCOMPARE(env.settings.values.value(QStringLiteral("kobatoapri/password/seiseki_siyou")),
             QStringLiteral("True"));
    env.state.seiseki_siyou = false;
    QVERIFY(save_settei(env.state, env.settings));
    QCOMPARE(env.settings.values.value(QStringLiteral("kobatoapri/password/seiseki_siyou")),
             QStringLiteral("False"));
}

void TestSettings::problemFolderNamed_data()
{
    QTest::addColumn<QString>("mondai_folder");
    QTest::addColumn<QString>("folder");
    // app_path is a marker for the program folder itself, not a folder of that name below it.
    QTest::newRow("program folder") << QStringLiteral("app_path") << QStringLiteral("/opt/manapon");
    QTest::newRow("absolute") << QStringLiteral("/home/先生/もんだい")
                              << QStringLiteral("/home/先生/もんだい");
    // A folder written by hand lies below the program folder, once.
    QTest::newRow("relative") << QStringLiteral("sub") << QStringLiteral("/opt/manapon/sub");
    QTest::newRow("relative, two deep")
        << QStringLiteral("sub/もんだい") << QStringLiteral("/opt/manapon/sub/もんだい");
    // The dots are resolved in the text of the path: a/.. cancels out and leaves b below the
    // program folder.
    QTest::newRow("relative with dots")
        << QStringLiteral("./a/../b") << QStringLiteral("/opt/manapon/b");
}

void TestSettings::problemFolderNamed()
{
    QFETCH(QString, mondai_folder);
    QFETCH(QString, folder);
    // The test creates none of these folders, so the results must come from the names alone.
    const ProgramFolder program(QStringLiteral("/opt/manapon"));
    QCOMPARE(program.problemFolder(mondai_folder), folder);
    // Naming the folder it names again changes nothing.
    QCOMPARE(program.problemFolder(program.problemFolder(mondai_folder)), folder);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
