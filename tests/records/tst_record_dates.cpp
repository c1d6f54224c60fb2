/*
 * Checks that a record's date is stored as the same bytes whatever locale the writing process has.
 * For each row the test puts a results file with no records in a temporary folder, and
 * recordUnder() runs a separate program on that folder with LANG set. It brings back the locale
 * name the program printed and the file it left. The locale is compared before the bytes.
 */
#include "sample_data.h"

#include <QByteArrayList>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A record written by a real process, under the system locales a school's machines are set
// to: the date bytes are the same on all of them.
class TestRecordDates : public QObject {
    Q_OBJECT
private slots:
    void sameDateUnderEveryLocale_data();
    void sameDateUnderEveryLocale();
};

namespace {

struct Run {
    QString locale; // what QLocale::system() was in the process
    QByteArray file;
};

Run recordUnder(const QString &lang, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On Unix these variables outrank LANG, so one inherited from the machine would override the
    // locale the row asks for.
    for (const char *name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RECORD_ONE_RUN), {folder});
    // A timeout, a crash, a non-zero exit code or a file that does not open gives an empty Run. No
    // row expects an empty locale, so the test then stops at its first comparison.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QFile file(folder + QStringLiteral("/kanji25.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {QString::fromLatin1(process.readAllStandardOutput().trimmed()), file.readAll()};
}

} // namespace

void TestRecordDates::sameDateUnderEveryLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("systemLocale");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("C");
    QTest::newRow("American") << QStringLiteral("en_US.UTF-8") << QStringLiteral("en_US");
    QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("ja_JP");
    QTest::newRow("German") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("de_DE");
}

void TestRecordDates::sameDateUnderEveryLocale()
{
    QFETCH(QString, lang);
    QFETCH(QString, systemLocale);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        QFile shared(folder.filePath(QStringLiteral("kanji25.dat")));
        QVERIFY(shared.open(QIODevice::WriteOnly));
        QCOMPARE(shared.write("0\r\n"), 3);
    }

    const Run run = recordUnder(lang, folder.path());

    // The process really ran under that locale, so the bytes below are its own.
    QCOMPARE(run.locale, systemLocale);
    // The count 1, then name, date, grade, content and score, each quoted on its own line. The
    // name is empty.
    const QByteArray expected = "1\r\n\"\"\r\n\"2026/12/20\"\r\n\"" + cp932(u"１年"_s) +
                                "\"\r\n\"" + cp932(u"よむ,sample"_s) + "\"\r\n\"" +
                                cp932(u"70点"_s) + "\"\r\n";
    QCOMPARE(run.file, expected);
}

QTEST_GUILESS_MAIN(TestRecordDates)
#include "tst_record_dates.moc"
