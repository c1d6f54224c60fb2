/*
 * Checks the window with the chart of a learner's results by looking at the picture it draws. A
 * test sets the size of the screen in its environment, opens the dialog with made-up runs, waits
 * until it is exposed and then reads pixels of the grabbed chart at places worked out from the
 * plot rectangle. Other tests check size and position on several screens, the room around the
 * caption of the axis, the tips over the points and the close button. Style and fonts are set once
 * before the first window, because the pixel checks depend on both.
 */
#include "fonts.h"
#include "frmgurafu.h"
#include "results_chart_view.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The exact colours of the two drills' marks. A change of colour in the chart has to be made here
// too.
const QColor reading(0x1A, 0x5F, 0xB4);
const QColor writing(0xE6, 0x61, 0x00);

// The day is padded to two digits, so day 4 becomes 2026/12/04, the form the tip is compared with
// further down.
ResultRecord run(const QString &naiyou, const QString &tokuten, int day)
{
    return ResultRecord{u"はなこ"_s, u"2026/12/%1"_s.arg(day, 2, 10, QChar(u'0')), u"５年"_s,
                        naiyou, tokuten};
}

// Five runs: reading at 30, 80 and 0 points, writing at 50 and 100; a sixth whose points
// cannot be read keeps its place on the axis.
QList<ResultRecord> fiveRuns()
{
    return {run(u"よむ,やま"_s, u"30点"_s, 1),  run(u"かく,やま"_s, u"50点"_s, 2),
            run(u"よむ,やま"_s, u"80点"_s, 3),  run(u"かく,にがて"_s, u"100点"_s, 4),
            run(u"よむ,にがて"_s, u"0点"_s, 5), run(u"よむ,やま"_s, u"？"_s, 6)};
}

// The pixel that holds the point.
QColor pixelAt(const QImage &image, const QPointF &point)
{
    // Pixel n covers the range from n up to n + 1, so the coordinate is rounded down: 30.7 lies in
    // pixel 30.
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

// Each of red, green and blue has to lie within the tolerance; a large difference in one is not
// made up for by the others.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &colour)
{
    return colour.name();
}

} // namespace

class TestFrmgurafu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plotsEveryRunWhereItBelongs_data();
    void plotsEveryRunWhereItBelongs();
    void growsWithTheScreen_data();
    void growsWithTheScreen();
    void runCaptionStandsClear_data();
    void runCaptionStandsClear();
    void restingOnAPointTellsItsDate_data();
    void restingOnAPointTellsItsDate();
    void closes();
};

// Runs once before all the tests. A fixed style keeps the desktop's own from changing the measures
// and pixels.
void TestFrmgurafu::initTestCase()
{
    installFontSubstitutions();
    QApplication::setStyle(u"Fusion"_s);
}

