/*
 * Builds a fixed-size dialog in which each option button writes its index into m_futosa. OK only
 * closes the dialog and adds nothing to the choice.
 */
#include "frmfutosa.h"

#include "accessible_names.h"
#include "app_context.h"
#include "fonts.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

struct WidthChoice {
    const char *name;
    QStringView caption;
    int top; // twips
};

// The index in this table is the value the dialog reports. The tops lie 480 twips apart and the
// buttons are 495 high, so neighbours overlap by 15 twips.
constexpr WidthChoice widthChoices[] = {
    {"Option1", u"もっとほそい", 240},  {"Option2", u"ほそい", 720},
    {"Option3", u"ふつう", 1200},       {"Option4", u"ふとい", 1680},
    {"Option5", u"もっとふとい", 2160},
};

} // namespace

Frmfutosa::Frmfutosa(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmfutosa"_s);
    setWindowTitle(u"線の太さ"_s);
    setFixedSize(twipsToPixels(2460), twipsToPixels(3450));

    auto *group = new QButtonGroup(this);
    const QFont optionFont = pGothicFont(14.25, true);
    QPushButton *normal = nullptr;
    for (int i = 0; i < 5; ++i) {
        const WidthChoice &choice = widthChoices[i];
        QPushButton *option =
            makeCommandButton(this, QString::fromLatin1(choice.name), choice.caption.toString(),
                              QColor(0xFF, 0xFF, 0x00));
        option->setFont(optionFont);
        // Push buttons in a QDialog are auto-default, which would let Enter press the option that
        // has the focus.
        option->setAutoDefault(false);
        makeOptionButton(option, group);
        placeInTwips(option, 240, choice.top, 1935, 495);
        const auto value = static_cast<qint16>(i);
        connect(option, &QPushButton::clicked, this, [this, value] { m_futosa = value; });
        // Kept for the click at the end, which has to come after the connection above, or the
        // lambda that sets m_futosa would not run.
        if (i == 2)
            normal = option;
    }

    QPushButton *ok =
        makeCommandButton(this, u"Command1"_s, u"OK"_s, QColor(), u"太さをえらんだらおしてね"_s);
    ok->setFont(pGothicFont(15.75, true));
    placeInTwips(ok, 480, 2880, 1455, 495);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    centreOnScreen(this, context.screen.geometry());
    // Opening always shows "ふつう", never the width in use, and choosing it counts as a click.
    normal->click();
    nameControls(this);
}
