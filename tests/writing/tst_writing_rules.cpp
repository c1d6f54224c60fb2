/*
 * Checks the pure layout and wording rules of the kakikata namespace against fixed tables, without
 * opening a window. Each test is a pair: the _data slot declares typed columns and fills rows,
 * then the slot of the same name runs once per row, fetches the columns by name and compares the
 * result. Rows share no state, so they can be added or run alone. Most expected numbers are a base
 * size multiplied by bairitu, the scale that writingScale derives from the window size.
 */
#include "writing_rules.h"

#include <QTest>

// Qt Test finds the tests through the private slots and pairs them by name, so renaming a test
// means renaming its _data slot too.
class TestWritingRules : public QObject {
    Q_OBJECT
private slots:
    void kanaOverlayCutsTheWord_data();
    void kanaOverlayCutsTheWord();
    void penWidthFollowsFutosaAndBairitu_data();
    void penWidthFollowsFutosaAndBairitu();
    void answerSizesDependOnOneCharacter_data();
    void answerSizesDependOnOneCharacter();
    void stripCellsFillTwoRowsOfFive_data();
    void stripCellsFillTwoRowsOfFive();
    void scaleFollowsWidthUnlessTheScreenIsTooLow_data();
    void scaleFollowsWidthUnlessTheScreenIsTooLow();
    void captions_data();
    void captions();
};

void TestWritingRules::kanaOverlayCutsTheWord_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    const QString s = QStringLiteral("あおいそらをみる。");
    // Positions count from 1: in this sentence そ is the 4th character, so 4 with length 2 gives
    // そら.
    QTest::newRow("middle") << s << 4 << 2 << true << QStringLiteral("そら");
    QTest::newRow("start") << s << 1 << 3 << true << QStringLiteral("あおい");
    // A length running past the end is cut short: from the 8th of 9 characters only two are left,
    // though five are asked for.
    QTest::newRow("ends sooner") << s << 8 << 5 << true << QStringLiteral("る。");
    // A start beyond the text still counts as visible, with nothing to show; only a zero place or
    // zero length hides the overlay.
    QTest::newRow("past the end") << s << 12 << 2 << true << QString();
    QTest::newRow("no place") << s << 0 << 2 << false << QString();
    QTest::newRow("no length") << s << 4 << 0 << false << QString();
    // 𠮟 takes two UTF-16 units in a QString but must count as one character. Counting units would
    // return 𠮟 alone.
    QTest::newRow("outside the basic plane")
        << QStringLiteral("𠮟られる") << 1 << 2 << true << QStringLiteral("𠮟ら");
}

void TestWritingRules::kanaOverlayCutsTheWord()
{
    // The QFETCH type must match the column type exactly, so the numbers are fetched as int and
    // narrowed to qint16 at the call.
    QFETCH(QString, sentence);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    const kakikata::KanaOverlay overlay =
        kakikata::kanaOverlay(sentence, qint16(iti), qint16(mojisu));
    QCOMPARE(overlay.visible, visible);
    QCOMPARE(overlay.text, text);
}

void TestWritingRules::penWidthFollowsFutosaAndBairitu_data()
{
    QTest::addColumn<int>("futosa");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<int>("expected"); // -1: no width, the pen keeps its own
    QTest::newRow("もっとほそい at 1") << 0 << 1.0f << 3;
    QTest::newRow("ほそい at 1") << 1 << 1.0f << 6;
    QTest::newRow("ふつう at 1") << 2 << 1.0f << 10;
    QTest::newRow("ふとい at 1") << 3 << 1.0f << 15;
    QTest::newRow("もっとふとい at 1") << 4 << 1.0f << 20;
    // Exact halves go to the even neighbour: 3 x 0.5 = 1.5 gives 2, 6 x 0.75 = 4.5 gives 4, and 15
    // x 0.5 = 7.5 gives 8. Rounding halves upward would break the 4.5 row.
    QTest::newRow("1.5 rounds to 2") << 0 << 0.5f << 2;
    QTest::newRow("4.5 rounds to 4") << 1 << 0.75f << 4;
    QTest::newRow("7.5 rounds to 8") << 3 << 0.5f << 8;
    // 20 x 1920/1016 = 37.8, which rounds to 38.
    QTest::newRow("1920 wide") << 4 << (1920.0f / 1016.0f) << 38;
    QTest::newRow("below the choices") << -1 << 1.0f << -1;
    QTest::newRow("above the choices") << 5 << 1.0f << -1;
}