void TestFrmgurafu::plotsEveryRunWhereItBelongs_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void TestFrmgurafu::plotsEveryRunWhereItBelongs()
{
    QFETCH(QSize, screen);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    Frmgurafu dialog(env.context(), u"はなこの成績"_s, fiveRuns());
    dialog.show();
    // Without the wait, the chart could be grabbed before the window is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *chart = drive::find<ResultsChartView>(&dialog, u"picgurafu"_s);
    QVERIFY(chart);
    QCOMPARE(drive::textOf(&dialog, u"lblgurafu"_s), u"はなこの成績"_s);
    const QImage image = chart->grab().toImage();
    // With this variable set, the window is also saved as a picture for a person to look at, one
    // for each screen width. A picture that cannot be saved fails the test.
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    if (!out.isEmpty())
        QVERIFY(dialog.grab().save(out + u"/frmgurafu_%1.png"_s.arg(screen.width())));
    const QRectF plot = chart->chartGeometry().plot();
    // The plot takes most of the chart, and its axes are drawn where it says.
    QVERIFY2(plot.width() > 0.75 * chart->width() && plot.height() > 0.7 * chart->height(),
             qPrintable(u"%1x%2 in %3x%4"_s.arg(plot.width())
                            .arg(plot.height())
                            .arg(chart->width())
                            .arg(chart->height())));
    // Takes a point as drawn on when its grey value is in the darker half. It is used halfway up
    // the left axis and halfway along the bottom one.
    const auto dark = [&image](double x, double y) {
        return qGray(image.pixel(int(x), int(y))) < 128;
    };
    QVERIFY(dark(plot.left(), plot.center().y()));
    QVERIFY(dark(plot.center().x(), plot.bottom()));

    // Six runs along the axis, each in the middle of its share; 0 to 100 points upwards.
    const auto at = [&plot](int run, int points) {
        return QPointF(plot.left() + (run - 0.5) * plot.width() / 6,
                       plot.bottom() - points * plot.height() / 100);
    };
    const QList<std::tuple<int, int, QColor>> marks{
        {1, 30, reading}, {2, 50, writing}, {3, 80, reading}, {4, 100, writing}, {5, 0, reading}};
    for (const auto &[runNumber, points, colour] : marks) {
        const QPointF centre = at(runNumber, points);
        const QColor shown = pixelAt(image, centre);
        // The middle of a mark must have the colour exactly. The lines below get a tolerance,
        // since a thin slanting line may be blended with what is behind it.
        QVERIFY2(shown == colour, qPrintable(u"run %1 at %2,%3: %4"_s.arg(runNumber)
                                                 .arg(centre.x())
                                                 .arg(centre.y())
                                                 .arg(describe(shown))));
    }
    // The runs of one drill are joined: halfway from run 1 to run 3 lies reading's line, and
    // halfway from run 2 to run 4 writing's.
    const QPointF readingLine = (at(1, 30) + at(3, 80)) / 2;
    const QPointF writingLine = (at(2, 50) + at(4, 100)) / 2;
    QVERIFY2(near(pixelAt(image, readingLine), reading, 40),
             qPrintable(describe(pixelAt(image, readingLine))));
    QVERIFY2(near(pixelAt(image, writingLine), writing, 40),
             qPrintable(describe(pixelAt(image, writingLine))));
    // Nothing is drawn where no run is: run 6 has no points, and no run has 70 at run 2.
    for (const QPointF empty : {at(6, 0), at(6, 50), at(2, 70), at(6, 100)}) {
        const QColor shown = pixelAt(image, empty);
        QVERIFY2(!near(shown, reading, 60) && !near(shown, writing, 60),
                 qPrintable(u"%1,%2: %3"_s.arg(empty.x()).arg(empty.y()).arg(describe(shown))));
    }
}

// The window is 600 by 450 with 14 point text on an 800 by 600 screen and grows by the smaller of
// the two ratios. For 1920x1080 these are 2.4 and 1.8, so 1.8 gives 1080 by 810 and 25.2 points;
// for 1280x1024 the width's 1.6 is smaller than the height's 1.71.
void TestFrmgurafu::growsWithTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("points"); // the size of the caption's text
    QTest::newRow("800x600") << QSize(800, 600) << QSize(600, 450) << 14.0;
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(768, 576) << 17.92;
    QTest::newRow("1920x1080: the height decides") << QSize(1920, 1080) << QSize(1080, 810) << 25.2;
    QTest::newRow("1280x1024: the width decides") << QSize(1280, 1024) << QSize(960, 720) << 22.4;
}

void TestFrmgurafu::growsWithTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, size);
    QFETCH(double, points);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    Frmgurafu dialog(env.context(), u"はなこの成績"_s, fiveRuns());
    dialog.show();
    QCOMPARE(dialog.size(), size);
    // The window stands in the middle of the screen: on 800x600 its corner is at 100, 75.
    QCOMPARE(dialog.pos(),
             QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    // The scale is kept in single precision.
    QVERIFY(qAbs(drive::find<QLabel>(&dialog, u"lblgurafu"_s)->font().pointSizeF() - points) <
            1e-4);
    const auto *chart = drive::find<QWidget>(&dialog, u"picgurafu"_s);
    // The chart takes at least nine tenths of the window's width, compared in whole numbers.
    QVERIFY(chart->width() * 10 >= size.width() * 9);
}

// A hundred runs give the last number three digits, the widest here and so the nearest to the
// caption.
void TestFrmgurafu::runCaptionStandsClear_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("runs");
    QTest::newRow("100 runs on 800x600") << QSize(800, 600) << 100;
    QTest::newRow("100 runs on 1024x768") << QSize(1024, 768) << 100;
    QTest::newRow("100 runs on 1920x1080") << QSize(1920, 1080) << 100;
}

