#include "face_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>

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

// How many pixels deep the shadow inside a chosen option button's bevel is: more on a larger
// button, so that it shows at every scale.
int chosenShadowDepth(int faceHeight)
{
    return std::max(4, faceHeight / 8);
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
    const bool chosen = button->state & State_On;
    const bool sunken = chosen || (button->state & State_Sunken);
    const QColor colour = button->palette.color(QPalette::Button);
    painter->save();
    painter->fillRect(face, colour);
    if (face.width() > 4 && face.height() > 4) {
        drawBevel(painter, face, sunken);
        // The chosen option stays pressed in, plainly: its face lies in a deep shadow along
        // its top and left edges, and its caption further in, so that it never looks like the
        // others whatever the focus frame does.
        if (chosen) {
            const int depth = chosenShadowDepth(face.height());
            const QColor shade = colour.darker(150);
            const QRect inner = face.adjusted(2, 2, -2, -2);
            painter->fillRect(QRect(inner.left(), inner.top(), inner.width(), depth), shade);
            painter->fillRect(QRect(inner.left(), inner.top(), depth, inner.height()), shade);
        }
    }
    painter->restore();

    QStyleOptionButton label = *button;
    // A button that is down shows its caption a pixel further in, as a pressed key does; the
    // chosen option, pressed in deeper, two.
    if (sunken)
        label.rect.translate(chosen ? 2 : 1, chosen ? 2 : 1);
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
