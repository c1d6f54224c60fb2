/*
 * Checks the geometry and font sizes that scorePlacement computes from a window's width and
 * height. One test compares four window sizes with rectangles worked out by hand; the other
 * checks, over more heights, relations between the buttons that must hold whatever the rounding
 * does. U is a fifth of the height and V a fifth of U, both cut to whole numbers, and nearly every
 * position is a multiple of them.
 */
#include "score_placement.h"

#include <QTest>

// Lets the struct be a test data column, which is stored by its meta type.
Q_DECLARE_METATYPE(ScorePlacement)

class TestScorePlacement : public QObject {
    Q_OBJECT
private slots:
    void placesInBands_data();
    void placesInBands();
    void buttonsFormOneColumn_data();
    void buttonsFormOneColumn();
};

// The heights are chosen for their rounding: 600 divides evenly, while 569 and 768 put button tops
// on quarters and halves of a pixel.
void TestScorePlacement::placesInBands_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<ScorePlacement>("expected");

    // 569 high: U = 113, V = 22; 3.75U = 423.75, 4.25U = 480.25, 4.5U = 508.5 (half to even).
    // The buttons divide by 569 and so get 14 points, where 579 would give 13.
    ScorePlacement p569;
    // The top band spans the whole width and is U high.
    p569.label1 = QRect(0, 0, 800, 113);
    // A square of side 2U that starts at 2U, directly below the top band.
    p569.label2 = QRect(226, 113, 226, 226);
    // Starts at 4U across and 2U down, U wide and 3V high: 3 * 22 = 66.
    p569.label3 = QRect(452, 226, 113, 66);
    // Buttons are 2U wide and end at the right edge, so x = 800 - 226 = 574. Their tops lie at
    // 3.75U, 4U, 4.25U and 4.5U; here 423.75 rounds up to 424.
    p569.cmdkekka = QRect(574, 424, 226, 28);
    p569.command1 = QRect(574, 452, 226, 28);
    p569.command2 = QRect(574, 480, 226, 28);
    p569.command3 = QRect(574, 508, 226, 28);
    p569.label1Points = 58;
    p569.label2Points = 117;
    p569.label3Points = 39;
    p569.commandPoints = 14;
    QTest::newRow("800 x 569") << 800 << 569 << p569;

    // 600 high: U = 120, V = 24, every band a whole number.
    ScorePlacement p600;
    p600.label1 = QRect(0, 0, 800, 120);
    p600.label2 = QRect(240, 120, 240, 240);
    p600.label3 = QRect(480, 240, 120, 72);
    p600.cmdkekka = QRect(560, 450, 240, 30);
    p600.command1 = QRect(560, 480, 240, 30);
    p600.command2 = QRect(560, 510, 240, 30);
    p600.command3 = QRect(560, 540, 240, 30);
    p600.label1Points = 62;
    p600.label2Points = 124;
    p600.label3Points = 41;
    p600.commandPoints = 14;
    QTest::newRow("800 x 600") << 800 << 600 << p600;

    // 768 high: U = 153, V = 30; 0.25U = 38.25, 3.75U = 573.75, 4.25U = 650.25, 4.5U = 688.5.
    ScorePlacement p768;
    p768.label1 = QRect(0, 0, 1024, 153);
    p768.label2 = QRect(306, 153, 306, 306);
    p768.label3 = QRect(612, 306, 153, 90);
    p768.cmdkekka = QRect(718, 574, 306, 38);
    p768.command1 = QRect(718, 612, 306, 38);
    p768.command2 = QRect(718, 650, 306, 38);
    // 688.5 lies halfway and goes to the even 688; rounding halves up would give 689.
    p768.command3 = QRect(718, 688, 306, 38);
    p768.label1Points = 79;
    p768.label2Points = 159;
    p768.label3Points = 53;
    p768.commandPoints = 18;
    QTest::newRow("1024 x 768") << 1024 << 768 << p768;

    // 1080 high: U = 216, V = 43.
    ScorePlacement p1080;
    p1080.label1 = QRect(0, 0, 1920, 216);
    p1080.label2 = QRect(432, 216, 432, 432);
    // 216 / 5 is cut to 43 before it is tripled, hence 129 and not 130.
    p1080.label3 = QRect(864, 432, 216, 129);
    p1080.cmdkekka = QRect(1488, 810, 432, 54);
    p1080.command1 = QRect(1488, 864, 432, 54);
    p1080.command2 = QRect(1488, 918, 432, 54);
    p1080.command3 = QRect(1488, 972, 432, 54);
    p1080.label1Points = 111;
    p1080.label2Points = 223;
    p1080.label3Points = 74;
    p1080.commandPoints = 26;
    QTest::newRow("1920 x 1080") << 1920 << 1080 << p1080;
}

// Comparing member by member makes a failure name the one that is off; the first mismatch ends the
// row.
void TestScorePlacement::placesInBands()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(ScorePlacement, expected);
    const ScorePlacement p = scorePlacement(width, height);
    QCOMPARE(p.label1, expected.label1);
    QCOMPARE(p.label2, expected.label2);
    QCOMPARE(p.label3, expected.label3);
    QCOMPARE(p.cmdkekka, expected.cmdkekka);
    QCOMPARE(p.command1, expected.command1);
    QCOMPARE(p.command2, expected.command2);
    QCOMPARE(p.command3, expected.command3);
    QCOMPARE(p.label1Points, expected.label1Points);
    QCOMPARE(p.label2Points, expected.label2Points);
    QCOMPARE(p.label3Points, expected.label3Points);
    QCOMPARE(p.commandPoints, expected.commandPoints);
}

// Only the height varies, because U and the rounding depend on it alone; the width just shifts the
// buttons.
void TestScorePlacement::buttonsFormOneColumn_data()
{
    QTest::addColumn<int>("height");
    for (int h : {300, 569, 577, 600, 719, 768, 1050, 1080, 1440})
        QTest::newRow(qPrintable(QString::number(h))) << h;
}

void TestScorePlacement::buttonsFormOneColumn()
{
    QFETCH(int, height);
    const ScorePlacement p = scorePlacement(1280, height);
    // Integer division, so 719 gives 143; the expected width must be cut the same way.
    const int u = height / 5;
    // All four share the right edge, the width 2U and one height, results button on top.
    for (const QRect &r : {p.cmdkekka, p.command1, p.command2, p.command3}) {
        // QRect::right() is left + width - 1, so one is added to reach the window's edge.
        QCOMPARE(r.right() + 1, 1280);
        QCOMPARE(r.width(), 2 * u);
        QCOMPARE(r.height(), p.cmdkekka.height());
    }
    QVERIFY(p.cmdkekka.top() < p.command1.top());
    QVERIFY(p.command1.top() < p.command2.top());
    QVERIFY(p.command2.top() < p.command3.top());
    // The lowest button must end inside the window, also at the small height of 300.
    QVERIFY(p.command3.top() + p.command3.height() <= height);
}

QTEST_GUILESS_MAIN(TestScorePlacement)
#include "tst_score_placement.moc"
