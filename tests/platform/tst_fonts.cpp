/*
 * Checks which typeface each font request ends up drawing, from design names and stored family
 * names through to menus. Table rows supply fonts or names, and the test bodies compare the
 * resolved family or the face reported by drawnFace. Where a face name cannot show that text is
 * bold, captions are rendered and their dark pixels counted instead. The font rows rely on the
 * substitutions that initTestCase installs, so that step has to come first. The dialog and menu
 * tests run real widgets, which need the application object set up by the main macro at the end.
 */
#include "design_font.h"
#include "fonts.h"
#include "qt_dialog_service.h"
#include "scaling.h"
#include "shared_state.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How many pixels of a caption drawn black on white are mostly black.
int inkOf(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    // The extra 20 pixels leave a 10-pixel margin on every side, so strokes that reach slightly
    // past the measured advance or height still land inside the image and are counted.
    QImage image(metrics.horizontalAdvance(caption) + 20, metrics.height() + 20,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top of the text, so the ascent is added to the top
    // margin.
    painter.drawText(10, 10 + metrics.ascent(), caption);
    // Painting has to finish before the pixels are read back.
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

QFont displayFont(const QString &family, bool bold)
{
    // Only the family and the bold flag are set; the other fields keep their defaults, so rows
    // built here differ in nothing else.
    SharedState state;
    state.font_name = family;
    state.font_bold = bold;
    return withDisplayFont(QFont(), state);
}

} // namespace

// Qt Test runs initTestCase first, then calls each _data slot just before the test of the same
// name and runs that test once per row. A _data slot must keep its exact name to be paired with
// its test.
class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void designNamesStandForInstalledFonts_data();
    void designNamesStandForInstalledFonts();
    void designFontsAreDrawnInTheirOwnFaces_data();
    void designFontsAreDrawnInTheirOwnFaces();
    void everyNameOfAFamilyFindsIt_data();
    void everyNameOfAFamilyFindsIt();
    void fontDialogOpensOnTheStoredFont_data();
    void fontDialogOpensOnTheStoredFont();
    void boldCaptionsAreDrawnBold_data();
    void boldCaptionsAreDrawnBold();
    void menusGrowWithTheScreen_data();
    void menusGrowWithTheScreen();
};

// Substitutions are installed before the check because the rows built later depend on them. A skip
// here skips the whole class, so a machine without these fonts reports skips rather than failures.
// The prefixes leave out the style suffix, and "BIZUDMincho" does not match the proportional
// "BIZUDPMincho".
void TestFonts::initTestCase()
{
    installFontSubstitutions();
    if (!drawnFace(QFont(u"BIZ UDMincho"_s)).startsWith(u"BIZUDMincho"_s) ||
        !drawnFace(QFont(u"Klee One"_s)).startsWith(u"KleeOne"_s))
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
    // A name that is already an installed family must come back unchanged.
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

void TestFonts::designFontsAreDrawnInTheirOwnFaces_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("face");
    // The same faces under every locale. The mincho has no bold face and cannot be made bold:
    // its bold is the proportional mincho's, made bold.
    QTest::newRow("gothic") << gothicFont(20) << u"BIZUDGothic-Regular"_s;
    QTest::newRow("bold gothic") << gothicFont(124, true) << u"BIZUDGothic-Bold"_s;
    QTest::newRow("proportional gothic") << pGothicFont(12) << u"BIZUDPGothic-Regular"_s;
    QTest::newRow("bold proportional gothic") << pGothicFont(14.25, true) << u"BIZUDPGothic-Bold"_s;
    QTest::newRow("mincho") << minchoFont(20.25) << u"BIZUDMincho-Regular"_s;
    // Emboldening does not change the face name, so Regular is the expected answer even for a bold
    // request. That the strokes really get heavier is checked by boldCaptionsAreDrawnBold.
    QTest::newRow("bold mincho") << minchoFont(20.25, true) << u"BIZUDPMincho-Regular"_s;
    QTest::newRow("proportional mincho") << pMinchoFont(15) << u"BIZUDPMincho-Regular"_s;
    QTest::newRow("bold proportional mincho") << pMinchoFont(15, true) << u"BIZUDPMincho-Regular"_s;
    QTest::newRow("display font") << displayFont(u"Klee One"_s, false) << u"KleeOne-Regular"_s;
    // This family's heavier face is called SemiBold, and a bold request is expected to select it
    // rather than thicken the regular one.
    QTest::newRow("bold display font") << displayFont(u"Klee One"_s, true) << u"KleeOne-SemiBold"_s;
}

void TestFonts::designFontsAreDrawnInTheirOwnFaces()
{
    QFETCH(QFont, font);
    QFETCH(QString, face);
    QCOMPARE(drawnFace(font), face);
}

void TestFonts::everyNameOfAFamilyFindsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lasting");
    QTest::newRow("English name") << u"BIZ UDGothic"_s << u"BIZ UDGothic"_s;
    QTest::newRow("Japanese name") << u"BIZ UDゴシック"_s << u"BIZ UDGothic"_s;
    QTest::newRow("Japanese name of a font with a semibold face")
        << u"クレー One"_s << u"Klee One"_s;
    QTest::newRow("English name in other letter cases") << u"klee ONE"_s << u"Klee One"_s;
    QTest::newRow("Japanese name of a mincho") << u"BIZ UDP明朝"_s << u"BIZ UDPMincho"_s;
}

