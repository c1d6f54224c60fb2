// Each control of the title screen, the chart and the score screen stands where its design
// number puts it by the window's own scale rule, worked here exactly rather than by the
// program's arithmetic, and its text takes the design size times the same scale.
#include "design_scale.h"
#include "every_window.h"
#include "fonts.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Design {
    const char *name;
    int left, top, width, height;
    double points; // 0: not sized by the layout
};

// The title screen: 800 units wide, 540 high, scaled by the smaller ratio.
const QList<Design> titleDesign = {
    {"lbl1", 100, 40, 600, 40, 30},       {"File1", 100, 100, 300, 350, 20},
    {"cmdok", 250, 450, 300, 50, 20},     {"cmdseiseki", 600, 450, 150, 50, 20},
    {"cmdmondai", 600, 380, 150, 50, 16}, {"imghyosi", 500, 100, 250, 250, 0},
    {"cmdsiyosya", 50, 450, 150, 50, 20}, {"cmdnigate", 420, 380, 165, 50, 16},
    {"opyomi", 10, 10, 130, 40, 16},      {"opkaki", 10, 55, 130, 40, 16},
};

// The chart: designed for an 800 by 600 screen, scaled by the smaller ratio.
const QList<Design> chartDesign = {
    {"lblgurafu", 20, 8, 560, 32, 14},
    {"picgurafu", 20, 44, 560, 346, 0},
    {"cmdtojiru", 250, 400, 100, 36, 12},
};

} // namespace

class TestDesignPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void scaledWindowsFollowTheirDesign_data();
    void scaledWindowsFollowTheirDesign();
    void scoreScreenStandsInBands_data();
    void scoreScreenStandsInBands();
};

void TestDesignPlaces::initTestCase()
{
    installFontSubstitutions();
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestDesignPlaces::scaledWindowsFollowTheirDesign_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("screen");
    for (const QString &window : {u"Frmhyosi"_s, u"Frmgurafu"_s})
        for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                                   QSize(1366, 768), QSize(1920, 1200)})
            QTest::newRow(
                qPrintable(u"%1 %2x%3"_s.arg(window).arg(screen.width()).arg(screen.height())))
                << window << screen;
}

void TestDesignPlaces::scaledWindowsFollowTheirDesign()
{
    QFETCH(QString, window);
    QFETCH(QSize, screen);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    env.state.seiseki_siyou = true;
    windows::installPictures(env);
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const bool title = window == u"Frmhyosi";
    DesignScale scale{0, 1};
    if (title) {
        const int inner = static_cast<QMainWindow *>(shown.get())->centralWidget()->height();
        scale = smallerScale({screen.width(), 800}, {inner, 540});
    } else {
        scale = smallerScale({screen.width(), 800}, {screen.height(), 600});
    }
    const auto px = [&](int n) { return designPixels(n, scale); };
    for (const Design &design : title ? titleDesign : chartDesign) {
        const auto *control = drive::find<QWidget>(shown.get(), QString::fromLatin1(design.name));
        QVERIFY2(control, design.name);
        QCOMPARE(control->geometry(),
                 QRect(px(design.left), px(design.top), px(design.width), px(design.height)));
        if (design.points > 0) {
            const double expected = design.points * scale.inner / scale.design;
            QVERIFY2(qAbs(control->font().pointSizeF() - expected) < 1e-4, design.name);
        }
    }
}

void TestDesignPlaces::scoreScreenStandsInBands_data()
{
    // The score screen's bands: U a fifth of the height, V a fifth of U; the labels in the
    // middle, the four buttons in a column at the right edge, 2U wide and a quarter U high.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<QRect>>("places"); // Label1..3, cmdkekka, Command1..3
    // U = 153, V = 30; 3.75U = 573.75, 4.25U = 650.25, 4.5U = 688.5, 0.25U = 38.25.
    QTest::newRow("1024x768") << QSize(1024, 768)
                              << QList<QRect>{{0, 0, 1024, 153},   {306, 153, 306, 306},
                                              {612, 306, 153, 90}, {718, 574, 306, 38},
                                              {718, 612, 306, 38}, {718, 650, 306, 38},
                                              {718, 688, 306, 38}};
    // U = 240, V = 48: every band whole.
    QTest::newRow("1920x1200") << QSize(1920, 1200)
                               << QList<QRect>{{0, 0, 1920, 240},    {480, 240, 480, 480},
                                               {960, 480, 240, 144}, {1440, 900, 480, 60},
                                               {1440, 960, 480, 60}, {1440, 1020, 480, 60},
                                               {1440, 1080, 480, 60}};
}

void TestDesignPlaces::scoreScreenStandsInBands()
{
    QFETCH(QSize, screen);
    QFETCH(QList<QRect>, places);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    windows::installPictures(env);
    const std::unique_ptr<QWidget> shown = windows::open(u"Frmtokuten"_s, env);
    QVERIFY(shown);
    const QStringList names{u"Label1"_s,   u"Label2"_s,   u"Label3"_s,  u"cmdkekka"_s,
                            u"Command1"_s, u"Command2"_s, u"Command3"_s};
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(drive::find<QWidget>(shown.get(), names.at(i))->geometry(), places.at(i));
}

QTEST_MAIN(TestDesignPlaces)
#include "tst_design_places.moc"
