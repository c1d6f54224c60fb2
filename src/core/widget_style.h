#pragma once

#include <QColor>

class QAbstractButton;
class QAction;
class QMenu;
class QPushButton;
class QString;
class QButtonGroup;
class QWidget;

// Colours as the window descriptions give them. Button faces keep the application style's
// shape and take the colour as their face.
void setBackgroundColour(QWidget *widget, const QColor &colour);
void setTextColour(QWidget *widget, const QColor &colour);

// A label or picture that lets its container's drawing show through.
void makeTransparent(QWidget *widget);

// A command button of a window's description: its name, its caption, and (when valid) the
// colour of its face.
QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &caption,
                               const QColor &face = QColor());

// A menu item with its name, and a separator line with its name.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);
void addMenuSeparator(QMenu *menu, const QString &name);

// An option button drawn as a push button that stays down while it is the chosen one; all
// buttons added to the same exclusive group form one set of options.
void makeOptionButton(QAbstractButton *button, QButtonGroup *group);
