/*
 * Drives the reading drill's window, Frmyomikata, by mouse, keyboard and typed text, and compares
 * what it shows, plays and stores. A test builds a TestEnvironment, loads the sample set, changes
 * state, screen or random values, and only then opens a ReadingScreen, because the window sizes
 * itself and asks its first question while opening. Helpers find controls by object name, press
 * the kana keys and wait out the pause after a check. Results are read from the controls and from
 * the environment's records of sounds, message boxes and opened screens.
 */
#include "design_scale.h"
#include "fonts.h"
#include "frmyomikata.h"
#include "scaling.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What the child reads on the screen, and the reading that belongs to it, for the sample set.
const QHash<QString, QString> sampleReadingOf = {
    {u"川であそぶ。"_s, u"かわ"_s}, {u"山にのぼる。"_s, u"やま"_s}, {u"あおい空。"_s, u"そら"_s},
    {u"花をみる。"_s, u"はな"_s},   {u"おおきな木。"_s, u"き"_s},   {u"犬がはしる。"_s, u"いぬ"_s},
    {u"あかい火。"_s, u"ひ"_s},     {u"水をのむ。"_s, u"みず"_s},   {u"竹のこ。"_s, u"たけ"_s},
    {u"石をなげる。"_s, u"いし"_s},
};

// The keyboard as a child sees it, row by row from the left edge; a full-width space is a
// blank key.
// clang-format off
const QStringList keyRows = {
    u"ゃっぱばだざがんわらやまはなたさかあ"_s,
    u"　　ぴびぢじぎ　　り　みひにちしきい"_s,
    u"ゅ　ぷぶづずぐ　　るゆむふぬつすくう"_s,
    u"　　ぺべでぜげ　　れ　めへねてせけえ"_s,
    u"ょ　ぽぼどぞご　をろよもほのとそこお"_s,
};
// clang-format on

QColor columnColour(int column)
{
    // Columns count from the left edge, as in keyRows: 0 and 1 hold the small kana and blanks, 2
    // the kana from ぱ to ぽ, 3 to 6 the voiced ones, and the rest the plain ones.
    if (column <= 1)
        return QColor(0x80, 0x80, 0x80);
    if (column == 2)
        return QColor(0x00, 0xFF, 0xFF);
    if (column <= 6)
        return QColor(0x00, 0xFF, 0x00);
    return QColor(0xFF, 0xFF, 0x00);
}

// The run-time layout of the window in design pixels, with the design font size in points
// (0: the control has no font of its own).
struct Place {
    // The object name, by which the tests look the control up.
    const char *name;
    int left, top, width, height;
    double points;
};
// The layout reaches furthest right at picten, 710 + 80 = 790, and that is the design width the
// scale is worked from. The lowest edge, picboard's at 320 + 203 = 523, stays within the design
// height of 573.
constexpr Place layout[] = {
    {"lblkai", 30, 10, 150, 30, 20},     {"lblmondai", 100, 60, 600, 80, 50},
    {"lblmaru", 300, 60, 250, 250, 160}, {"picten", 710, 60, 80, 250, 0},
    {"txtkana", 200, 170, 400, 80, 60},  {"lblhinto", 100, 200, 100, 80, 46},
    {"cmdmodoru", 50, 260, 100, 50, 16}, {"cmdtasikame", 150, 260, 250, 50, 16},
    {"cmdkesu", 400, 260, 100, 50, 16},  {"picboard", 40, 320, 720, 203, 0},
};

// The reading drill as the title screen opens it.
struct ReadingScreen {
    explicit ReadingScreen(TestEnvironment &env)
    {
        window = new Frmyomikata(env.context());
        // Closing the window deletes it, and the QPointer then turns null. The tests take a null
        // window as the sign that the drill has closed, so without this attribute they would wait
        // in vain.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // A window that has already closed has left the pointer null, and deleting null does nothing.
    ~ReadingScreen() { delete window.data(); }

    template <class T> T *find(const QString &name) const { return drive::find<T>(window, name); }
    QLabel *label(const QString &name) const { return find<QLabel>(name); }
    QLineEdit *box() const { return find<QLineEdit>(u"txtkana"_s); }
    QString text(const QString &name) const { return drive::textOf(window, name); }
    // False for a name that is not found. isVisible also looks at the ancestors, so a control
    // inside a hidden container counts as not shown.
    bool shown(const QString &name) const
    {
        auto *widget = find<QWidget>(name);
        return widget && widget->isVisible();
    }
    // Gives only how many of the ten labels are visible, not which; tests that care about the
    // order ask for the labels by name.
    int pointsShown() const
    {
        int count = 0;
        for (int i = 0; i < 10; ++i)
            count += shown(u"lblten_%1"_s.arg(i)) ? 1 : 0;
        return count;
    }

    // The name of the key showing kana, or an empty name when no key shows it.
    QString keyFor(QChar kana) const
    {
        // Five rows of 18 keys make 90, named lbl1_0 to lbl1_89. A blank key has an empty text and
        // so never matches a kana.
        for (int i = 0; i < 90; ++i) {
            auto *key = find<QPushButton>(u"lbl1_%1"_s.arg(i));
            if (key && key->text() == kana)
                return key->objectName();
        }
        return QString();
    }
    // Enters a reading with the kana keys; false when a kana could not be pressed.
    bool pressKeys(const QString &reading) const
    {
        // Stops at the first kana that fails, with the earlier ones already in the box. An empty
        // reading presses nothing and gives true, which lets data rows leave their keys empty.
        for (QChar kana : reading) {
            const QString key = keyFor(kana);
            if (key.isEmpty() || !drive::click(window, key))
                return false;
        }
        return true;
    }
    void clickHint() const
    {
        // The hint is a label rather than a button, so the click is sent straight to its centre.
        QTest::mouseClick(label(u"lblhinto"_s), Qt::LeftButton, Qt::NoModifier,
                          label(u"lblhinto"_s)->rect().center());
    }
    // Looks the reading up by the sentence on the screen, so a test need not know the order of the
    // questions. It is empty for a sentence that is not in the sample set, such as one a test has
    // written into the state.
    QString shownReading() const { return sampleReadingOf.value(text(u"lblmondai"_s)); }
    // Waits for the pause after a check to end and the next question to come.
    bool waitForNextQuestion() const
    {
        // The mark is shown only during the pause, so its going away tells that the next question
        // is there. A window that has closed ends the wait as well: true alone does not prove that
        // window is still set. After five seconds the answer is false.
        return QTest::qWaitFor([this] { return !window || !shown(u"lblmaru"_s); }, 5000);
    }

    QPointer<Frmyomikata> window;
};

// The label drawn again with room to spare: a copy twice as wide, with a band above and below,
// whose text stands where the label has it.
QImage drawnWithRoom(const QLabel *label, int band)
{
    QLabel probe;
    probe.setTextFormat(label->textFormat());
    probe.setText(label->text());
    probe.setAlignment(label->alignment());
    probe.setFont(label->font());
    probe.setPalette(label->palette());
    probe.setAutoFillBackground(true);
    // Keeps the platform from adding its own safe-area margins, which would move the text away
    // from the place worked out below.
    probe.setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    const QMargins margins = label->contentsMargins();
    // The band goes into both margins and twice into the height, so the room for the text stays as
    // high as before and only moves down. With a band of 80, a label 80 high becomes 240 high and
    // its own place is rows 80 to 159. The extra width lies to the right, where text that runs on
    // would appear.
    probe.setContentsMargins(margins.left(), margins.top() + band, margins.right(),
                             margins.bottom() + band);
    probe.resize(2 * label->width(), label->height() + 2 * band);
    return probe.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels in which two images of one size differ clearly.
int differing(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // A pixel counts once one of its colour channels is more than 64 of 255 apart, so
            // small changes in the smoothing of glyph edges pass. The second image is read at the
            // first one's coordinates, hence the need for equal sizes.
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 64 || qAbs(p.green() - q.green()) > 64 ||
                qAbs(p.blue() - q.blue()) > 64)
                ++count;
        }
    return count;
}

