/*
 * Checks what a teacher sees of a whole class: a row for each learner, the weak problems of all of
 * them together, and the drill made from those. The tests write files into a fresh program folder,
 * load a ClassOverview from its store and compare the texts of the table columns with rows worked
 * out by hand in the class fixture. load() comes before anything is read from the overview. A file
 * that cannot be read must cost only its own learner's row, and loading must leave the folder's
 * files as they were.
 */
#include "class_fixture.h"
#include "class_overview.h"
#include "weak_memory.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads a row through the same column functions that supply the captions' count, so a new column
// makes the hand-written rows too short and the comparison fails.
QStringList cellsOf(const LearnerSummary &row)
{
    QStringList cells;
    for (int c = 0; c < int(learnerColumnCaptions().size()); ++c)
        cells.append(learnerColumn(row, c));
    return cells;
}

QStringList cellsOf(const ClassWeakProblem &weak)
{
    QStringList cells;
    for (int c = 0; c < int(weakColumnCaptions().size()); ++c)
        cells.append(weakColumn(weak, c));
    return cells;
}

// Every file of the program folder, by name, with its bytes.
QMap<QString, QByteArray> folderBytes(const TestEnvironment &env)
{
    // The map is sorted by name, so two snapshots compare equal whatever order the folder lists
    // its files in. Only files are taken: a subfolder standing in a file's place appears in
    // neither snapshot.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(env.folder.path()).entryList(QDir::Files))
        files.insert(name, env.readBytes(name));
    return files;
}

} // namespace

class TestClassOverview : public QObject {
    Q_OBJECT
private slots:
    void learnerRows_data();
    void learnerRows();
    void classWeakProblems();
    void onlyTheTwentyMostMissed();
    void unreadableFiles_data();
    void unreadableFiles();
    void drillOfTheClassWeakProblems_data();
    void drillOfTheClassWeakProblems();
    void showsTheSentenceWithTheKanji_data();
    void showsTheSentenceWithTheKanji();
};

void TestClassOverview::learnerRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    const QList<QStringList> rows = classfixture::learnerRows();
    // Each learner is a test row of its own, named after the learner, so a failure tells whose row
    // is wrong.
    for (int row = 0; row < int(rows.size()); ++row)
        QTest::newRow(qPrintable(rows.at(row).first())) << row << rows.at(row);
}

void TestClassOverview::learnerRows()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    TestEnvironment env;
    classfixture::write(env);
    ClassOverview overview(env.store);
    overview.load();
    // The number of rows is compared first; a mismatch ends the test before at(row) could reach
    // past the end.
    QCOMPARE(overview.rows().size(), classfixture::learnerRows().size());
    QCOMPARE(cellsOf(overview.rows().at(row)), cells);
    QVERIFY(!overview.learnerListProblem());
}

void TestClassOverview::classWeakProblems()
{
    TestEnvironment env;
    classfixture::write(env);
    ClassOverview overview(env.store);
    overview.load();
    QList<QStringList> shown;
    for (const ClassWeakProblem &weak : overview.weakProblems())
        shown.append(cellsOf(weak));
    // The order counts as well: most missed first, with 6, 3 and 1 misses in the fixture.
    QCOMPARE(shown, classfixture::weakRows());
}

void TestClassOverview::onlyTheTwentyMostMissed()
{
    // 22 problems, problem i missed i + 1 times by one learner: those missed once and twice
    // are left out, the others come most missed first.
    TestEnvironment env;
    env.writeBytes(u"k5siyou.dat"_s, cp932(u" 1 \r\nたろう\r\n"_s));
    QString text = u"22\r\n"_s;
    // arg fills the lowest marker first, so %1 becomes i and both %2 become i + 1. For i = 21 that
    // is もんだい21, missed 22 times.
    for (int i = 0; i < 22; ++i)
        text += u"\"もんだい%1\",\"字\",1,1,\"かく\",%2,%2,\"2026/12/01\",\"\",0\r\n"_s.arg(i).arg(
            i + 1);
    env.writeBytes(u"k5たろう.nig"_s, cp932(text));
    ClassOverview overview(env.store);
    overview.load();
    QCOMPARE(overview.weakProblems().size(), 20);
    // k = 0 is もんだい21 with 22 misses and k = 19 is もんだい2 with 3; もんだい0 and もんだい1 have dropped out.
    for (int k = 0; k < 20; ++k) {
        QCOMPARE(overview.weakProblems().at(k).problem.mondai_bun, u"もんだい%1"_s.arg(21 - k));
        QCOMPARE(overview.weakProblems().at(k).wrong, 22 - k);
    }
    // The limit of twenty holds for the class list only. The learner's own row still counts all
    // 22.
    QCOMPARE(cellsOf(overview.rows().at(0)).at(7), u"22問"_s);
}

