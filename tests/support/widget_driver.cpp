/*
 * Looks controls up by object name below a window and works them with events made in the process,
 * through QTest or sent straight to the widget. A lookup that finds nothing usable comes back as
 * false, a null pointer or an empty string and does not stop the test, so the caller has to check
 * it. type sets the focus and then leaves the text to typeText.
 */
#include "widget_driver.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace drive {

QAction *action(const QWidget *window, const QString &name)
{
    return window->findChild<QAction *>(name);
}

bool click(const QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    // isVisible() is also false while the window itself has not been shown, so the window must be
    // shown before any click.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return true;
}

void stroke(QWidget *widget, const QList<QPoint> &points)
{
    if (points.isEmpty())
        return;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, points.first());
    // A single point gives a press and a release at the same place with no move between.
    for (const QPoint &point : points.mid(1)) {
        // A move reports no changed button but the left one as held; without that, a widget asking
        // for buttons() would not see a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget->mapToGlobal(point)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, points.last());
}

bool choose(const QWidget *window, const QString &name)
{
    QAction *item = action(window, name);
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

void typeText(QWidget *widget, const QString &text)
{
    // Printable ASCII comes from the keyboard; everything else, as on a Japanese desktop,
    // is committed by the input method.
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QApplication::sendEvent(widget, &event);
        composed.clear();
    };
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            // Waiting text goes out before the key, which keeps the order: for "かa" the か is
            // committed first, then a is pressed.
            commit();
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            composed += c;
        }
    }
    // Text that ends in composed characters is still waiting here.
    commit();
}

bool type(const QWidget *window, const QString &name, const QString &text)
{
    auto *widget = window->findChild<QWidget *>(name);
    if (!widget || !widget->isEnabled())
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    typeText(widget, text);
    return true;
}

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

QString textOf(const QWidget *window, const QString &name)
{
    if (auto *label = window->findChild<QLabel *>(name))
        return label->text();
    if (auto *button = window->findChild<QAbstractButton *>(name))
        return button->text();
    if (auto *edit = window->findChild<QLineEdit *>(name))
        return edit->text();
    return QString();
}

} // namespace drive
