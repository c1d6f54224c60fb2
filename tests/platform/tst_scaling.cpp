/*
 * Checks how design numbers become whole pixels and how widgets are placed with them. The
 * data-driven tests cover the rounding of halves, the single-precision product with the scale
 * factor bairitu, the fixed twip and pixel rules, and a table that places widgets by object name.
 * Expected pixels are either worked by hand or taken from designPixels, which gets the scale as
 * two whole numbers and so gives a second way to the same result. The last test centres a window
 * on a given rectangle and then fills it.
 */
#include "design_scale.h"
#include "scaling.h"

#include <QFont>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// Needed for the DesignRect column of the fixed rules' rows.
Q_DECLARE_METATYPE(DesignRect)

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void titleScreenExample();
    void productInSinglePrecision_data();
    void productInSinglePrecision();
    void setContSetsAllFour();
    void fixedRulesKeepTheirUnits_data();
    void fixedRulesKeepTheirUnits();
    void tablePlacesEachControlByName_data();
    void tablePlacesEachControlByName();
    void centresOnAnyScreen_data();
    void centresOnAnyScreen();
};

void TestScaling::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // The halves tell the rounding rules apart: 0.5 goes to 0 and 2.5 to 2, where rounding away
    // from zero would give 1 and 3.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.6") << 2.6 << 3;
    // 1e9 does not fit a signed 16-bit number, so the result stops at the largest one.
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
    // 1.28f is widened before the product and brings its float error along, hence the tolerance
    // below.
    font.setPointSizeF(20 * double(1.28f));
    QVERIFY(qAbs(font.pointSizeF() - 25.6) < 0.001);
}

void TestScaling::productInSinglePrecision_data()
{
    // The window's inner size and the size its numbers were designed for give bairitu; the
    // expected pixels are the design number times that factor, worked by hand, rounded to the
    // nearest whole pixel with a half going to the even neighbour.
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("expected");
    QTest::newRow("1.27: 100 is 127") << 1016 << 800 << 100 << 127;
    QTest::newRow("1.27: 300 is 381") << 1016 << 800 << 300 << 381;
    // The float nearest 1.27 is a little smaller, about 1.26999998, so 250 times it is about
    // 317.499995. Only when the product is itself rounded to a float does it become 317.5 and go
    // to the even 318; kept in double it would end as 317.
    QTest::newRow("1.27: 250 is 317.5") << 1016 << 800 << 250 << 318;
    QTest::newRow("1.27: 50 is 63.5") << 1016 << 800 << 50 << 64;
    QTest::newRow("1.27: 450 is 571.5") << 1016 << 800 << 450 << 572;
    QTest::newRow("1.27: 150 is 190.5") << 1016 << 800 << 150 << 190;
    QTest::newRow("1.27: 350 is 444.5") << 1016 << 800 << 350 << 444;
    QTest::newRow("1.27: 130 is 165.1") << 1016 << 800 << 130 << 165;
    // Here the float factor lies a little above 1.45 and 250 times it is about 362.500012. As a
    // float the product is 362.5 and goes to the even 362, where a double would give 363.
    QTest::newRow("1.45: 250 is 362.5") << 783 << 540 << 250 << 362;
    QTest::newRow("1.45: 50 is 72.5") << 783 << 540 << 50 << 72;
    QTest::newRow("1.45: 150 is 217.5") << 783 << 540 << 150 << 218;
    QTest::newRow("0.5: 5 is 2.5") << 400 << 800 << 5 << 2;
    QTest::newRow("0.5: 7 is 3.5") << 400 << 800 << 7 << 4;
    QTest::newRow("1.28: 55 is 70.4") << 1024 << 800 << 55 << 70;
    QTest::newRow("1.7075: 600 is 1024.5") << 1366 << 800 << 600 << 1024;
    QTest::newRow("750/573: 320 is 418.85") << 750 << 573 << 320 << 419;
    QTest::newRow("1280/790: 710 is 1150.38") << 1280 << 790 << 710 << 1150;
}

void TestScaling::productInSinglePrecision()
{
    QFETCH(int, inner);
    QFETCH(int, design);
    QFETCH(int, number);
    QFETCH(int, expected);
    const float bairitu = float(inner) / float(design);
    QCOMPARE(int(scaled(number, bairitu)), expected);
    // Every placing helper goes the same way.
    QWidget parent;
    QWidget child(&parent);
    // The same number serves for all four values, so one expected result checks position and size
    // alike.
    placeControl(&child, {number, number, number, number}, PlacementRule::scaledBy(bairitu));
    QCOMPARE(child.geometry(), QRect(expected, expected, expected, expected));
}

