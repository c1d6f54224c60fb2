#pragma once

#include <QRect>
#include <QtGlobal>

#include "whole_pixels.h"

#include <span>

class QMainWindow;
class QWidget;

// A design number of a full-screen window times its scale factor, as a whole pixel count. The
// product is taken in single precision, as bairitu is kept: widened to double first, 250 at a
// factor of 1.27 would come to 317.49999... and round down instead of to the even 318.
qint16 scaled(int design, float bairitu);

// Sets the control's width, height, left and top, in that order, in its container's pixels.
void set_cont(QWidget *cont, qint16 co_width, qint16 co_height, qint16 co_left, qint16 co_top);

// The scale factor of a full-screen window whose design numbers fill designWidth by
// designHeight, for the room it has: the smaller of the two ratios, each taken in single
// precision, so that the whole design stays within the room whatever its shape.
float fittingScale(int roomWidth, int roomHeight, int designWidth, int designHeight);

// A control's place in its window's design units, in QRect's order: left, top, width, height.
struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One entry of a window's placement table: the control, by its object name, its place and,
// where the layout sizes the control's text, the text's design size in points (0 leaves the
// control's font as it is).
struct ControlPlace {
    const char *control = nullptr;
    DesignRect place;
    double points = 0;
};

// How a window's design numbers become pixels and points; each window states its own once.
class PlacementRule {
public:
    // A window of fixed size described in twips: a fifteenth of each number, the pixels of 96
    // dots per inch, the rest dropped. Text keeps its design size.
    static constexpr PlacementRule inTwips() { return PlacementRule(Unit::Twips, 1.0f); }
    // A window designed in pixels: every number as it is, text too.
    static constexpr PlacementRule inPixels() { return PlacementRule(Unit::Pixels, 1.0f); }
    // A window whose design grows with the screen: each number times bairitu, rounded as
    // scaled() does; text sizes times bairitu, fractions kept.
    static constexpr PlacementRule scaledBy(float bairitu)
    {
        return PlacementRule(Unit::Scaled, bairitu);
    }

    constexpr int toPixels(int design) const
    {
        switch (m_unit) {
        case Unit::Twips:
            return design / 15;
        case Unit::Pixels:
            return design;
        case Unit::Scaled:
            break;
        }
        return scaled(design, m_bairitu);
    }
    QRect toPixels(const DesignRect &design) const;
    double toPoints(double design) const;

private:
    enum class Unit { Twips, Pixels, Scaled };
    constexpr PlacementRule(Unit unit, float bairitu) : m_unit(unit), m_bairitu(bairitu) {}

    Unit m_unit;
    float m_bairitu;
};

// Places each control of the table, found by its object name among root's descendants, where
// the rule puts its design place, and gives it its text size where the table has one. A name
// that does not name exactly one control there is a fault of the program, and stops it.
void applyPlacement(QWidget *root, std::span<const ControlPlace> table, const PlacementRule &rule);

// Places one control, given by itself rather than by name, by the same rule: for controls
// made by the number, such as the keys of a keyboard.
void placeControl(QWidget *control, const DesignRect &place, const PlacementRule &rule);

// Puts the window at the screen's top-left corner with the screen's size; a main window's
// menus take the size menuPointSize gives for the screen.
void fillScreen(QWidget *window, const QRect &screen);

// Shows a window that fillScreen placed as the window manager's full-screen window: without a
// frame, so that nothing of it lies off the screen, and with nothing to minimise it with, which
// would lose a drill on a desktop without a task bar. A platform without a window manager
// shows it where fillScreen put it.
void showFillingScreen(QWidget *window);

// Brings the window straight back when the window manager minimises it: a class's desktop has
// no task bar to find it again, and a minimised dialog would leave the window under it waiting.
// Some window managers offer minimising whatever a window asks for.
void refuseMinimising(QWidget *window);

// Centres the window, keeping its size.
void centreOnScreen(QWidget *window, const QRect &screen);

// A dialog designed at designWidth by designHeight for the smallest screen the program is used
// on, 800 by 600: it is made as large as the screen allows that design, fixed at that size,
// and centred on the screen. Returns the scale factor its placements and text take.
float fitDesignToScreen(QWidget *dialog, const QRect &screen, int designWidth, int designHeight);

// The inner area of a main window: its height less the menu bar's.
int innerHeight(const QMainWindow *window);
int innerWidth(const QMainWindow *window);