// The pixels of image outside inside that are not colour.
int inkOutside(const QImage &image, const QRect &inside, const QColor &colour)
{
    // The comparison is exact: a single faintly smoothed pixel beyond the rectangle is counted as
    // ink.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixelColor(x, y) != colour)
                ++ink;
    return ink;
}

} // namespace

class TestFrmyomikata : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensOverTheWholeScreen_data();
    void opensOverTheWholeScreen();
    void designHeightKeepsTheNumbers();
    void screenWidthHasNoEffect();
    void showsItsCaptionsAndColours();
    void keyboardFollowsTheKanaTable_data();
    void keyboardFollowsTheKanaTable();
    void keysAppendAtTheEnd_data();
    void keysAppendAtTheEnd();
    void displayFontGoesToThreeControls();
    void firstQuestionIsShownWithItsHighlight();
    void sentenceIsDrawnWhole_data();
    void sentenceIsDrawnWhole();
    void checks_data();
    void checks();
    void enterChecks();
    void wholeDrillByMouse_data();
    void wholeDrillByMouse();
    void redoOnQuestionTen();
    void inputsDuringThePauseAreIgnored();
    void closingDuringThePause_data();
    void closingDuringThePause();
    void unusableProblemIsReported();
};

void TestFrmyomikata::initTestCase()
{
    // Fonts and style are set once, before any window exists, so that the sizes and colours
    // measured below do not follow the desktop's theme.
    installFontSubstitutions();
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestFrmyomikata::opensOverTheWholeScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("800x600") << QRect(0, 0, 800, 600);
    // The corner lies away from (0, 0), so a window placed at the origin instead of at the
    // screen's corner fails here.
    QTest::newRow("offset screen") << QRect(100, 50, 1280, 1024);
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768);
    QTest::newRow("1920x1200") << QRect(0, 0, 1920, 1200);
}

void TestFrmyomikata::opensOverTheWholeScreen()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    env.loadSampleSet(false);
    // Set before the window is made, as it takes its place and size while opening.
    env.screen.rect = screen;
    const QString currentBefore = QDir::currentPath();
    ReadingScreen s(env);
    // The window's top-left corner is the screen's, and it is as large as the screen.
    QCOMPARE(s.window->frameGeometry().topLeft(), screen.topLeft());
    QCOMPARE(s.window->size(), screen.size());
    QVERIFY(!s.window->isMaximized());
    // Every file is reached by its full path; the process's current folder is left alone.
    QCOMPARE(QDir::currentPath(), currentBefore);

    // The layout is 790 by 573: the smaller of the two scales puts all of it on the screen.
    const int innerH = innerHeight(s.window);
    const int innerW = innerWidth(s.window);
    // On 1920x1080 the height allows at most 1080 / 573 = 1.88 and the width 1920 / 790 = 2.43, so
    // the height decides. On 1280x1024 even the full height would allow 1.79, more than the 1.62
    // of the width. The result is compared exactly, so the divisions are done in float here.
    const float f = std::min(float(innerH) / 573.0f, float(innerW) / 790.0f);
    QCOMPARE(s.window->bairitu(), f);
    // The same choice kept as two whole numbers, from which the expected pixels are worked without
    // going through the float.
    const DesignScale scale = smallerScale({innerH, 573}, {innerW, 790});
    const auto px = [&](int n) { return designPixels(n, scale); };
    for (const Place &place : layout) {
        auto *control = s.find<QWidget>(QLatin1String(place.name));
        QVERIFY2(control, place.name);
        QCOMPARE(control->geometry(),
                 QRect(px(place.left), px(place.top), px(place.width), px(place.height)));
        if (place.points > 0)
            QCOMPARE(control->font().pointSizeF(), place.points * double(f));
    }
    QCOMPARE(s.label(u"Label1"_s)->font().pointSizeF(), 50 * double(f));
    QCOMPARE(s.label(u"Label1"_s)->y(), s.label(u"lblmondai"_s)->y());

    // The drill's area keeps to the middle of the window's inner area.
    const QWidget *area = s.label(u"lblmondai"_s)->parentWidget();
    const QRect inner = s.window->centralWidget()->geometry();
    QCOMPARE(inner.size(), QSize(innerW, innerH));
    QCOMPARE(area->size(), QSize(px(790), px(573)));
    // Measured from the central widget, since the menu bar takes the top of the window. The halves
    // are whole numbers, so an odd pixel left over falls to the right or the bottom.
    const QPoint corner = area->mapTo(s.window, QPoint(0, 0)) - inner.topLeft();
    QCOMPARE(corner, QPoint((innerW - px(790)) / 2, (innerH - px(573)) / 2));

    // The points column: 10 at the bottom, each label one step higher.
    const QSize pointSize(px(80), px(25));
    for (int i = 0; i < 10; ++i) {
        QLabel *points = s.label(u"lblten_%1"_s.arg(i));
        QVERIFY(points);
        // Label 0 stands at 225 and label 9 at 0, so ten labels of 25 fill the column's 250. Each
        // top is scaled from its own design number instead of being added up, which keeps rounding
        // errors from piling up.
        QCOMPARE(points->geometry(), QRect(QPoint(0, px(225 - 25 * i)), pointSize));
        QCOMPARE(points->font().pointSizeF(), 16 * double(f));
    }
}

