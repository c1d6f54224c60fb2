/*
 * Checks the rules of the results table in memory, with no window: how many records fit, which one
 * can be edited, how a run becomes a record, and how dates, names and column headings are written
 * or read. Most checks are pairs: the slot ending in _data lists the cases, and its partner of the
 * same name runs once for each of them. The helpers at the top build records that differ by name,
 * so a changed or misplaced one shows up in a comparison.
 */
#include "item_writer.h"
#include "results_file.h"
#include "results_grid_header.h"
#include "results_table.h"
#include "shared_state.h"

#include <QDate>
#include <QLocale>
#include <QTest>

namespace {

// Date, content and points are fixed, so two records made here differ at most in name and grade.
ResultRecord record(const QString &namae, const QString &gakunen)
{
    return ResultRecord{namae, QStringLiteral("26/12/01"), gakunen, QStringLiteral("よむ,やま"),
                        QStringLiteral("50点")};
}

// Names count from 1, so the last of 100 records is "n100"; a count of 0 gives an empty list.
QList<ResultRecord> records(int count)
{
    QList<ResultRecord> list;
    for (int i = 1; i <= count; ++i)
        list.append(record(QStringLiteral("n%1").arg(i), QStringLiteral("２年")));
    return list;
}

// U+3000 is the full-width space. Spelled as a count, it cannot be mistaken in the expected
// headings for the ordinary space that spaces gives.
QString fullWidthSpaces(int count)
{
    return QString(count, QChar(0x3000));
}

QString spaces(int count)
{
    return QString(count, u' ');
}

} // namespace

class TestResultsTable : public QObject {
    Q_OBJECT
private slots:
    void appendsUpToTheLabelledRows_data();
    void appendsUpToTheLabelledRows();
    void editsOnlyTheNewestRecord_data();
    void editsOnlyTheNewestRecord();
    void choosesGradeButton_data();
    void choosesGradeButton();
    void recordOfARun_data();
    void recordOfARun();
    void dateIsJapaneseShortDate_data();
    void dateIsJapaneseShortDate();
    void findsWhatTheFileCannotHold_data();
    void findsWhatTheFileCannotHold();
    void parsesHeaderString_data();
    void parsesHeaderString();
    void resultsHeaderColumns();
};

// "added" is whether the new run was accepted, "after" the count that follows, and "full" what
// overStoredLimit says of that count. From 99 records the run makes 100, not yet over the limit;
// from 100 it makes 101, which is over it; from 101 it is refused.
void TestResultsTable::appendsUpToTheLabelledRows_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("full");
    QTest::newRow("empty") << 0 << true << 1 << false;
    QTest::newRow("99 stored") << 99 << true << 100 << false;
    QTest::newRow("100 stored: row 101 shows the run") << 100 << true << 101 << true;
    QTest::newRow("101 read: no row left") << 101 << false << 101 << true;
    QTest::newRow("more than 101 given are cut to 101") << 130 << false << 101 << true;
}

void TestResultsTable::appendsUpToTheLabelledRows()
{
    QFETCH(int, before);
    QFETCH(bool, added);
    QFETCH(int, after);
    QFETCH(bool, full);
    ResultsTable table(records(before), DataStatus::Read);
    const ResultRecord run = record(QStringLiteral("new"), QStringLiteral("４年"));
    QCOMPARE(table.kiroku_tuika(run), added);
    QCOMPARE(int(table.kiroku_su()), after);
    QCOMPARE(ResultsTable::overStoredLimit(table.kiroku_su()), full);
    // A refused run must leave the old last record in place, so this comparison is false exactly
    // when "added" is. The pointer can be followed because each case ends with at least one
    // record.
    QCOMPARE(*table.lastRecord() == run, added);
}

void TestResultsTable::editsOnlyTheNewestRecord_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("no records") << 0;
    QTest::newRow("one record") << 1;
    QTest::newRow("three records") << 3;
}

// With no records the index passed to editRecord is -1, which must change nothing and add nothing.
void TestResultsTable::editsOnlyTheNewestRecord()
{
    QFETCH(int, count);
    const QList<ResultRecord> before = records(count);
    ResultsTable table(before, DataStatus::Read);
    // The name box and the grade buttons edit the newest record; an empty table has none.
    table.editRecord(table.kiroku_su() - 1, QStringLiteral("はなこ"), QStringLiteral("６年"));
    QCOMPARE(int(table.kiroku_su()), count);
    // Stops before the newest record; with a count of 0 or 1 there is nothing to compare.
    for (int i = 0; i < count - 1; ++i)
        QCOMPARE(table.records().at(i), before.at(i));
    if (count > 0) {
        // Starting from the old record shows that the date, content and points survive the edit.
        ResultRecord expected = before.last();
        expected.namae = QStringLiteral("はなこ");
        expected.gakunen = QStringLiteral("６年");
        QCOMPARE(*table.lastRecord(), expected);
    } else {
        QVERIFY(table.lastRecord() == nullptr);
    }
}

