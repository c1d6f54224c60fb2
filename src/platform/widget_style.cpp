#include "widget_style.h"

#include "face_style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    // Only the roles the widget itself paints with: a container's colour must not become the
    // face of the buttons or the field of the lists placed on it.
    QPalette palette = widget->palette();
    if (qobject_cast<QAbstractButton *>(widget)) {
        palette.setColor(QPalette::Button, colour);
        widget->setStyle(FaceStyle::instance());
    } else if (qobject_cast<QAbstractScrollArea *>(widget) || qobject_cast<QLineEdit *>(widget)) {
        palette.setColor(QPalette::Base, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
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

QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &caption,
                               const QColor &face, const QString &toolTip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (face.isValid())
        setBackgroundColour(button, face);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

void bindButton(QAbstractButton *button, QAction *action)
{
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

void addMenuSeparator(QMenu *menu, const QString &name)
{
    menu->addSeparator()->setObjectName(name);
}

void makeOptionButton(QAbstractButton *button, QButtonGroup *group)
{
    button->setCheckable(true);
    group->setExclusive(true);
    group->addButton(button);
}
