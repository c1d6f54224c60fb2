#include "scaling.h"

#include "fonts.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QRect>

#include <cmath>
#include <limits>

qint16 roundHalfEven(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}

qint16 scaled(int design, float bairitu)
{
    const float product = static_cast<float>(design) * bairitu;
    return roundHalfEven(static_cast<double>(product));
}

void set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left, qint16 co_top)
{
    cont->resize(qMax<int>(co_width, 0), qMax<int>(co_height, 0));
    cont->move(co_left, co_top);
}

void placeInTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

void placeScaled(QWidget *control, int left, int top, int width, int height, float bairitu)
{
    set_cont(control, scaled(width, bairitu), scaled(height, bairitu), scaled(left, bairitu),
             scaled(top, bairitu));
}

void placeInPixels(QWidget *control, const QRect &place)
{
    set_cont(control, qint16(place.width()), qint16(place.height()), qint16(place.left()),
             qint16(place.top()));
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

void centreOnScreen(QWidget *window, const QRect &screen)
{
    window->move(screen.left() + (screen.width() - window->width()) / 2,
                 screen.top() + (screen.height() - window->height()) / 2);
}

int innerHeight(const QMainWindow *window)
{
    const QMenuBar *bar =
        window->menuWidget() ? qobject_cast<const QMenuBar *>(window->menuWidget()) : nullptr;
    const int barHeight = (bar && !bar->isNativeMenuBar()) ? bar->sizeHint().height() : 0;
    return window->height() - barHeight;
}

int innerWidth(const QMainWindow *window)
{
    return window->width();
}
