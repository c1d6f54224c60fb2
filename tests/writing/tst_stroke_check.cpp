/*
 * Tests the stroke data from the file's bytes to the remark on a drawing. One pair of slots writes
 * small files and reads them back, the next checks which of two copies is taken, and a third holds
 * the built data against the answers of the problem sets. The last pair takes the reference
 * strokes of an answer, draws them in a given order and box through the fixtures, and has the
 * check judge the result against the same reference. The built data is read once and shared by the
 * tests that need it.
 */
#include "problem_set_file.h"
#include "shared_state.h"
#include "stroke_check.h"
#include "stroke_counts.h"
#include "stroke_data.h"
#include "stroke_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kakijyun::ReferenceStroke;
using kakijyun::StrokeData;
using kakijyun::StrokeRemark;

// The columns of the test tables store their values by metatype, so both enums are declared as
// such; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StrokeData::Status)
Q_DECLARE_METATYPE(StrokeRemark::Kind)

namespace {

// Reads the file at the first call and keeps it until the program ends, so the returned reference
// stays valid. A failed read shows up only in the status, which theBuiltDataHoldsEveryAnswerKanji
// compares.
const StrokeData &builtData()
{
    static const StrokeData data = StrokeData::read(QStringLiteral(MANAPON_STROKE_DATA));
    return data;
}

// Gives one list of strokes per character, in the order of the answer. A character the data does
// not hold gets an empty list, so the later ones keep their places.
QList<QList<ReferenceStroke>> referenceOf(const QString &answer)
{
    QList<QList<ReferenceStroke>> kanji;
    for (const char32_t c : kakijyun::characters(answer))
        kanji.append(builtData().strokesOf(c).value_or(QList<ReferenceStroke>{}));
    return kanji;
}

int strokesOf(const QString &answer)
{
    int n = 0;
    for (const auto &k : referenceOf(answer))
        n += int(k.size());
    return n;
}

// Four numbers make one stroke, and single blanks part them: 2 gives "1 2 3 4 1 2 3 4". There is
// no blank or line end after the last.
QByteArray numbers(int strokes)
{
    QByteArrayList all;
    for (int i = 0; i < strokes; ++i)
        all << "1 2 3 4";
    return all.join(' ');
}

} // namespace

// Qt Test runs the private slots in the order of their declaration; a slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestStrokeCheck : public QObject {
    Q_OBJECT
private slots:
    void readsTheDataFile_data();
    void readsTheDataFile();
    void theProgramFoldersCopyComesFirst_data();
    void theProgramFoldersCopyComesFirst();
    void theBuiltDataHoldsEveryAnswerKanji();
    void judgesTheStrokes_data();
    void judgesTheStrokes();
};

void TestStrokeCheck::readsTheDataFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<StrokeData::Status>("status");
    QTest::addColumn<int>("strokesOf川"); // -1: not known
    // The comment line and the empty line are part of the head, so the good rows also show that
    // both are accepted.
    const QByteArray head = "manapon-kakijyun 1\n# where it comes from\n\n";
    const auto read = StrokeData::Status::Read;
    const auto damaged = StrokeData::Status::Damaged;
    // Twelve numbers, four to a stroke, make the 3 strokes expected.
    QTest::newRow("one kanji") << head + "川\t60 40 40 220 128 50 128 200 200 30 204 230\n"
                               << read << 3;
    QTest::newRow("no line end at the end")
        << head + "一\t25 126 226 116\n川\t" + numbers(3) << read << 3;
    QTest::newRow("a kanji it does not hold") << head + "一\t25 126 226 116\n" << read << -1;
    QTest::newRow("the most strokes")
        << head + "川\t" + numbers(StrokeData::mostStrokes) << read << StrokeData::mostStrokes;
    QTest::newRow("the first line alone") << QByteArray("manapon-kakijyun 1\n") << read << -1;
    QTest::newRow("empty") << QByteArray() << damaged << -1;
    QTest::newRow("no first line") << QByteArray("川\t1 2 3 4\n") << damaged << -1;
    QTest::newRow("another version") << "manapon-kakijyun 2\n川\t1 2 3 4\n"_ba << damaged << -1;
    QTest::newRow("CR LF line ends") << "manapon-kakijyun 1\r\n川\t1 2 3 4\r\n"_ba << damaged << -1;
    QTest::newRow("more strokes than any kanji")
        << head + "川\t" + numbers(StrokeData::mostStrokes + 1) << damaged << -1;
    QTest::newRow("a number past the box") << head + "川\t1 2 3 256\n" << damaged << -1;
    QTest::newRow("four digits") << head + "川\t1 2 3 0004\n" << damaged << -1;
    QTest::newRow("a negative number") << head + "川\t1 2 3 -4\n" << damaged << -1;
    // Six numbers are one whole stroke and two left over.
    QTest::newRow("half a stroke") << head + "川\t1 2 3 4 5 6\n" << damaged << -1;
    QTest::newRow("no strokes") << head + "川\t\n" << damaged << -1;
    QTest::newRow("two blanks") << head + "川\t1 2  3 4\n" << damaged << -1;
    QTest::newRow("a blank at the end") << head + "川\t1 2 3 4 \n" << damaged << -1;
    QTest::newRow("no tab") << head + "川 1 2 3 4\n" << damaged << -1;
    QTest::newRow("two characters") << head + "川川\t1 2 3 4\n" << damaged << -1;
    // The two bytes begin a character of three bytes, and the tab stands where the third is due.
    QTest::newRow("not UTF-8") << head + "\xe5\x9d\t1 2 3 4\n" << damaged << -1;
    // 川 is U+5DDD and 一 is U+4E00, so the code points fall here; the good rows with both have them
    // rising.
    QTest::newRow("out of order") << head + "川\t1 2 3 4\n一\t1 2 3 4\n" << damaged << -1;
    QTest::newRow("twice") << head + "川\t1 2 3 4\n川\t1 2 3 4\n" << damaged << -1;
    // The filling is one long line starting with '#', which a small file may contain; here the
    // size alone passes the limit.
    QTest::newRow("larger than any such file")
        << head + "川\t1 2 3 4\n" + QByteArray(int(StrokeData::largestFile), '#') << damaged << -1;
}

