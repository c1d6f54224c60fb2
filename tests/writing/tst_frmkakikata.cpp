#include "design_font.h"
#include "design_scale.h"
#include "drawing_board.h"
#include "fonts.h"
#include "frmkakikata.h"
#include "scaling.h"
#include "stroke_check.h"
#include "stroke_counts.h"
#include "stroke_data.h"
#include "stroke_fixtures.h"
#include "stroke_guide.h"
#include "stroke_order_card.h"
#include "test_environment.h"
#include "widget_driver.h"
#include "writing_rules.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The colour of an empty board and an empty strip, and also the pen colour of the eraser. Counting
// as many green pixels as the area holds therefore means that nothing is drawn, and an erased line
// cannot be told from untouched ground.
const QColor green(0x00, 0x80, 0x00);

// The design place of every control the layout sets, in units of the 1016-wide layout.
struct DesignPlace {
    const char *name;
    int left, top, width, height;
    // Object name of the direct parent. left and top count from that parent's corner: cmdkesu at
    // (10, 50) in pictool, itself at (900, 180), lies at (910, 230) on the form.
    const char *container;
};

// lblkana is left out because it has no fixed design place: it follows the font of the sentence
// and the position of the word, which kanaOverlayCoversTheWord checks.
constexpr DesignPlace designPlaces[] = {
    {"lblkai", 100, 20, 300, 60, "form"},       {"lblten", 600, 20, 300, 60, "form"},
    {"lblmondai", 50, 80, 900, 100, "form"},    {"lblkotae", 0, 180, 400, 300, "form"},
    {"picback", 0, 180, 500, 380, "form"},      {"pickotae", 400, 180, 500, 380, "form"},
    {"pichozon", 0, 0, 1000, 400, "form"},      {"pictool", 900, 180, 100, 380, "form"},
    {"cmdtasikame", 100, 580, 200, 70, "form"}, {"cmdmaru", 330, 580, 70, 70, "form"},
    {"cmdbatu", 430, 580, 70, 70, "form"},      {"cmdrensyu", 530, 580, 150, 70, "form"},
    {"cmdtugi", 700, 580, 150, 70, "form"},     {"cmdsen", 10, 10, 80, 30, "pictool"},
    {"cmdkesu", 10, 50, 80, 30, "pictool"},     {"cmdyarinaosi", 10, 90, 80, 30, "pictool"},
    {"cmdclear", 10, 130, 80, 30, "pictool"},   {"cmdfutosa", 10, 170, 80, 30, "pictool"},
    {"cmdcolor", 10, 210, 80, 30, "pictool"},   {"cmdkakijyun", 10, 250, 80, 30, "pictool"},
    {"lblkakusu", 0, 485, 400, 90, "form"},
};

// A move as the system reports it while buttons are held down.
void moveWith(QWidget *widget, QPoint pos, Qt::MouseButtons buttons)
{
    // For a move, Qt expects NoButton as the button that caused the event, with the held buttons
    // passed separately. Without the held button this would look like a pointer passing over the
    // board rather than a line being drawn.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the event may live on the stack and the
    // board has handled the move before the next step.
    QApplication::sendEvent(widget, &event);
}

// A stroke with the left button, in a few segments, as a child writes one line of a kanji.
void stroke(QWidget *board, QPoint from, QPoint to)
{
    // The order press, moves, release makes one stroke. The four moves go to the quarter points:
    // from (20, 50) to (400, 50) they reach x = 115, 210, 305 and 400. The last one is already the
    // end, so the release adds no further distance.
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        moveWith(board, from + (to - from) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, to);
}

// The colour the board's pen draws in now: a short stroke over a magenta patch near the
// board's lower right corner, read in its middle. The eraser leaves the board's green.
QColor inkOf(DrawingBoard *board)
{
    const QPoint at(board->width() - 30, board->height() - 30);
    QPainter patch(&board->image());
    patch.fillRect(QRect(at - QPoint(10, 10), QSize(21, 21)), QColor(0xFF, 0x00, 0xFF));
    patch.end();
    stroke(board, at - QPoint(6, 0), at + QPoint(6, 0));
    return board->image().pixelColor(at);
}

int countPixels(const QImage &image, const QColor &colour, const QRect &area)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, so the
    // inclusive loops visit exactly width times height pixels. The match is exact, alpha included:
    // blended edge pixels and transparent ones do not count.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

bool hasInk(const QImage &image, const QRect &area)
{
    // Looks at red alone, because the green ground has none. White has 255 and counts. The grey of
    // the practice model has exactly 128 and does not, so a cell holding just the model is not
    // taken for ink.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)).red() > 128)
                return true;
    return false;
}

// Runs whatever opens a modal dialog and answers that dialog once it is up.
void answerModal(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    // Tells afterwards whether a modal dialog came up at all. It is captured by reference and set
    // from inside the dialog's event loop, while open() is still blocking below.
    bool answered = false;
    QTimer::singleShot(0, [&] {
        // Without a modal dialog the answer is skipped and answered stays false, which fails the
        // check at the end.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
            answered = true;
        }
    });
    // Never left waiting on a dialog the answer could not close.
    QTimer::singleShot(10000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Has to come after both timers are queued: the call returns only when the dialog has closed,
    // so nothing set up after it could answer the dialog.
    open();
    // This returns from the helper only. The calling test runs on unless it asks
    // QTest::currentTestFailed() itself, as buttonAndMenuItemAgree does.
    QVERIFY(answered);
}

struct Drill {
    explicit Drill(const QRect &screen = QRect(0, 0, 1024, 768), bool oto_ari = true)
    {
        // The environment is filled before the window is built, since the constructor already lays
        // out the screen and shows the first question. A later change to the state reaches only
        // what the window reads afterwards.
        env.screen.rect = screen;
        env.loadSampleSet(true);
        env.state.oto_ari = oto_ari;
        env.state.font_name = QStringLiteral("Klee One");
        window = std::make_unique<Frmkakikata>(env.context());
        // Child widgets report isVisible() as false while their window is hidden, so the
        // visibility checks depend on this.
        window->show();
    }

    template <class T = QWidget> T *get(const char *name) const
    {
        return drive::find<T>(window.get(), QString::fromLatin1(name));
    }
    DrawingBoard *board() const { return get<DrawingBoard>("pickotae"); }
    PictureBox *strip() const { return get<PictureBox>("pichozon"); }
    // The answer of the problem whose sentence is shown.
    QString answerShown() const
    {
        const auto shown = std::find(env.state.mondai_bun.begin(),
                                     env.state.mondai_bun.begin() + 10, text("lblmondai"));
        return shown == env.state.mondai_bun.begin() + 10
                   ? QString()
                   : env.state.kotae[std::size_t(shown - env.state.mondai_bun.begin())];
    }
    QString text(const char *name) const
    {
        return drive::textOf(window.get(), QString::fromLatin1(name));
    }
    bool click(const char *name) const
    {
        return drive::click(window.get(), QString::fromLatin1(name));
    }
    bool choose(const char *name) const
    {
        return drive::choose(window.get(), QString::fromLatin1(name));
    }
    // "on" or "off" when the button and its menu item agree, else "mixed".
    QString enabled(const char *button, const char *item) const
    {
        const bool b = get<QPushButton>(button)->isEnabled();
        const bool m = drive::action(window.get(), QString::fromLatin1(item))->isEnabled();
        return b != m ? QStringLiteral("mixed") : b ? QStringLiteral("on") : QStringLiteral("off");
    }

    // Has to stay above window. Members are destroyed in reverse order, so the window goes first
    // and the environment it was built from outlives it.
    TestEnvironment env;
    std::unique_ptr<Frmkakikata> window;
};

// The commands of the drill that have both a button and a menu item.
enum class Command {
    Check,
    Right,
    Wrong,
    Practise,
    Next,
    Pen,
    Eraser,
    Undo,
    Clear,
    Width,
    Colour,
    StrokeOrder
};

// Ties a command to the object names of its two controls. The item's name also serves as the row
// name in buttonAndMenuItemAgree_data.
struct CommandPair {
    Command command;
    const char *button;
    const char *item;
};

// The order matters: Observed::enabled is filled in this order, and the check of たしかめ reads its
// first three entries as check, right and wrong.
constexpr CommandPair commandPairs[] = {
    {Command::Check, "cmdtasikame", "mnutasikame"},
    {Command::Right, "cmdmaru", "mnumaru"},
    {Command::Wrong, "cmdbatu", "mnubatu"},
    {Command::Practise, "cmdrensyu", "mnurensyu"},
    {Command::Next, "cmdtugi", "mnutugi"},
    {Command::Pen, "cmdsen", "mnusen"},
    {Command::Eraser, "cmdkesu", "mnukesigomu"},
    {Command::Undo, "cmdyarinaosi", "mnuyarinaosu"},
    {Command::Clear, "cmdclear", "mnuclear"},
    {Command::Width, "cmdfutosa", "mnufutosa"},
    {Command::Colour, "cmdcolor", "mnucolor"},
    {Command::StrokeOrder, "cmdkakijyun", "mnukakijyun"},
};

// Everything a command of the drill can change that the learner could notice.
struct Observed {
    QStringList texts;   // lblkai, lblten, lblmondai, lblkotae, lblkana
    QStringList enabled; // each command's button and menu item, as Drill::enabled gives it
    QImage board;
    QImage strip;
    bool stripShown = false;
    bool cardShown = false;
    QColor pen;
    // In pixels after scaling, so it is compared with int(scaled(20, bairitu)) and not with the
    // plain design number.
    int penWidth = 0;
    // Sound file names in the order they were played. The list stays empty when nothing was
    // played.
    QStringList sounds;
    qsizetype boxes = 0;
    QStringList opened;
    int seikai_su = 0;
    int futosa = 0;
};

} // namespace

