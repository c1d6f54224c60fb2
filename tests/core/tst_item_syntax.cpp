/*
 * Checks the item syntax of the data files from both sides: ItemReader takes CP932 bytes apart
 * into strings, integers and booleans, and ItemWriter builds such text. Each read carries on where
 * the last one stopped, so a test steps one reader through its data in order, and after a failure
 * the reader gives nothing more. Writer tests compare the whole collected text, and the last test
 * sends written text through cp932() back into a reader.
 */
#include "item_reader.h"
#include "item_writer.h"
#include "sample_data.h"
#include "sjis.h"

#include <QTest>

namespace {
} // namespace

class TestItemSyntax : public QObject {
    Q_OBJECT
private slots:
    void readsStrings_data();
    void readsStrings();
    void readsIntegers_data();
    void readsIntegers();
    void readsBooleans();
    void failsAtEndOfData();
    void failedReaderStaysFailed();
    void refusesInvalidShiftJis();
    void writesLines();
    void writesPlainPrintForm();
    void writtenTextReadsBack();
};

// With failsAfter set, the read that follows the expected items must fail. Otherwise nothing is
// said about what comes after them.
void TestItemSyntax::readsStrings_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("failsAfter");
    QTest::newRow("quoted") << QByteArray("\"a,b\",\"c\"\r\n") << QStringList{"a,b", "c"} << false;
    QTest::newRow("unquoted to comma and line end")
        << QByteArray("ab,cd\r\nef\r\n") << QStringList{"ab", "cd", "ef"} << false;
    QTest::newRow("blanks before skipped, after trimmed")
        << QByteArray("  ab  ,  \"c d\"  \r\n") << QStringList{"ab", "c d"} << false;
    // The first comma ends "a" and the second ends an item with nothing in it, so empty items keep
    // their place in a record.
    QTest::newRow("two commas give empty")
        << QByteArray("a,,b") << QStringList{"a", "", "b"} << false;
    QTest::newRow("empty quoted") << QByteArray("\"\",x") << QStringList{"", "x"} << false;
    // Taking CR and LF as separators of their own would give three empty items between a and b
    // instead of one.
    QTest::newRow("CR LF is one separator")
        << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"} << false;
    QTest::newRow("lone LF and lone CR")
        << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"} << false;
    QTest::newRow("text after closing quote dropped")
        << QByteArray("\"a\"xyz,\"b\"") << QStringList{"a", "b"} << false;
    QTest::newRow("Japanese") << cp932(QStringLiteral("\"かわ\",たろう\r\n"))
                              << QStringList{QStringLiteral("かわ"), QStringLiteral("たろう")}
                              << false;
    QTest::newRow("last item without line end") << QByteArray("\"a\"") << QStringList{"a"} << false;
    // A quote open at the line end is not closed by the next item's opening quote.
    QTest::newRow("quote not closed before CR LF")
        << cp932(QStringLiteral("\"い\r\n\"2026/12/02\"\r\n")) << QStringList{} << true;
    // The item before the damaged one is still handed out: a failure shows up only when the read
    // reaches it.
    QTest::newRow("quote not closed before a lone LF")
        << QByteArray("\"x\",\"a\n\"b\"") << QStringList{"x"} << true;
    // Reading on past the CR would find the opening quote of the empty item and take it as the
    // closing one, giving a wrong string instead of a failure.
    QTest::newRow("quote not closed before a lone CR, next item empty")
        << QByteArray("\"a\r\"\"\r\n\"c\"") << QStringList{} << true;
}

void TestItemSyntax::readsStrings()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    QFETCH(bool, failsAfter);
    ItemReader reader(data);
    for (const QString &text : expected) {
        const auto item = reader.readString();
        // Checked before the dereference below, which is undefined on an empty optional.
        QVERIFY(item.has_value());
        QCOMPARE(*item, text);
    }
    if (failsAfter) {
        QVERIFY(!reader.readString().has_value());
        // The reader stays failed: the next line is never taken for the rest of the file.
        QVERIFY(!reader.readString().has_value());
    }
}