void TestStrokeCheck::readsTheDataFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(StrokeData::Status, status);
    QFETCH(int, strokesOf川);
    // From a file, as the window reads it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(StrokeData::fileName());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out what is still buffered; the read below opens the file by its path and
    // could otherwise find it incomplete.
    file.close();
    const StrokeData data = StrokeData::read(path);
    QCOMPARE(data.status(), status);
    const auto strokes = data.strokesOf(U'川');
    QCOMPARE(strokes ? int(strokes->size()) : -1, strokesOf川);
    // Nothing is kept from a damaged file, not even the good lines before the bad one, as in the
    // row "out of order".
    if (status == StrokeData::Status::Damaged)
        QCOMPARE(data.size(), 0);
    // Only the first row has these bytes. The four numbers are x and y of the start, then x and y
    // of the end.
    if (strokes && bytes.contains("川\t60 40 40 220"))
        QCOMPARE(strokes->first(), (ReferenceStroke{QPoint(60, 40), QPoint(40, 220)}));
    QCOMPARE(StrokeData::read(dir.filePath(u"nothing here"_s)).status(),
             StrokeData::Status::Missing);
}

void TestStrokeCheck::theProgramFoldersCopyComesFirst_data()
{
    QTest::addColumn<QByteArray>("own");       // the program folder's file; empty: none
    QTest::addColumn<QByteArray>("installed"); // the installed file; empty: none
    QTest::addColumn<StrokeData::Status>("status");
    QTest::addColumn<int>("strokesOf川");
    // The copies differ in their number of strokes, 1 against 2, so the count tells which one was
    // read.
    const QByteArray one = "manapon-kakijyun 1\n川\t1 2 3 4\n",
                     two = "manapon-kakijyun 1\n川\t1 2 3 4 5 6 7 8\n", damaged = "damaged";
    const auto read = StrokeData::Status::Read;
    QTest::newRow("the program folder's own") << one << two << read << 1;
    QTest::newRow("the installed one, where the folder has none")
        << QByteArray() << two << read << 2;
    QTest::newRow("a damaged own copy is not passed over")
        << damaged << two << StrokeData::Status::Damaged << -1;
    QTest::newRow("none") << QByteArray() << QByteArray() << StrokeData::Status::Missing << -1;
}

void TestStrokeCheck::theProgramFoldersCopyComesFirst()
{
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, installed);
    QFETCH(StrokeData::Status, status);
    QFETCH(int, strokesOf川);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    const std::pair<QString, QByteArray> files[] = {{u"program"_s, own}, {u"share"_s, installed}};
    for (const auto &[name, bytes] : files) {
        QVERIFY(QDir(dir.path()).mkdir(name));
        // The path is listed even when no file is written there, so readFirstOf meets a missing
        // file and has to go on to the next.
        paths.append(QDir(dir.filePath(name)).filePath(StrokeData::fileName()));
        if (bytes.isEmpty())
            continue;
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    const StrokeData data = StrokeData::readFirstOf(paths);
    QCOMPARE(data.status(), status);
    const auto strokes = data.strokesOf(U'川');
    QCOMPARE(strokes ? int(strokes->size()) : -1, strokesOf川);
}

