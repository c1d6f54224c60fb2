/*
 * Checks the pure functions in the kakikata namespace that the writing exercise computes with: the
 * shuffled order, the kana overlay, pen widths, font sizes, strip cells, the window scale and the
 * captions. Most tests feed a table of inputs with hand-worked results to one function and
 * compare. The shuffle is tested in two ways: with scripted draws from SequenceRandom against
 * exact orders, and with draws from a seeded engine against the properties that every order must
 * have.
 */
#include "sequence_random.h"
#include "writing_rules.h"

#include <QTest>

#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(kakikata::Order)

namespace {

// Draws from a seeded engine, for orders no one wrote down by hand.
class EngineRandom final : public RandomSource {
public:
    explicit EngineRandom(unsigned seed) : m_engine(seed) {}
    // Does nothing on purpose: ransu() reseeds on each call, and going back to the seed there
    // would make all 200 runs of the cycle test produce the same order. As it is, they walk along
    // one sequence that the seed fixes.
    void reseed() override {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine;
};

// As lists, two orders that differ are reported with the index and the values where they part.
QList<int> toList(const kakikata::Order &order)
{
    return QList<int>(order.begin(), order.end());
}

} // namespace

class TestWritingRules : public QObject {
    Q_OBJECT
private slots:
    void ransuFollowsTheDraws_data();
    void ransuFollowsTheDraws();
    void ransuReseedsOnceAndDrawsNine();
    void ransuAlwaysGivesOneCycleOverOneToNine_data();
    void ransuAlwaysGivesOneCycleOverOneToNine();
    void kanaOverlayCutsTheWord_data();
    void kanaOverlayCutsTheWord();
    void kanaOverlayLeftAllowsOnePointThreeTwoPerPoint_data();
    void kanaOverlayLeftAllowsOnePointThreeTwoPerPoint();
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

// The expected orders start from 0..9 in place: eight draws exchange position n with an earlier
// one for n = 9 down to 2, and the ninth picks the position that trades with 0. In the last row, 9
// goes to position 5, then to 1 at n = 5 and to 4 at n = 4. The final trade with position 3 puts
// its 4 at position 0.
void TestWritingRules::ransuFollowsTheDraws_data()
{
    // The parentheses in QList<double>(9, 0.0) below matter: braces would make a list of two
    // numbers, 9 and 0.
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("expected");
    // All draws 0: every exchange is with position 1, and position 0 stays.
    QTest::newRow("all zero") << QList<double>(9, 0.0) << QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    // Draws just below 1: each n trades with n - 1, and the last draw picks position 9.
    QTest::newRow("just below one")
        << QList<double>(9, 0.9999) << QList<int>{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    // n = 9 draws 0.5: a = floor(8 * 0.5) + 1 = 5; the rest 0; the last picks b = 3.
    QTest::newRow("one exchange then position 3") << QList<double>{0.5, 0, 0, 0, 0, 0, 0, 0, 0.35}
                                                  << QList<int>{4, 2, 3, 0, 9, 6, 7, 8, 1, 5};
}

void TestWritingRules::ransuFollowsTheDraws()
{
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, expected);
    SequenceRandom random;
    random.values = draws;
    QCOMPARE(toList(kakikata::ransu(random)), expected);
}

void TestWritingRules::ransuReseedsOnceAndDrawsNine()
{
    SequenceRandom random;
    kakikata::ransu(random);
    QCOMPARE(random.reseeds, 1);
    // Eight exchanges, for n from 9 down to 2, and one more for position 0.
    QCOMPARE(random.draws, 9);
}

void TestWritingRules::ransuAlwaysGivesOneCycleOverOneToNine_data()
{
    QTest::addColumn<unsigned>("seed");
    // The pointer from qPrintable() is valid only until the end of the statement, so it is passed
    // straight to newRow().
    for (unsigned seed : {1u, 7u, 42u, 1234u, 99991u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestWritingRules::ransuAlwaysGivesOneCycleOverOneToNine()
{
    QFETCH(unsigned, seed);
    EngineRandom random(seed);
    for (int run = 0; run < 200; ++run) {
        // The same draws without the final exchange with position 0.
        const kakikata::Order order = kakikata::ransu(random);
        // Shows that each problem occurs once. The steps below depend on it: the search for 0 must
        // succeed, and each value must be usable as an index. A failed QCOMPARE leaves the
        // function before they run.
        QList<int> sorted = toList(order);
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // Undo the exchange with position 0 to see positions 1..9 as the loop left them.
        kakikata::Order before = order;
        // For 8, 9, 1, 2, ..., 7, 0 this finds the 0 at position 9 and trades it with the 8, which
        // gives 0, 9, 1, 2, ..., 8. If 0 never moved, it trades with itself and nothing changes.
        const auto zero = std::find(before.begin(), before.end(), 0);
        std::swap(*zero, before[0]);
        // Follows the values as links from position 1 until it comes back. One cycle over all nine
        // positions takes nine steps; a shuffle that fell into smaller cycles would return sooner.
        // The limit on length keeps the loop finite in any case.
        int length = 0;
        int at = 1;
        do {
            QVERIFY2(before[at] != at, "a position kept its own problem");
            at = before[at];
            ++length;
        } while (at != 1 && length <= 9);
        QCOMPARE(length, 9);
    }
}

void TestWritingRules::kanaOverlayCutsTheWord_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    // Places count from 1, so place 4 with length 2 gives そら, the fourth and fifth characters.
    const QString s = QStringLiteral("あおいそらをみる。");
    QTest::newRow("middle") << s << 4 << 2 << true << QStringLiteral("そら");
    QTest::newRow("start") << s << 1 << 3 << true << QStringLiteral("あおい");
    QTest::newRow("ends sooner") << s << 8 << 5 << true << QStringLiteral("る。");
    // A place beyond the sentence still counts as visible, with empty text; only a place or length
    // of 0 hides the overlay.
    QTest::newRow("past the end") << s << 12 << 2 << true << QString();
    QTest::newRow("no place") << s << 0 << 2 << false << QString();
    QTest::newRow("no length") << s << 4 << 0 << false << QString();
    // 𠮟 takes two QChars, so the two characters expected here are three code units. Cutting by
    // QChar would lose the ら.
    QTest::newRow("outside the basic plane")
        << QStringLiteral("𠮟られる") << 1 << 2 << true << QStringLiteral("𠮟ら");
}

void TestWritingRules::kanaOverlayCutsTheWord()
{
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

void TestWritingRules::kanaOverlayLeftAllowsOnePointThreeTwoPerPoint_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("iti");
    QTest::addColumn<double>("expected");
    QTest::newRow("first character") << 50.0 << 64.0 << 1 << 50.0;
    // Three characters come before the fourth: 50 + 3 x 64 x 1.32 = 303.44.
    QTest::newRow("fourth character") << 50.0 << 64.0 << 4 << 303.44;
    QTest::newRow("smaller screen") << 39.0 << 50.0 << 2 << 105.0;
}

void TestWritingRules::kanaOverlayLeftAllowsOnePointThreeTwoPerPoint()
{
    QFETCH(double, left);
    QFETCH(double, points);
    QFETCH(int, iti);
    QFETCH(double, expected);
    // 1.32 has no exact binary form, so the result is compared within a small tolerance.
    QVERIFY(qAbs(kakikata::kanaOverlayLeft(left, points, qint16(iti)) - expected) < 1e-9);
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
    QTest::newRow("1.5 rounds to 2") << 0 << 0.5f << 2;
    // Separates rounding halves to even from rounding them up, which would give 5. The scales 0.5
    // and 0.75 are exact in binary, so these products really are halves.
    QTest::newRow("4.5 rounds to 4") << 1 << 0.75f << 4;
    QTest::newRow("7.5 rounds to 8") << 3 << 0.5f << 8;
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
    // An empty optional becomes -1, the value the out-of-range rows expect.
    QCOMPARE(width ? int(*width) : -1, expected);
    // The starting width must be the one for choice 2. Just the row at scale 1 gets here, with 10.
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
    // An empty answer gets the smaller sizes, as the larger ones need exactly one character.
    QTest::newRow("empty") << QString() << 1.0f << 120.0 << 180.0;
    QTest::newRow("one kanji scaled") << QStringLiteral("川") << 0.5f << 100.0 << 140.0;
    // One character but two QChars: a test on QString::size() would pick the smaller sizes.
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
    QTest::newRow("first") << 0 << 1.0f << QRect(0, 0, 200, 200);
    QTest::newRow("end of the top row") << 4 << 1.0f << QRect(800, 0, 200, 200);
    QTest::newRow("start of the bottom row") << 5 << 1.0f << QRect(0, 200, 200, 200);
    // 7 = 5 + 2, so the cell is in the second row with two cells to its left: x = 2 x 200, y =
    // 200.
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
    QCOMPARE(kakikata::stripCell(p, bairitu), cell);
}

void TestWritingRules::scaleFollowsWidthUnlessTheScreenIsTooLow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("expected");
    // The heights are 25 less than the screen heights in the row names. Each expected scale is the
    // smaller of width / 1016 and height / 670; only in the last row is the height the limit, with
    // 1.57 against 1.89.
    QTest::newRow("1024 x 768") << 1024 << 743 << 1024.0f / 1016.0f;
    QTest::newRow("800 x 600") << 800 << 575 << 800.0f / 1016.0f;
    QTest::newRow("1280 x 1024") << 1280 << 999 << 1280.0f / 1016.0f;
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
    // The captions are made while the table is filled; the test itself only compares.
    // questionCaption() takes the position from 0, so 1 gives question 2. The first question has a
    // caption of its own, written without spaces.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first question")
        << kakikata::firstQuestionCaption() << QStringLiteral("だい1もん");
    QTest::newRow("second question")
        << kakikata::questionCaption(1) << QStringLiteral("だい 2 もん");
    QTest::newRow("tenth question")
        << kakikata::questionCaption(9) << QStringLiteral("だい 10 もん");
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

QTEST_GUILESS_MAIN(TestWritingRules)
#include "tst_writing_rules.moc"
