/*
 * Checks the buttons' colours by opening real windows over a test environment, grabbing the
 * buttons as images and reading pixels. One test compares the face of each listed button with an
 * expected value; the other compares a checked option button with its unchecked partner at chosen
 * points near the edges. Both take the most frequent inner pixel as the face, so captions and
 * pictures need no masking. Each data row gets its own environment and window, and a window must
 * be exposed before its buttons are grabbed.
 */
#include "every_window.h"
#include "fonts.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The colour most pixels inside the button's bevel have: its face, wherever the caption or the
// picture leaves it showing.
QRgb faceOf(QAbstractButton *button)
{
    // Format_RGB32 gives one pixel layout with opaque alpha, whatever format the grab came in.
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The image is in device pixels, so the four-pixel margin grows with the ratio: at 1.5 it is
    // 6.
    const int inset = qRound(4 * image.devicePixelRatio());
    // Keys are 0xRRGGBB: the mask below drops the alpha byte, so that a result compares directly
    // with the colours in the test table.
    QHash<QRgb, int> counts;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    }
    // An image with nothing inside the margin leaves the counts empty and yields 0, the same value
    // as a black face.
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first stays, and QHash promises no order, so the face has to
        // outnumber every other colour clearly.
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return most;
}

} // namespace

// Qt Test runs each _data slot before the slot it is named after, then runs that slot once for
// each row.
class TestFaceColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void facesShowTheirExactColour_data();
    void facesShowTheirExactColour();
    void chosenOptionLooksPressed_data();
    void chosenOptionLooksPressed();
};

void TestFaceColours::facesShowTheirExactColour_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<uint>("rgb");
    // Values are streamed in the order the columns were added. The window name belongs in the tag
    // because control names recur: cmdtasikame is 0x00C0C0 in Frmyomikata but 0xFFFF00 in
    // Frmkakikata.
    const auto row = [](const char *window, const char *control, uint rgb) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << rgb;
    };
    row("Frmhyosi", "opyomi", 0x0000FF);
    row("Frmhyosi", "opkaki", 0x0000FF);
    row("Frmhyosi", "cmdok", 0x00FF00);
    row("Frmhyosi", "cmdseiseki", 0xFFFF00);
    row("Frmhyosi", "cmdsiyosya", 0xFFFFFF);
    row("Frmhyosi", "cmdmondai", 0xFF00FF);
    row("Frmhyosi", "cmdnigate", 0x00FFFF);
    row("Frmyomikata", "cmdmodoru", 0x8080FF);
    row("Frmyomikata", "cmdtasikame", 0x00C0C0);
    row("Frmyomikata", "cmdkesu", 0xFF8080);
    row("Frmyomikata", "lbl1_0", 0x808080);  // small kana
    row("Frmyomikata", "lbl1_2", 0x00FFFF);  // the ぱ column
    row("Frmyomikata", "lbl1_5", 0x00FF00);  // a voiced column
    row("Frmyomikata", "lbl1_89", 0xFFFF00); // plain kana
    row("Frmkakikata", "cmdtasikame", 0xFFFF00);
    row("Frmkakikata", "cmdmaru", 0xFFFF00);
    row("Frmkakikata", "cmdbatu", 0xFFFF00);
    row("Frmkakikata", "cmdrensyu", 0xFFFF00);
    row("Frmkakikata", "cmdtugi", 0xFFFF00);
    row("Frmkakikata", "cmdsen", 0x00FFFF);
    row("Frmkakikata", "cmdcolor", 0x00FFFF);
    row("Frmtokuten", "cmdkekka", 0x00FFFF);
    row("Frmtokuten", "Command1", 0xFFFF00);
    row("Frmtokuten", "Command2", 0x00FF00);
    row("Frmtokuten", "Command3", 0xFF00FF);
    row("Frmkekka", "op1_0", 0xFF00FF);
    row("Frmkekka", "op1_5", 0xFF00FF);
    row("Frmkekka", "cmdkesu", 0xFFFF00);
    row("Frmkekka", "cmdok", 0x00FF00);
    row("Frmkurasu", "cmdnigate", 0x00FFFF);
    row("Frmmondai", "cmdmodoru", 0xFFFF00);
    row("Frmmondai", "cmdtugi", 0xFFFF00);
    row("Frmmondai", "cmdkesu", 0xFFFF00);
    row("Frmmondai", "cmdhozon", 0x00FF00);
    row("Frmmondai", "cmdcancel", 0x00FFFF);
    row("Frmsiyousya", "Option1", 0x00FFFF);
    row("Frmsiyousya", "Option3", 0x00FFFF);
    row("Frmsiyousya", "Command2", 0x00FF00);
    row("Frmfutosa", "Option1", 0xFFFF00);
    row("Frmfutosa", "Option3", 0xFFFF00);
}

