/*
 * Sets up widgets through their palettes, fonts aside, and wires buttons to actions and groups.
 * The colour setters change a copy of the widget's palette and put it back, so roles set earlier
 * survive and the calls can come in any order. The focus ring is a child widget that watches its
 * control through an event filter and refits itself on the events that could misplace, cover or
 * outdate it.
 */
#include "widget_style.h"

#include "face_style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

// The ring over a control while it has the focus; it takes no clicks, which go to the control.
class FocusFrame final : public QWidget {
public:
    // The control is also the parent, so it deletes the ring with itself and m_control never
    // outlives its target.
    explicit FocusFrame(QWidget *control) : QWidget(control), m_control(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        control->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child added later would be stacked above the ring, so that event too must raise it
        // again.
        if (watched == m_control &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
             event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
            follow();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        constexpr int width = 3;
        QPainter painter(this);
        const QColor colour = m_control->palette().color(QPalette::Highlight);
        const QRect all = rect();
        painter.fillRect(QRect(0, 0, all.width(), width), colour);
        // In a control 40 pixels high this strip starts at 37 and fills rows 37 to 39.
        painter.fillRect(QRect(0, all.height() - width, all.width(), width), colour);
        painter.fillRect(QRect(0, 0, width, all.height()), colour);
        painter.fillRect(QRect(all.width() - width, 0, width, all.height()), colour);
    }

private:
    void follow()
    {
        // As a child, the ring takes the control's rect, which starts at 0,0, and not its
        // geometry, which is in the container's coordinates.
        setGeometry(m_control->rect());
        // Above the control's own parts (a list's viewport and scroll bars).
        raise();
        setVisible(m_control->hasFocus());
    }

    QWidget *m_control;
};

} // namespace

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
        // A plain widget leaves its background unpainted by default, so the Window colour alone
        // would not show.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Labels draw with WindowText, buttons with ButtonText, and edit fields and lists with Text;
    // setting all three spares a test of the widget's type.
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
    // Left to detect the format, QLabel could read a caption holding tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

void bindButton(QAbstractButton *button, QAction *action)
{
    // The signal reports only later changes, so the action's present state is copied first.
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

void showFocusFrame(QWidget *control)
{
    // Not leaked: the constructor hands the ring to the control as its child.
    new FocusFrame(control);
}