void TestItemSyntax::readsIntegers_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("failsAfter");
    QTest::newRow("plain") << QByteArray("9\r\n1,2") << QList<int>{9, 1, 2} << false;
    QTest::newRow("print form") << QByteArray(" 0 \r\n") << QList<int>{0} << false;
    QTest::newRow("negative") << QByteArray("-5,") << QList<int>{-5} << false;
    // Text without a number reads as 0 and does not fail, unlike a number out of range.
    QTest::newRow("word reads 0") << QByteArray("abc,7") << QList<int>{0, 7} << false;
    QTest::newRow("empty reads 0") << QByteArray(",7") << QList<int>{0, 7} << false;
    QTest::newRow("quoted number") << QByteArray("\"12\",") << QList<int>{12} << false;
    QTest::newRow("blanks separate numbers") << QByteArray("1 2\r\n") << QList<int>{1, 2} << false;
    QTest::newRow("16-bit limits")
        << QByteArray("32767,-32768") << QList<int>{32767, -32768} << false;
    // Both halves are needed: rounding half up would turn 2.5 into 3, and cutting off the fraction
    // would turn 3.5 into 3.
    QTest::newRow("fraction rounds half to even")
        << QByteArray("2.5,3.5") << QList<int>{2, 4} << false;
    // 32768 is one more than a signed 16-bit value holds. It must fail and not wrap round to
    // -32768.
    QTest::newRow("above 16 bits fails") << QByteArray("1,32768") << QList<int>{1} << true;
    QTest::newRow("below 16 bits fails") << QByteArray("-32769") << QList<int>{} << true;
    // Too large for a 64-bit integer as well, so the range check cannot rest on a wider integer
    // holding the value.
    QTest::newRow("huge number fails")
        << QByteArray("99999999999999999999999") << QList<int>{} << true;
}

void TestItemSyntax::readsIntegers()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, expected);
    QFETCH(bool, failsAfter);
    ItemReader reader(data);
    for (int value : expected) {
        const auto item = reader.readInteger();
        QVERIFY(item.has_value());
        QCOMPARE(int(*item), value);
    }
    if (failsAfter)
        QVERIFY(!reader.readInteger().has_value());
}

void TestItemSyntax::readsBooleans()
{
    // The boolean words are exact: "yes" fails, where readInteger() would take a word as 0.
    ItemReader reader("#TRUE#,#FALSE#,yes");
    QCOMPARE(reader.readBoolean(), std::optional<bool>(true));
    QCOMPARE(reader.readBoolean(), std::optional<bool>(false));
    QVERIFY(!reader.readBoolean().has_value());
}

void TestItemSyntax::failsAtEndOfData()
{
    // After the two items only blanks and a line end are left. That counts as the end, so the next
    // read fails instead of giving an empty string.
    ItemReader reader("1,\"a\"\r\n  \r\n");
    QVERIFY(reader.readInteger());
    QVERIFY(reader.readString());
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.readString().has_value());

    ItemReader unclosed("\"never closed");
    QVERIFY(!unclosed.readString().has_value());

    // No data at all fails, although an empty item before a comma reads as 0.
    ItemReader empty(QByteArray{});
    QVERIFY(!empty.readInteger().has_value());
}

void TestItemSyntax::failedReaderStaysFailed()
{
    // 99999 does not fit 16 bits. The second read must not step over it and return the 1, or later
    // values would land in the wrong fields.
    ItemReader reader("99999,1,2");
    QVERIFY(!reader.readInteger().has_value());
    QVERIFY(!reader.readInteger().has_value());
}

void TestItemSyntax::refusesInvalidShiftJis()
{
    // The quote that follows is 0x22, below the range of trail bytes, which begins at 0x40, so the
    // pair is no character.
    ItemReader cut(QByteArray("\"\x82\"", 3)); // a lead byte with no trail byte
    QVERIFY(!cut.readString().has_value());
    ItemReader junk(QByteArray("\xff\xfe,", 3));
    QVERIFY(!junk.readString().has_value());
}

void TestItemSyntax::writesLines()
{
    ItemWriter writer;
    writer.integer(9).endLine();
    // Commas go between the items of a line and not after the last one. The string's own comma
    // stays inside its quotes.
    writer.string(QStringLiteral("か,わ")).integer(-3).boolean(true).boolean(false).endLine();
    QCOMPARE(writer.text(), QStringLiteral("9\r\n\"か,わ\",-3,#TRUE#,#FALSE#\r\n"));
}

void TestItemSyntax::writesPlainPrintForm()
{
    // In this form each value gets a line of its own and these numbers a blank on both sides. Text
    // has no quotes, so a comma in it would split it when read by readString().
    ItemWriter writer;
    writer.printNumber(2).printText(QStringLiteral("たろう")).printNumber(0);
    QCOMPARE(writer.text(), QStringLiteral(" 2 \r\nたろう\r\n 0 \r\n"));
}

void TestItemSyntax::writtenTextReadsBack()
{
    ItemWriter writer;
    writer.string(QStringLiteral("文,章")).string(QString()).integer(7).boolean(true).endLine();
    // The writer collects QString text while the reader takes bytes, so the text is encoded in
    // between as it would be for a file.
    ItemReader reader(cp932(writer.text()));
    QCOMPARE(reader.readString().value(), QStringLiteral("文,章"));
    // An empty string is written as a pair of quotes and keeps its place, so the 7 after it is
    // still read as the integer.
    QCOMPARE(reader.readString().value(), QString());
    QCOMPARE(int(reader.readInteger().value()), 7);
    QCOMPARE(reader.readBoolean().value(), true);
    // The CR LF that ends the last line leaves no further empty item behind.
    QVERIFY(reader.atEnd());
}

QTEST_GUILESS_MAIN(TestItemSyntax)
#include "tst_item_syntax.moc"
