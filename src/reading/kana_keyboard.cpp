#include "kana_keyboard.h"

#include "kana_grid.h"
#include "scaling.h"
#include "widget_style.h"

#include <QPushButton>

namespace {

// The panel's place in the reading drill's design units, and each key's in the panel's: the
// keys stand edge to edge in rows of kana::columnCount, each 40 units square.
constexpr DesignRect panelPlace{40, 320, 720, 203};
constexpr int keySide = 40;

constexpr DesignRect keyPlace(int index)
{
    return {keySide * (index % kana::columnCount), keySide * (index / kana::columnCount), keySide,
            keySide};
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
    const PlacementRule rule = PlacementRule::scaledBy(bairitu);
    placeControl(this, panelPlace, rule);
    for (int i = 0; i < kana::keyCount; ++i)
        placeControl(m_keys[i], keyPlace(i), rule);
}

void KanaKeyboard::setFontSizes(float bairitu)
{
    for (int i = 0; i < kana::keyCount; ++i) {
        QFont font = this->font();
        font.setPointSizeF((kana::key(i).small ? 20 : 28) * double(bairitu));
        m_keys[i]->setFont(font);
    }
}
