/*
 * Checks stroke counts, the hint texts built from them, the card's point size and the glyphs of
 * the stroke-order font against kanjidic, which is parsed here a second time. The parsed entries
 * and the font's glyph check are cached in function-local statics that the tests share. QtTest
 * runs initTestCase() first and skips the test functions if it fails, so the later code can rely
 * on a filled table and a usable glyph check. The data functions build their rows from the
 * fifth-year list and from the answers of the installed sets.
 */
#include "fonts.h"
#include "problem_set_file.h"
#include "shared_state.h"
#include "stroke_counts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One kanji of kanjidic: every stroke count it gives, in its order, and its school year.
struct KanjidicEntry {
    // The first count is the one the tests compare with; the list is empty when the line has no
    // readable "S" field.
    QList<int> strokes;
    // Stays 0 when the line has no "G" field, so such a kanji never matches a school year.
    int grade = 0;
};

// kanjidic as installed by its Debian package, read here on its own terms, apart from the
// program's table: EUC-JP, a kanji a line, "S" fields for stroke counts and a "G" field for the
// school year.
const QHash<char32_t, KanjidicEntry> &kanjidic()
{
    // The file is read once, on the first call, and the result is reused. Any failure to open or
    // decode it gives an empty table, which initTestCase() reports.
    static const QHash<char32_t, KanjidicEntry> entries = [] {
        QHash<char32_t, KanjidicEntry> read;
        QFile file(QStringLiteral(MANAPON_KANJIDIC));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        QStringDecoder decode("EUC-JP");
        const QString text = decode(file.readAll());
        // One undecodable sequence rejects the whole file, so the tests never run on a partly
        // garbled table.
        if (decode.hasError())
            return read;
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            // Converting to UCS-4 makes a character stored as a surrogate pair count as one. Lines
            // whose first field is not exactly one character are skipped.
            const QList<uint> kanji = fields.value(0).toUcs4();
            if (kanji.size() != 1)
                continue;
            KanjidicEntry entry;
            // The first two fields are not searched. From the rest, "S10 S9 G5" would give strokes
            // {10, 9} and grade 5; a field whose tail is not a number is ignored.
            for (const QString &field : fields.mid(2)) {
                bool number = false;
                const int value = field.mid(1).toInt(&number);
                if (field.startsWith(u'S') && number)
                    entry.strokes.append(value);
                else if (field.startsWith(u'G') && number)
                    entry.grade = value;
            }
            read.insert(char32_t(kanji.first()), entry);
        }
        return read;
    }();
    return entries;
}

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

bool isKanji(char32_t c)
{
    // The two ranges are the CJK Unified Ideographs and their Extension A. Kana and the iteration
    // mark 々 (U+3005) lie outside, so installedAnswerKanji() passes over them.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// The kanji of kanjidic's fifth school year.
QList<char32_t> fifthYear()
{
    QList<char32_t> kanji;
    for (auto it = kanjidic().cbegin(); it != kanjidic().cend(); ++it)
        if (it->grade == 5)
            kanji.append(it.key());
    // QHash iterates in no fixed order, so without the sort the rows that pick year[0], year[1]
    // and so on would test different kanji from run to run.
    std::sort(kanji.begin(), kanji.end());
    return kanji;
}

// Every kanji of every answer of the installed problem sets, and the sets it comes from.
QMap<char32_t, QString> installedAnswerKanji()
{
    QMap<char32_t, QString> kanji;
    const QDir sets(QStringLiteral(MANAPON_SETS_DIR));
    for (const QString &name : sets.entryList({u"*.ka5"_s}, QDir::Files, QDir::Name)) {
        // A fresh state for each file keeps answers of one set from being credited to the next. A
        // set that does not load is skipped.
        SharedState state;
        if (!mondai_yomikomi(state, sets.filePath(name), true))
            continue;
        // The sets come in name order and a kanji already present is not replaced, so it keeps the
        // name of the first set that uses it.
        for (const QString &answer : state.kotae)
            for (const char32_t c : kakijyun::characters(answer))
                if (isKanji(c) && !kanji.contains(c))
                    kanji.insert(c, name);
    }
    return kanji;
}

const std::function<bool(char32_t)> &strokeOrderGlyphs()
{
    // An unknown family gives an empty function, which must not be called; initTestCase() checks
    // for that before any test calls it.
    static const std::function<bool(char32_t)> glyphs = ownGlyphs(strokeOrderFamily);
    return glyphs;
}

} // namespace