// Lets Command be used as a column type in addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class TestFrmkakikata : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFillsTheScreen_data();
    void windowFillsTheScreen();
    void layoutScalesEveryControl_data();
    void layoutScalesEveryControl();
    void captionsTooltipsAndColours_data();
    void captionsTooltipsAndColours();
    void fontsAndSizes_data();
    void fontsAndSizes();
    void menus_data();
    void menus();
    void wholeDrillAsAChild_data();
    void wholeDrillAsAChild();
    void kanaOverlayCoversTheWord_data();
    void kanaOverlayCoversTheWord();
    void displayTextStaysInside_data();
    void displayTextStaysInside();
    void sentenceFitsItsLabel_data();
    void sentenceFitsItsLabel();
    void boardTools_data();
    void boardTools();
    void buttonAndMenuItemAgree_data();
    void buttonAndMenuItemAgree();
    void practiceModelThenRight();
    void widthDialogSetsThePen_data();
    void widthDialogSetsThePen();
    void colourDialogKeepsItsColour();
    void stripShowsAndHides();
    void strokeOrderCard_data();
    void strokeOrderCard();
    void strokeOrderCardNeverReachesTheStrip();
    void strokeCountHint_data();
    void strokeCountHint();
    void strokeCheck_data();
    void strokeCheck();
    void leaving_data();
    void leaving();
    void helpBox();
};

void TestFrmkakikata::initTestCase()
{
    // Runs once before the tests, so the substitute fonts are in place before the first window
    // measures its text.
    installFontSubstitutions();
}

void TestFrmkakikata::windowFillsTheScreen_data()
{
    // Covers both ways of scaling. At full width the 650 design rows need about 655 pixels on 1024
    // x 768 and 512 on 800 x 600, which fit. They would need about 1228 on 1920 x 1080 and 819 on
    // 1280 x 800, more than the screen has, so there the height sets the scale.
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800);
}

void TestFrmkakikata::windowFillsTheScreen()
{
    QFETCH(QRect, screen);
    Drill drill(screen);
    Frmkakikata &window = *drill.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ふでぽん　４年"));
    // The window's frame starts at the screen's corner; its inside is as large as the screen.
    QCOMPARE(window.pos(), screen.topLeft());
    QCOMPARE(window.size(), screen.size());
    QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // Equal minimum and maximum sizes keep the learner from resizing the window, so the layout is
    // never asked to fit another size.
    QCOMPARE(window.minimumSize(), screen.size());
    QCOMPARE(window.maximumSize(), screen.size());
    QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));

    // The height left for the drill once the menu bar has taken its part of the window.
    const int inner = screen.height() - window.menuBar()->sizeHint().height();
    // Computed in float like bairitu() itself, so both sides carry the same rounding. 1024 / 1016
    // gives about 1.0079.
    const float byWidth = float(screen.width()) / 1016.0f;
    if (650 * byWidth <= inner)
        QCOMPARE(window.bairitu(), byWidth);
    else
        QVERIFY(window.bairitu() < byWidth);
    // Every button stays on the screen, below the menu bar.
    const QWidget *tugi = drill.get("cmdtugi");
    // cmdtugi stands furthest right in the lowest row of buttons, so it is the first to leave the
    // screen when the scale is too large. Its corner is mapped to the central widget, which starts
    // below the menu bar, so that it can be compared with inner.
    const QRect onWindow(tugi->mapTo(window.centralWidget(), QPoint(0, 0)), tugi->size());
    QVERIFY(onWindow.bottom() < inner);
    QVERIFY(onWindow.right() < screen.width());
    // A screen wider than the layout keeps the drill in its middle.
    const QWidget *form = drill.get("form");
    // Compares the free space left and right of the form. One pixel of difference is allowed,
    // since an odd remainder cannot be halved: 101 spare pixels split into 50 and 51.
    QVERIFY(qAbs(form->x() - (screen.width() - form->width() - form->x())) <= 1);
}

void TestFrmkakikata::layoutScalesEveryControl_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QString>("container");
    // Just the two screens where the width sets the scale, because the test expects exactly the
    // screen width divided by 1016. On 1920 x 1080 that figure would be wrong.
    const QList<QPair<QString, QRect>> screens{{"1024", QRect(0, 0, 1024, 768)},
                                               {"800", QRect(0, 0, 800, 600)}};
    // Crosses both screens with the 21 places, giving 42 rows. The label in front keeps the row
    // names distinct.
    for (const auto &[label, screen] : screens)
        for (const DesignPlace &p : designPlaces)
            QTest::newRow(qPrintable(label + u' ' + QString::fromLatin1(p.name)))
                << screen << QString::fromLatin1(p.name) << QRect(p.left, p.top, p.width, p.height)
                << QString::fromLatin1(p.container);
}

void TestFrmkakikata::layoutScalesEveryControl()
{
    QFETCH(QRect, screen);
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QFETCH(QString, container);
    Drill drill(screen);
    const float bairitu = float(screen.width()) / 1016.0f;
    QCOMPARE(drill.window->bairitu(), bairitu);
    const QWidget *control = drill.window->findChild<QWidget *>(name);
    QVERIFY(control);
    // The design numbers count from the container, so a control under another parent could have
    // the right numbers and still stand in the wrong place on screen.
    QCOMPARE(control->parentWidget()->objectName(), container);
    // Expected places by the rule itself: the design number times the exact scale, halves to
    // even.
    const DesignScale scale{screen.width(), 1016};
    QCOMPARE(control->geometry(),
             QRect(designPixels(design.left(), scale), designPixels(design.top(), scale),
                   designPixels(design.width(), scale), designPixels(design.height(), scale)));
}

void TestFrmkakikata::captionsTooltipsAndColours_data()
{
    // face has two meanings: the button colour for a push button, the text colour for a label. An
    // invalid QColor, as for lblmondai, means the colour is not checked.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QColor>("face");
    const QColor yellow(0xFF, 0xFF, 0x00);
    const QColor cyan(0x00, 0xFF, 0xFF);
    QTest::newRow("cmdtasikame") << "cmdtasikame"
                                 << "たしかめ"
                                 << "答えをたしかめます。" << yellow;
    QTest::newRow("cmdmaru") << "cmdmaru"
                             << ""
                             << "答えが合っていたらおす。" << yellow;
    QTest::newRow("cmdbatu") << "cmdbatu"
                             << ""
                             << "まちがえたときにおす。" << yellow;
    QTest::newRow("cmdrensyu") << "cmdrensyu"
                               << "れんしゅう"
                               << "かんじのれんしゅうをするときにおす。" << yellow;
    QTest::newRow("cmdtugi") << "cmdtugi"
                             << "つぎ"
                             << "つぎのもんだいを出すときにおす。" << yellow;
    QTest::newRow("cmdsen") << "cmdsen"
                            << "せん"
                            << "せんをかく。" << cyan;
    QTest::newRow("cmdkesu") << "cmdkesu"
                             << "けしごむ"
                             << "せんをけす。" << cyan;
    QTest::newRow("cmdyarinaosi") << "cmdyarinaosi"
                                  << "やりなおす"
                                  << "今かいたものをけす。" << cyan;
    QTest::newRow("cmdclear") << "cmdclear"
                              << "けす"
                              << "ぜんぶけす。" << cyan;
    QTest::newRow("cmdfutosa") << "cmdfutosa"
                               << "線の太さ"
                               << "せんの太さをかえる。" << cyan;
    QTest::newRow("cmdcolor") << "cmdcolor"
                              << "線の色"
                              << "せんの色をかえる。" << cyan;
    // This is the text shown while the card is still locked, because the test looks at a drill
    // that has just opened. strokeOrderCard checks that it changes once the answer may be seen.
    QTest::newRow("cmdkakijyun") << "cmdkakijyun"
                                 << "かきじゅん"
                                 << "答えが見えてしまうので、たしかめてから見られます。" << cyan;
    // Labels: the caption at opening and the colour of their text.
    QTest::newRow("lblkai") << "lblkai"
                            << "だい1もん"
                            << "" << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("lblten") << "lblten"
                            << ""
                            << "" << QColor(0xFF, 0x00, 0xFF);
    QTest::newRow("lblmondai") << "lblmondai"
                               << "かわであそぶ。"
                               << "" << QColor();
    QTest::newRow("lblkotae") << "lblkotae"
                              << ""
                              << "" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("lblkana") << "lblkana"
                             << "かわ"
                             << "" << QColor(0xFF, 0x00, 0x00);
}

void TestFrmkakikata::captionsTooltipsAndColours()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QColor, face);
    Drill drill;
    QWidget *control = drill.window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(drive::textOf(drill.window.get(), name), caption);
    QCOMPARE(control->toolTip(), toolTip);
    // The cast separates the two kinds of control: it gives null for a label, which then has its
    // text colour compared if the row names one.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->palette().color(QPalette::Button), face);
    else if (face.isValid())
        QCOMPARE(control->palette().color(QPalette::WindowText), face);
}

