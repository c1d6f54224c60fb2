/*
 * Checks three rules of the problem editor without a window: reading a number from a box's text,
 * building the captions, and naming the first problem whose text cannot be saved. Each test is a
 * pair of slots. Qt Test calls the _data slot first to fill a table, then runs the slot of the
 * same base name once per row. The two share nothing but the column names given to addColumn and
 * QFETCH, which have to agree in spelling and type. QTEST_GUILESS_MAIN starts a core application
 * only, so no widget may be created here.
 */
#include "editor_rules.h"

#include <QTest>

class TestEditorRules : public QObject {
    Q_OBJECT
private slots:
    void boxNumberReadsLeadingNumber_data();
    void boxNumberReadsLeadingNumber();
    void captions_data();
    void captions();
    void unsavableTextNamesFirstProblem_data();
    void unsavableTextNamesFirstProblem();
};

void TestEditorRules::boxNumberReadsLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one digit") << QStringLiteral("7") << 7;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("letter") << QStringLiteral("a") << 0;
    QTest::newRow("blank only") << QStringLiteral(" ") << 0;
    QTest::newRow("blanks before") << QStringLiteral("  \t3") << 3;
    QTest::newRow("digits then text") << QStringLiteral("4x") << 4;
    QTest::newRow("two digits from a file") << QStringLiteral("12") << 12;
    QTest::newRow("negative from a file") << QStringLiteral("-3") << -3;
    QTest::newRow("plus sign") << QStringLiteral("+2") << 2;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0;
    // An input method left on in the box gives full-width digits.
    QTest::newRow("full-width digit") << QStringLiteral("３") << 3;
    QTest::newRow("full-width nine and zero") << QStringLiteral("９０") << 90;
    QTest::newRow("full-width then ASCII") << QStringLiteral("１2") << 12;
    QTest::newRow("full-width after a sign") << QStringLiteral("-４") << -4;
    // The full-width digits are U+FF10 to U+FF19. This row and the next take the characters on
    // either side, U+FF0F and U+FF1A, so a range that is one too wide gives something other than
    // 0.
    QTest::newRow("just below the full-width digits") << QStringLiteral("／") << 0;
    QTest::newRow("just above the full-width digits") << QStringLiteral("：") << 0;
    QTest::newRow("full-width space is no blank") << QStringLiteral("　5") << 0;
    // Numbers are held at the nearest 16-bit limit, not wrapped: cutting 123456 down to 16 bits
    // would give -7616.
    QTest::newRow("above 16 bits") << QStringLiteral("123456") << 32767;
    QTest::newRow("below 16 bits") << QStringLiteral("-99999") << -32768;
    QTest::newRow("lowest 16-bit") << QStringLiteral("-32768") << -32768;
}

void TestEditorRules::boxNumberReadsLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(int(boxNumber(text)), number);
}

void TestEditorRules::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    QTest::newRow("design") << designProblemCaption() << QStringLiteral("第１問");
    QTest::newRow("spaced first") << spacedProblemCaption(1) << QStringLiteral("第 1 問");
    QTest::newRow("spaced tenth") << spacedProblemCaption(10) << QStringLiteral("第 10 問");
    QTest::newRow("after loading") << loadedProblemCaption(1) << QStringLiteral("第1問");
    QTest::newRow("tenth pressed again") << tenthProblemCaption() << QStringLiteral("第10問");
    // countLine takes the index of the last problem, counted from 0, while the captions above take
    // the number as it is shown. Index 0 therefore means one problem.
    QTest::newRow("count of one") << countLine(0) << QStringLiteral("全部で 1 問です。");
    QTest::newRow("count of ten") << countLine(9) << QStringLiteral("全部で 10 問です。");
    // 32767 is the highest 16-bit index. The count is one more, so the sum needs a wider type or
    // it would show as negative.
    QTest::newRow("count past 16 bits")
        << countLine(32767) << QStringLiteral("全部で 32768 問です。");
}

void TestEditorRules::captions()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

void TestEditorRules::unsavableTextNamesFirstProblem_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("prompt"); // empty: the set can be saved

    const QString quoteHelp = QStringLiteral(
        "に「\"」が入っています。\r「\"」は保存できないので、ほかの文字にかえてください。");
    // This half starts with the closing bracket; the row supplies the opening bracket and the
    // character being refused.
    const QString otherHelp = QStringLiteral("」が入っています。\rほかの文字にかえてください。");

    QTest::newRow("ordinary Japanese")
        << 0 << QStringLiteral("かわであそぶ。") << QStringLiteral("川") << QString();
    QTest::newRow("comma and full-width quote")
        << 3 << QStringLiteral("あ,い＂う") << QStringLiteral("＂") << QString();
    QTest::newRow("wave dash from an input method")
        << 5 << QStringLiteral("３〜５さい") << QStringLiteral("才") << QString();
    QTest::newRow("minus sign from an input method")
        << 5 << QStringLiteral("−５ど") << QStringLiteral("度") << QString();
    QTest::newRow("quote in the third sentence")
        << 2 << QStringLiteral("\"かわ\"") << QStringLiteral("川")
        << QStringLiteral("第3問の問題") + quoteHelp;
    QTest::newRow("quote in the tenth answer")
        << 9 << QStringLiteral("かわ") << QStringLiteral("川\"")
        << QStringLiteral("第10問の答え") + quoteHelp;
    QTest::newRow("emoji in the first sentence")
        << 0 << QStringLiteral("かわ😀") << QStringLiteral("川")
        << QStringLiteral("第1問の問題に保存できない文字「😀") + otherHelp;
    QTest::newRow("hangul in the seventh answer")
        << 6 << QStringLiteral("かわ") << QStringLiteral("한")
        << QStringLiteral("第7問の答えに保存できない文字「한") + otherHelp;
    // The emoji stands first in the text, yet the quote is reported: within one text the quote
    // takes precedence over a character that cannot be encoded.
    QTest::newRow("quote before unencodable in one sentence")
        << 4 << QStringLiteral("😀\"") << QString() << QStringLiteral("第5問の問題") + quoteHelp;
}

void TestEditorRules::unsavableTextNamesFirstProblem()
{
    QFETCH(int, slot);
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, prompt);

    SharedState state;
    // All ten slots get text that can be saved, so a refusal can come only from what the row puts
    // in below.
    for (int k = 0; k <= 9; ++k) {
        state.mondai_bun[k] = QStringLiteral("やまにのぼる。");
        state.kotae[k] = QStringLiteral("山");
    }
    state.mondai_bun[slot] = sentence;
    state.kotae[slot] = answer;

    if (prompt.isEmpty()) {
        QVERIFY(!unsavableText(state));
        return;
    }
    // A later problem that cannot be saved either is not the one named.
    if (slot < 9)
        state.mondai_bun[9] = QStringLiteral("\"");
    const auto refusal = unsavableText(state);
    // QVERIFY leaves the test on failure, so the refusal is not dereferenced when there is none.
    QVERIFY(refusal);
    QCOMPARE(refusal->prompt, prompt);
    QCOMPARE(refusal->title, QStringLiteral("保存できません"));
}

QTEST_GUILESS_MAIN(TestEditorRules)
#include "tst_editor_rules.moc"