void TestScaling::setContSetsAllFour()
{
    QWidget parent;
    QWidget child(&parent);
    // The arguments run width, height, left, top, while QRect takes left and top first. The four
    // numbers differ, so a swapped pair would show.
    set_cont(&child, 381, 50, 127, 40);
    QCOMPARE(child.geometry(), QRect(127, 40, 381, 50));
}

void TestScaling::fixedRulesKeepTheirUnits_data()
{
    // A window described in twips has a pixel for each 15 twips, the rest dropped, and its text
    // at its design size; one designed in pixels keeps every number.
    QTest::addColumn<bool>("twips");
    QTest::addColumn<DesignRect>("design");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("twips, whole pixels")
        << true << DesignRect{240, 120, 2055, 495} << QRect(16, 8, 137, 33);
    // 29 / 15 is 1.93 and 1694 / 15 is 112.93; they become 1 and 112, where rounding would give 2
    // and 113.
    QTest::newRow("twips, the rest dropped")
        << true << DesignRect{29, 14, 1694, 44} << QRect(1, 0, 112, 2);
    QTest::newRow("pixels") << false << DesignRect{50, 20, 201, 19} << QRect(50, 20, 201, 19);
}

void TestScaling::fixedRulesKeepTheirUnits()
{
    QFETCH(bool, twips);
    QFETCH(DesignRect, design);
    QFETCH(QRect, expected);
    const PlacementRule rule = twips ? PlacementRule::inTwips() : PlacementRule::inPixels();
    QWidget root;
    auto *control = new QWidget(&root);
    control->setObjectName(u"control"_s);
    // The font starts at 9 points, so it can match the table's 14.25 only if the placement has set
    // it. The size stays unscaled under both rules.
    control->setFont(QFont(u"Sans"_s, 9));
    const ControlPlace table[] = {{"control", design, 14.25}};
    applyPlacement(&root, table, rule);
    QCOMPARE(control->geometry(), expected);
    QCOMPARE(control->font().pointSizeF(), 14.25);
}

void TestScaling::tablePlacesEachControlByName_data()
{
    // The window's inner size over its design size; the expected places are worked exactly.
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("design");
    QTest::newRow("1016 / 800") << 1016 << 800;
    QTest::newRow("783 / 540") << 783 << 540;
    QTest::newRow("1366 / 790") << 1366 << 790;
    QTest::newRow("695 / 573") << 695 << 573;
    // The one row that shrinks the layout.
    QTest::newRow("600 / 1016") << 600 << 1016;
}

void TestScaling::tablePlacesEachControlByName()
{
    QFETCH(int, inner);
    QFETCH(int, design);
    // A panel with a control of its own, and a control beside it whose font stays as it is.
    QWidget root;
    auto *panel = new QWidget(&root);
    panel->setObjectName(u"panel"_s);
    auto *inPanel = new QWidget(panel);
    inPanel->setObjectName(u"inPanel"_s);
    auto *plain = new QWidget(&root);
    plain->setObjectName(u"plain"_s);
    for (QWidget *widget : {panel, inPanel, plain})
        widget->setFont(QFont(u"Sans"_s, 9));
    // inPanel comes before the panel that holds it, so the result must not depend on the table's
    // order; its place is relative to the panel, not to root. The plain row gives no point size.
    const ControlPlace table[] = {
        {"inPanel", {10, 250, 80, 30}, 12},
        {"panel", {900, 180, 100, 380}, 30},
        {"plain", {250, 450, 150, 55}},
    };
    applyPlacement(&root, table, PlacementRule::scaledBy(float(inner) / float(design)));

    const DesignScale scale{inner, design};
    // applyPlacement is given the float quotient and this the two whole numbers; both must lead to
    // the same pixel for every number in the table.
    const auto px = [&](int n) { return designPixels(n, scale); };
    QCOMPARE(inPanel->geometry(), QRect(px(10), px(250), px(80), px(30)));
    QCOMPARE(panel->geometry(), QRect(px(900), px(180), px(100), px(380)));
    QCOMPARE(plain->geometry(), QRect(px(250), px(450), px(150), px(55)));
    // Text sizes grow by the same scale, fractions kept.
    QVERIFY(qAbs(inPanel->font().pointSizeF() - 12.0 * inner / design) < 1e-4);
    QVERIFY(qAbs(panel->font().pointSizeF() - 30.0 * inner / design) < 1e-4);
    QCOMPARE(plain->font().pointSizeF(), 9.0);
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
    // On 800x600 this is (80, 60), on 1920x1080 it is (640, 300).
    QCOMPARE(window.pos(), QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));
    fillScreen(&window, screen);
    QCOMPARE(window.geometry(), screen);
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