void TestFrmkakikata::fontsAndSizes_data()
{
    // points is the size in the 1016-wide design, before scaling. display marks text drawn in the
    // font chosen in the state, as opposed to the fixed font of the other controls.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("answer"); // replaces the first question's answer when given
    QTest::newRow("lblkai") << "lblkai" << 30.0 << false << true << QString();
    QTest::newRow("lblten") << "lblten" << 30.0 << false << true << QString();
    QTest::newRow("lblmondai") << "lblmondai" << 64.0 << true << false << QString();
    QTest::newRow("lblkana") << "lblkana" << 64.0 << true << false << QString();
    QTest::newRow("lblkotae: one kanji") << "lblkotae" << 200.0 << true << false << QString();
    QTest::newRow("pickotae: one kanji") << "pickotae" << 280.0 << true << false << QString();
    QTest::newRow("cmdtasikame") << "cmdtasikame" << 24.0 << false << false << QString();
    QTest::newRow("cmdrensyu") << "cmdrensyu" << 20.0 << false << false << QString();
    QTest::newRow("cmdtugi") << "cmdtugi" << 24.0 << false << false << QString();
    QTest::newRow("cmdsen") << "cmdsen" << 12.0 << false << false << QString();
    QTest::newRow("cmdkesu") << "cmdkesu" << 12.0 << false << false << QString();
    QTest::newRow("cmdyarinaosi") << "cmdyarinaosi" << 10.0 << false << false << QString();
    QTest::newRow("cmdclear") << "cmdclear" << 12.0 << false << false << QString();
    QTest::newRow("cmdfutosa") << "cmdfutosa" << 12.0 << false << false << QString();
    // Two kanji have to share the space of one, so the expected sizes drop from 200 to 120 for the
    // answer and from 280 to 180 for the practice model.
    QTest::newRow("lblkotae: two kanji") << "lblkotae" << 120.0 << true << false << "花火";
    QTest::newRow("pickotae: two kanji") << "pickotae" << 180.0 << true << false << "花火";
    QTest::newRow("cmdcolor") << "cmdcolor" << 12.0 << false << false << QString();
    QTest::newRow("cmdkakijyun") << "cmdkakijyun" << 10.0 << false << false << QString();
}

void TestFrmkakikata::fontsAndSizes()
{
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, display);
    QFETCH(bool, bold);
    QFETCH(QString, answer);
    Drill drill(QRect(0, 0, 800, 600));
    if (!answer.isEmpty()) {
        // Every problem gets the answer, so the first question has it whatever the order.
        drill.env.state.kotae.fill(answer);
        // The first window was built with the sample answer and has sized its fonts for it, so a
        // new one is made from the changed state. It is not shown, since the fonts can be read
        // without that.
        drill.window = std::make_unique<Frmkakikata>(drill.env.context());
    }
    const float bairitu = 800.0f / 1016.0f;
    const QWidget *control = drill.window->findChild<QWidget *>(name);
    QVERIFY(control);
    // The scale is a float widened to double, so the sizes are compared with a small tolerance
    // instead of exactly. On 800 the design size 64 becomes about 50.39 points.
    QVERIFY(qAbs(control->font().pointSizeF() - points * double(bairitu)) < 1e-6);
    if (display)
        QCOMPARE(control->font().family(), QStringLiteral("Klee One"));
    else
        QVERIFY2(isDesignFamily(control->font().family(), msMincho),
                 qPrintable(control->font().family()));
    QCOMPARE(control->font().bold(), bold);
}

void TestFrmkakikata::menus_data()
{
    // menu is the object name of the submenu that has to hold the item. An empty name means the
    // item sits directly on the menu bar.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const QString f = QStringLiteral("mnufile");
    const QString k = QStringLiteral("mnukinou");
    const QString h = QStringLiteral("mnuh");
    QTest::newRow("mnutasikame") << "mnutasikame" << f << "たしかめる" << true;
    // ○, × and かきじゅん start disabled, because grading and the stroke order make sense only once the
    // answer may be seen. The other items can be used from the start.
    QTest::newRow("mnumaru") << "mnumaru" << f << "○" << false;
    QTest::newRow("mnubatu") << "mnubatu" << f << "×" << false;
    QTest::newRow("mnurensyu") << "mnurensyu" << f << "れんしゅうする" << true;
    QTest::newRow("mnutugi") << "mnutugi" << f << "つぎの問題" << true;
    QTest::newRow("mnumodoru") << "mnumodoru" << f << "もどる" << true;
    QTest::newRow("mnuend") << "mnuend" << f << "おわり" << true;
    QTest::newRow("mnusen") << "mnusen" << k << "せんをかく" << true;
    QTest::newRow("mnukesigomu") << "mnukesigomu" << k << "けしごむ" << true;
    QTest::newRow("mnuyarinaosu") << "mnuyarinaosu" << k << "やりなおす" << true;
    QTest::newRow("mnuclear") << "mnuclear" << k << "きれいにする" << true;
    QTest::newRow("mnufutosa") << "mnufutosa" << k << "太さをかえる" << true;
    QTest::newRow("mnucolor") << "mnucolor" << k << "色をかえる" << true;
    QTest::newRow("mnukakijyun") << "mnukakijyun" << k << "かきじゅん" << false;
    QTest::newRow("mnudasu") << "mnudasu" << h << "今までの答えを出す" << true;
    QTest::newRow("mnukakusu") << "mnukakusu" << h << "答えをかくす" << true;
    QTest::newRow("mnuhelp") << "mnuhelp"
                             << ""
                             << "使い方" << true;
}

void TestFrmkakikata::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    Drill drill;
    QAction *item = drive::action(drill.window.get(), name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->isEnabled(), enabled);
    if (menu.isEmpty()) {
        // A top-level item of the menu bar without a submenu.
        QVERIFY(drill.window->menuBar()->actions().contains(item));
        QVERIFY(!item->menu());
    } else {
        auto *owner = drill.window->findChild<QMenu *>(menu);
        QVERIFY(owner);
        QVERIFY(owner->actions().contains(item));
    }
    // The titles in menu bar order. Three belong to submenus; the last, 使い方, is the caption of
    // mnuhelp itself, which acts at once.
    const QStringList titles{"えらぶ", "きのう", "保存した答え", "使い方"};
    QStringList shown;
    for (QAction *top : drill.window->menuBar()->actions())
        shown << top->text();
    QCOMPARE(shown, titles);
}

void TestFrmkakikata::wholeDrillAsAChild_data()
{
    // Together the rows use both gradings, both ways of giving commands, sounds on and off, and
    // both replies to the closing question. seikai_su is the number of right answers expected at
    // the end: ten or none.
    QTest::addColumn<bool>("oto_ari");
    QTest::addColumn<QString>("grading"); // cmdmaru or cmdbatu
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("lookAtAnswers");
    QTest::addColumn<int>("seikai_su");
    QTest::newRow("all right, sounds on, straight to the score")
        << true << "cmdmaru" << false << false << 10;
    QTest::newRow("all right by the menus, sounds off")
        << false << "cmdmaru" << true << false << 10;
    QTest::newRow("all wrong, sounds on, looking at the answers first")
        << true << "cmdbatu" << false << true << 0;
    QTest::newRow("all wrong by the menus, sounds on, straight to the score")
        << true << "cmdbatu" << true << false << 0;
}

void TestFrmkakikata::wholeDrillAsAChild()
{
    QFETCH(bool, oto_ari);
    QFETCH(QString, grading);
    QFETCH(bool, byMenu);
    QFETCH(bool, lookAtAnswers);
    QFETCH(int, seikai_su);
    Drill drill(QRect(0, 0, 1024, 768), oto_ari);
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));
    const bool right = grading == u"cmdmaru";
    const auto act = [&](const char *button, const char *item) {
        return byMenu ? drill.choose(item) : drill.click(button);
    };
    const QString expectedSound =
        right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav");
    drill.env.messages.answers = {lookAtAnswers};

    // With every draw 0, questions 1, 2, 3 ... ask problems 0, 2, 3, ..., 9, 1.
    const QList<int> order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    for (int p = 0; p < 10; ++p) {
        const int j = order.at(p);
        const QString caption =
            p == 0 ? QStringLiteral("だい1もん") : QStringLiteral("だい %1 もん").arg(p + 1);
        QCOMPARE(drill.text("lblkai"), caption);
        QCOMPARE(drill.text("lblmondai"), drill.env.state.mondai_bun[j]);
        QCOMPARE(drill.enabled("cmdtasikame", "mnutasikame"), QStringLiteral("on"));
        QCOMPARE(drill.enabled("cmdmaru", "mnumaru"), QStringLiteral("off"));
        QCOMPARE(drill.enabled("cmdbatu", "mnubatu"), QStringLiteral("off"));
        QCOMPARE(countPixels(drill.board()->image(), green, drill.board()->rect()),
                 drill.board()->width() * drill.board()->height());

        stroke(drill.board(), QPoint(60, 60 + 20 * p), QPoint(300, 200));
        QVERIFY(act("cmdtasikame", "mnutasikame"));
        QCOMPARE(drill.text("lblkotae"), drill.env.state.kotae[j]);
        QCOMPARE(drill.enabled("cmdtasikame", "mnutasikame"), QStringLiteral("off"));
        QCOMPARE(drill.enabled("cmdmaru", "mnumaru"), QStringLiteral("on"));
        QCOMPARE(drill.enabled("cmdbatu", "mnubatu"), QStringLiteral("on"));
        QVERIFY(hasInk(drill.strip()->image(), kakikata::stripCell(p, drill.window->bairitu())));

        QVERIFY(right ? act("cmdmaru", "mnumaru") : act("cmdbatu", "mnubatu"));
        QCOMPARE(drill.text("lblkotae"), right ? QStringLiteral("○") : QStringLiteral("×"));
        QCOMPARE(drill.enabled("cmdmaru", "mnumaru"), QStringLiteral("off"));
        const QString points = right ? QStringLiteral("%1点").arg(10 * (p + 1))
                                     : (p == 0 ? QString() : QStringLiteral("0点"));
        QCOMPARE(drill.text("lblten"), points);
        QCOMPARE(drill.env.sound.played.size(), oto_ari ? p + 1 : 0);
        QVERIFY(drill.env.messages.boxes.isEmpty());

        QVERIFY(act("cmdtugi", "mnutugi"));
    }

    QCOMPARE(drill.env.messages.boxes.size(), 1);
    QVERIFY(drill.env.messages.boxes[0].question);
    QCOMPARE(drill.env.messages.boxes[0].prompt, QStringLiteral("今までの答えを見ますか"));
    QCOMPARE(drill.env.messages.boxes[0].title, QStringLiteral("おわりです"));
    QCOMPARE(int(drill.env.state.seikai_su), seikai_su);
    QCOMPARE(drill.env.sound.played, oto_ari ? QStringList(10, expectedSound) : QStringList());
    if (oto_ari)
        QCOMPARE(drill.env.sound.paths[0], drill.env.path(expectedSound));

    if (lookAtAnswers) {
        // The strip of all ten drawings is shown over the tenth question; next then ends.
        QVERIFY(drill.window->isVisible());
        QVERIFY(drill.strip()->isVisible());
        QVERIFY(drill.env.navigator.opened.isEmpty());
        for (int p = 0; p < 10; ++p)
            QVERIFY(
                hasInk(drill.strip()->image(), kakikata::stripCell(p, drill.window->bairitu())));
        QVERIFY(act("cmdtugi", "mnutugi"));
        QCOMPARE(drill.env.messages.boxes.size(), 1);
    }
    QCOMPARE(drill.env.navigator.opened, QStringList{"score"});
    QVERIFY(!drill.window->isVisible());
    QCOMPARE(int(drill.env.state.seikai_su), seikai_su);
}