void TestFrmyomikata::designHeightKeepsTheNumbers()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    // The menu bar grows with the screen, so the screen whose inner area is 573 high is found
    // by measuring the bar on it.
    int barHeight = 0;
    // The first round assumes no bar and measures the real one; the next adds that height to 573
    // and measures again. The search ends when the bar comes out as assumed, say 0, then 22, then
    // 22 again. Four rounds bound the search, and if the height has not settled by then, the check
    // for a scale of exactly 1 shows it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        env.screen.rect = QRect(0, 0, 900, 573 + barHeight);
        ReadingScreen probe(env);
        const int measured = probe.window->menuBar()->sizeHint().height();
        if (measured == barHeight)
            break;
        barHeight = measured;
    }
    // 900 pixels are wider than the layout's 790, so the height alone sets the scale.
    env.screen.rect = QRect(0, 0, 900, 573 + barHeight);
    ReadingScreen s(env);
    QCOMPARE(s.window->bairitu(), 1.0f);
    QCOMPARE(s.label(u"lblmondai"_s)->geometry(), QRect(100, 60, 600, 80));
    QCOMPARE(s.find<QWidget>(u"picboard"_s)->geometry(), QRect(40, 320, 720, 203));
    // Key 89 is row 4, column 17: 17 × 40 = 680 across and 4 × 40 = 160 down, inside picboard.
    QCOMPARE(s.find<QWidget>(u"lbl1_89"_s)->geometry(), QRect(680, 160, 40, 40));
    QCOMPARE(s.label(u"lblten_9"_s)->geometry(), QRect(0, 0, 80, 25));
    QCOMPARE(s.label(u"lblmaru"_s)->font().pointSizeF(), 160.0);
}

void TestFrmyomikata::screenWidthHasNoEffect()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    // Places by object name, taken from a first window that is gone before the second opens. Both
    // screens are 768 high, and 1366 / 790 = 1.73 is already more than 768 / 573 = 1.34, so the
    // height sets the scale on both.
    QHash<QString, QRect> narrow;
    {
        // As wide as the layout's shape needs at this height, or wider.
        env.screen.rect = QRect(0, 0, 1366, 768);
        ReadingScreen s(env);
        for (QWidget *control : s.window->findChildren<QWidget *>())
            narrow.insert(control->objectName(), control->geometry());
    }
    env.screen.rect = QRect(0, 0, 1600, 768);
    ReadingScreen s(env);
    for (const Place &place : layout) {
        const QString name = QLatin1String(place.name);
        QCOMPARE(s.find<QWidget>(name)->geometry(), narrow.value(name));
    }
    // One key from the middle of the keyboard, as the layout table holds only the board around it.
    QCOMPARE(s.find<QWidget>(u"lbl1_45"_s)->geometry(), narrow.value(u"lbl1_45"_s));
}

void TestFrmyomikata::showsItsCaptionsAndColours()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    QCOMPARE(s.window->windowTitle(), u"ことぽん　５年"_s);
    QCOMPARE(drive::find<QMenu>(s.window, u"mnufile"_s)->title(), u"えらぶ"_s);
    QCOMPARE(drive::action(s.window, u"mnuback"_s)->text(), u"もどる"_s);
    QCOMPARE(drive::action(s.window, u"mnuend"_s)->text(), u"おわり"_s);

    struct Look {
        const char *name;
        // Null where the row checks a colour only.
        const char16_t *caption;
        // Tells which colour of the control is meant: its text, its background or its button face.
        QPalette::ColorRole role;
        QColor colour;
    };
    const Look looks[] = {
        {"lblkai", u"だい１もん", QPalette::WindowText, QColor(0x00, 0x00, 0xFF)},
        {"lblmondai", nullptr, QPalette::Window, QColor(0xFF, 0xFF, 0xFF)},
        {"Label1", nullptr, QPalette::WindowText, QColor(0xFF, 0x00, 0x00)},
        {"Label1", nullptr, QPalette::Window, QColor(0x80, 0xFF, 0xFF)},
        {"lblhinto", u"？", QPalette::WindowText, QColor(0xFF, 0x00, 0xFF)},
        {"lblmaru", u"○", QPalette::WindowText, QColor(0xFF, 0x00, 0x00)},
        {"cmdmodoru", u"もどる", QPalette::Button, QColor(0x80, 0x80, 0xFF)},
        {"cmdtasikame", u"たしかめる", QPalette::Button, QColor(0x00, 0xC0, 0xC0)},
        {"cmdkesu", u"けす", QPalette::Button, QColor(0xFF, 0x80, 0x80)},
        {"picboard", nullptr, QPalette::Window, QColor(0xFF, 0xFF, 0xFF)},
        {"lblten_0", u"10", QPalette::Window, QColor(0x80, 0x00, 0x80)},
        {"lblten_1", u"20", QPalette::Window, QColor(0x80, 0x80, 0x00)},
        {"lblten_2", u"30", QPalette::Window, QColor(0xC0, 0xC0, 0xC0)},
        {"lblten_3", u"40", QPalette::Window, QColor(0x80, 0x80, 0x80)},
        {"lblten_4", u"50", QPalette::Window, QColor(0x00, 0x00, 0xFF)},
        {"lblten_5", u"60", QPalette::Window, QColor(0x00, 0xFF, 0x00)},
        {"lblten_6", u"70", QPalette::Window, QColor(0x00, 0xFF, 0xFF)},
        {"lblten_7", u"80", QPalette::Window, QColor(0xFF, 0x00, 0x00)},
        {"lblten_8", u"90", QPalette::Window, QColor(0xFF, 0x00, 0xFF)},
        {"lblten_9", u"100", QPalette::Window, QColor(0xFF, 0xFF, 0x00)},
    };
    for (const Look &look : looks) {
        auto *control = s.find<QWidget>(QLatin1String(look.name));
        QVERIFY2(control, look.name);
        if (look.caption)
            QCOMPARE(s.text(QLatin1String(look.name)), QString::fromUtf16(look.caption));
        QCOMPARE(control->palette().color(look.role), look.colour);
    }
    // On the first question there is no earlier one to go back to.
    QVERIFY(!s.find<QPushButton>(u"cmdmodoru"_s)->isEnabled());
    // The default button is the one that Enter presses from the answer box.
    QVERIFY(s.find<QPushButton>(u"cmdtasikame"_s)->isDefault());
    QVERIFY(!s.shown(u"lblmaru"_s));
    QCOMPARE(s.pointsShown(), 0);
    QVERIFY(!s.box()->hasFrame());
    QVERIFY(s.label(u"lblhinto"_s)->alignment() & Qt::AlignHCenter);
    QCOMPARE(s.label(u"lblten_0"_s)->frameShape(), QFrame::Box);
}

void TestFrmyomikata::keyboardFollowsTheKanaTable_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < 5; ++row)
        QTest::newRow(qPrintable(u"row %1"_s.arg(row))) << row;
}

