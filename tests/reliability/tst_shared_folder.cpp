// Many copies of the program on one program folder, as the machines of a class share it over a
// school's file server: real processes going through the program's own save paths at the same
// moments. Nothing a copy saved may be lost, and the files must read whole at every moment.

#include "learner_list.h"
#include "learner_name.h"
#include "results_file.h"
#include "shared_copies.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString contentOf(int id, int round)
{
    return u"よむ,%1-%2"_s.arg(id).arg(round);
}

// What is left in the folder besides the files a test expects: locks or temporary files.
QStringList leftovers(const QString &folder)
{
    static const QRegularExpression stray(u"\\.lock$|\\.dat\\.[A-Za-z]{6}$"_s);
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(stray);
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
private slots:
    void runsOfManyCopiesAreAllKept();
    void learnersOfManyCopiesAreAllKept();
};

void TestSharedFolder::runsOfManyCopiesAreAllKept()
{
    // More runs than the file may hold: the 100-record rule must hold for the file as it is
    // at each save, with every copy adding to it at once.
    constexpr int rounds = 15;
    TestEnvironment env;
    Copies all(u"results"_s, {env.folder.path()}, rounds);
    QVERIFY(all.start());

    // Watched while the copies write: always whole, and what was there stays there.
    const QString path = env.path(sharedResultsFileName);
    QSet<QString> seen;
    int looks = 0;
    while (all.running()) {
        const ResultsTable table = kiroku_yomu(path);
        QCOMPARE(table.readState(), DataStatus::Read);
        QSet<QString> now;
        for (const ResultRecord &record : table.records())
            now.insert(record.naiyou);
        QCOMPARE(int(now.size()), int(table.kiroku_su()));
        QVERIFY2(now.contains(seen), "a record vanished");
        seen = now;
        ++looks;
        QTest::qWait(2);
    }
    QList<QMap<QString, QList<int>>> reports;
    const QString failure = all.finish(reports);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("%d copies, %d runs each, the file looked at %d times while they ran", copies, rounds,
          looks);

    const ResultsTable table = kiroku_yomu(path);
    QCOMPARE(table.readState(), DataStatus::Read);
    QCOMPARE(int(table.kiroku_su()), ResultsTable::storedLimit);
    QMap<QString, ResultRecord> stored;
    for (const ResultRecord &record : table.records())
        stored.insert(record.naiyou, record);
    QCOMPARE(int(stored.size()), ResultsTable::storedLimit);
    int saved = 0;
    for (int id = 0; id < copies; ++id) {
        const QList<int> kept = reports.at(id).value(u"saved"_s);
        const QList<int> full = reports.at(id).value(u"full"_s);
        QCOMPARE(int(kept.size() + full.size()), rounds);
        // Once the file is full it stays full: each copy's kept runs are its first ones.
        for (int k = 0; k < kept.size(); ++k)
            QCOMPARE(kept.at(k), k);
        for (int round : kept) {
            QVERIFY2(stored.contains(contentOf(id, round)), qPrintable(contentOf(id, round)));
            const ResultRecord &record = stored.value(contentOf(id, round));
            // The table's OK named only its own run.
            if (round % 2 == 0) {
                QCOMPARE(record.namae, u"n%1"_s.arg(id));
                QCOMPARE(record.gakunen, u"３年"_s);
            } else {
                QCOMPARE(record.namae, QString());
            }
        }
        for (int round : full)
            QVERIFY(!stored.contains(contentOf(id, round)));
        saved += int(kept.size());
    }
    QCOMPARE(saved, ResultsTable::storedLimit);
    QCOMPARE(leftovers(env.folder.path()), QStringList());
}

void TestSharedFolder::learnersOfManyCopiesAreAllKept()
{
    constexpr int rounds = 20;
    TestEnvironment env;
    Copies all(u"learners"_s, {env.folder.path()}, rounds);
    QVERIFY(all.start());

    const QString path = env.path(learnerListFileName);
    int looks = 0;
    while (all.running()) {
        // The count line always matches the names that follow it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(lines.first().trimmed().toInt(), int(lines.size()) - 2);
        ++looks;
        QTest::qWait(2);
    }
    QList<QMap<QString, QList<int>>> reports;
    const QString failure = all.finish(reports);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("%d copies, %d learners added each, the list looked at %d times while they ran", copies,
          rounds, looks);

    // Each copy deleted the learner of every even round after the odd round that followed.
    QSet<QString> expected;
    for (int id = 0; id < copies; ++id) {
        QCOMPARE(reports.at(id).value(u"saved"_s).size(), rounds);
        for (int round = 1; round < rounds; round += 2)
            expected.insert(u"w%1n%2"_s.arg(id).arg(round));
    }
    const LearnerListRead list = readLearnerListFile(path);
    QCOMPARE(list.state, DataStatus::Read);
    QCOMPARE(int(list.names.size()), int(expected.size()));
    QCOMPARE(QSet<QString>(list.names.cbegin(), list.names.cend()), expected);
    // Every learner listed has an empty results file, and no results file belongs to nobody.
    QStringList files = QDir(env.folder.path()).entryList({u"k5*.dat"_s}, QDir::Files);
    files.removeAll(learnerListFileName);
    QCOMPARE(int(files.size()), int(expected.size()));
    for (const QString &name : std::as_const(list.names))
        QCOMPARE(env.readBytes(learnerResultsFileName(name)), QByteArray(" 0 \r\n"));
    QCOMPARE(leftovers(env.folder.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_shared_folder.moc"
