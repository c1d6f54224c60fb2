/*
 * Builds the whole pen-width dialog in its constructor from two constant tables, one giving each
 * width a name and caption, the other placing the controls under the same names. A click on an
 * option writes its index straight into m_futosa, so OK only closes the dialog and carries no
 * value. The click handlers must be connected before the constructor clicks the middle option,
 * which goes through the same handler as a user's click.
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
};

// The order is the value: an entry's index becomes futosa(), so ふとい, fourth in the list, gives 3.
constexpr WidthChoice widthChoices[] = {
    {"Option1", u"もっとほそい"}, {"Option2", u"ほそい"},       {"Option3", u"ふつう"},
    {"Option4", u"ふとい"},       {"Option5", u"もっとふとい"},
};

// The dialog is described in twips: 2460 by 3450, the choices one above the other.
constexpr PlacementRule placement = PlacementRule::inTwips();
// Rows start 480 twips apart but are 495 high, so neighbours overlap by 15: Option1 ends at 735,
// Option2 starts at 720.
constexpr ControlPlace widthPlacement[] = {
    {"Option1", {240, 240, 1935, 495}},  {"Option2", {240, 720, 1935, 495}},
    {"Option3", {240, 1200, 1935, 495}}, {"Option4", {240, 1680, 1935, 495}},
    {"Option5", {240, 2160, 1935, 495}}, {"Command1", {480, 2880, 1455, 495}},
};

} // namespace

Frmfutosa::Frmfutosa(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmfutosa"_s);
    setWindowTitle(u"線の太さ"_s);
    setFixedSize(placement.toPixels(2460), placement.toPixels(3450));
    refuseMinimising(this);

    auto *group = new QButtonGroup(this);
    const QFont optionFont = pGothicFont(14.25, true);
    QPushButton *normal = nullptr;
    for (int i = 0; i < 5; ++i) {
        const WidthChoice &choice = widthChoices[i];
        QPushButton *option =
            makeCommandButton(this, QString::fromLatin1(choice.name), choice.caption.toString(),
                              QColor(0xFF, 0xFF, 0x00));
        option->setFont(optionFont);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // the focused width.
        option->setAutoDefault(false);
        makeOptionButton(option, group);
        const auto value = static_cast<qint16>(i);
        connect(option, &QPushButton::clicked, this, [this, value] { m_futosa = value; });
        // Index 2 agrees with the initial value of m_futosa.
        if (i == 2)
            normal = option;
    }

    QPushButton *ok =
        makeCommandButton(this, u"Command1"_s, u"OK"_s, QColor(), u"太さをえらんだらおしてね"_s);
    ok->setFont(pGothicFont(15.75, true));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    applyPlacement(this, widthPlacement, placement);

    centreOnScreen(this, context.screen.geometry());
    // Opening always shows "ふつう", never the width in use, and choosing it counts as a click.
    normal->click();
    nameControls(this);
}