void TestFrmyomikata::keyboardFollowsTheKanaTable()
{
    QFETCH(int, row);
    TestEnvironment env;
    env.loadSampleSet(false);
    // A display font in italics is chosen to show that the keys do not take it: they must keep the
    // window's own family and stand upright.
    env.state.font_name = u"Klee One"_s;
    env.state.font_italic = true;
    env.screen.rect = QRect(0, 0, 1366, 768);
    ReadingScreen s(env);
    const float f = s.window->bairitu();
    const DesignScale scale{innerHeight(s.window), 573};
    // Confirms that the height sets the scale on this screen; the expected places below are worked
    // from the height alone.
    QCOMPARE(f, float(scale.inner) / 573.0f);
    const QFont windowFont = s.find<QWidget>(u"picboard"_s)->font();
    for (int column = 0; column < 18; ++column) {
        // Keys are numbered along the rows, 18 to each: row 2, column 9 is key 45.
        const int index = row * 18 + column;
        auto *key = s.find<QPushButton>(u"lbl1_%1"_s.arg(index));
        QVERIFY(key);
        const QChar kana = keyRows.at(row).at(column);
        const bool blank = kana == u'　';
        QCOMPARE(key->text(), blank ? QString() : QString(kana));
        QCOMPARE(key->isEnabled(), !blank);
        QCOMPARE(key->palette().color(QPalette::Button), columnColour(column));
        // These four kana are drawn at 20 points instead of 28, so that they look small beside
        // their full-size forms.
        const bool small = kana == u'ゃ' || kana == u'っ' || kana == u'ゅ' || kana == u'ょ';
        QCOMPARE(key->font().pointSizeF(), (small ? 20 : 28) * double(f));
        QCOMPARE(key->font().family(), windowFont.family());
        QVERIFY(!key->font().italic());
        // Each key one unrounded 40 × bairitu further: the column's multiple of 40, scaled.
        QCOMPARE(key->geometry(),
                 QRect(designPixels(40 * column, scale), designPixels(40 * row, scale),
                       designPixels(40, scale), designPixels(40, scale)));
        // A blank key is disabled, and the click has to report that it could not be made;
        // pressKeys builds its own answer on that.
        if (blank)
            QVERIFY(!drive::click(s.window, key->objectName()));
    }
}

void TestFrmyomikata::keysAppendAtTheEnd_data()
{
    QTest::addColumn<QString>("typed"); // typed into the box first
    QTest::addColumn<int>("caret");     // caret placed here before the keys (-1: leave it)
    QTest::addColumn<QString>("keys");  // then pressed on the kana keyboard
    QTest::addColumn<bool>("clear");    // then けす
    QTest::addColumn<QString>("expected");
    QTest::newRow("ka then small ya") << QString() << -1 << u"かゃ"_s << false << u"かゃ"_s;
    QTest::newRow("after typed text") << u"やま"_s << -1 << u"が"_s << false << u"やまが"_s;
    QTest::newRow("caret at the start") << u"かわ"_s << 0 << u"ぱ"_s << false << u"かわぱ"_s;
    QTest::newRow("over a selection") << u"いぬ"_s << -2 << u"を"_s << false << u"いぬを"_s;
    QTest::newRow("clear empties") << u"かわ"_s << -1 << u"ん"_s << true << QString();
}

void TestFrmyomikata::keysAppendAtTheEnd()
{
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(bool, clear);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    if (!typed.isEmpty())
        QVERIFY(drive::type(s.window, u"txtkana"_s, typed));
    // -2 selects the whole text. A key that replaced the selection would leave を alone instead of
    // いぬを.
    if (caret == -2)
        s.box()->selectAll();
    else if (caret >= 0)
        s.box()->setCursorPosition(caret);
    s.find<QPushButton>(u"cmdkesu"_s)->setFocus(); // the focus elsewhere, as after a click
    QVERIFY(s.pressKeys(keys));
    QCOMPARE(s.window->focusWidget(), s.box());
    if (clear) {
        // The focus is moved off the box once more, so that finding it there afterwards shows that
        // けす itself has brought it back.
        s.find<QPushButton>(u"cmdtasikame"_s)->setFocus();
        QVERIFY(drive::click(s.window, u"cmdkesu"_s));
        QCOMPARE(s.window->focusWidget(), s.box());
    }
    QCOMPARE(s.box()->text(), expected);
}

void TestFrmyomikata::displayFontGoesToThreeControls()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.font_name = u"Klee One"_s;
    env.state.font_bold = true;
    env.state.font_italic = true;
    ReadingScreen s(env);
    const float f = s.window->bairitu();
    // The sentence, its highlight and the answer box take the chosen font. The sentences of the
    // sample set have at most six characters, short enough to keep the full design size; a long
    // one would be drawn smaller.
    const QList<QPair<QString, double>> chosen = {
        {u"Label1"_s, 50}, {u"lblmondai"_s, 50}, {u"txtkana"_s, 60}};
    for (const auto &[name, points] : chosen) {
        const QFont font = s.find<QWidget>(name)->font();
        QCOMPARE(font.family(), u"Klee One"_s);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QCOMPARE(font.pointSizeF(), points * double(f));
    }
    // The remaining kinds of control keep the window's font. Bold is not part of this loop because
    // lblhinto is bold by design, whatever the display font is.
    for (const char *name :
         {"lblkai", "lblmaru", "lblhinto", "cmdtasikame", "lblten_0", "lbl1_17"}) {
        const QFont font = s.find<QWidget>(QLatin1String(name))->font();
        QVERIFY2(font.family() != u"Klee One"_s, name);
        QVERIFY2(!font.italic(), name);
    }
    QVERIFY(!s.label(u"lblkai"_s)->font().bold());
    QVERIFY(s.label(u"lblhinto"_s)->font().bold());
}

void TestFrmyomikata::firstQuestionIsShownWithItsHighlight()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.font_name = u"Klee One"_s;
    env.random.values = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}; // question 1: problem 0
    // iti counts characters from 1 and mojisu is the length of the word in kana. In あおいそらをみる。 the
    // characters 4 and 5 are そら; with 空 in their place the sentence shown is あおい空をみる。
    env.state.mondai_bun[0] = u"あおいそらをみる。"_s;
    env.state.kanji_kotae[0] = u"空"_s;
    env.state.iti[0] = 4;
    env.state.mojisu[0] = 2;
    ReadingScreen s(env);
    QCOMPARE(s.text(u"lblkai"_s), u"だい１もん"_s);
    QCOMPARE(s.text(u"lblmondai"_s), u"あおい空をみる。"_s);
    QLabel *highlight = s.label(u"Label1"_s);
    QLabel *sentence = s.label(u"lblmondai"_s);
    QCOMPARE(highlight->text(), u"空"_s);
    QVERIFY(highlight->isVisible());
    // Three characters stand before the word, each reckoned as 1.32 pixels a point. At scale 1
    // that is 50 × 1.32 × 3 = 198 pixels, so the highlight begins at 100 + 198 = 298.
    QCOMPARE(highlight->x(),
             int(std::nearbyint(sentence->x() + sentence->font().pointSizeF() * 1.32 * 3)));
    QCOMPARE(highlight->y(), sentence->y());
    // The highlight is just as large as its text needs, so it covers the word and not its
    // neighbours.
    QCOMPARE(highlight->size(), highlight->sizeHint());
    QCOMPARE(s.window->focusWidget(), s.box());
    QVERIFY(s.box()->text().isEmpty());
    QVERIFY(s.box()->isVisible());
    // The highlight lies over the sentence.
    const auto siblings = sentence->parentWidget()->children();
    // children() lists siblings in their stacking order, the later ones on top, so a higher index
    // means drawn over the other.
    QVERIFY(siblings.indexOf(highlight) > siblings.indexOf(sentence));
}