class TestStrokeCounts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fifthYearHasDiagramAndCount_data();
    void fifthYearHasDiagramAndCount();
    void installedAnswersHaveDiagramAndCount_data();
    void installedAnswersHaveDiagramAndCount();
    void everyKanjiOfKanjidicHasItsFirstCount();
    void charactersOutsideTheTable();
    void totals_data();
    void totals();
    void hints_data();
    void hints();
    void cardSize_data();
    void cardSize();
    void unknownFamilyHasNoGlyphs();
};

void TestStrokeCounts::initTestCase()
{
    // The checks below read kanjidic and need the font: both must be installed, or they
    // would check nothing.
    QVERIFY2(!kanjidic().isEmpty(), MANAPON_KANJIDIC " (Debian package kanjidic) is not readable");
    QVERIFY2(strokeOrderGlyphs(),
             "the font KanjiStrokeOrders (fonts-kanjistrokeorders) is missing");
    // Pins the size of the list, so misread grades show up here and not as silently missing rows.
    // The data functions index it up to year[12].
    QCOMPARE(fifthYear().size(), 193);
}

void TestStrokeCounts::fifthYearHasDiagramAndCount_data()
{
    QTest::addColumn<char32_t>("kanji");
    for (const char32_t c : fifthYear())
        QTest::newRow(qPrintable(character(c))) << c;
}

void TestStrokeCounts::fifthYearHasDiagramAndCount()
{
    QFETCH(char32_t, kanji);
    QVERIFY2(strokeOrderGlyphs()(kanji), "no stroke-order diagram");
    // The expected value is wrapped in an optional so that a kanji missing from the program's
    // table fails the comparison instead of being read as a number.
    QCOMPARE(kakijyun::strokeCount(kanji), std::optional<int>(kanjidic()[kanji].strokes.first()));
}

void TestStrokeCounts::installedAnswersHaveDiagramAndCount_data()
{
    QTest::addColumn<char32_t>("kanji");
    const QMap<char32_t, QString> kanji = installedAnswerKanji();
    // The row name carries the set's file name, so a failure tells which set to look at.
    for (auto it = kanji.cbegin(); it != kanji.cend(); ++it)
        QTest::newRow(qPrintable(character(it.key()) + u" in "_s + it.value())) << it.key();
}

void TestStrokeCounts::installedAnswersHaveDiagramAndCount()
{
    QFETCH(char32_t, kanji);
    QVERIFY2(strokeOrderGlyphs()(kanji), "no stroke-order diagram");
    // Must come before the lookup below: for an unknown kanji that would yield an empty entry, and
    // first() needs a non-empty list.
    QVERIFY(kanjidic().contains(kanji));
    QCOMPARE(kakijyun::strokeCount(kanji), std::optional<int>(kanjidic()[kanji].strokes.first()));
}

void TestStrokeCounts::everyKanjiOfKanjidicHasItsFirstCount()
{
    // Mismatches are gathered and reported together, each with the table's count, or -1 where the
    // table has none.
    QStringList wrong;
    int severalCounts = 0;
    for (auto it = kanjidic().cbegin(); it != kanjidic().cend(); ++it) {
        const QList<int> &counts = it->strokes;
        if (counts.size() > 1 && counts[1] != counts[0])
            ++severalCounts;
        const auto table = kakijyun::strokeCount(it.key());
        if (counts.isEmpty() || table != counts.first())
            wrong.append(character(it.key()) + u' ' + QString::number(table.value_or(-1)));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
    // Kanji whose other counts differ from the first are there, so taking another would show.
    QVERIFY(severalCounts > 0);
}

void TestStrokeCounts::charactersOutsideTheTable()
{
    // Kana, a Latin letter, a symbol, an ideograph beyond the 16-bit range and the null character
    // must all give no count, as opposed to a count of 0.
    for (const char32_t c : {char32_t(u'あ'), char32_t(u'ア'), char32_t(u'a'), char32_t(u'○'),
                             char32_t(0x20000), char32_t(0)})
        QCOMPARE(kakijyun::strokeCount(c), std::nullopt);
}

void TestStrokeCounts::totals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    const QList<char32_t> year = fifthYear();
    QTest::newRow("one kanji") << character(year[0]) << true;
    QTest::newRow("two kanji") << character(year[1]) + character(year[2]) << true;
    QTest::newRow("three kanji") << character(year[3]) + character(year[4]) + character(year[5])
                                 << true;
    QTest::newRow("empty") << QString() << false;
    // One character without a count makes the whole total unknown; a partial sum would be
    // misleading.
    QTest::newRow("a kanji and kana") << character(year[6]) + u"る"_s << false;
    QTest::newRow("kana only") << u"かわ"_s << false;
}

