/*
 * Builds the grid of kana buttons once, then sizes it for a given scale factor. Caption, colour
 * and enabled state come from kana::key, and each button sends its own caption through the one
 * shared signal. Placing and font sizing walk the same key indices and keep no state, so both can
 * be repeated for a new scale.
 */
#include "kana_keyboard.h"

#include "kana_grid.h"
#include "scaling.h"
#include "widget_style.h"

#include <QPushButton>

namespace {

// A pixel place from the unrounded product of the scale factor and a design number.
int pixelPlace(float value)
{
    return roundHalfEven(static_cast<double>(value));
}

} // namespace

KanaKeyboard::KanaKeyboard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picboard"));
    setBackgroundColour(this, QColor(0xFF, 0xFF, 0xFF));
    setAccessibleName(QStringLiteral("ひらがなのキーボード"));
    for (int i = 0; i < kana::keyCount; ++i) {
        const kana::Key key = kana::key(i);
        auto *button = new QPushButton(key.caption, this);
        button->setObjectName(QStringLiteral("lbl1_%1").arg(i));
        setBackgroundColour(button, QColor::fromRgb(key.colour));
        button->setEnabled(!key.caption.isEmpty());
        // A key with a kana is named by its caption; a blank one says that it is blank.
        if (key.caption.isEmpty())
            button->setAccessibleName(QStringLiteral("あき"));
        // The caption is captured by copy because key lasts only for this pass of the loop.
        connect(button, &QPushButton::clicked, this,
                [this, kana = key.caption] { emit kanaPressed(kana); });
        m_keys[i] = button;
    }
}

void KanaKeyboard::place(float bairitu)
{
    placeScaled(this, 40, 320, 720, 203, bairitu);
    const qint16 side = scaled(40, bairitu);
    // Each place is rounded from the unrounded step, so errors do not add up: at scale 1.26 the
    // step is 50.4 and column 17 lands at 857, not at 17 × 50 = 850.
    const float step = 40 * bairitu;
    for (int i = 0; i < kana::keyCount; ++i) {
        QPushButton *button = m_keys[i];
        button->resize(side, side);
        if (i == 0)
            button->move(0, 0);
        else
            button->move(pixelPlace(float(i % kana::columnCount) * step),
                         pixelPlace(float(i / kana::columnCount) * step));
    }
}

void KanaKeyboard::setFontSizes(float bairitu)
{
    for (int i = 0; i < kana::keyCount; ++i) {
        QFont font = this->font();
        font.setPointSizeF((kana::key(i).small ? 20 : 28) * double(bairitu));
        m_keys[i]->setFont(font);
    }
}