void TestFrmyomikata::sentenceIsDrawnWhole_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("sentence"); // as stored, the word in kana
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("slanted"); // the display font bold and italic
    // The word at the end of the sentence, where a cut or a misplaced highlight shows most.
    const QString kana = u"あいうえおかきくけこ"_s;
    const QRect usual(0, 0, 1024, 768);
    // n is both the number of characters shown and the place of the word. n - 1 kana come first,
    // then やま, whose two kana give way to one 山: for n = 3 the stored あいやま is shown as あい山.
    for (int n = 1; n <= 10; ++n)
        QTest::newRow(qPrintable(u"%1 characters"_s.arg(n)))
            << usual << kana.left(n - 1) + u"やま"_s << u"山"_s << n << 2 << false;
    for (const QRect &screen :
         {QRect(0, 0, 800, 600), QRect(0, 0, 1280, 1024), QRect(0, 0, 1920, 1080)}) {
        // Nine and ten lie on either side of the longest sentence that fits at the design size, so
        // these two are repeated on the other screens.
        for (int n : {9, 10})
            QTest::newRow(qPrintable(
                u"%1x%2, %3 characters"_s.arg(screen.width()).arg(screen.height()).arg(n)))
                << screen << kana.left(n - 1) + u"やま"_s << u"山"_s << n << 2 << false;
    }
    // One kana gives way to one kanji, so the sentence keeps its ten characters, and the word
    // stands fourth instead of last.
    QTest::newRow("installed set 06, 交通事故に気をつける")
        << QRect(0, 0, 1280, 1024) << u"交通事こに気をつける"_s << u"故"_s << 4 << 1 << false;
    QTest::newRow("bold italic, 9 characters")
        << usual << kana.left(8) + u"やま"_s << u"山"_s << 9 << 2 << true;
    QTest::newRow("bold italic, 10 characters")
        << usual << kana.left(9) + u"やま"_s << u"山"_s << 10 << 2 << true;
}

void TestFrmyomikata::sentenceIsDrawnWhole()
{
    QFETCH(QRect, screen);
    QFETCH(QString, sentence);
    QFETCH(QString, kanji);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, slanted);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.screen.rect = screen;
    env.state.font_bold = slanted;
    env.state.font_italic = slanted;
    env.state.mondai_bun[0] = sentence; // every draw 0 asks problem 0 first
    env.state.kanji_kotae[0] = kanji;
    env.state.iti[0] = qint16(iti);
    env.state.mojisu[0] = qint16(mojisu);
    ReadingScreen s(env);
    QLabel *label = s.label(u"lblmondai"_s);
    QLabel *highlight = s.label(u"Label1"_s);
    const QString shown = label->text();
    // The kana of the word go and its kanji come: the longest rows store 11 characters and show 11
    // - 2 + 1 = 10.
    const int characters = int(sentence.size()) - mojisu + int(kanji.size());
    QCOMPARE(shown.size(), characters);

    // The label holds nine full-width characters at the design size; only a longer sentence
    // is drawn smaller, and only as much as it needs: ten take nine tenths of the size, give or
    // take the pixel of em size (0.75 points) that fonts are drawn to; slanted, a little less,
    // as the last character leans out past its advance.
    const double design = 50 * double(s.window->bairitu());
    const double points = label->font().pointSizeF();
    // Up to eight characters must have exactly the design size, and nine may lose up to two per
    // cent of it. At scale 1 the design size is 50 points, so ten upright characters must come out
    // between 44.25 and 45.75 points, and slanted ones may go down to 43.
    if (characters <= 8)
        QCOMPARE(points, design);
    else if (characters == 9)
        QVERIFY2(points <= design && points >= 0.98 * design, qPrintable(QString::number(points)));
    else
        QVERIFY2(points < 0.9 * design + 0.75 &&
                     points > (slanted ? 0.86 * design : 0.9 * design - 0.75),
                 qPrintable(QString::number(points / design)));

    // Drawn whole: with room to spare the drawing is the same inside the label's place and
    // there is nothing outside it.
    const int band = label->height();
    const QImage roomy = drawnWithRoom(label, band);
    // The roomy drawing is three label heights tall, and the label's own place is the left half of
    // the middle third.
    const QRect place(0, band, label->width(), label->height());
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The images are compared pixel by pixel, which needs one image pixel for each widget pixel.
    // On a display scaled by 2 the grab would be larger than the label and the test would stop
    // here.
    QCOMPARE(drawn.size(), label->size());
    // (a few edge pixels of the glyphs may come out a shade apart between two drawings)
    QVERIFY(differing(roomy.copy(place), drawn) * 1000 < drawn.width() * drawn.height());
    // Text that the label cuts off on the right, above or below would show up as ink in the extra
    // room.
    QCOMPARE(inkOutside(roomy, place, label->palette().color(QPalette::Window)), 0);

    // The highlight is the word again in the sentence's own font and size, over that word.
    QVERIFY(highlight->isVisible());
    QCOMPARE(highlight->text(), kanji);
    QCOMPARE(highlight->font().family(), label->font().family());
    QCOMPARE(highlight->font().pointSizeF(), points);
    QCOMPARE(highlight->font().bold(), slanted);
    QCOMPARE(highlight->font().italic(), slanted);
    // Equal margins keep the word in the highlight on the same line as the word beneath it.
    QCOMPARE(highlight->contentsMargins(), label->contentsMargins());
    QCOMPARE(highlight->size(), highlight->sizeHint());
    QCOMPARE(highlight->y(), label->y());
    QCOMPARE(highlight->x(), int(std::nearbyint(label->x() + points * 1.32 * (iti - 1))));
    // 1.32 pixels a point stands for each full-width character before the word, about one per
    // cent narrower than one is drawn; a highlight of another size would miss by ten.
    const QFontMetricsF metrics(label->font(), label);
    // The text before the word is measured with the real font, and the allowance grows with it:
    // nine characters of 59 pixels make 531, which allows 0.02 × 531 + 1 = 11.6 pixels.
    const double before = metrics.horizontalAdvance(shown.left(iti - 1));
    const double wordLeft = label->x() + before;
    QVERIFY2(qAbs(highlight->x() - wordLeft) <= 0.02 * before + 1,
             qPrintable(u"highlight at %1, word at %2"_s.arg(highlight->x()).arg(wordLeft)));
}