void TestFrmkakikata::kanaOverlayCoversTheWord_data()
{
    // nexts is how often つぎ is pressed before looking. iti is the place of the word in the
    // sentence, counted from 1, and blankPlace replaces it with 0, meaning that the sentence has
    // no word to mark.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<bool>("blankPlace");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("iti");
    QTest::newRow("first word at the start") << QRect(0, 0, 1024, 768) << 0 << false << "かわ" << 1;
    QTest::newRow("second: word at character 4")
        << QRect(0, 0, 1024, 768) << 1 << false << "そら" << 4;
    QTest::newRow("second on 800") << QRect(0, 0, 800, 600) << 1 << false << "そら" << 4;
    QTest::newRow("no place: no highlight") << QRect(0, 0, 1024, 768) << 1 << true << "" << 0;
}

void TestFrmkakikata::kanaOverlayCoversTheWord()
{
    QFETCH(QRect, screen);
    QFETCH(int, nexts);
    QFETCH(bool, blankPlace);
    QFETCH(QString, kana);
    QFETCH(int, iti);
    Drill drill(screen);
    // This works on a window that already exists, because the second question has not been shown
    // yet and the window reads its place only on reaching it. Index 2 is the problem asked second.
    if (blankPlace)
        drill.env.state.iti[2] = 0;
    for (int i = 0; i < nexts; ++i)
        QVERIFY(drill.click("cmdtugi"));
    auto *overlay = drill.get<QLabel>("lblkana");
    const QLabel *sentence = drill.get<QLabel>("lblmondai");
    // Without a word there is nothing to measure; it is enough that the overlay is hidden.
    if (kana.isEmpty()) {
        QVERIFY(!overlay->isVisible());
        return;
    }
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->text(), kana);
    // The size as the font system reports it, in whole pixels' worth of points.
    const double points = QFontInfo(sentence->font()).pointSizeF();
    // A character counts as 1.32 pixels per point, and iti - 1 characters stand before the word.
    // For iti = 4 at 64 points the overlay would begin 253.44 pixels right of the sentence's left
    // edge; for iti = 1 both begin together.
    const double left = sentence->x() + points * 1.32 * (iti - 1);
    QCOMPARE(overlay->x(), int(roundHalfEven(left)));
    QCOMPARE(overlay->y(), sentence->y());
    QCOMPARE(overlay->font().family(), sentence->font().family());
    QCOMPARE(overlay->font().pointSizeF(), sentence->font().pointSizeF());
    // The overlay is exactly as large as its own text needs, so its coloured ground covers the
    // word and does not spread over the rest of the sentence.
    QCOMPARE(overlay->size(), overlay->sizeHint());
    QCOMPARE(overlay->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
    QVERIFY(overlay->autoFillBackground());
    // In front of the sentence, behind the strip.
    const QObjectList order = overlay->parentWidget()->children();
    // Qt draws sibling widgets in the order of children(), later ones in front, so comparing
    // positions in this list checks what covers what.
    QVERIFY(order.indexOf(overlay) > order.indexOf(sentence));
    QVERIFY(order.indexOf(overlay) < order.indexOf(drill.strip()));
}

void TestFrmkakikata::displayTextStaysInside_data()
{
    // buttons are pressed in order before the picture is taken, to bring up the text in question.
    // ink is the exact colour in which that text is drawn.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QColor>("ink");
    const QColor red(0xFF, 0x00, 0x00);
    const QRect screens[] = {QRect(0, 0, 1024, 768), QRect(0, 0, 1920, 1080)};
    for (const QRect &screen : screens) {
        const QString size = QString::number(screen.width()) + u' ';
        QTest::newRow(qPrintable(size + "the sentence"))
            << screen << "lblmondai" << QStringList{} << QColor(Qt::black);
        QTest::newRow(qPrintable(size + "the kana word"))
            << screen << "lblkana" << QStringList{} << red;
        QTest::newRow(qPrintable(size + "the answer"))
            << screen << "lblkotae" << QStringList{"cmdtasikame"} << red;
        QTest::newRow(qPrintable(size + "the answer ○"))
            << screen << "lblkotae" << QStringList{"cmdtasikame", "cmdmaru"} << red;
        QTest::newRow(qPrintable(size + "the practice model"))
            << screen << "pickotae" << QStringList{"cmdrensyu"} << QColor(0x80, 0x80, 0x80);
    }
}

void TestFrmkakikata::displayTextStaysInside()
{
    QFETCH(QRect, screen);
    QFETCH(QString, name);
    QFETCH(QStringList, buttons);
    QFETCH(QColor, ink);
    Drill drill(screen);
    for (const QString &button : buttons)
        QVERIFY(drive::click(drill.window.get(), button));
    QWidget *control = drill.window->findChild<QWidget *>(name);
    QVERIFY(control);
    const QImage image = control->grab().toImage();
    const QRect all = image.rect();
    // Proves that the text was drawn at all. Otherwise a blank control would pass the check of the
    // bottom edge below.
    QVERIFY(countPixels(image, ink, all) > 0);
    // Nothing of the text reaches the bottom edge, where it would be cut off.
    const QRect bottom(0, all.height() - 2, all.width(), 2);
    // Two rows are looked at, and only pixels of exactly the ink colour count, so faint blended
    // edges are let through.
    QCOMPARE(countPixels(image, ink, bottom), 0);
}

void TestFrmkakikata::sentenceFitsItsLabel_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("sentence");
    // A sentence of every length the editor allows, and longer ones from sets written by hand,
    // each with its kana word at its end, where a cut or a misplaced highlight shows first.
    const QString longest = u"あしたはみんなでうみへいきましょう"_s;
    const QRect screens[] = {QRect(0, 0, 800, 600), QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 1024),
                             QRect(0, 0, 1920, 1080)};
    for (const QRect &screen : screens) {
        // 17 is the full length of the sentence. The shorter ones are its first n characters,
        // which gives neighbouring lengths around the point where the text has to start shrinking.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17})
            QTest::newRow(qPrintable(u"%1: %2 characters"_s.arg(screen.width()).arg(n)))
                << screen << longest.left(n);
        QTest::newRow(qPrintable(u"%1: 交通事こに気をつける"_s.arg(screen.width())))
            << screen << u"交通事こに気をつける"_s;
    }
}

void TestFrmkakikata::sentenceFitsItsLabel()
{
    QFETCH(QRect, screen);
    QFETCH(QString, sentence);
    // Places the marked word at the very end: 17 characters give mojisu 2 and iti 16, covering the
    // last two. A single character gives mojisu 1 and iti 1, so the word never reaches past the
    // sentence.
    const auto n = qint16(sentence.size());
    const auto mojisu = qint16(qMin<int>(n, 2));
    const auto iti = qint16(n - mojisu + 1);
    Drill drill(screen);
    // Every problem gets the sentence, so the first question shows it whatever the order.
    drill.env.state.mondai_bun.fill(sentence);
    drill.env.state.iti.fill(iti);
    drill.env.state.mojisu.fill(mojisu);
    // Built anew after the three fills, because Drill's own window has already laid out its first
    // sentence.
    drill.window = std::make_unique<Frmkakikata>(drill.env.context());
    drill.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));

    auto *label = drill.get<QLabel>("lblmondai");
    QCOMPARE(label->text(), sentence);
    // The size the sentence has when it needs no shrinking: 64 design points times the scale,
    // about 50.39 on 800.
    const double design = 64 * double(drill.window->bairitu());
    const double points = label->font().pointSizeF();
    // Measured in the font the label draws with, on the label itself.
    const QFontMetricsF metrics(label->font(), label);
    const double drawn = metrics.horizontalAdvance(sentence);
    QVERIFY2(drawn <= label->width(),
             qPrintable(u"%1 px drawn in %2 px"_s.arg(drawn).arg(label->width())));
    // Takes the same font back to its design size to find out whether the sentence would have
    // fitted unshrunk. That decides which of the two results below is the right one.
    QFont designed = label->font();
    setPointSize(designed, design);
    // If the design size fits, shrinking would be wrong, so exactly that size is expected. A label
    // that always shrank would otherwise pass the width check above.
    if (QFontMetricsF(designed, label).horizontalAdvance(sentence) <= label->width()) {
        QCOMPARE(points, design);
    } else {
        // Shrunk, but only just enough: the text still fills almost the whole label.
        QVERIFY(points < design);
        // The text must use more than 98 percent of the width. This catches a size reduced much
        // further than the label requires.
        QVERIFY2(drawn > 0.98 * label->width(), qPrintable(QString::number(drawn)));
    }
    // The last character is drawn whole inside the label: its ink lies within its own cell. The
    // label has no background of its own, so only the text's pixels are opaque in its grab.
    const QImage image = label->grab().toImage();
    // The average width of one character. It stands in for the last character's own cell, which
    // suits text of equally wide characters like these sentences.
    const double cell = drawn / n;
    // Counts dark, mostly opaque pixels in the columns from up to but not including to, cut to the
    // picture. The alpha test is needed because a transparent pixel can also have a grey value of
    // zero.
    const auto inkIn = [&](int from, int to) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = qMax(0, from); x < qMin(image.width(), to); ++x)
                if (const QRgb pixel = image.pixel(x, y); qAlpha(pixel) > 128 && qGray(pixel) < 96)
                    ++ink;
        return ink;
    };
    // Starts one column into the last cell, so that a blended edge of the character before it is
    // less likely to be counted. Some ink here means that the last character was not cut off.
    QVERIFY(inkIn(int(drawn - cell + 1), int(std::ceil(drawn))) > 0);
    // One column of rounding is allowed after the end of the text; from there to the edge of the
    // label there must be no ink.
    QCOMPARE(inkIn(int(std::ceil(drawn)) + 1, image.width()), 0);

    // The highlight has the sentence's font and size and lies at the place of its kana.
    auto *overlay = drill.get<QLabel>("lblkana");
    QVERIFY(overlay->isVisible());
    // iti counts from 1 and mid() from 0, hence the subtraction.
    QCOMPARE(overlay->text(), sentence.mid(iti - 1, mojisu));
    QCOMPARE(overlay->font().family(), label->font().family());
    QCOMPARE(overlay->font().pointSizeF(), points);
    QCOMPARE(overlay->size(), overlay->sizeHint());
    // The overlay is placed by the size the font system really delivers, which can differ from the
    // size requested, so the expected place has to use that size too.
    const double shown = QFontInfo(label->font()).pointSizeF();
    QCOMPARE(overlay->x(), int(roundHalfEven(label->x() + shown * 1.32 * (iti - 1))));
    QCOMPARE(overlay->y(), label->y());
    // The word is the last one of the sentence, so this is where a highlight placed too far right
    // would leave the label.
    QVERIFY(overlay->geometry().right() <= label->geometry().right());
}

