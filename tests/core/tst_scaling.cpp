/*
 * Checks the rounding and window placement helpers. Each _data function fills a table, and Qt Test
 * runs the function of the same name once per row, so QFETCH must use the column names and types
 * added there. Ties are expected to go to the even neighbour, both directly and in scaled(), while
 * widgets are judged by the geometry they end up with.
 */
#include "scaling.h"

#include <QFont>
#include <QTest>
#include <QWidget>

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void titleScreenExample();
    void setContSetsAllFour();
    void centresOnAnyScreen_data();
    void centresOnAnyScreen();
};

void TestScaling::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.6") << 2.6 << 3;
    // 1e9 does not fit in 16 bits; the result must stop at 32767, the largest signed 16-bit value,
    // and not wrap round.
    QTest::newRow("clamped") << 1e9 << 32767;
}

void TestScaling::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(roundHalfEven(value)), expected);
}

void TestScaling::titleScreenExample()
{
    const float bairitu = 1016.0f / 800.0f; // 1.27
    QCOMPARE(int(scaled(100, bairitu)), 127);
    QCOMPARE(int(scaled(300, bairitu)), 381);
    QCOMPARE(int(scaled(5, 0.5f)), 2); // 2.5
    QCOMPARE(int(scaled(7, 0.5f)), 4); // 3.5
    // Font sizes keep their fraction: 20 points at 1.28 stay 25.6 points, not 25 or 26.
    QFont font;
    font.setPointSizeF(20 * double(1.28f));
    QVERIFY(qAbs(font.pointSizeF() - 25.6) < 0.001);
}

void TestScaling::setContSetsAllFour()
{
    QWidget parent;
    QWidget child(&parent);
    // Width and height come before left and top here, while QRect takes the corner first.
    set_cont(&child, 381, 50, 127, 40);
    QCOMPARE(child.geometry(), QRect(127, 40, 381, 50));
}

void TestScaling::centresOnAnyScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("800x600") << QRect(0, 0, 800, 600);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
}

void TestScaling::centresOnAnyScreen()
{
    QFETCH(QRect, screen);
    QWidget window;
    window.resize(640, 480);
    centreOnScreen(&window, screen);
    // On 1920x1080 the corner is ((1920 - 640) / 2, (1080 - 480) / 2) = (640, 300).
    QCOMPARE(window.pos(), QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));
    fillScreen(&window, screen);
    QCOMPARE(window.geometry(), screen);
}

// QWidget needs a full QApplication, which this macro creates once widgets are linked in.
QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
