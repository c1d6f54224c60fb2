/*
 * Turns design measurements into pixels and points and applies them to widgets. applyPlacement
 * finds each control a table names and passes it to placeControl, which converts the place through
 * the PlacementRule and sets it with set_cont. For whole windows, fillScreen sets the menu font
 * and then the geometry, showFillingScreen shows the window and undoes minimising, and
 * fitDesignToScreen fixes a dialog's size and returns the scale it used.
 */
#include "scaling.h"

#include "fonts.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QRect>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

qint16 scaled(int design, float bairitu)
{
    // Multiplied in float before widening, since double can miss a tie: 15 at 1.1 is exactly 16.5
    // in float but slightly more in double.
    const float product = static_cast<float>(design) * bairitu;
    return roundHalfEven(static_cast<double>(product));
}

void set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left, qint16 co_top)
{
    cont->resize(qMax<int>(co_width, 0), qMax<int>(co_height, 0));
    cont->move(co_left, co_top);
}

float fittingScale(int roomWidth, int roomHeight, int designWidth, int designHeight)
{
    // The smaller ratio keeps both sides inside the room: 1920 by 1080 for a design of 800 by 600
    // gives min(2.4, 1.8) = 1.8.
    return std::min(float(roomWidth) / float(designWidth), float(roomHeight) / float(designHeight));
}

QRect PlacementRule::toPixels(const DesignRect &design) const
{
    return QRect(toPixels(design.left), toPixels(design.top), toPixels(design.width),
                 toPixels(design.height));
}

double PlacementRule::toPoints(double design) const
{
    return m_unit == Unit::Scaled ? design * double(m_bairitu) : design;
}

void applyPlacement(QWidget *root, std::span<const ControlPlace> table, const PlacementRule &rule)
{
    for (const ControlPlace &entry : table) {
        const QList<QWidget *> found =
            root->findChildren<QWidget *>(QString::fromLatin1(entry.control));
        // The search covers the whole tree under root, so a name must be unique there; a misspelt
        // or doubled one ends the program.
        if (found.size() != 1)
            qFatal("placement of %s: %s names %d controls, not one", qPrintable(root->objectName()),
                   entry.control, int(found.size()));
        QWidget *control = found.first();
        placeControl(control, entry.place, rule);
        // An entry with zero points leaves the control's font as it is.
        if (entry.points > 0)
            setPointSize(control, rule.toPoints(entry.points));
    }
}

void placeControl(QWidget *control, const DesignRect &place, const PlacementRule &rule)
{
    const QRect pixels = rule.toPixels(place);
    set_cont(control, qint16(pixels.width()), qint16(pixels.height()), qint16(pixels.left()),
             qint16(pixels.top()));
}

void fillScreen(QWidget *window, const QRect &screen)
{
    // The menus grow with the screen, as the window's controls do, before the window measures
    // the inner area left below its menu bar.
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->menuWidget())
        setMenuFont(main->menuWidget(), menuPointSize(screen.height()));
    window->move(screen.topLeft());
    window->resize(screen.size());
}

namespace {

// Brings its window back after it is minimised. Being the window's child, it is deleted along with
// it.
class MinimiseRefusal final : public QObject {
public:
    explicit MinimiseRefusal(QWidget *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            m_window->windowState().testFlag(Qt::WindowMinimized)) {
            // Once the state change has been seen through, not in the middle of it.
            QTimer::singleShot(0, m_window, [window = m_window] {
                if (!window->windowState().testFlag(Qt::WindowMinimized))
                    return;
                // Clearing just this flag keeps the others, such as full screen.
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                window->activateWindow();
            });
        }
        // The event is only watched, so it still reaches the window.
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void refuseMinimising(QWidget *window)
{
    window->installEventFilter(new MinimiseRefusal(window));
}

void showFillingScreen(QWidget *window)
{
    refuseMinimising(window);
    // The offscreen platform makes a full-screen window as large as its own screen, which
    // need not be the screen the window was laid out for.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal") {
        window->show();
        return;
    }
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    window->show();
}

void centreOnScreen(QWidget *window, const QRect &screen)
{
    // The screen's own corner is added for screens that do not start at 0: a window 1000 wide on a
    // screen 1920 wide starting at 1920 goes to 1920 + 460 = 2380.
    window->move(screen.left() + (screen.width() - window->width()) / 2,
                 screen.top() + (screen.height() - window->height()) / 2);
}

int innerHeight(const QMainWindow *window)
{
    const QMenuBar *bar =
        window->menuWidget() ? qobject_cast<const QMenuBar *>(window->menuWidget()) : nullptr;
    // The size hint can be had before a layout has given the bar its height; a native bar lies
    // outside the window and takes nothing from it.
    const int barHeight = (bar && !bar->isNativeMenuBar()) ? bar->sizeHint().height() : 0;
    return window->height() - barHeight;
}

int innerWidth(const QMainWindow *window)
{
    return window->width();
}

float fitDesignToScreen(QWidget *dialog, const QRect &screen, int designWidth, int designHeight)
{
    constexpr int designScreenWidth = 800;
    constexpr int designScreenHeight = 600;
    const float bairitu =
        fittingScale(screen.width(), screen.height(), designScreenWidth, designScreenHeight);
    const PlacementRule rule = PlacementRule::scaledBy(bairitu);
    // Sized first, because centring reads the dialog's width and height.
    dialog->setFixedSize(rule.toPixels(designWidth), rule.toPixels(designHeight));
    centreOnScreen(dialog, screen);
    return bairitu;
}