void TestFrmkakikata::boardTools_data()
{
    // The two flags say whether white is expected on the first and on the second line after the
    // steps have run. They describe the final picture only, not the boards in between.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("firstStroke");
    QTest::addColumn<bool>("secondStroke");
    // Strokes: "first" at y = 50, "second" at y = 150; the rest are buttons or menu items.
    QTest::newRow("けす empties the board") << QStringList{"first", "cmdclear"} << false << false;
    // Clearing does not become an undo step of its own. やりなおす goes back to the board as it was
    // before the second stroke, so the first line returns and the second does not.
    QTest::newRow("けす then やりなおす brings back the earlier strokes")
        << QStringList{"first", "second", "cmdclear", "cmdyarinaosi"} << true << false;
    QTest::newRow("やりなおす by the menu")
        << QStringList{"first", "second", "mnuyarinaosu"} << true << false;
    QTest::newRow("きれいにする by the menu") << QStringList{"first", "mnuclear"} << false << false;
    // Going on to the next question behaves like clearing: undo still brings back the board as it
    // stood before the last stroke, now under the new question.
    QTest::newRow("つぎ, then やりなおす brings back the previous question's board")
        << QStringList{"first", "second", "cmdtugi", "cmdyarinaosi"} << true << false;
    // The eraser is a pen in the ground colour, so the same stroke drawn again covers the first
    // line completely.
    QTest::newRow("けしごむ then a stroke over the first erases it")
        << QStringList{"first", "cmdkesu", "first"} << false << false;
    QTest::newRow("けしごむ then せん draws in white again")
        << QStringList{"cmdkesu", "mnusen", "first"} << true << false;
    QTest::newRow("けしごむ by the menu")
        << QStringList{"first", "mnukesigomu", "first"} << false << false;
}

void TestFrmkakikata::boardTools()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, firstStroke);
    QFETCH(bool, secondStroke);
    Drill drill;
    DrawingBoard *board = drill.board();
    for (const QString &step : steps) {
        // Two words stand for strokes. Any other step is an object name, and its prefix mnu
        // decides between choosing a menu item and clicking a button.
        if (step == u"first")
            stroke(board, QPoint(20, 50), QPoint(400, 50));
        else if (step == u"second")
            stroke(board, QPoint(20, 150), QPoint(400, 150));
        else if (step.startsWith(u"mnu"))
            QVERIFY(drive::choose(drill.window.get(), step));
        else
            QVERIFY(drive::click(drill.window.get(), step));
    }
    const QColor white(0xFF, 0xFF, 0xFF);
    // The sampled point lies in the middle of the line, which runs from x = 20 to x = 400, so its
    // round or scaled ends do not matter.
    QCOMPARE(board->image().pixelColor(200, 50) == white, firstStroke);
    QCOMPARE(board->image().pixelColor(200, 150) == white, secondStroke);
}

void TestFrmkakikata::buttonAndMenuItemAgree_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    for (const CommandPair &pair : commandPairs)
        QTest::newRow(pair.item) << pair.command << QString::fromLatin1(pair.button)
                                 << QString::fromLatin1(pair.item);
}

void TestFrmkakikata::buttonAndMenuItemAgree()
{
    QFETCH(Command, command);
    QFETCH(QString, button);
    QFETCH(QString, item);
    const QColor red(0xFF, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);

    // The same drill twice from the same start, the command given once by its button and once
    // by its menu item.
    Observed seen[2];
    float bairitu = 0.0f;
    for (const bool byMenu : {false, true}) {
        Drill drill;
        DrawingBoard *board = drill.board();
        // A start from which the command visibly does something.
        switch (command) {
        case Command::Right:
        case Command::Wrong:
        case Command::Next:
        case Command::StrokeOrder:
            stroke(board, QPoint(20, 50), QPoint(400, 50));
            QVERIFY(drill.click("cmdtasikame"));
            break;
        case Command::Check:
        case Command::Eraser:
        case Command::Clear:
            stroke(board, QPoint(20, 50), QPoint(400, 50));
            break;
        case Command::Undo:
            stroke(board, QPoint(20, 50), QPoint(400, 50));
            stroke(board, QPoint(20, 150), QPoint(400, 150));
            break;
        case Command::Pen:
            QVERIFY(drill.click("cmdkesu"));
            break;
        case Command::Colour:
            drill.env.dialogs.colours = {red};
            break;
        case Command::Practise:
        case Command::Width:
            break;
        }

        const auto give = [&] {
            QVERIFY(byMenu ? drive::choose(drill.window.get(), item)
                           : drive::click(drill.window.get(), button));
        };
        if (command == Command::Width) {
            answerModal(give, [](QWidget *dialog) {
                drive::click(dialog, QStringLiteral("Option5"));
                drive::click(dialog, QStringLiteral("Command1"));
            });
        } else {
            give();
        }
        if (QTest::currentTestFailed())
            return;

        Observed &o = seen[byMenu];
        for (const char *name : {"lblkai", "lblten", "lblmondai", "lblkotae", "lblkana"})
            o.texts << drill.text(name);
        for (const CommandPair &pair : commandPairs)
            o.enabled << drill.enabled(pair.button, pair.item);
        o.board = board->image().copy();
        o.strip = drill.strip()->image().copy();
        o.stripShown = drill.strip()->isVisible();
        o.cardShown = drill.get("pickakijyun")->isVisible();
        o.penWidth = board->penWidth();
        o.sounds = drill.env.sound.played;
        o.boxes = drill.env.messages.boxes.size();
        o.opened = drill.env.navigator.opened;
        o.seikai_su = drill.env.state.seikai_su;
        o.futosa = drill.env.state.futosa;
        bairitu = drill.window->bairitu();
        // Drawn on last, after the board was taken in.
        o.pen = inkOf(board);
    }

    const Observed &byButton = seen[0];
    const Observed &byMenu = seen[1];
    QCOMPARE(byMenu.texts, byButton.texts);
    QCOMPARE(byMenu.enabled, byButton.enabled);
    QVERIFY(byMenu.board == byButton.board);
    QVERIFY(byMenu.strip == byButton.strip);
    QCOMPARE(byMenu.stripShown, byButton.stripShown);
    QCOMPARE(byMenu.cardShown, byButton.cardShown);
    QCOMPARE(byMenu.pen, byButton.pen);
    QCOMPARE(byMenu.penWidth, byButton.penWidth);
    QCOMPARE(byMenu.sounds, byButton.sounds);
    QCOMPARE(byMenu.boxes, byButton.boxes);
    QCOMPARE(byMenu.opened, byButton.opened);
    QCOMPARE(byMenu.seikai_su, byButton.seikai_su);
    QCOMPARE(byMenu.futosa, byButton.futosa);
    QVERIFY(!byButton.enabled.contains(QStringLiteral("mixed")));

    // And what they agree on is the command's own effect.
    const QImage &image = byButton.board;
    const QRect all = image.rect();
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    switch (command) {
    case Command::Check:
        QCOMPARE(byButton.texts[3], QStringLiteral("川"));
        QCOMPARE(byButton.enabled.mid(0, 3),
                 (QStringList{QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("on")}));
        QVERIFY(hasInk(byButton.strip, kakikata::stripCell(0, bairitu)));
        break;
    case Command::Right:
        QCOMPARE(byButton.texts[3], QStringLiteral("○"));
        QCOMPARE(byButton.texts[1], QStringLiteral("10点"));
        QCOMPARE(byButton.sounds, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(byButton.seikai_su, 1);
        break;
    case Command::Wrong:
        QCOMPARE(byButton.texts[3], QStringLiteral("×"));
        QCOMPARE(byButton.texts[1], QString());
        QCOMPARE(byButton.sounds, QStringList{QStringLiteral("matigai.wav")});
        QCOMPARE(byButton.seikai_su, 0);
        break;
    case Command::Practise:
        QVERIFY(countPixels(image, QColor(0x80, 0x80, 0x80), all) > 0);
        break;
    case Command::Next:
        QCOMPARE(byButton.texts[0], QStringLiteral("だい 2 もん"));
        QCOMPARE(byButton.texts[3], QString());
        QCOMPARE(countPixels(image, green, all), all.width() * all.height());
        break;
    case Command::Pen:
        QCOMPARE(byButton.pen, white);
        break;
    case Command::Eraser:
        QCOMPARE(byButton.pen, green);
        break;
    case Command::Undo:
        QCOMPARE(at(200, 50), white);
        QCOMPARE(at(200, 150), green);
        break;
    case Command::Clear:
        QCOMPARE(countPixels(image, green, all), all.width() * all.height());
        break;
    case Command::Width:
        QCOMPARE(byButton.penWidth, int(scaled(20, bairitu)));
        QCOMPARE(byButton.futosa, 4);
        break;
    case Command::Colour:
        QCOMPARE(byButton.pen, red);
        break;
    case Command::StrokeOrder:
        QVERIFY(byButton.cardShown);
        break;
    }
    if (command != Command::StrokeOrder)
        QVERIFY(!byButton.cardShown);
}

void TestFrmkakikata::practiceModelThenRight()
{
    Drill drill;
    QVERIFY(drill.click("cmdrensyu"));
    const QColor grey(0x80, 0x80, 0x80);
    QVERIFY(countPixels(drill.board()->image(), grey, drill.board()->rect()) > 0);
    QCOMPARE(inkOf(drill.board()), QColor(0xFF, 0xFF, 0xFF));
    stroke(drill.board(), QPoint(20, 50), QPoint(400, 50));
    QVERIFY(drill.click("cmdtasikame"));
    QVERIFY(drill.click("cmdmaru"));
    QCOMPARE(drill.text("lblten"), QStringLiteral("0点"));
    QCOMPARE(int(drill.env.state.seikai_su), 0);
    QVERIFY(drill.env.sound.played.isEmpty());
    // The model goes with the next question, and the next ○ counts again.
    QVERIFY(drill.choose("mnutugi"));
    QCOMPARE(countPixels(drill.board()->image(), grey, drill.board()->rect()), 0);
    QVERIFY(drill.choose("mnurensyu"));
    QVERIFY(countPixels(drill.board()->image(), grey, drill.board()->rect()) > 0);
    QVERIFY(drill.click("cmdtasikame"));
    QVERIFY(drill.click("cmdbatu"));
    QCOMPARE(drill.env.sound.played, QStringList{"matigai.wav"});
}

void TestFrmkakikata::widthDialogSetsThePen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("option"); // empty: OK at once
    // The width in design units that goes with the choice: 3, 6, 10 and 20 for the stored numbers
    // 0, 1, 2 and 4. The pen gets this number scaled to the screen, so the same choice is thinner
    // on 800 than on 1024.
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("futosa");
    QTest::newRow("もっとふとい") << QRect(0, 0, 1024, 768) << "cmdfutosa"
                                  << "Option5" << 20 << 4;
    QTest::newRow("もっとほそい by the menu") << QRect(0, 0, 1024, 768) << "mnufutosa"
                                              << "Option1" << 3 << 0;
    QTest::newRow("ほそい on 800") << QRect(0, 0, 800, 600) << "cmdfutosa"
                                   << "Option2" << 6 << 1;
    QTest::newRow("OK at once gives ふつう") << QRect(0, 0, 800, 600) << "cmdfutosa"
                                             << "" << 10 << 2;
}