void TestFrmgurafu::runCaptionStandsClear()
{
    QFETCH(QSize, screen);
    QFETCH(int, runs);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    QList<ResultRecord> records;
    // n % 28 + 1 stays between 1 and 28, a valid day for all hundred runs.
    for (int n = 1; n <= runs; ++n)
        records.append(run(u"よむ,やま"_s, u"50点"_s, n % 28 + 1));
    Frmgurafu dialog(env.context(), u"はなこの成績"_s, records);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *chart = drive::find<ResultsChartView>(&dialog, u"picgurafu"_s);
    QVERIFY(chart);
    const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF plot = chart->chartGeometry().plot();
    // Below the axis, from the right: 「回」, whose strokes run across all its width, then the
    // blank before the last run's number.
    const int top = int(std::ceil(plot.bottom())) + 3;
    // Tells whether column x has any dark pixel from there down to the bottom of the picture.
    const auto inkIn = [&](int x) {
        for (int y = top; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        return false;
    };
    // x moves left through three stretches: the blank at the edge, the caption, and the gap before
    // the number. The limits at the plot's right edge and centre end the search when something is
    // not found, and the checks after the loops turn that into a failure.
    int x = image.width() - 1;
    while (x > plot.right() && !inkIn(x))
        --x;
    QVERIFY2(x > plot.right(), "no 「回」 right of the plot");
    const int captionRight = x;
    while (x > plot.center().x() && inkIn(x))
        --x;
    // x now stands on the first blank column, so the difference is the exact width: from 590 down
    // to a blank 570 it is 20 columns.
    const int caption = captionRight - x;
    int gap = 0;
    while (x > plot.center().x() && !inkIn(x)) {
        --x;
        ++gap;
    }
    QVERIFY2(x > plot.center().x(), "no run number before 「回」");
    // Clear of it by a third of its own width at least, far more than the blank between two
    // digits.
    QVERIFY2(3 * gap >= caption,
             qPrintable(
                 u"%1 pixels between the last number and 「回」, %2 wide"_s.arg(gap).arg(caption)));
}

void TestFrmgurafu::restingOnAPointTellsItsDate_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPointF>("offset"); // from the point, in pixels
    QTest::addColumn<QString>("tip");
    QTest::newRow("on run 4") << 4 << 100 << QPointF(0, 0) << u"4回目　2026/12/04　かく　100点"_s;
    // Six pixels right and four up is still near enough, and the tip gives the run's own values,
    // not those under the pointer.
    QTest::newRow("beside run 1") << 1 << 30 << QPointF(6, -4)
                                  << u"1回目　2026/12/01　よむ　30点"_s;
    // Run 6 has no readable points and so no mark, hence no tip in its column.
    QTest::newRow("where no run is") << 6 << 50 << QPointF(0, 0) << QString();
}

void TestFrmgurafu::restingOnAPointTellsItsDate()
{
    QFETCH(int, run);
    QFETCH(int, points);
    QFETCH(QPointF, offset);
    QFETCH(QString, tip);
    TestEnvironment env;
    Frmgurafu dialog(env.context(), u"はなこの成績"_s, fiveRuns());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *chart = drive::find<ResultsChartView>(&dialog, u"picgurafu"_s);
    const ChartGeometry geometry = chart->chartGeometry();
    const QPoint at = (QPointF(geometry.x(run), geometry.y(points)) + offset).toPoint();
    // There is one tip for the whole program, so one left from the row before would spoil the
    // check for no tip.
    QToolTip::hideText();
    // Sent straight to the chart, the event is handled at once, without moving the pointer or
    // waiting for the usual delay.
    QHelpEvent rest(QEvent::ToolTip, at, chart->mapToGlobal(at));
    QApplication::sendEvent(chart, &rest);
    QCOMPARE(QToolTip::isVisible(), !tip.isEmpty());
    if (!tip.isEmpty())
        QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

void TestFrmgurafu::closes()
{
    TestEnvironment env;
    Frmgurafu dialog(env.context(), u"みんなの成績"_s, fiveRuns());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The click itself has to succeed; otherwise a missing button would only show as a window that
    // stays open.
    QVERIFY(drive::click(&dialog, u"cmdtojiru"_s));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestFrmgurafu)
#include "tst_frmgurafu.moc"