void TestStrokeCheck::theBuiltDataHoldsEveryAnswerKanji()
{
    QCOMPARE(builtData().status(), StrokeData::Status::Read);
    QVERIFY(builtData().size() > 6000);
    const QDir sets(QStringLiteral(MANAPON_SETS_DIR));
    int kanji = 0;
    for (const QString &name : sets.entryList({u"*.ka5"_s}, QDir::Files, QDir::Name)) {
        // A new state for each set, so kotae holds no answers from the file before.
        SharedState state;
        QVERIFY(mondai_yomikomi(state, sets.filePath(name), true));
        for (const QString &answer : state.kotae)
            for (const char32_t c : kakijyun::characters(answer)) {
                const auto strokes = builtData().strokesOf(c);
                QVERIFY2(strokes, qPrintable(QString::fromUcs4(&c, 1)));
                // The same number of strokes as the count the hint gives.
                QCOMPARE(int(strokes->size()), kakijyun::strokeCount(c).value_or(-1));
                // Counts occurrences: a kanji found in two answers counts twice.
                ++kanji;
            }
    }
    // Without a lower bound the test would pass with no set found, as the loops would then check
    // nothing.
    QVERIFY(kanji >= 193);
}

// Strokes are numbered from 0 in order, reversed and named; a reversed of -1 means that no stroke
// is drawn backwards.
void TestStrokeCheck::judgesTheStrokes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QRectF>("box"); // where on a board of 500 × 380 the answer is drawn
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("reversed");
    QTest::addColumn<StrokeRemark::Kind>("kind");
    QTest::addColumn<QList<int>>("named");
    using fixtures::inOrder;
    using fixtures::swapped;
    const QRectF large(60, 20, 340, 340), small(300, 200, 110, 150), wide(10, 40, 480, 260);
    const auto right = StrokeRemark::Kind::Right, order = StrokeRemark::Kind::Order,
               direction = StrokeRemark::Kind::Direction;
    // Drawn large, small and squat in turn.
    const QRectF boxes[] = {large, small, wide};
    for (qsizetype i = 0; i < fixtures::answers().size(); ++i) {
        const fixtures::Answer &k = fixtures::answers().at(i);
        const int n = k.strokes;
        // Ties the fixture's stroke count to the built data before rows are made from it; a
        // mismatch ends this function at once.
        QCOMPARE(strokesOf(k.answer), n);
        // Answers of more than one character get the wide box; the others alternate, large for an
        // even i and small for an odd one.
        const QRectF box = k.answer.size() > 1 ? wide : boxes[i % 2];
        const QByteArray name = k.answer.toUtf8();
        QTest::newRow(name + ", in order")
            << k.answer << box << inOrder(n) << -1 << right << QList<int>{};
        QTest::newRow(name + ", two strokes swapped")
            << k.answer << box << swapped(n, k.a, k.b) << -1 << order << QList<int>{k.a, k.b};
        QTest::newRow(name + ", one stroke reversed")
            << k.answer << box << inOrder(n) << k.backward << direction << QList<int>{k.backward};
    }
    // Turning three strokes round leaves the middle one in its place, so only 0 and 2 are named.
    QTest::newRow("川 from right to left")
        << u"川"_s << large << QList<int>{2, 1, 0} << -1 << order << QList<int>{0, 2};
    QTest::newRow("右 with 一 first, on the other half of the board")
        << u"右"_s << QRectF(20, 30, 200, 230) << swapped(5, 0, 1) << -1 << order
        << QList<int>{0, 1};
    // Two mistakes at once: strokes 3 and 4 are swapped and stroke 1 is reversed. Stroke 1 comes
    // earlier, so the remark is about direction and names it alone.
    QTest::newRow("an order before a direction: the first stroke named")
        << u"左"_s << large << swapped(5, 3, 4) << 1 << direction << QList<int>{1};
}

void TestStrokeCheck::judgesTheStrokes()
{
    QFETCH(QString, answer);
    QFETCH(QRectF, box);
    QFETCH(QList<int>, order);
    QFETCH(int, reversed);
    QFETCH(StrokeRemark::Kind, kind);
    QFETCH(QList<int>, named);
    // The same strokes serve as the model for the drawing and as the measure for the check, so the
    // only mistakes are those put in by order and reversed.
    const auto kanji = referenceOf(answer);
    const kakijyun::StrokeCheck check(kanji);
    const auto drawn = fixtures::draw(kanji, {order, reversed}, box);
    const auto remark = check.judge(drawn);
    // The result may be empty, so this has to come before the remark is dereferenced.
    QVERIFY(remark);
    QCOMPARE(remark->kind, kind);
    QCOMPARE(remark->strokes, named);
    // The remark names the strokes by their numbers from 1.
    for (const int s : named)
        QVERIFY(remark->text().contains(u"%1かくめ"_s.arg(s + 1)));
    // One stroke fewer or more is not compared: the stroke count speaks then.
    QVERIFY(!check.judge(drawn.mid(1)));
    // The first stroke is added again at the end: for 川 that makes 4 strokes against 3, and the
    // line above made 2.
    QVERIFY(!check.judge(drawn + drawn.mid(0, 1)));
}

// Starts a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestStrokeCheck)
#include "tst_stroke_check.moc"
