#pragma once

#include <QColor>

#include <QString>
#include <Qt>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// Colours as the window descriptions give them. A button given a colour shows it flat, in
// exactly that colour, with a plain bevel (FaceStyle).
void setBackgroundColour(QWidget *widget, const QColor &colour);
void setTextColour(QWidget *widget, const QColor &colour);

// A label or picture that lets its container's drawing show through.
void makeTransparent(QWidget *widget);

// A command button of a window's description: its name, its caption, (when valid) the colour
// of its face and (when not empty) its tooltip.
QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &caption,
                               const QColor &face = QColor(), const QString &toolTip = QString());

// A label of a window's description: its name, its caption shown as plain text, its alignment.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption = QString(),
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// Makes the button one more way to give the action's command: a click triggers the action, and
// the button is enabled exactly while the action is. A command that has a button and a menu
// item is one action, so both always do the same and are enabled together.
void bindButton(QAbstractButton *button, QAction *action);

// A menu item with its name, and a separator line with its name.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);
void addMenuSeparator(QMenu *menu, const QString &name);

// An option button drawn as a push button that stays down while it is the chosen one; all
// buttons added to the same exclusive group form one set of options.
void makeOptionButton(QAbstractButton *button, QButtonGroup *group);

// Gives a box or list a plain focus frame: a ring three pixels wide in the highlight colour
// along its edges, drawn over it while it has the focus, which the application style shows
// faintly (a box) or not at all (a list).
void showFocusFrame(QWidget *control);
