/*
 * Checks the calculations behind the results chart without drawing anything. runMode() and
 * recordPoints() read the content and score of a record, and chartPoints() turns a list of records
 * into points with their run numbers. ChartGeometry places these points in a plot rectangle,
 * chooses which run numbers to label and finds the point near a position, and chartPointCaption()
 * describes one point. The expected values are worked out for plots of round sizes, so they can be
 * checked by hand.
 */
#include "results_chart.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Name and grade are fixed because a chart point does not carry them.
ResultRecord record(const QString &naiyou, const QString &tokuten, const QString &hiduke)
{
    return ResultRecord{u"はなこ"_s, hiduke, u"５年"_s, naiyou, tokuten};
}

} // namespace

// Makes the enum known to Qt's meta-types, through which QTest stores the values of a column. It
// has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(RunMode)

class TestResultsChart : public QObject {
    Q_OBJECT
private slots:
    void modeOfARun_data();
    void modeOfARun();
    void pointsOfARecord_data();
    void pointsOfARecord();
    void pointsKeepTheirRows();
    void placesRunsAndPoints_data();
    void placesRunsAndPoints();
    void runNumbersThatFit_data();
    void runNumbersThatFit();
    void findsTheNearestPoint_data();
    void findsTheNearestPoint();
    void captionOfAPoint_data();
    void captionOfAPoint();
};

void TestResultsChart::modeOfARun_data()
{
    QTest::addColumn<QString>("naiyou");
    QTest::addColumn<RunMode>("mode");
    QTest::newRow("reading") << u"よむ,どうぶつ"_s << RunMode::Reading;
    QTest::newRow("writing") << u"かく,どうぶつ"_s << RunMode::Writing;
    QTest::newRow("writing, weak problems") << u"かく,にがて"_s << RunMode::Writing;
    QTest::newRow("empty") << QString() << RunMode::Other;
    QTest::newRow("something else") << u"さんすう"_s << RunMode::Other;
    // The mode is taken from the start of the content; the same word further on does not count.
    QTest::newRow("the word inside") << u"x,よむ"_s << RunMode::Other;
}

void TestResultsChart::modeOfARun()
{
    QFETCH(QString, naiyou);
    QFETCH(RunMode, mode);
    QCOMPARE(runMode(naiyou), mode);
}

void TestResultsChart::pointsOfARecord_data()
{
    QTest::addColumn<QString>("tokuten");
    QTest::addColumn<int>("points"); // -1: none
    QTest::newRow("70点") << u"70点"_s << 70;
    QTest::newRow("0点") << u"0点"_s << 0;
    QTest::newRow("100点") << u"100点"_s << 100;
    QTest::newRow("no 点") << u"40"_s << 40;
    // Only 0 to 100 are points. A number outside that range gives none instead of being cut to the
    // nearest limit.
    QTest::newRow("110点") << u"110点"_s << -1;
    QTest::newRow("-10点") << u"-10点"_s << -1;
    QTest::newRow("text") << u"よい"_s << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("点 alone") << u"点"_s << -1;
}

void TestResultsChart::pointsOfARecord()
{
    QFETCH(QString, tokuten);
    QFETCH(int, points);
    QCOMPARE(recordPoints(tokuten).value_or(-1), points);
}

void TestResultsChart::pointsKeepTheirRows()
{
    // The second record's score cannot be read, so it gets no point, but it still uses up its run
    // number: the third record stays run 3. The last has an unknown content and is kept, as Other.
    const QList<ResultRecord> records{
        record(u"よむ,a"_s, u"30点"_s, u"2026/12/01"_s),
        record(u"かく,b"_s, u"こわれた"_s, u"2026/12/02"_s),
        record(u"かく,c"_s, u"90点"_s, u"2026/12/03"_s),
        record(u"?"_s, u"50点"_s, u"2026/12/04"_s),
    };
    const QList<ChartPoint> expected{
        {1, 30, RunMode::Reading, u"2026/12/01"_s},
        {3, 90, RunMode::Writing, u"2026/12/03"_s},
        {4, 50, RunMode::Other, u"2026/12/04"_s},
    };
    QCOMPARE(chartPoints(records), expected);
    QVERIFY(chartPoints({}).isEmpty());
}

