/*
 * Asks the helper program for the two contents it will write, then repeatedly starts it as a
 * writer, kills it after a short random wait and compares the file with both. The trials of a row
 * share one file, so each new writer must also cope with whatever the killed one left behind.
 */
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// A writer process is killed with SIGKILL at varied moments while it saves the same file
// again and again; the file must always read back whole, as one of the two contents.
class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeFile_data();
    void killedWriterLeavesWholeFile();
};

namespace {

// A file that cannot be opened reads as empty, which the caller treats as a failure just like an
// empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The first column is passed to the helper as its KIND argument; the second names the file inside
// the temporary folder.
void TestCrashSafety::killedWriterLeavesWholeFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("problem set") << QStringLiteral("problems") << QStringLiteral("set.ka5");
    QTest::newRow("settings") << QStringLiteral("settings") << QStringLiteral("manasettei.dat");
    QTest::newRow("learner list") << QStringLiteral("learners") << QStringLiteral("k5siyou.dat");
    QTest::newRow("results") << QStringLiteral("results") << QStringLiteral("kanji25.dat");
    QTest::newRow("weak problems") << QStringLiteral("weak") << QStringLiteral("kanji25.nig");
}

void TestCrashSafety::killedWriterLeavesWholeFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    const quint32 seed = QRandomGenerator::global()->generate();
    // Logged so that a failing row's waits can be repeated, although the exact moment of the kill
    // still depends on scheduling.
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    QProcess lister;
    lister.start(QStringLiteral(MANAPON_CRASH_WRITER), {kind, QStringLiteral("--contents")});
    QVERIFY(lister.waitForFinished(30000));
    const QList<QByteArray> lines = lister.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 2);
    const QByteArray oldContent = QByteArray::fromHex(lines.at(0));
    const QByteArray newContent = QByteArray::fromHex(lines.at(1));
    // An empty content means that the helper could not encode its text. Equal contents would leave
    // the switch between them untested.
    QVERIFY(!oldContent.isEmpty() && !newContent.isEmpty() && oldContent != newContent);

    constexpr int trials = 200;
    for (int trial = 0; trial < trials; ++trial) {
        QProcess writer;
        writer.start(QStringLiteral(MANAPON_CRASH_WRITER), {kind, path});
        QVERIFY(writer.waitForStarted());
        // Without this wait the first kill could come before any file exists, and an empty read
        // would prove nothing.
        QVERIFY(writer.waitForReadyRead(30000)); // "ready": the first save is done
        // Waits 0 to 24 milliseconds, so that the kill lands at different points of the save loop.
        QTest::qSleep(int(random.bounded(25)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        // The file is read only once the writer is gone and can no longer change it.
        QVERIFY(writer.waitForFinished(30000));

        const QByteArray bytes = readAll(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(QStringLiteral("empty after trial %1").arg(trial)));
        QVERIFY2(bytes == oldContent || bytes == newContent,
                 qPrintable(QStringLiteral("a mixture after trial %1").arg(trial)));
    }
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
