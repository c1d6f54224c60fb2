#include "drawing_board.h"
#include "every_window.h"
#include "fonts.h"
#include "frmkakikata.h"
#include "kana_keyboard.h"
#include "picture_box.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The screens of the classrooms the program is used in: 4:3, 16:10, 5:4 and 16:9.
const QList<QSize> screens = {QSize(800, 600),   QSize(1024, 768), QSize(1280, 800),
                              QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080),
                              QSize(1920, 1200)};

// A part that a composite control makes and steers itself (an item view's headers and scroll
// bars, a drop-down's list, the menu bar's button for the menus that do not fit): it is
// shown as far as its owner is.
bool isPart(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QComboBox *>(up) ||
            qobject_cast<const QMenuBar *>(up))
            return true;
    }
    return false;
}

QString text(const QRect &rect)
{
    return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyControlIsWhollyOnScreen_data();
    void everyControlIsWhollyOnScreen();
    void strokeOrderAndCountOnScreen_data();
    void strokeOrderAndCountOnScreen();
    void keepsToTheMiddle_data();
    void keepsToTheMiddle();
};

void TestOnScreen::initTestCase()
{
    installFontSubstitutions();
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestOnScreen::everyControlIsWhollyOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("screen");
    for (const QString &window : windows::names())
        for (const QSize &screen : screens)
            QTest::newRow(
                qPrintable(u"%1 %2x%3"_s.arg(window).arg(screen.width()).arg(screen.height())))
                << window << screen;
}

void TestOnScreen::everyControlIsWhollyOnScreen()
{
    QFETCH(QString, window);
    QFETCH(QSize, screen);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    // With the results feature on, the title screen shows all its buttons, and with a weak
    // problem remembered its weak-problem button is on.
    env.state.seiseki_siyou = true;
    env.writeBytes(
        u"kanji25.nig"_s,
        cp932(u"1\r\n\"かわであそぶ。\",\"川\",1,2,\"よむ\",1,1,\"2026/12/01\",\"\",0\r\n"_s));
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The window's inner area where the program put the window; the frame a window manager
    // draws around it is the window manager's.
    const QRect inner(shown->pos(), shown->size());
    const QRect shows = inner & env.screen.rect;

    QStringList cut;
    int looked = 0;
    const auto check = [&](const QString &what, const QRect &place) {
        ++looked;
        if (!shows.contains(place))
            cut.append(u"%1 at %2"_s.arg(what, text(place)));
    };
    for (QWidget *control : windows::controlsOf(shown.get())) {
        if (!control->isVisibleTo(shown.get()) || isPart(control, shown.get()))
            continue;
        const QPoint corner = inner.topLeft() + control->mapTo(shown.get(), QPoint(0, 0));
        if (auto *bar = qobject_cast<QMenuBar *>(control)) {
            // A menu bar is as wide as its window; its menu titles are what must show.
            for (QAction *menu : bar->actions()) {
                if (menu->isVisible() && !menu->isSeparator())
                    check(u"menu %1"_s.arg(menu->text()),
                          bar->actionGeometry(menu).translated(corner));
            }
        } else if (windows::isControl(control)) {
            check(control->objectName(), QRect(corner, control->size()));
        }
    }
    QVERIFY(looked > 0);
    QVERIFY2(cut.isEmpty(),
             qPrintable(u"off the screen %1: "_s.arg(text(shows)) + cut.join(u"; "_s)));
}

void TestOnScreen::strokeOrderAndCountOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("kotae"); // every problem's answer; empty: the sample set's
    for (const QSize &screen : screens) {
        const QString size = u"%1x%2"_s.arg(screen.width()).arg(screen.height());
        QTest::newRow(qPrintable(size + u" one kanji"_s)) << screen << QString();
        QTest::newRow(qPrintable(size + u" two kanji"_s)) << screen << u"織物"_s;
    }
}

void TestOnScreen::strokeOrderAndCountOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, kotae);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    env.loadSampleSet(true);
    if (!kotae.isEmpty())
        env.state.kotae.fill(kotae);
    const auto shown = std::make_unique<Frmkakikata>(env.context());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *board = shown->findChild<DrawingBoard *>(u"pickotae"_s);
    QVERIFY(board);
    for (int i = 0; i < 12; ++i)
        drive::stroke(board, {QPoint(10 + 20 * i, 20), QPoint(10 + 20 * i, board->height() - 20)});
    QVERIFY(drive::click(shown.get(), u"cmdtasikame"_s));
    QVERIFY(drive::click(shown.get(), u"cmdkakijyun"_s));

    const QRect inner(shown->pos(), shown->size());
    const QRect shows = inner & env.screen.rect;
    for (const char *name : {"pickakijyun", "lblkakusu"}) {
        const QWidget *control = shown->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY(control);
        QVERIFY2(control->isVisible(), name);
        const QRect place(inner.topLeft() + control->mapTo(shown.get(), QPoint(0, 0)),
                          control->size());
        QVERIFY2(shows.contains(place), qPrintable(u"%1 at %2 off the screen %3"_s.arg(
                                            QString::fromLatin1(name), text(place), text(shows))));
    }
}

void TestOnScreen::keepsToTheMiddle_data()
{
    QTest::addColumn<QString>("window");
    // The design's own area of a window that fills the screen; empty: the window itself, on
    // the screen.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QSize>("screen");
    const QList<std::pair<QString, QString>> kept = {{u"Frmhyosi"_s, u"area"_s},
                                                     {u"Frmyomikata"_s, u"area"_s},
                                                     {u"Frmkakikata"_s, u"form"_s},
                                                     {u"Frmsiyousya"_s, QString()},
                                                     {u"Frmfile"_s, QString()}};
    for (const auto &[window, area] : kept)
        for (const QSize &screen : screens)
            QTest::newRow(
                qPrintable(u"%1 %2x%3"_s.arg(window).arg(screen.width()).arg(screen.height())))
                << window << area << screen;
}

void TestOnScreen::keepsToTheMiddle()
{
    QFETCH(QString, window);
    QFETCH(QString, area);
    QFETCH(QSize, screen);
    TestEnvironment env;
    env.screen.rect = QRect(QPoint(0, 0), screen);
    env.state.seiseki_siyou = true;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QRect room = env.screen.rect;
    QRect part(shown->pos(), shown->size());
    if (!area.isEmpty()) {
        auto *main = qobject_cast<QMainWindow *>(shown.get());
        QVERIFY(main && main->centralWidget());
        const QWidget *inner = main->centralWidget();
        room = QRect(inner->mapTo(main, QPoint(0, 0)), inner->size());
        const auto *design = shown->findChild<QWidget *>(area);
        QVERIFY2(design, qPrintable(area));
        part = QRect(design->mapTo(main, QPoint(0, 0)), design->size());
    }
    QVERIFY(room.contains(part));
    // As much room on the left as on the right, give or take the odd pixel; a dialog also as
    // much above as below.
    const int left = part.left() - room.left();
    const int right = room.right() - part.right();
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(u"%1 left, %2 right"_s.arg(left).arg(right)));
    if (area.isEmpty()) {
        const int above = part.top() - room.top();
        const int below = room.bottom() - part.bottom();
        QVERIFY2(qAbs(above - below) <= 1,
                 qPrintable(u"%1 above, %2 below"_s.arg(above).arg(below)));
    }
}

QTEST_MAIN(TestOnScreen)
#include "tst_on_screen.moc"
