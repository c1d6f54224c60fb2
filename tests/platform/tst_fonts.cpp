#include "fonts.h"
#include "scaling.h"

#include <QFontDatabase>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// How many pixels of a caption drawn black on white are mostly black.
int inkOf(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(caption) + 20, metrics.height() + 20,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 10 + metrics.ascent(), caption);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void designNamesStandForInstalledFonts_data();
    void designNamesStandForInstalledFonts();
    void boldCaptionsAreDrawnBold_data();
    void boldCaptionsAreDrawnBold();
    void menusGrowWithTheScreen_data();
    void menusGrowWithTheScreen();
};

void TestFonts::initTestCase()
{
    installFontSubstitutions();
    if (!QFontDatabase::hasFamily(u"BIZ UDMincho"_s))
        QSKIP("the school fonts are not installed");
}

void TestFonts::designNamesStandForInstalledFonts_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("installed");
    QTest::newRow("gothic") << msGothic << u"BIZ UDGothic"_s;
    QTest::newRow("proportional gothic") << msPGothic << u"BIZ UDPGothic"_s;
    QTest::newRow("mincho") << msMincho << u"BIZ UDMincho"_s;
    QTest::newRow("proportional mincho") << msPMincho << u"BIZ UDPMincho"_s;
    QTest::newRow("a family of its own") << u"Klee One"_s << u"Klee One"_s;
}

void TestFonts::designNamesStandForInstalledFonts()
{
    QFETCH(QString, design);
    QFETCH(QString, installed);
    QCOMPARE(installedFamily(design), installed);
    // The font is asked for by that name, as the font database spells it.
    QCOMPARE(designFont(design, 12).family(), installed);
}

void TestFonts::boldCaptionsAreDrawnBold_data()
{
    QTest::addColumn<QFont>("bold");
    QTest::addColumn<QString>("caption");
    // Bold captions of the windows, in each design family that has them.
    QTest::newRow("決定, mincho") << minchoFont(20.25, true) << u"決定"_s;
    QTest::newRow("question number, mincho") << minchoFont(30, true) << u"だい 2 もん"_s;
    QTest::newRow("start, gothic") << gothicFont(20, true) << u"がくしゅうをはじめる"_s;
    QTest::newRow("pen width, proportional gothic") << pGothicFont(14.25, true) << u"ふとい"_s;
}

void TestFonts::boldCaptionsAreDrawnBold()
{
    QFETCH(QFont, bold);
    QFETCH(QString, caption);
    QFont regular = bold;
    regular.setBold(false);
    const int boldInk = inkOf(bold, caption);
    const int regularInk = inkOf(regular, caption);
    // A bold face, found or made up, lays down clearly more ink than the regular one.
    QVERIFY2(boldInk > regularInk * 11 / 10,
             qPrintable(u"bold %1, regular %2"_s.arg(boldInk).arg(regularInk)));
}

void TestFonts::menusGrowWithTheScreen_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<double>("points");
    QTest::newRow("the design's 600") << 600 << 12.0;
    QTest::newRow("768") << 768 << 15.36;
    QTest::newRow("1080") << 1080 << 21.6;
    QTest::newRow("1200") << 1200 << 24.0;
    QTest::newRow("smaller than the design") << 480 << 12.0;
}

void TestFonts::menusGrowWithTheScreen()
{
    QFETCH(int, screenHeight);
    QFETCH(double, points);
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(u"えらぶ"_s);
    QMenu *inner = menu->addMenu(u"もっと"_s);
    fillScreen(&window, QRect(0, 0, screenHeight * 4 / 3, screenHeight));
    for (const QWidget *shown : {static_cast<QWidget *>(window.menuBar()),
                                 static_cast<QWidget *>(menu), static_cast<QWidget *>(inner)}) {
        QCOMPARE(shown->font().pointSizeF(), points);
        QCOMPARE(shown->font().family(), u"BIZ UDPGothic"_s);
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
