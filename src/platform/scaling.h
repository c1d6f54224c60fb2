#pragma once

#include <QtGlobal>

class QMainWindow;
class QRect;
class QWidget;

// Rounds to the nearest whole number, halves to the even neighbour, clamped to 16 bits.
qint16 roundHalfEven(double value);

// A design number of a full-screen window times its scale factor, as a whole pixel count. The
// product is taken in single precision, as bairitu is kept: widened to double first, 250 at a
// factor of 1.27 would come to 317.49999... and round down instead of to the even 318.
qint16 scaled(int design, float bairitu);

// Sets the control's width, height, left and top, in that order, in its container's pixels.
void set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left, qint16 co_top);

// Twips of a window description as pixels at 96 dots per inch.
constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}

// Every placing helper takes a place as left, top, width, height, as QRect does; only set_cont
// keeps its own order.

// Places a control of a design-size window at its description's place, given in twips.
void placeInTwips(QWidget *control, int left, int top, int width, int height);

// Places a control of a full-screen window: each design number times bairitu, rounded as
// scaled() does, through set_cont.
void placeScaled(QWidget *control, int left, int top, int width, int height, float bairitu);

// Places a control at a place in pixels, through set_cont.
void placeInPixels(QWidget *control, const QRect &place);

// Puts the window at the screen's top-left corner with the screen's size; a main window's
// menus take the size menuPointSize gives for the screen.
void fillScreen(QWidget *window, const QRect &screen);

// Centres the window, keeping its size.
void centreOnScreen(QWidget *window, const QRect &screen);

// The inner area of a main window: its height less the menu bar's.
int innerHeight(const QMainWindow *window);
int innerWidth(const QMainWindow *window);