void TestClassOverview::unreadableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: a folder stands at the file's place
    QTest::addColumn<QString>("reason");   // empty: the row is read
    QTest::addColumn<QString>("runs");
    QTest::newRow("results damaged") << u"k5たろう.dat"_s << QByteArray("x\r\n")
                                     << u"「k5たろう.dat」の一部が読めません。"_s << QString();
    // The first line promises 3 records but the text ends after a single field, which gets a
    // different message from a count that cannot be read.
    QTest::newRow("results cut short")
        << u"k5たろう.dat"_s << QByteArray("3\r\n\"a\"\r\n")
        << u"「k5たろう.dat」を、さいごまで読めません。"_s << QString();
    QTest::newRow("results a folder")
        << u"k5たろう.dat"_s << QByteArray()
        << u"「k5たろう.dat」は、ふつうのファイルではありません。"_s << QString();
    // A damaged weak-problem file empties the number of runs as well, although the results file
    // beside it is intact.
    QTest::newRow("weak problems damaged")
        << u"k5たろう.nig"_s << QByteArray("x\r\n") << u"「k5たろう.nig」の一部が読めません。"_s
        << QString();
    // The bytes "-" are a mark for the test below and are never written: the file is simply left
    // out. A missing results file is no error and reads as 0 runs.
    QTest::newRow("results missing")
        << u"k5たろう.dat"_s << QByteArray("-") << QString() << u"0回"_s;
}

void TestClassOverview::unreadableFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QString, runs);
    TestEnvironment env;
    classfixture::write(env);
    // The fixture's file has to go first, since mkdir fails where a file of that name stands.
    QFile::remove(env.path(file));
    if (bytes.isEmpty())
        QVERIFY(QDir(env.folder.path()).mkdir(file));
    else if (bytes != "-")
        env.writeBytes(file, bytes);
    // Taken after the damage is done and before loading, so the comparison at the end sees only
    // what load() itself would change.
    const QMap<QString, QByteArray> before = folderBytes(env);

    ClassOverview overview(env.store);
    overview.load();
    const QStringList cells = cellsOf(overview.rows().at(0));
    QCOMPARE(cells.at(0), u"たろう"_s);
    QCOMPARE(cells.at(8), reason);
    QCOMPARE(cells.at(1), runs);
    // The other learners are shown as they are, and nothing is written.
    for (int row = 1; row < int(overview.rows().size()); ++row)
        QCOMPARE(cellsOf(overview.rows().at(row)), classfixture::learnerRows().at(row));
    QCOMPARE(folderBytes(env), before);
}

void TestClassOverview::drillOfTheClassWeakProblems_data()
{
    QTest::addColumn<bool>("kaki");
    QTest::addColumn<QList<int>>("samples"); // the sample problem each question asks
    // Ten questions are filled by going round the weak problems of that drill, most missed first.
    // The class has samples 0 and 1 for reading and only sample 3 for writing, which is therefore
    // asked ten times.
    QTest::newRow("reading") << false << QList<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    QTest::newRow("writing") << true << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
}

void TestClassOverview::drillOfTheClassWeakProblems()
{
    QFETCH(bool, kaki);
    QFETCH(QList<int>, samples);
    TestEnvironment env;
    classfixture::write(env);
    ClassOverview overview(env.store);
    overview.load();
    // The mode goes into the state before the problems are loaded, and drillProblems gets the same
    // value, so both speak of the same drill.
    env.state.kaki_mode = kaki;
    QVERIFY(loadWeakProblems(env.state, overview.drillProblems(kaki)));
    // The index of the last question, counted from 0: ten questions end at 9.
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    for (int k = 0; k < 10; ++k) {
        const SampleProblem &p = sampleProblems().at(samples.at(k));
        const auto at = std::size_t(k);
        QCOMPARE(env.state.mondai_bun[at], p.sentence);
        // The kanji is the answer itself when writing; in a reading drill it is kept in
        // kanji_kotae.
        QCOMPARE(kaki ? env.state.kotae[at] : env.state.kanji_kotae[at], p.kanji);
        QCOMPARE(int(env.state.iti[at]), p.position);
        QCOMPARE(int(env.state.mojisu[at]), p.length);
    }
    QCOMPARE(env.state.gakusyu_naiyou, kaki ? u"かく,にがて"_s : u"よむ,にがて"_s);
}

// The sentence has 7 characters. iti 4 and mojisu 2 replace あそ by 遊. Where the place cannot be
// used, as with 6 - 1 + 3 = 8 characters, or where the word is empty, the sentence comes back
// unchanged.
void TestClassOverview::showsTheSentenceWithTheKanji_data()
{
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the word in kanji") << u"川"_s << 1 << 2 << u"川であそぶ。"_s;
    QTest::newRow("a word inside") << u"遊"_s << 4 << 2 << u"かわで遊ぶ。"_s;
    QTest::newRow("an empty word puts nothing in") << u"川"_s << 3 << 0 << u"かわであそぶ。"_s;
    QTest::newRow("position 0") << u"川"_s << 0 << 2 << u"かわであそぶ。"_s;
    QTest::newRow("past the end") << u"川"_s << 6 << 3 << u"かわであそぶ。"_s;
}

void TestClassOverview::showsTheSentenceWithTheKanji()
{
    QFETCH(QString, kanji);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(QString, shown);
    const ClassWeakProblem weak{
        {u"かわであそぶ。"_s, kanji, qint16(iti), qint16(mojisu), false}, 1, 1};
    QCOMPARE(sentenceWithKanji(weak.problem), shown);
    // The list's first column, the problem, shows it so.
    QCOMPARE(weakColumn(weak, 0), shown);
}

QTEST_MAIN(TestClassOverview)
#include "tst_class_overview.moc"