void TestFrmkakikata::widthDialogSetsThePen()
{
    QFETCH(QRect, screen);
    QFETCH(QString, opener);
    QFETCH(QString, option);
    QFETCH(int, multiplier);
    QFETCH(int, futosa);
    Drill drill(screen);
    // A width no row expects, so the test also notices when OK at once leaves the pen as it was
    // instead of setting it to ふつう.
    drill.board()->setPenWidth(1);
    // Something other than the dialog's opening choice, so that storing it shows.
    drill.env.state.futosa = futosa == 3 ? 0 : 3;
    // Filled while the dialog is up and compared after it has closed, to be sure that the width
    // dialog was the one answered.
    QString dialogName;
    answerModal(
        [&] {
            if (opener.startsWith(u"mnu"))
                QVERIFY(drive::choose(drill.window.get(), opener));
            else
                QVERIFY(drive::click(drill.window.get(), opener));
        },
        [&](QWidget *dialog) {
            dialogName = dialog->objectName();
            // An empty option leaves the dialog at its opening choice and goes straight to OK.
            if (!option.isEmpty())
                drive::click(dialog, option);
            drive::click(dialog, QStringLiteral("Command1"));
        });
    QCOMPARE(dialogName, QStringLiteral("frmfutosa"));
    QCOMPARE(int(drill.env.state.futosa), futosa);
    QCOMPARE(drill.board()->penWidth(), int(scaled(multiplier, drill.window->bairitu())));
    // The width stays through the next question.
    QVERIFY(drill.click("cmdtugi"));
    QCOMPARE(drill.board()->penWidth(), int(scaled(multiplier, drill.window->bairitu())));
}

void TestFrmkakikata::colourDialogKeepsItsColour()
{
    Drill drill;
    const QColor red(0xFF, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    drill.env.dialogs.colours = {red};
    QVERIFY(drill.click("cmdcolor"));
    QCOMPARE(drill.env.dialogs.coloursOffered, QList<QColor>{white});
    stroke(drill.board(), QPoint(20, 50), QPoint(400, 50));
    QCOMPARE(drill.board()->image().pixelColor(200, 50), red);

    // After the eraser, a cancelled dialog still reports the colour it holds.
    QVERIFY(drill.click("cmdkesu"));
    QVERIFY(drill.choose("mnucolor"));
    QCOMPARE(drill.env.dialogs.coloursOffered, (QList<QColor>{white, red}));
    QCOMPARE(inkOf(drill.board()), red);

    QVERIFY(drill.click("cmdsen"));
    QCOMPARE(inkOf(drill.board()), white);
    QVERIFY(drill.click("cmdtugi"));
    QCOMPARE(inkOf(drill.board()), white);
}

void TestFrmkakikata::stripShowsAndHides()
{
    Drill drill;
    PictureBox *strip = drill.strip();
    QVERIFY(!strip->isVisible());
    QVERIFY(drill.choose("mnudasu"));
    QVERIFY(strip->isVisible());
    // The last child is drawn in front of its siblings, so the strip covers the sentence and part
    // of the board.
    QCOMPARE(strip->parentWidget()->children().last(), strip);
    // Nothing has been checked yet, so the strip is all ground colour.
    QCOMPARE(countPixels(strip->image(), green, strip->rect()), strip->width() * strip->height());
    // Where the strip does not cover it, the board still takes the pen.
    const int below = strip->geometry().bottom() + 1 - drill.board()->y();
    stroke(drill.board(), QPoint(20, below + 20), QPoint(400, below + 20));
    QCOMPARE(drill.board()->image().pixelColor(200, below + 20), QColor(0xFF, 0xFF, 0xFF));
    QVERIFY(drill.click("cmdtasikame"));
    // The check has to write into the strip while it is on screen, not only while it is hidden.
    QVERIFY(hasInk(strip->image(), kakikata::stripCell(0, drill.window->bairitu())));
    QVERIFY(drill.choose("mnukakusu"));
    QVERIFY(!strip->isVisible());
}

void TestFrmkakikata::strokeOrderCard_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("opener"); // what lets the answer be seen
    QTest::addColumn<QString>("shower"); // button or menu item of the card
    QTest::addColumn<QString>("closer"); // what takes the card away: a command, or "card"
    QTest::addColumn<QString>("kotae");  // every problem's answer, when given
    QTest::newRow("after たしかめ, closed by つぎ") << QRect(0, 0, 1024, 768) << "cmdtasikame"
                                                    << "cmdkakijyun"
                                                    << "cmdtugi" << QString();
    QTest::newRow("by the menu after たしかめる, closed by a click on it")
        << QRect(0, 0, 1024, 768) << "mnutasikame"
        << "mnukakijyun"
        << "card" << QString();
    QTest::newRow("during れんしゅう, closed by せん") << QRect(0, 0, 1024, 768) << "cmdrensyu"
                                                       << "cmdkakijyun"
                                                       << "cmdsen" << QString();
    QTest::newRow("on 800, closed by けす") << QRect(0, 0, 800, 600) << "cmdtasikame"
                                            << "cmdkakijyun"
                                            << "cmdclear" << QString();
    QTest::newRow("on 1920, closed by ○") << QRect(0, 0, 1920, 1080) << "cmdtasikame"
                                          << "cmdkakijyun"
                                          << "cmdmaru" << QString();
    QTest::newRow("two kanji, closed by the help menu") << QRect(0, 0, 1024, 768) << "cmdtasikame"
                                                        << "cmdkakijyun"
                                                        << "mnuhelp" << u"花火"_s;
    QTest::newRow("two kanji on 800, closed by 今までの答えを出す")
        << QRect(0, 0, 800, 600) << "cmdtasikame"
        << "mnukakijyun"
        << "mnudasu" << u"飛行"_s;
    // A set made by hand may give ten kanji, wider than the screen in one row.
    QTest::newRow("ten kanji on 800") << QRect(0, 0, 800, 600) << "cmdtasikame"
                                      << "cmdkakijyun"
                                      << "cmdtugi" << u"国際貿易経済政策調査"_s;
    QTest::newRow("ten kanji on 1024, with 々") << QRect(0, 0, 1024, 768) << "cmdtasikame"
                                                << "cmdkakijyun"
                                                << "card" << u"国々貿易経済政策調査"_s;
}

