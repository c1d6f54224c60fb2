#include "frmfutosa.h"

#include "accessible_names.h"
#include "app_context.h"
#include "fonts.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "widget_style.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

struct WidthChoice {
    const char *name;
    const char16_t *caption;
    int top; // twips
};

constexpr WidthChoice widthChoices[] = {
    {"Option1", u"もっとほそい", 240},  {"Option2", u"ほそい", 720},
    {"Option3", u"ふつう", 1200},       {"Option4", u"ふとい", 1680},
    {"Option5", u"もっとふとい", 2160},
};

} // namespace

Frmfutosa::Frmfutosa(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("frmfutosa"));
    setWindowTitle(QStringLiteral("線の太さ"));
    setFixedSize(twipsToPixels(2460), twipsToPixels(3450));

    auto *group = new QButtonGroup(this);
    const QFont optionFont = designFont(msPGothic, 14.25, true);
    QPushButton *normal = nullptr;
    for (int i = 0; i < 5; ++i) {
        const WidthChoice &choice = widthChoices[i];
        auto *option = new QPushButton(QString::fromUtf16(choice.caption), this);
        option->setObjectName(QString::fromLatin1(choice.name));
        option->setFont(optionFont);
        option->setAutoDefault(false);
        setBackgroundColour(option, QColor(0xFF, 0xFF, 0x00));
        makeOptionButton(option, group);
        placeInTwips(option, 240, choice.top, 1935, 495);
        const auto value = static_cast<qint16>(i);
        connect(option, &QPushButton::clicked, this,
                [this, value] { m_context.state.futosa = value; });
        if (i == 2)
            normal = option;
    }

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setFont(designFont(msPGothic, 15.75, true));
    ok->setToolTip(QStringLiteral("太さをえらんだらおしてね"));
    placeInTwips(ok, 480, 2880, 1455, 495);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    centreOnScreen(this, m_context.screen.geometry());
    // Opening always shows "ふつう", never the width in use, and choosing it counts as a click.
    normal->click();
    nameControls(this);
}