void TestResultsChart::placesRunsAndPoints_data()
{
    QTest::addColumn<QRectF>("plot");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPointF>("at");
    const QRectF plot(40, 20, 500, 300);
    // Each run has a slot of equal width and its point sits in the middle: 500 / 5 = 100, so run 1
    // is at 40 + 50 = 90. Points go up from the bottom edge at 320: 50 of 100 is half of 300, so y
    // is 320 - 150 = 170.
    QTest::newRow("first of five, 0") << plot << 5 << 1 << 0 << QPointF(90, 320);
    QTest::newRow("last of five, 100") << plot << 5 << 5 << 100 << QPointF(490, 20);
    QTest::newRow("third of five, 50") << plot << 5 << 3 << 50 << QPointF(290, 170);
    QTest::newRow("one run in the middle") << plot << 1 << 1 << 70 << QPointF(290, 110);
    QTest::newRow("101 runs, the last")
        << QRectF(0, 0, 1010, 100) << 101 << 101 << 10 << QPointF(1005, 90);
    // Counting no runs as one avoids a division by zero: the single slot is 500 wide, its middle
    // is 40 + 250 = 290.
    QTest::newRow("no runs counts as one") << plot << 0 << 1 << 20 << QPointF(290, 260);
}

void TestResultsChart::placesRunsAndPoints()
{
    QFETCH(QRectF, plot);
    QFETCH(int, runs);
    QFETCH(int, run);
    QFETCH(int, points);
    QFETCH(QPointF, at);
    const ChartGeometry chart(plot, runs);
    QCOMPARE(chart.position({run, points, RunMode::Reading, QString()}), at);
}

void TestResultsChart::runNumbersThatFit_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<double>("room");
    QTest::addColumn<int>("step");
    // A plot 500 pixels wide.
    QTest::newRow("ten runs, room for all") << 10 << 30.0 << 1;
    // A run has 500 / 30, about 16.7 pixels. That is too little for 30, but two runs give 33.3, so
    // the step is 2.
    QTest::newRow("thirty runs, every other") << 30 << 30.0 << 2;
    // At about 4.95 pixels a run, 40 pixels need nine runs, and the step goes up to the rounder
    // 10. For 20 pixels five runs are needed and 5 is kept.
    QTest::newRow("101 runs, every tenth") << 101 << 40.0 << 10;
    QTest::newRow("101 runs, every fifth") << 101 << 20.0 << 5;
    // Two runs together have only 500 pixels, yet the step does not grow beyond the number of
    // runs.
    QTest::newRow("two runs, no room") << 2 << 1000.0 << 2;
}

void TestResultsChart::runNumbersThatFit()
{
    QFETCH(int, runs);
    QFETCH(double, room);
    QFETCH(int, step);
    QCOMPARE(ChartGeometry(QRectF(0, 0, 500, 100), runs).runLabelStep(room), step);
}

void TestResultsChart::findsTheNearestPoint_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("found"); // the point's place in the list; -1: none
    // Runs 1 to 4 at x 50, 150, 250, 350; points 0 to 100 from y 200 up to 100. The points are
    // runs 1, 2 and 4.
    QTest::newRow("on run 2") << QPointF(150, 150) << 1;
    // The result is a place in the list, not a run number: run 4 is the third point, so 2. The
    // position is about 7 pixels from it at (350, 100), within the reach of 15.
    QTest::newRow("near run 4") << QPointF(345, 105) << 2;
    QTest::newRow("between, nearer the first") << QPointF(60, 200) << 0;
    // Halfway between runs 1 and 2, 50 pixels from the nearest point and so beyond the reach.
    QTest::newRow("out of reach") << QPointF(100, 150) << -1;
}

void TestResultsChart::findsTheNearestPoint()
{
    QFETCH(QPointF, at);
    QFETCH(int, found);
    const ChartGeometry chart(QRectF(0, 100, 400, 100), 4);
    const QList<ChartPoint> points{{1, 0, RunMode::Reading, QString()},
                                   {2, 50, RunMode::Writing, QString()},
                                   {4, 100, RunMode::Reading, QString()}};
    QCOMPARE(int(chart.nearest(points, at, 15).value_or(-1)), found);
}

void TestResultsChart::captionOfAPoint_data()
{
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("reading") << RunMode::Reading << u"3回目　2026/12/20　よむ　70点"_s;
    QTest::newRow("writing") << RunMode::Writing << u"3回目　2026/12/20　かく　70点"_s;
    // Without a known mode the word is left out together with its space, so no gap remains between
    // date and score.
    QTest::newRow("other") << RunMode::Other << u"3回目　2026/12/20　70点"_s;
}

void TestResultsChart::captionOfAPoint()
{
    QFETCH(RunMode, mode);
    QFETCH(QString, caption);
    QCOMPARE(chartPointCaption({3, 70, mode, u"2026/12/20"_s}), caption);
}

QTEST_GUILESS_MAIN(TestResultsChart)
#include "tst_results_chart.moc"