void TestFaceColours::facesShowTheirExactColour()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(uint, rgb);
    TestEnvironment env;
    // With the results feature on, the title screen shows all its buttons.
    env.state.seiseki_siyou = true;
    // Declared after env, so the window is destroyed before the environment it was built over.
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *button = shown->findChild<QAbstractButton *>(control);
    QVERIFY2(button, qPrintable(control));
    // Compared as base-16 text so that a failure prints both colours in hex.
    QCOMPARE(QString::number(faceOf(button), 16), QString::number(rgb, 16));
}

void TestFaceColours::chosenOptionLooksPressed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("Frmhyosi") << u"Frmhyosi"_s << u"opyomi"_s << u"opkaki"_s << QSize(1024, 768);
    // The title screen scales with the screen, so its buttons are larger here while the shadow is
    // still sampled at the same depths.
    QTest::newRow("Frmhyosi 1920x1080")
        << u"Frmhyosi"_s << u"opyomi"_s << u"opkaki"_s << QSize(1920, 1080);
    QTest::newRow("Frmsiyousya") << u"Frmsiyousya"_s << u"Option1"_s << u"Option3"_s
                                 << QSize(1024, 768);
}

void TestFaceColours::chosenOptionLooksPressed()
{
    // The chosen one of two option buttons differs from the other one around its face, while
    // both faces keep their colour.
    QFETCH(QString, window);
    QFETCH(QString, chosen);
    QFETCH(QString, other);
    QFETCH(QSize, screen);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *down = shown->findChild<QAbstractButton *>(chosen);
    auto *up = shown->findChild<QAbstractButton *>(other);
    QVERIFY(down && up);
    // Nothing is clicked first: the window has to open with the chosen option already checked.
    QVERIFY(down->isChecked() && !up->isChecked());
    const QImage pressed = down->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage raised = up->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Equal sizes let the same coordinates be read from both images below.
    QCOMPARE(pressed.size(), raised.size());
    // The top-left edge is dark on a pressed bevel and light on a raised one.
    QVERIFY(qGray(pressed.pixel(0, pressed.height() / 2)) <
            qGray(raised.pixel(0, raised.height() / 2)));
    QCOMPARE(faceOf(down), faceOf(up));
    // Plainly pressed in, not only by the bevel's two pixels: inside the bevel, the chosen
    // face lies in shadow three pixels deep along its top and left, where the other's shows
    // its colour.
    const int face = qGray(faceOf(up));
    // Depths 2, 3 and 4 are scaled to device pixels: at a ratio of 1.5 they become 3, 5 and 6.
    const qreal ratio = pressed.devicePixelRatio();
    for (int depth = 2; depth < 5; ++depth) {
        const int in = qRound(depth * ratio);
        for (const QPoint at :
             {QPoint(pressed.width() / 3, in), QPoint(in, pressed.height() / 2)}) {
            // qGray weighs red, green and blue 11, 16 and 5 out of 32, so a 0x0000FF face has grey
            // 39 and its shadow must be 38 or less, while a 0x00FFFF face has 167.
            QVERIFY2(qGray(pressed.pixel(at)) < face,
                     qPrintable(u"%1 at %2,%3"_s.arg(chosen).arg(at.x()).arg(at.y())));
            QCOMPARE(qGray(raised.pixel(at)), face);
        }
    }
}

QTEST_MAIN(TestFaceColours)
#include "tst_face_colours.moc"