void TestFrmyomikata::checks_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<QString>("keys");  // pressed on the kana keyboard
    QTest::addColumn<QString>("typed"); // then typed into the box
    // The sound setting of the state. It changes nothing in what is expected: the window hands the
    // sound to the player in either case.
    QTest::addColumn<bool>("otoAri");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("sound");
    QTest::newRow("exact, by keys") << u"かわであそぶ。"_s << u"川"_s << 1 << 2 << u"かわ"_s
                                    << QString() << false << u"○"_s << u"seikai.wav"_s;
    QTest::newRow("exact, typed, sounds on")
        << u"かわであそぶ。"_s << u"川"_s << 1 << 2 << QString() << u"かわ"_s << true << u"○"_s
        << u"seikai.wav"_s;
    // Both spell the same sound, but the answer is compared character by character and is wrong.
    QTest::newRow("katakana for hiragana") << u"かわであそぶ。"_s << u"川"_s << 1 << 2 << QString()
                                           << u"カワ"_s << false << u"×"_s << u"matigai.wav"_s;
    // Blanks are not trimmed from the answer, so the right reading followed by one is wrong.
    QTest::newRow("trailing blank") << u"かわであそぶ。"_s << u"川"_s << 1 << 2 << u"かわ"_s
                                    << u" "_s << false << u"×"_s << u"matigai.wav"_s;
    QTest::newRow("large for small kana")
        << u"しゃしんをとる。"_s << u"写真"_s << 1 << 4 << u"しやしん"_s << QString() << false
        << u"×"_s << u"matigai.wav"_s;
    QTest::newRow("small kana by keys")
        << u"しゃしんをとる。"_s << u"写真"_s << 1 << 4 << u"しゃしん"_s << QString() << false
        << u"○"_s << u"seikai.wav"_s;
    QTest::newRow("empty box, wrong, sounds on")
        << u"かわであそぶ。"_s << u"川"_s << 1 << 2 << QString() << QString() << true << u"×"_s
        << u"matigai.wav"_s;
    // With mojisu 0 the expected reading is empty. An empty box equals it and counts as right,
    // with mark, sound and point.
    QTest::newRow("empty box, empty reading") << u"あいうえ"_s << u"字"_s << 3 << 0 << QString()
                                              << QString() << false << u"○"_s << u"seikai.wav"_s;
    QTest::newRow("reading for an empty reading")
        << u"あいうえ"_s << u"字"_s << 3 << 0 << u"あ"_s << QString() << false << u"×"_s
        << u"matigai.wav"_s;
    // A set made by hand may give a short word a reading far longer than the sentence's place.
    const QString twenty = u"あいうえおかきくけこさしすせそたちつてと"_s;
    // Twenty kana are more than twice what the sentence's place holds at the design size, so the
    // reading has to be drawn smaller to fit.
    QTest::newRow("a reading of twenty kana")
        << twenty + u"をよむ。"_s << u"長文"_s << 1 << 20 << QString() << twenty << false << u"○"_s
        << u"seikai.wav"_s;
    // Here the word also starts behind seven characters, so the reading can neither keep its size
    // nor begin where the word stood.
    QTest::newRow("a reading of twenty kana at the sentence's end")
        << u"あいうえおかき"_s + twenty << u"字"_s << 8 << 20 << QString() << u"あ"_s << false
        << u"×"_s << u"matigai.wav"_s;
    // Seven characters before the word and four in the reading make eleven, where the place holds
    // nine. The reading would fit at full size by itself, but not from the word's own position.
    QTest::newRow("a reading of four kana at the sentence's end")
        << u"あいうえおかき"_s + u"たけのこ"_s << u"筍"_s << 8 << 4 << QString() << u"たけのこ"_s
        << false << u"○"_s << u"seikai.wav"_s;
}

void TestFrmyomikata::checks()
{
    QFETCH(QString, sentence);
    QFETCH(QString, kanji);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(bool, otoAri);
    QFETCH(QString, mark);
    QFETCH(QString, sound);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.oto_ari = otoAri;
    env.state.mondai_bun[0] = sentence; // every draw 0 asks problem 0 first
    env.state.kanji_kotae[0] = kanji;
    env.state.iti[0] = qint16(iti);
    env.state.mojisu[0] = qint16(mojisu);
    ReadingScreen s(env);
    // A word without a reading gets no highlight.
    QCOMPARE(s.shown(u"Label1"_s), mojisu > 0);
    QVERIFY(s.pressKeys(keys));
    if (!typed.isEmpty())
        QVERIFY(drive::type(s.window, u"txtkana"_s, typed));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));

    const bool right = mark == u"○";
    // iti counts from 1 and mid from 0: with iti 8 and mojisu 4, mid(7, 4) takes たけのこ from behind
    // the first seven kana.
    const QString reading = sentence.mid(iti - 1, mojisu);
    QCOMPARE(s.text(u"lblmaru"_s), mark);
    QVERIFY(s.shown(u"lblmaru"_s));
    // A check gives Label1 another part to play: from the highlight over the kanji it becomes the
    // display of the right reading, while the sentence and the box are hidden.
    QVERIFY(!s.shown(u"lblmondai"_s));
    QVERIFY(!s.shown(u"txtkana"_s));
    QCOMPARE(s.text(u"Label1"_s), reading);
    if (mojisu > 0) {
        // The reading is drawn whole within the sentence's place, where its word stood and in
        // the sentence's size as far as the place allows.
        QLabel *shownReading = s.label(u"Label1"_s);
        QLabel *place = s.label(u"lblmondai"_s);
        QVERIFY(shownReading->isVisible());
        const QRect at = shownReading->geometry();
        QVERIFY2(at.left() >= place->x() && at.right() <= place->geometry().right(),
                 qPrintable(u"%1..%2 in %3..%4"_s.arg(at.left())
                                .arg(at.right())
                                .arg(place->x())
                                .arg(place->geometry().right())));
        const QFontMetricsF metrics(shownReading->font(), shownReading);
        // The width is measured in the reading's own font, so a label narrower than its text,
        // which would cut the last kana, is noticed.
        QVERIFY(metrics.horizontalAdvance(reading) <= at.width());
        QVERIFY(shownReading->parentWidget()->rect().contains(at));
        const QRect onScreen(shownReading->mapTo(s.window, QPoint(0, 0)), at.size());
        QVERIFY(s.window->rect().contains(onScreen));
        const double sentencePoints = place->font().pointSizeF();
        const double wordAt = place->x() + sentencePoints * 1.32 * (iti - 1);
        // When the reading fits between the word's position and the right edge at the sentence's
        // size, it must stand exactly there in that size. かわ at scale 1 starts at 100 and is some
        // 133 pixels wide, far short of the edge at 699. Otherwise only the limits above and a
        // size no larger than the sentence's are asked for.
        if (wordAt + QFontMetricsF(place->font(), place).horizontalAdvance(reading) <=
            place->geometry().right()) {
            QCOMPARE(shownReading->font().pointSizeF(), sentencePoints);
            QCOMPARE(at.topLeft(), QPoint(int(std::nearbyint(wordAt)), place->y()));
        } else {
            QVERIFY(shownReading->font().pointSizeF() <= sentencePoints);
        }
    }
    // Comparing the whole list also shows that one check plays one sound.
    QCOMPARE(env.sound.played, QStringList({sound}));
    QCOMPARE(env.sound.paths, QStringList({env.path(sound)}));
    // A right answer raises the count and lights the lowest points label; a wrong one leaves both
    // alone.
    QCOMPARE(int(env.state.seikai_su), right ? 1 : 0);
    QCOMPARE(s.shown(u"lblten_0"_s), right);
    QCOMPARE(s.pointsShown(), right ? 1 : 0);
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmyomikata::enterChecks()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    // A leading x makes the answer wrong whatever question comes first, and shows that the kana
    // keys add to typed text.
    QVERIFY(drive::type(s.window, u"txtkana"_s, u"x"_s));
    QVERIFY(s.pressKeys(u"かわ"_s));
    QCOMPARE(s.window->focusWidget(), s.box());
    // Qt tells the main Enter key, Key_Return, from the one on the number pad, Key_Enter. Both
    // have to check the answer, so the first question uses one and the second the other.
    drive::press(s.window, Qt::Key_Return);
    QVERIFY(s.shown(u"lblmaru"_s));
    QCOMPARE(s.text(u"lblmaru"_s), u"×"_s);
    QCOMPARE(env.sound.played, QStringList({u"matigai.wav"_s}));
    QVERIFY(s.waitForNextQuestion());
    QVERIFY(s.pressKeys(s.shownReading()));
    drive::press(s.window, Qt::Key_Enter);
    QCOMPARE(s.text(u"lblmaru"_s), u"○"_s);
    QCOMPARE(env.sound.played, QStringList({u"matigai.wav"_s, u"seikai.wav"_s}));
}

