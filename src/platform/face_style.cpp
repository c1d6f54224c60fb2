#include "face_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

constexpr int focusWidth = 2;

// Two bevel rings, outer and inner, as a classic raised button draws them; sunken swaps the
// light and the dark.
void drawBevel(QPainter *painter, const QRect &rect, bool sunken)
{
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor shadow(0x80, 0x80, 0x80);
    const QColor dark(0x00, 0x00, 0x00);
    const QColor soft(0xDF, 0xDF, 0xDF);
    const auto ring = [painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    if (sunken) {
        ring(rect, dark, light);
        ring(rect.adjusted(1, 1, -1, -1), shadow, soft);
    } else {
        ring(rect, light, dark);
        ring(rect.adjusted(1, 1, -1, -1), soft, shadow);
    }
}

} // namespace

FaceStyle::FaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

FaceStyle *FaceStyle::instance()
{
    // Owned by the application, so that it goes with the widgets that use it.
    static QPointer<FaceStyle> style;
    if (!style) {
        style = new FaceStyle;
        style->setParent(qApp);
    }
    return style;
}

void FaceStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect face = button->rect;
    const bool sunken = button->state & (State_Sunken | State_On);
    painter->save();
    painter->fillRect(face, button->palette.color(QPalette::Button));
    if (face.width() > 4 && face.height() > 4)
        drawBevel(painter, face, sunken);
    painter->restore();

    QStyleOptionButton label = *button;
    // A button that is down shows its caption a pixel further in, as a pressed key does.
    if (sunken)
        label.rect.translate(1, 1);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);

    if (button->state & State_HasFocus) {
        const QRect frame = face.adjusted(3, 3, -3, -3);
        if (frame.width() > 2 * focusWidth && frame.height() > 2 * focusWidth) {
            painter->save();
            QPen pen(button->palette.color(QPalette::ButtonText), focusWidth, Qt::DotLine);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(frame).adjusted(focusWidth / 2.0, focusWidth / 2.0,
                                                     -focusWidth / 2.0, -focusWidth / 2.0));
            painter->restore();
        }
    }
}
