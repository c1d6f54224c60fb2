#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

// Finding and using a window's controls by their names, as a person at the screen would.
namespace drive {

// The named child, or nullptr (the calling test then fails on its own QVERIFY).
template <class T> T *find(const QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

QAction *action(const QWidget *window, const QString &name);

// A left click in the middle of the named button; false when there is no such button or it
// cannot be clicked (hidden or disabled).
bool click(const QWidget *window, const QString &name);

// A stroke with the left button held: pressed at the first point, moved through the others in
// turn, let go at the last, each position given in the widget's own pixels as the system
// reports it (also outside the widget while the button is held).
void stroke(QWidget *widget, const QList<QPoint> &points);

// Chooses the named menu item; false when it is missing or disabled.
bool choose(const QWidget *window, const QString &name);

// Types text into the widget that has the focus: printable ASCII as key presses, any other
// text (kana, kanji) committed by the input method.
void typeText(QWidget *widget, const QString &text);

// Gives the named widget the focus and types text into it as typeText does.
bool type(const QWidget *window, const QString &name, const QString &text);

// Presses a key on the widget that has the focus inside window (or on window itself).
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The text a label, button or line edit shows.
QString textOf(const QWidget *window, const QString &name);

} // namespace drive