void TestFrmkakikata::strokeOrderCard()
{
    QFETCH(QRect, screen);
    QFETCH(QString, opener);
    QFETCH(QString, shower);
    QFETCH(QString, closer);
    QFETCH(QString, kotae);
    Drill drill(screen);
    if (!kotae.isEmpty()) {
        drill.env.state.kotae.fill(kotae);
        drill.window = std::make_unique<Frmkakikata>(drill.env.context());
        drill.window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));
    const auto use = [&](const QString &name) {
        return name.startsWith(u"mnu") ? drive::choose(drill.window.get(), name)
                                       : drive::click(drill.window.get(), name);
    };
    auto *button = drill.get<QPushButton>("cmdkakijyun");
    QAction *item = drive::action(drill.window.get(), u"mnukakijyun"_s);
    QWidget *card = drill.get("pickakijyun");
    QVERIFY(button && item && card);

    // Before the answer may be seen the card is not offered, and says why.
    QCOMPARE(drill.enabled("cmdkakijyun", "mnukakijyun"), u"off"_s);
    QCOMPARE(button->toolTip(), StrokeGuide::beforeCheckToolTip());
    QCOMPARE(button->accessibleDescription(), button->toolTip());
    QVERIFY(!use(shower));
    QVERIFY(!card->isVisible());

    QVERIFY(use(opener));
    QCOMPARE(drill.enabled("cmdkakijyun", "mnukakijyun"), u"on"_s);
    QCOMPARE(button->toolTip(), StrokeGuide::enabledToolTip());
    QVERIFY(use(shower));
    QVERIFY(card->isVisible());

    // A white card over the board, with the answer drawn on it in the stroke-order font.
    const QString answer = drill.answerShown();
    QVERIFY(!answer.isEmpty());
    QCOMPARE(drill.get<StrokeOrderCard>("pickakijyun")->text(), answer);
    QCOMPARE(card->font().family(), strokeOrderFamily);
    QVERIFY(card->font().pointSizeF() >= kakijyun::readablePoints);
    const QRect board = drill.board()->geometry();
    QVERIFY(card->geometry().contains(board));
    QVERIFY(card->parentWidget()->rect().contains(card->geometry()));
    const QImage image = card->grab().toImage();
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    int dark = 0, white = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            dark += qGray(pixel) < 96;
            white += pixel == qRgb(0xFF, 0xFF, 0xFF);
        }
    QVERIFY2(dark > 0, "nothing drawn on the card");
    QVERIFY(white > inside.width() * inside.height() / 2);
    // The ink of every character lies inside the card, away from its edges.
    const auto inkNear = [&](const QRect &band) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (qGray(image.pixel(x, y)) < 96)
                    return true;
        return false;
    };
    QVERIFY(!inkNear(QRect(2, 2, image.width() - 4, 6)));
    QVERIFY(!inkNear(QRect(2, image.height() - 8, image.width() - 4, 6)));
    QVERIFY(!inkNear(QRect(2, 2, 6, image.height() - 4)));
    QVERIFY(!inkNear(QRect(image.width() - 8, 2, 6, image.height() - 4)));
    // None of it is cut: the card shows as much ink as the characters have, each drawn alone
    // in the card's font on a card with room to spare.
    int whole = 0;
    for (const char32_t c : kakijyun::characters(answer)) {
        StrokeOrderCard alone;
        alone.setFont(card->font());
        alone.setText(QString::fromUcs4(&c, 1));
        const QFontMetricsF metrics(card->font(), &alone);
        alone.resize(int(3 * metrics.height()), int(3 * metrics.height()));
        const QImage drawn = alone.grab().toImage();
        for (int y = 2; y < drawn.height() - 2; ++y)
            for (int x = 2; x < drawn.width() - 2; ++x)
                whole += qGray(drawn.pixel(x, y)) < 96;
    }
    QVERIFY2(dark >= whole * 0.97, qPrintable(u"%1 of %2 dark pixels"_s.arg(dark).arg(whole)));
    // The same command again keeps it; the next command, or a click on it, takes it away.
    QVERIFY(use(shower));
    QVERIFY(card->isVisible());
    if (closer == u"card") {
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, card->rect().center());
    } else {
        QVERIFY(use(closer));
    }
    QVERIFY(!card->isVisible());
}

void TestFrmkakikata::strokeOrderCardNeverReachesTheStrip()
{
    Drill drill;
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));
    QWidget *card = drill.get("pickakijyun");
    // The grey model and the card together, then the check while the card is up: the strip's
    // cell is the board's drawing, with no white of the card in it.
    QVERIFY(drill.click("cmdrensyu"));
    QVERIFY(drill.click("cmdkakijyun"));
    QVERIFY(card->isVisible());
    // The check copies the board into the strip at the moment the card still lies over it, which
    // is the case in which the card could get into the copy.
    QVERIFY(drill.click("cmdtasikame"));
    QVERIFY(!card->isVisible());
    QVERIFY(drill.click("cmdkakijyun"));
    // Showing the strip has to take the card away as well, since both would lie over the board.
    QVERIFY(drill.choose("mnudasu"));
    QVERIFY(drill.strip()->isVisible());
    QVERIFY(!card->isVisible());
    const QRect cell = kakikata::stripCell(0, drill.window->bairitu());
    const QImage strip = drill.strip()->image();
    // The grey model belongs to the board's drawing and therefore has to appear in the cell.
    QVERIFY(countPixels(strip, QColor(0x80, 0x80, 0x80), cell) > 0);
    // No stroke is drawn in this test, so any white pixel in the strip could only have come from
    // the card.
    QCOMPARE(countPixels(strip, QColor(0xFF, 0xFF, 0xFF), strip.rect()), 0);
    // The strip on screen shows no card either.
    const QImage shown = drill.strip()->grab().toImage();
    QCOMPARE(countPixels(shown, QColor(0xFF, 0xFF, 0xFF), shown.rect()), 0);
}

void TestFrmkakikata::strokeCountHint_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("erased"); // of those, how many the eraser then takes away whole
    QTest::addColumn<int>("after");  // pen strokes drawn after that
    QTest::addColumn<QString>("kotae");
    QTest::newRow("three strokes") << QRect(0, 0, 1024, 768) << 3 << 0 << 0 << QString();
    QTest::newRow("none") << QRect(0, 0, 1024, 768) << 0 << 0 << 0 << QString();
    QTest::newRow("twelve strokes on 800") << QRect(0, 0, 800, 600) << 12 << 0 << 0 << QString();
    QTest::newRow("two kanji on 1920") << QRect(0, 0, 1920, 1080) << 21 << 0 << 0 << u"飛行"_s;
    QTest::newRow("one stroke erased whole, another drawn")
        << QRect(0, 0, 1024, 768) << 1 << 1 << 1 << QString();
    QTest::newRow("four strokes, two erased whole, on 800")
        << QRect(0, 0, 800, 600) << 4 << 2 << 0 << QString();
}

void TestFrmkakikata::strokeCountHint()
{
    QFETCH(QRect, screen);
    QFETCH(int, strokes);
    QFETCH(int, erased);
    QFETCH(int, after);
    QFETCH(QString, kotae);
    Drill drill(screen);
    if (!kotae.isEmpty()) {
        drill.env.state.kotae.fill(kotae);
        drill.window = std::make_unique<Frmkakikata>(drill.env.context());
        drill.window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));
    auto *hint = drill.get<QLabel>("lblkakusu");
    QVERIFY(!hint->isVisible());
    DrawingBoard *board = drill.board();
    // Pen strokes, one eraser stroke that cuts them all and a click, which do not count; then
    // the eraser along the first strokes, which takes them away, and more pen strokes.
    const auto penStroke = [&](int i) {
        stroke(board, QPoint(20 + 30 * i, 40), QPoint(20 + 30 * i, 300));
    };
    for (int i = 0; i < strokes; ++i)
        penStroke(i);
    QVERIFY(drill.click("cmdkesu"));
    stroke(board, QPoint(10, 200), QPoint(480, 200));
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    for (int i = 0; i < erased; ++i)
        penStroke(i);
    QVERIFY(drill.click("cmdsen"));
    for (int i = 0; i < after; ++i)
        penStroke(strokes + i);
    QVERIFY(!hint->isVisible());

    QVERIFY(drill.click("cmdtasikame"));
    const QString answer = drill.answerShown();
    QVERIFY(!answer.isEmpty());
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), kakijyun::strokeHint(strokes - erased + after, answer));
    // Below the answer, clear of the board and the buttons, each line whole.
    const QRect place = hint->geometry();
    QVERIFY(!place.intersects(board->geometry()));
    QVERIFY(!place.intersects(drill.get("cmdtasikame")->geometry()));
    QVERIFY(place.top() >= drill.get("lblkotae")->geometry().bottom());
    const QFontMetricsF metrics(hint->font(), hint);
    for (const QString &line : hint->text().split(u'\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= place.width(), qPrintable(line));
    QVERIFY(2 * metrics.lineSpacing() <= place.height());

    // Graded, it stays; the next question takes it away.
    QVERIFY(drill.click("cmdmaru"));
    QVERIFY(hint->isVisible());
    QVERIFY(drill.click("cmdtugi"));
    QVERIFY(!hint->isVisible());
}

void TestFrmkakikata::strokeCheck_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("reversed");
    QTest::addColumn<bool>("data");         // the stroke data in the program folder
    QTest::addColumn<QString>("remark");    // the hint's last line; empty: no judgement
    QTest::addColumn<QList<int>>("marked"); // the strokes marked on the card, from 0
    using fixtures::inOrder;
    using fixtures::swapped;
    const QRect screen(0, 0, 1024, 768);
    // Every fixture drawn right, with a pair swapped and with a stroke reversed, at three
    // screen sizes in turn.
    const QRect screens[] = {screen, QRect(0, 0, 800, 600), QRect(0, 0, 1920, 1200)};
    int turn = 0;
    for (const fixtures::Answer &k : fixtures::answers()) {
        const QByteArray name = k.answer.toUtf8();
        QTest::newRow(name + " in order: praised")
            << screens[turn++ % 3] << k.answer << inOrder(k.strokes) << -1 << true
            << u"かきじゅん ばっちり"_s << QList<int>{};
        QTest::newRow(name + " with two strokes swapped: both named")
            << screens[turn++ % 3] << k.answer << swapped(k.strokes, k.a, k.b) << -1 << true
            << u"%1かくめと %2かくめの じゅんばんが ちがうかも"_s.arg(k.a + 1).arg(k.b + 1)
            << QList<int>{k.a, k.b};
        QTest::newRow(name + " with a stroke reversed: it is named")
            << screens[turn++ % 3] << k.answer << inOrder(k.strokes) << k.backward << true
            << u"%1かくめの むきが ちがうかも"_s.arg(k.backward + 1) << QList<int>{k.backward};
    }
    QTest::newRow("川 from right to left: the first and the third named")
        << screen << u"川"_s << QList<int>{2, 1, 0} << -1 << true
        << u"1かくめと 3かくめの じゅんばんが ちがうかも"_s << QList<int>{0, 2};
    QTest::newRow("a stroke too few: the count speaks alone")
        << screen << u"川"_s << QList<int>{0, 1} << -1 << true << QString() << QList<int>{};
    QTest::newRow("without the data: counted, not checked")
        << screen << u"川"_s << QList<int>{2, 1, 0} << -1 << false << QString() << QList<int>{};
}