void TestFrmyomikata::wholeDrillByMouse_data()
{
    QTest::addColumn<bool>("answerRight");
    QTest::newRow("ten right answers") << true;
    QTest::newRow("no right answer") << false;
}

void TestFrmyomikata::wholeDrillByMouse()
{
    QFETCH(bool, answerRight);
    TestEnvironment env;
    env.loadSampleSet(false);
    // Uneven draws mix the problems. Whatever order they give, the set filled below must end with
    // ten different sentences.
    env.random.values = {0.3, 0.8, 0.1, 0.6, 0.4, 0.9, 0.2, 0.7, 0.55};
    ReadingScreen s(env);
    QSet<QString> asked;
    for (int question = 1; question <= 10; ++question) {
        // The first caption has a full-width １ while the later ones have plain digits: だい１もん, then
        // だい2もん.
        QCOMPARE(s.text(u"lblkai"_s),
                 question == 1 ? u"だい１もん"_s : u"だい%1もん"_s.arg(question));
        QCOMPARE(s.find<QPushButton>(u"cmdmodoru"_s)->isEnabled(), question > 1);
        QCOMPARE(s.text(u"lblhinto"_s), u"？"_s);
        const QString reading = s.shownReading();
        QVERIFY2(!reading.isEmpty(), qPrintable(s.text(u"lblmondai"_s)));
        asked.insert(s.text(u"lblmondai"_s));
        s.clickHint();
        // The hint gives away the first kana only, か for かわ.
        QCOMPARE(s.text(u"lblhinto"_s), reading.left(1));
        // An added ん makes every reading wrong while it still begins correctly, so a comparison of
        // the beginning alone would be caught.
        QVERIFY(s.pressKeys(answerRight ? reading : reading + u"ん"_s));
        QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
        QCOMPARE(s.text(u"lblmaru"_s), answerRight ? u"○"_s : u"×"_s);
        QCOMPARE(s.text(u"Label1"_s), reading);
        // With right answers only, the labels light up from the bottom: after question 3 these are
        // 0, 1 and 2, that is 10, 20 and 30. With none right all stay dark.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(s.shown(u"lblten_%1"_s.arg(i)), answerRight && i < question);
        // The tenth question has no successor; after its pause the window closes, so there is
        // nothing to wait for here.
        if (question < 10) {
            QVERIFY(s.waitForNextQuestion());
            QVERIFY(s.window);
            QVERIFY(s.box()->text().isEmpty());
        }
    }
    QCOMPARE(asked.size(), 10);
    // The window goes only after the pause and through the event loop, so this is retried instead
    // of being asked once.
    QTRY_VERIFY(!s.window);
    QCOMPARE(env.navigator.opened, QStringList({u"score"_s}));
    QCOMPARE(int(env.state.seikai_su), answerRight ? 10 : 0);
    // Ten entries and no more: the step to the score screen plays nothing of its own.
    QCOMPARE(env.sound.played, QStringList(10, answerRight ? u"seikai.wav"_s : u"matigai.wav"_s));
}

void TestFrmyomikata::redoOnQuestionTen()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    QString ninth;
    for (int question = 1; question <= 9; ++question) {
        // Overwritten in every round, so that the loop leaves the ninth sentence, the one the redo
        // has to bring back.
        ninth = s.text(u"lblmondai"_s);
        QVERIFY(s.pressKeys(s.shownReading()));
        QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
        QVERIFY(s.waitForNextQuestion());
    }
    QCOMPARE(s.text(u"lblkai"_s), u"だい10もん"_s);
    const QString tenth = s.text(u"lblmondai"_s);
    // An unfinished answer to question ten; going back must drop it without counting it.
    QVERIFY(s.pressKeys(u"あ"_s));

    QVERIFY(drive::click(s.window, u"cmdmodoru"_s));
    QCOMPARE(s.text(u"lblkai"_s), u"なおし"_s);
    QCOMPARE(s.text(u"lblmondai"_s), ninth);
    QVERIFY(s.box()->text().isEmpty());
    QCOMPARE(s.window->focusWidget(), s.box());
    // Only one step back is possible: during the redo the button is off.
    QVERIFY(!s.find<QPushButton>(u"cmdmodoru"_s)->isEnabled());
    QVERIFY(s.pressKeys(s.shownReading()));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    QCOMPARE(s.text(u"lblmaru"_s), u"○"_s);
    // The ninth answer had already earned its point. The redo shows its mark but plays no sound,
    // adds nothing to the count and lights no further label, so all three stay at 9.
    QCOMPARE(env.sound.played.size(), 9);
    QCOMPARE(int(env.state.seikai_su), 9);
    QCOMPARE(s.pointsShown(), 9);

    // After the redo the drill returns to question ten with the same sentence, an empty box and
    // もどる available again.
    QVERIFY(s.waitForNextQuestion());
    QCOMPARE(s.text(u"lblkai"_s), u"だい10もん"_s);
    QCOMPARE(s.text(u"lblmondai"_s), tenth);
    QVERIFY(s.box()->text().isEmpty());
    QVERIFY(s.find<QPushButton>(u"cmdmodoru"_s)->isEnabled());
    // The check made during the redo must not be taken for the tenth one, which would end the
    // drill.
    QVERIFY(env.navigator.opened.isEmpty());

    QVERIFY(s.pressKeys(s.shownReading()));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    QCOMPARE(s.pointsShown(), 10);
    QTRY_VERIFY(!s.window);
    QCOMPARE(env.navigator.opened, QStringList({u"score"_s}));
    QCOMPARE(int(env.state.seikai_su), 10);
    QCOMPARE(env.sound.played.size(), 10);
}

