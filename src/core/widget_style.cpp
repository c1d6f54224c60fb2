/*
 * Sets colours, transparency and option-button behaviour on widgets that the caller passes in; no
 * state is kept between calls.
 */
#include "widget_style.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPalette>
#include <QWidget>

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // Windows, buttons and text boxes paint their backgrounds from different roles, so filling
    // these three lets one call serve them all.
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void makeTransparent(QWidget *widget)
{
    widget->setAutoFillBackground(false);
    widget->setAttribute(Qt::WA_TranslucentBackground);
}

void makeOptionButton(QAbstractButton *button, QButtonGroup *group)
{
    button->setCheckable(true);
    // An exclusive group releases the checked button when another of its buttons is checked.
    group->setExclusive(true);
    group->addButton(button);
}