void TestFrmkakikata::strokeCheck()
{
    QFETCH(QRect, screen);
    QFETCH(QString, answer);
    QFETCH(QList<int>, order);
    QFETCH(int, reversed);
    QFETCH(bool, data);
    QFETCH(QString, remark);
    QFETCH(QList<int>, marked);
    const QString dataFile = QStringLiteral(MANAPON_STROKE_DATA);
    const kakijyun::StrokeData reference = kakijyun::StrokeData::read(dataFile);
    QCOMPARE(reference.status(), kakijyun::StrokeData::Status::Read);
    QList<QList<kakijyun::ReferenceStroke>> kanji;
    for (const char32_t c : kakijyun::characters(answer))
        kanji.append(*reference.strokesOf(c));

    Drill drill(screen);
    if (data)
        QVERIFY(QFile::copy(dataFile, drill.env.path(kakijyun::StrokeData::fileName())));
    drill.env.state.kotae.fill(answer);
    drill.window = std::make_unique<Frmkakikata>(drill.env.context());
    drill.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(drill.window.get()));
    DrawingBoard *board = drill.board();
    auto *hint = drill.get<QLabel>("lblkakusu");
    auto *card = drill.get<StrokeOrderCard>("pickakijyun");
    // The red of the card's marks: how much, and the rectangle it fills.
    const auto redPixels = [&](QRect *where) {
        const QImage image = card->grab().toImage();
        int n = 0;
        QRect all;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90) {
                    ++n;
                    all |= QRect(x, y, 1, 1);
                }
            }
        if (where)
            *where = all;
        return n;
    };

    // The answer seen through the practice model, before the check: the card shows no mark.
    QVERIFY(drill.click("cmdrensyu"));
    QVERIFY(drill.click("cmdkakijyun"));
    QVERIFY(card->isVisible());
    QCOMPARE(redPixels(nullptr), 0);
    QVERIFY(!hint->isVisible());

    // Then the strokes traced on the board with the mouse, in the answer's box as the child
    // writes it: a square a kanji, side by side, within the board.
    QVERIFY(drill.click("cmdsen"));
    const QSizeF room = board->size();
    const double side = std::min(room.height() * 0.85, room.width() * 0.9 / kanji.size());
    const QRectF box(room.width() * 0.05, room.height() * 0.07, side * kanji.size(), side);
    const auto strokes = fixtures::draw(kanji, {order, reversed}, box);
    for (const QList<QPointF> &points : strokes) {
        QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, points.first().toPoint());
        for (const QPointF &p : points.mid(1))
            moveWith(board, p.toPoint(), Qt::LeftButton);
        QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, points.last().toPoint());
    }
    QCOMPARE(board->strokes().count(), int(order.size()));
    QVERIFY(drill.click("cmdtasikame"));
    QVERIFY(hint->isVisible());
    const QStringList lines = hint->text().split(u'\n');
    const QString count = kakijyun::strokeHint(int(order.size()), answer);
    if (remark.isEmpty()) {
        QCOMPARE(hint->text(), count);
    } else {
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.mid(0, 2).join(u'\n'), count);
        QCOMPARE(lines.last(), remark);
    }
    QCOMPARE(hint->toolTip().isEmpty(), data);
    if (!data)
        QCOMPARE(hint->toolTip(), StrokeGuide::noDataToolTip());
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    if (!out.isEmpty())
        QVERIFY(drill.window->grab().save(
            out + QStringLiteral("/frmkakikata_check_%1x%2_%3.png")
                      .arg(screen.width())
                      .arg(screen.height())
                      .arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'))));
    // Every line whole within the label.
    const QFontMetricsF metrics(hint->font(), hint);
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= hint->width(), qPrintable(line));
    QVERIFY(lines.size() * metrics.lineSpacing() <= hint->height() + 1);
    // And every line's ink off the label's sides, which are the form's left edge and the
    // board's: a margin of 10 of the label's 400 design units, the longest remark's too.
    const QImage shown = drill.window->grab().toImage();
    const QRect label(hint->mapTo(drill.window.get(), QPoint(0, 0)), hint->size());
    int inkLeft = label.right();
    int inkRight = label.left();
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 160 && c.green() < 160) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    QVERIFY(inkLeft < inkRight);
    const int margin = qRound(10.0 * hint->width() / 400);
    QVERIFY2(inkLeft - label.left() >= margin - 1 && label.right() - inkRight >= margin - 1,
             qPrintable(u"ink from %1 to %2 in a label from %3 to %4"_s.arg(inkLeft)
                            .arg(inkRight)
                            .arg(label.left())
                            .arg(label.right())));

    // The card marks the strokes named, in red, where they lie in the diagram.
    QVERIFY(drill.click("cmdkakijyun"));
    QVERIFY(card->isVisible());
    QCOMPARE(card->marks().size(), marked.size());
    QRect marks;
    const int red = redPixels(&marks);
    if (marked.isEmpty()) {
        QCOMPARE(red, 0);
        return;
    }
    QVERIFY(red > 50);
    // Where they should be: around the named strokes' ends, from the reference's box onto the
    // diagram's dark ink.
    const QImage image = card->grab().toImage();
    QRect ink;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qGray(c.rgb()) < 96 && c.red() < 120)
                ink |= QRect(x, y, 1, 1);
        }
    const kakijyun::StrokeCheck check(kanji);
    QRectF referenceBox;
    for (const kakijyun::ReferenceStroke &s : check.reference())
        referenceBox |= QRectF(QPointF(s.start), QPointF(s.end)).normalized();
    QRectF named;
    for (const int s : std::as_const(marked)) {
        const kakijyun::ReferenceStroke &r = check.reference().at(s);
        for (const QPoint end : {r.start, r.end}) {
            const QPointF p = QPointF(end) - referenceBox.topLeft();
            named |= QRectF(ink.left() + p.x() / referenceBox.width() * ink.width(),
                            ink.top() + p.y() / referenceBox.height() * ink.height(), 1, 1);
        }
    }
    const QPointF centre = QRectF(marks).center(), expected = named.center();
    const double tolerance = 0.2 * std::max(ink.width(), ink.height()) / kanji.size();
    QVERIFY2(QLineF(centre, expected).length() < tolerance,
             qPrintable(u"red around (%1, %2), expected around (%3, %4)"_s.arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
    // As long as the strokes named, not a line across the whole diagram.
    QVERIFY(marks.width() < named.width() + 0.5 * ink.width() / kanji.size() + 1);
    QVERIFY(marks.height() < named.height() + 0.5 * ink.height() + 1);
}

void TestFrmkakikata::leaving_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("closes");
    // opened is what the navigator is asked for, in order. Going back closes the drill window
    // itself, while ending the program leaves it to the navigator, which only notes the request
    // here, so the window is still visible.
    QTest::newRow("もどる opens the title screen and closes")
        << "mnumodoru" << QStringList{"title"} << true;
    QTest::newRow("おわり ends the program") << "mnuend" << QStringList{"end"} << false;
}

void TestFrmkakikata::leaving()
{
    QFETCH(QString, item);
    QFETCH(QStringList, opened);
    QFETCH(bool, closes);
    Drill drill;
    // Grades one answer first, so the drill is left in the middle with a point already scored.
    // Even then neither way out may ask about looking at the answers.
    QVERIFY(drill.click("cmdtasikame"));
    QVERIFY(drill.click("cmdmaru"));
    QVERIFY(drive::choose(drill.window.get(), item));
    QCOMPARE(drill.env.navigator.opened, opened);
    QCOMPARE(drill.window->isVisible(), !closes);
    QVERIFY(drill.env.messages.boxes.isEmpty());
}

void TestFrmkakikata::helpBox()
{
    Drill drill;
    QVERIFY(drill.choose("mnuhelp"));
    QCOMPARE(drill.env.messages.boxes.size(), 1);
    const ScriptedMessages::Box &box = drill.env.messages.boxes[0];
    // A plain notice without a yes-or-no choice, unlike the box at the end of the drill.
    QVERIFY(!box.question);
    QCOMPARE(box.title, QStringLiteral("このソフトの使い方"));
    // The lines are separated by a bare carriage return, and the comparison is exact, so a newline
    // in its place would fail. The adjacent literals join into one string.
    QCOMPARE(box.prompt, QStringLiteral("カタカナの部分を漢字になおします。\r"
                                        "漢字をかいたら「たしかめる」をおします。\r"
                                        "漢字が合っているかどうかは、自分でやります。"));
}

// Supplies main() with the QApplication that widgets need; the moc output below is included here
// because the Q_OBJECT class has no header of its own.
QTEST_MAIN(TestFrmkakikata)
#include "tst_frmkakikata.moc"