void TestStrokeCounts::totals()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    // Stays empty for the rows marked as not known, which is what strokeTotal() must then return.
    std::optional<int> expected;
    if (known) {
        int sum = 0;
        for (const char32_t c : kakijyun::characters(text))
            sum += kanjidic()[c].strokes.first();
        expected = sum;
    }
    QCOMPARE(kakijyun::strokeTotal(text), expected);
}

void TestStrokeCounts::hints_data()
{
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine"); // %1: kanjidic's count, %2: the characters
    const QList<char32_t> year = fifthYear();
    const QString one = character(year[10]);
    const QString two = character(year[11]) + character(year[12]);
    QTest::newRow("strokes drawn, one kanji")
        << 11 << one << u"11かく でかけたね"_s << u"（この字は %1かく）"_s;
    QTest::newRow("one stroke") << 1 << one << u"1かく でかけたね"_s << u"（この字は %1かく）"_s;
    QTest::newRow("nothing drawn")
        << 0 << one << u"まだ かいていないね"_s << u"（この字は %1かく）"_s;
    QTest::newRow("two kanji: the sum")
        << 20 << two << u"20かく でかけたね"_s << u"（%2つの字で %1かく）"_s;
    QTest::newRow("an answer with kana: count unknown")
        << 5 << one + u"る"_s << u"5かく でかけたね"_s << u"（かくすうは わからない）"_s;
    // The iteration mark, which kanjidic leaves out, is written in three strokes.
    QTest::newRow("a kanji and 々: the sum")
        << 5 << one + u"々"_s << u"5かく でかけたね"_s << u"（%2つの字で %1かく）"_s;
}

void TestStrokeCounts::hints()
{
    QFETCH(int, drawn);
    QFETCH(QString, answer);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    int sum = 0;
    // value() yields 0 for characters kanjidic lacks, such as kana. The sum is then incomplete,
    // but the line expected for that row has no %1 to put it in.
    for (const char32_t c : kakijyun::characters(answer))
        sum += c == U'々' ? 3 : kanjidic().value(c).strokes.value(0);
    // arg() fills the lowest-numbered marker left, so the sum must go in before the number of
    // characters. With a sum of 20, "%2つの字で %1かく" becomes "%2つの字で 20かく" and then "2つの字で 20かく".
    if (secondLine.contains(u"%1"))
        secondLine = secondLine.arg(sum);
    if (secondLine.contains(u"%2"))
        secondLine = secondLine.arg(kakijyun::characters(answer).size());
    QCOMPARE(kakijyun::strokeHint(drawn, answer), firstLine + u'\n' + secondLine);
}

void TestStrokeCounts::cardSize_data()
{
    QTest::addColumn<QSizeF>("ink");
    QTest::addColumn<QSizeF>("room");
    QTest::addColumn<double>("points");
    // The rows treat the ink as measured at 100 points and scale by the tighter direction. In the
    // second row 400/100 is 4 and 300/100 is 3, so the result is 300.
    QTest::newRow("twice the room in both ways") << QSizeF(100, 80) << QSizeF(200, 160) << 200.0;
    QTest::newRow("the height decides") << QSizeF(100, 100) << QSizeF(400, 300) << 300.0;
    QTest::newRow("the width decides") << QSizeF(200, 100) << QSizeF(300, 400) << 150.0;
    QTest::newRow("too little room: still readable")
        << QSizeF(300, 150) << QSizeF(150, 100) << 100.0;
    // A default QSizeF has negative sides, so there is no ratio to take and the size stays at the
    // lower bound of 100.
    QTest::newRow("no ink") << QSizeF() << QSizeF(300, 300) << 100.0;
}

void TestStrokeCounts::cardSize()
{
    QFETCH(QSizeF, ink);
    QFETCH(QSizeF, room);
    QFETCH(double, points);
    QCOMPARE(kakijyun::cardPointSize(ink, room), points);
}

void TestStrokeCounts::unknownFamilyHasNoGlyphs()
{
    QVERIFY(!ownGlyphs(u"No Such Family 12345"_s));
    // A character the stroke-order font lacks (Hangul) is not taken from another font.
    QVERIFY(!strokeOrderGlyphs()(U'가'));
    // Guards against a check that answers false for everything, which would pass the line above.
    QVERIFY(strokeOrderGlyphs()(fifthYear().first()));
    // The card numbers the strokes of the iteration mark, so its count is told too.
    QVERIFY(strokeOrderGlyphs()(U'々'));
}

// Font lookups need a GUI application object, which this macro creates.
QTEST_MAIN(TestStrokeCounts)
#include "tst_stroke_counts.moc"