void TestWritingRules::penWidthFollowsFutosaAndBairitu()
{
    QFETCH(int, futosa);
    QFETCH(float, bairitu);
    QFETCH(int, expected);
    const std::optional<qint16> width = kakikata::penWidth(qint16(futosa), bairitu);
    // An empty optional becomes -1, which cannot clash with a real row because the expected widths
    // are all positive.
    QCOMPARE(width ? int(*width) : -1, expected);
    // The starting width has to equal choice 2, so this row's expected value serves both
    // functions.
    if (futosa == 2)
        QCOMPARE(int(kakikata::startingPenWidth(bairitu)), expected);
}

void TestWritingRules::answerSizesDependOnOneCharacter_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<double>("label");
    QTest::addColumn<double>("board");
    QTest::newRow("one kanji") << QStringLiteral("川") << 1.0f << 200.0 << 280.0;
    QTest::newRow("two kanji") << QStringLiteral("花火") << 1.0f << 120.0 << 180.0;
    // An empty answer takes the smaller sizes, as longer answers do; the large ones need exactly
    // one character.
    QTest::newRow("empty") << QString() << 1.0f << 120.0 << 180.0;
    QTest::newRow("one kanji scaled") << QStringLiteral("川") << 0.5f << 100.0 << 140.0;
    QTest::newRow("one character outside the basic plane")
        << QStringLiteral("𠮟") << 1.0f << 200.0 << 280.0;
}

void TestWritingRules::answerSizesDependOnOneCharacter()
{
    QFETCH(QString, answer);
    QFETCH(float, bairitu);
    QFETCH(double, label);
    QFETCH(double, board);
    QCOMPARE(kakikata::answerLabelPointSize(answer, bairitu), label);
    QCOMPARE(kakikata::boardPointSize(answer, bairitu), board);
}

void TestWritingRules::stripCellsFillTwoRowsOfFive_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<QRect>("cell");
    // Cells run left to right, five to a row: p = 7 is column 2 of row 1, so its corner is (400,
    // 200) at scale 1.
    QTest::newRow("first") << 0 << 1.0f << QRect(0, 0, 200, 200);
    QTest::newRow("end of the top row") << 4 << 1.0f << QRect(800, 0, 200, 200);
    QTest::newRow("start of the bottom row") << 5 << 1.0f << QRect(0, 200, 200, 200);
    QTest::newRow("third of the bottom row") << 7 << 1.0f << QRect(400, 200, 200, 200);
    QTest::newRow("last") << 9 << 1.0f << QRect(800, 200, 200, 200);
    // 200 x 1024/1016 = 201.57: each number is rounded on its own.
    QTest::newRow("1024 wide") << 7 << (1024.0f / 1016.0f) << QRect(403, 202, 202, 202);
    QTest::newRow("half size") << 8 << 0.5f << QRect(300, 100, 100, 100);
}

void TestWritingRules::stripCellsFillTwoRowsOfFive()
{
    QFETCH(int, p);
    QFETCH(float, bairitu);
    QFETCH(QRect, cell);
    // Scaling x from the unrounded product matters: at 1024 wide, p = 7 starts at 403, while two
    // rounded widths of 202 would give 404.
    QCOMPARE(kakikata::stripCell(p, bairitu), cell);
}

void TestWritingRules::scaleFollowsWidthUnlessTheScreenIsTooLow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("expected");
    // Heights are 25 less than the screen named in the row. Here 1024/1016 = 1.008 is below
    // 743/670 = 1.109, so width decides.
    QTest::newRow("1024 x 768") << 1024 << 743 << 1024.0f / 1016.0f;
    QTest::newRow("800 x 600") << 800 << 575 << 800.0f / 1016.0f;
    QTest::newRow("1280 x 1024") << 1280 << 999 << 1280.0f / 1016.0f;
    // The one row where height decides: 1055/670 = 1.575 is smaller than 1920/1016 = 1.890.
    QTest::newRow("1920 x 1080") << 1920 << 1055 << 1055.0f / 670.0f;
}

void TestWritingRules::scaleFollowsWidthUnlessTheScreenIsTooLow()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, expected);
    const float bairitu = kakikata::writingScale(width, height);
    QCOMPARE(bairitu, expected);
    // The bottom row of buttons ends inside the window.
    QVERIFY(650 * bairitu <= height);
}

void TestWritingRules::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    // The caption is built while the table is filled, so the test slot only compares two strings.
    // Each right answer is worth ten points.
    QTest::newRow("no points") << kakikata::pointsCaption(0) << QStringLiteral("0点");
    QTest::newRow("one right") << kakikata::pointsCaption(1) << QStringLiteral("10点");
    QTest::newRow("all right") << kakikata::pointsCaption(10) << QStringLiteral("100点");
}

void TestWritingRules::captions()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

// Runs on QCoreApplication, so no display is needed; QRect belongs to QtCore. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWritingRules)
#include "tst_writing_rules.moc"