void TestFrmyomikata::inputsDuringThePauseAreIgnored()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    // Question one is passed first because もどる is disabled on it; only from question two on does
    // pressing it during the pause mean anything.
    QVERIFY(s.pressKeys(s.shownReading()));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    QVERIFY(s.waitForNextQuestion());
    const QString reading = s.shownReading();
    // ちが is no reading of the sample set, so the answer is wrong whichever question is shown.
    QVERIFY(s.pressKeys(u"ちが"_s));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));

    // No event is handled between the check and these presses, so the pause is still on.
    QVERIFY(s.pressKeys(u"あ"_s));
    // These clicks have to succeed: the buttons stay enabled during the pause and the window
    // itself ignores them.
    QVERIFY(drive::click(s.window, u"cmdkesu"_s));
    QVERIFY(drive::click(s.window, u"cmdmodoru"_s));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    drive::press(s.window, Qt::Key_Return);
    // The box is hidden but still holds the checked answer, so neither あ nor けす has reached it.
    // The caption shows that もどる did nothing, and the list of sounds that the further checks did
    // nothing either.
    QCOMPARE(s.box()->text(), u"ちが"_s);
    QCOMPARE(s.text(u"lblkai"_s), u"だい2もん"_s);
    QCOMPARE(s.text(u"lblmaru"_s), u"×"_s);
    QCOMPARE(s.text(u"Label1"_s), reading);
    QCOMPARE(env.sound.played, QStringList({u"seikai.wav"_s, u"matigai.wav"_s}));
    // The hint answers at once, for the question just checked.
    s.clickHint();
    QCOMPARE(s.text(u"lblhinto"_s), reading.left(1));

    QVERIFY(s.waitForNextQuestion());
    // One step on, not two: the extra presses on たしかめる have not moved the drill past a question.
    QCOMPARE(s.text(u"lblkai"_s), u"だい3もん"_s);
    QVERIFY(s.box()->text().isEmpty());
    QCOMPARE(s.text(u"lblhinto"_s), u"？"_s);
    QVERIFY(s.find<QPushButton>(u"cmdmodoru"_s)->isEnabled());
    QCOMPARE(int(env.state.seikai_su), 1);
    QCOMPARE(env.sound.played.size(), 2);
}

void TestFrmyomikata::closingDuringThePause_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("windowStays");
    QTest::newRow("menu もどる") << u"mnuback"_s << QStringList({u"title"_s}) << false;
    // おわり only passes the request on, and the navigator of the environment just records it, so
    // here the window remains with its mark showing.
    QTest::newRow("menu おわり") << u"mnuend"_s << QStringList({u"end"_s}) << true;
    QTest::newRow("window frame") << QString() << QStringList() << false;
}

void TestFrmyomikata::closingDuringThePause()
{
    QFETCH(QString, how);
    QFETCH(QStringList, opened);
    QFETCH(bool, windowStays);
    TestEnvironment env;
    env.loadSampleSet(false);
    ReadingScreen s(env);
    QVERIFY(s.pressKeys(s.shownReading()));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    // Emptied after the check, so that any sentence built from now on would leave a trace in it.
    env.state.hyouji_bun.fill(QString());
    if (how.isEmpty())
        s.window->close();
    else
        QVERIFY(drive::choose(s.window, how));

    QCOMPARE(env.navigator.opened, opened);
    // Without this wait the deletion might still be pending when the state is looked at.
    if (!windowStays)
        QTRY_VERIFY(!s.window);
    // Long enough for the pause to have ended, had anything been left waiting for it.
    QTest::qWait(int(10 * env.context().drillPause.count()));
    QCOMPARE(env.navigator.opened, opened);
    QCOMPARE(env.sound.played, QStringList({u"seikai.wav"_s}));
    QCOMPARE(int(env.state.seikai_su), 1);
    // The next question was never built.
    for (const QString &built : env.state.hyouji_bun)
        QVERIFY(built.isEmpty());
    QCOMPARE(bool(s.window), windowStays);
    if (windowStays) {
        // The drill stands still as well: the caption is that of question one and the mark has not
        // been taken away.
        QCOMPARE(s.text(u"lblkai"_s), u"だい１もん"_s);
        QVERIFY(s.shown(u"lblmaru"_s));
    }
}

void TestFrmyomikata::unusableProblemIsReported()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    // Places count from 1, so 0 names no character of the sentence.
    env.state.iti[0] = 0; // asked first with every draw 0
    env.state.iti[3] = 9; // asked third; past the end of its sentence
    ReadingScreen s(env);
    // The first question is built while the window opens, so its message is there before any
    // input.
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes[0].question, false);
    QCOMPARE(env.messages.boxes[0].prompt, u"この問題は使えません。"_s);
    QCOMPARE(env.messages.boxes[0].title, u"問題の変更"_s);
    // No sentence and no highlight: not the layout's placeholders.
    QCOMPARE(s.text(u"lblmondai"_s), QString());
    QVERIFY(!s.shown(u"Label1"_s));
    // The drill goes on: the question can still be checked, but the empty reading it expects
    // earns it no mark, no sound and no point.
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    QCOMPARE(env.sound.played, QStringList());
    QVERIFY(s.shown(u"lblmaru"_s));
    QCOMPARE(s.text(u"lblmaru"_s), QString());
    QVERIFY(!s.shown(u"lblten_0"_s));
    QCOMPARE(int(env.state.seikai_su), 0);
    QVERIFY(!s.shown(u"Label1"_s));
    QVERIFY(s.waitForNextQuestion());
    // Checking the unusable question and leaving it must not report it a second time.
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(s.text(u"lblkai"_s), u"だい2もん"_s);
    QCOMPARE(s.text(u"lblmondai"_s), u"あおい空。"_s);
    QVERIFY(drive::type(s.window, u"txtkana"_s, u"そら"_s));
    QVERIFY(drive::click(s.window, u"cmdtasikame"_s));
    QCOMPARE(s.text(u"Label1"_s), u"そら"_s);
    // Label1 was hidden for the unusable question and has to come back for a usable one.
    QVERIFY(s.shown(u"Label1"_s));
    QVERIFY(s.waitForNextQuestion());
    // The third question is unusable: the second's sentence and reading are gone.
    QCOMPARE(env.messages.boxes.size(), 2);
    QCOMPARE(s.text(u"lblkai"_s), u"だい3もん"_s);
    QCOMPARE(s.text(u"lblmondai"_s), QString());
    QVERIFY(!s.shown(u"Label1"_s));
}

QTEST_MAIN(TestFrmyomikata)
#include "tst_frmyomikata.moc"