void TestFonts::everyNameOfAFamilyFindsIt()
{
    QFETCH(QString, name);
    QFETCH(QString, lasting);
    QCOMPARE(lastingFamily(name), lasting);
    // The font database lists the family by a name that stands for the same faces.
    const QString listed = listedFamily(name);
    QVERIFY2(QFontDatabase::families().contains(listed), qPrintable(listed));
    // Going from a name to its listed form and back must give the same lasting name, whichever
    // language the list uses.
    QCOMPARE(lastingFamily(listed), lasting);
    QCOMPARE(drawnFace(QFont(listed)), drawnFace(QFont(lasting)));
    QVERIFY(!QFontDatabase::styles(listed).isEmpty());
}

void TestFonts::fontDialogOpensOnTheStoredFont_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("picked"); // the family chosen in the list, by either name
    QTest::addColumn<QString>("kept");
    QTest::newRow("OK on the stored font") << u"Klee One"_s << QStringList() << u"Klee One"_s;
    QTest::newRow("OK on a gothic") << u"BIZ UDGothic"_s << QStringList() << u"BIZ UDGothic"_s;
    QTest::newRow("OK on a name stored in Japanese")
        << u"クレー One"_s << QStringList() << u"Klee One"_s;
    QTest::newRow("another family picked by hand")
        << u"BIZ UDMincho"_s << QStringList{u"Klee One"_s, u"クレー One"_s} << u"Klee One"_s;
    QTest::newRow("a mincho picked by hand")
        << u"Klee One"_s << QStringList{u"BIZ UDPMincho"_s, u"BIZ UDP明朝"_s} << u"BIZ UDPMincho"_s;
}

void TestFonts::fontDialogOpensOnTheStoredFont()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, picked);
    QFETCH(QString, kept);
    QtDialogService service{QString()};
    QFont opened;
    // Rows with nothing to pick count as done from the start; the others must find their family in
    // the list or the test fails below.
    bool pickedInList = picked.isEmpty();
    // chooseFont blocks until the dialog closes, so the timer is queued beforehand and fires
    // inside the dialog's own event loop. The locals captured by reference are still alive then,
    // because this function is waiting in that call.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = dialog->currentFont();
        // The family list, as a child clicks in it: the one list that holds family names.
        for (QListView *list : dialog->findChildren<QListView *>()) {
            const auto *model = qobject_cast<QStringListModel *>(list->model());
            for (const QString &name : std::as_const(picked)) {
                // Lists backed by another kind of model give a null cast and count as not
                // containing the name. Both names of a family are tried because the list may show
                // either one.
                const qsizetype row = model ? model->stringList().indexOf(name) : -1;
                if (row >= 0) {
                    list->setCurrentIndex(model->index(int(row)));
                    pickedInList = true;
                }
            }
        }
        // Accepting comes after the selection, so the picked family is what the dialog returns,
        // and it ends the wait in chooseFont.
        dialog->accept();
    });
    QFont initial(stored);
    const std::optional<QFont> chosen = service.chooseFont(nullptr, initial);
    QVERIFY(chosen);
    QVERIFY(pickedInList);
    // The dialog shows the stored family, in the faces the drills draw it in.
    QCOMPARE(drawnFace(opened), drawnFace(initial));
    QCOMPARE(chosen->family(), kept);
    QCOMPARE(drawnFace(*chosen), drawnFace(QFont(kept)));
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
    // The copy keeps family and size, so weight is the only difference between the two counts.
    QFont regular = bold;
    regular.setBold(false);
    const int boldInk = inkOf(bold, caption);
    const int regularInk = inkOf(regular, caption);
    // A bold face, found or made up, lays down clearly more ink than the regular one.
    QVERIFY2(boldInk > regularInk * 11 / 10,
             qPrintable(u"bold %1, regular %2"_s.arg(boldInk).arg(regularInk)));
}

// Expected sizes are 12 points scaled by height over 600, never below 12: 768 gives 12 * 768 / 600
// = 15.36, while 480 would give 9.6 and stays at 12.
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
    // The rectangle is always 4:3, for example 1024 by 768, so width and height call for the same
    // scale.
    fillScreen(&window, QRect(0, 0, screenHeight * 4 / 3, screenHeight));
    // The nested menu is included to show that the size reaches submenus as well as the bar. The
    // casts give the list a single element type.
    for (const QWidget *shown : {static_cast<QWidget *>(window.menuBar()),
                                 static_cast<QWidget *>(menu), static_cast<QWidget *>(inner)}) {
        QCOMPARE(shown->font().pointSizeF(), points);
        QCOMPARE(shown->font().family(), u"BIZ UDPGothic"_s);
    }
}

// The moc include below is needed because the Q_OBJECT class is defined in a source file rather
// than a header.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