// The index counts from 0, so "４年" gives 3. The digit must be full-width: "6年" with an ordinary
// digit falls back to 0, as do a grade outside １ to ６ and an empty text.
void TestResultsTable::choosesGradeButton_data()
{
    QTest::addColumn<QString>("gakunen");
    QTest::addColumn<int>("index");
    QTest::newRow("１年") << QStringLiteral("１年") << 0;
    QTest::newRow("４年") << QStringLiteral("４年") << 3;
    QTest::newRow("６年") << QStringLiteral("６年") << 5;
    QTest::newRow("ordinary digit") << QStringLiteral("6年") << 0;
    QTest::newRow("７年") << QStringLiteral("７年") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestResultsTable::choosesGradeButton()
{
    QFETCH(QString, gakunen);
    QFETCH(int, index);
    QCOMPARE(gradeIndex(gakunen), index);
    QCOMPARE(gradeCaptions().size(), 6);
}

// Each right answer is worth ten points, so 7 gives "70点" and 10 gives "100点". An empty name is a
// valid case and stays empty in the record.
void TestResultsTable::recordOfARun_data()
{
    QTest::addColumn<QString>("siyousya");
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("tokuten");
    QTest::newRow("nobody, no right answer") << QString() << 0 << QStringLiteral("0点");
    QTest::newRow("learner, all right")
        << QStringLiteral("はなこ") << 10 << QStringLiteral("100点");
    QTest::newRow("seven right") << QString() << 7 << QStringLiteral("70点");
}

void TestResultsTable::recordOfARun()
{
    QFETCH(QString, siyousya);
    QFETCH(int, seikai_su);
    QFETCH(QString, tokuten);
    SharedState state;
    state.siyousya = siyousya;
    state.seikai_su = qint16(seikai_su);
    state.gakusyu_naiyou = QStringLiteral("かく,どうぶつ");
    // Name, content and points come from the state, while the date and grade are handed in by the
    // caller.
    const ResultRecord r = runRecord(state, QStringLiteral("2026/12/20"), QStringLiteral("３年"));
    QCOMPARE(r, (ResultRecord{siyousya, QStringLiteral("2026/12/20"), QStringLiteral("３年"),
                              QStringLiteral("かく,どうぶつ"), tokuten}));
}

void TestResultsTable::dateIsJapaneseShortDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("December") << QDate(2026, 12, 20) << QStringLiteral("2026/12/20");
    // Month and day are padded to two digits: 5 January becomes "01/05".
    QTest::newRow("one-digit month and day") << QDate(2027, 1, 5) << QStringLiteral("2027/01/05");
    QTest::newRow("leap day") << QDate(2028, 2, 29) << QStringLiteral("2028/02/29");
}

void TestResultsTable::dateIsJapaneseShortDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    const QString written = recordDate(date);
    QCOMPARE(written, expected);
    // The form Japanese readers know as the short date, with the locale the program speaks.
    QCOMPARE(QLocale(QLocale::Japanese, QLocale::Japan).toDate(written, QLocale::ShortFormat),
             date);
}

// The expected text is the first character that cannot be stored, or empty when the whole text can
// be.
void TestResultsTable::findsWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unstorable");
    QTest::newRow("kana and kanji") << QStringLiteral("やまだ太郎") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("comma and blanks") << QStringLiteral(" a, b ") << QString();
    QTest::newRow("wave dash has a look-alike") << QStringLiteral("あ〜") << QString();
    QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("\"");
    QTest::newRow("hangul") << QStringLiteral("たろ한う") << QStringLiteral("한");
    // The emoji takes two QChars, and both must come back together as one character. The quote
    // after it is not reported, because the first find ends the search.
    QTest::newRow("emoji before a quote") << QStringLiteral("x😀\"") << QStringLiteral("😀");
}

void TestResultsTable::findsWhatTheFileCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QString, unstorable);
    QCOMPARE(unstorableCharacter(text), unstorable);
}

// Columns are split at "|", and a first character of "^", ">" or "<" sets centre, right or left;
// without one the column is left-aligned. Blanks in the text are kept, as in "b ".
void TestResultsTable::parsesHeaderString_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("alignments");
    const int centre = int(Qt::AlignCenter);
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("three kinds") << QStringLiteral("^a|>b |<c|d")
                                 << QStringList{"a", "b ", "c", "d"}
                                 << QList<int>{centre, right, left, left};
    // One separator makes two columns even when both are empty: the first is centred by its
    // marker, the second left by default.
    QTest::newRow("empty columns")
        << QStringLiteral("^|") << QStringList{"", ""} << QList<int>{centre, left};
    // Past the first character a marker is ordinary text.
    QTest::newRow("marker only at the start")
        << QStringLiteral("a^b") << QStringList{"a^b"} << QList<int>{left};
}

void TestResultsTable::parsesHeaderString()
{
    QFETCH(QString, header);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, alignments);
    const QList<GridColumn> columns = parseGridHeader(header);
    QStringList gotTexts;
    QList<int> gotAlignments;
    for (const GridColumn &c : columns) {
        gotTexts.append(c.text);
        gotAlignments.append(int(c.alignment));
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotAlignments, alignments);
}

// The blanks are part of the headings, so each full-width and ordinary space is compared too.
void TestResultsTable::resultsHeaderColumns()
{
    const QList<GridColumn> columns = parseGridHeader(resultsGridHeader);
    const QStringList expected{
        QStringLiteral("回") + fullWidthSpaces(1) + QStringLiteral("数") + fullWidthSpaces(1),
        fullWidthSpaces(2) + QStringLiteral("名") + fullWidthSpaces(4) + QStringLiteral("前") +
            fullWidthSpaces(3),
        QStringLiteral("学習した日") + spaces(1),
        QStringLiteral("学") + spaces(2) + QStringLiteral("年") + spaces(2),
        spaces(4) + QStringLiteral("学 習 し た 内 容 ") + fullWidthSpaces(2) + spaces(3),
        QStringLiteral("得") + fullWidthSpaces(1) + QStringLiteral("点") + spaces(3),
    };
    // Checked first, so that the loop cannot read past the end of either list.
    QCOMPARE(columns.size(), expected.size());
    for (int c = 0; c < int(columns.size()); ++c) {
        QCOMPARE(columns.at(c).text, expected.at(c));
        // Column 5, the points, is right-aligned; the other five are centred.
        QCOMPARE(columns.at(c).alignment,
                 c == 5 ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
    }
}

QTEST_GUILESS_MAIN(TestResultsTable)
#include "tst_results_table.moc"
