#include "fonts.h"

#include "shared_state.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMenu>
#include <QRawFont>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct DesignFamily {
    const QString &name;
    QStringList installed; // the school fonts that stand for it, the first preferred
    QString proportional;  // the design family of the same shapes with proportional kana
};

const QList<DesignFamily> &designFamilies()
{
    static const QList<DesignFamily> families{
        {msGothic, {u"BIZ UDGothic"_s, u"IPAGothic"_s}, msPGothic},
        {msPGothic, {u"BIZ UDPGothic"_s, u"IPAPGothic"_s}, msPGothic},
        {msMincho, {u"BIZ UDMincho"_s, u"IPAMincho"_s}, msPMincho},
        {msPMincho, {u"BIZ UDPMincho"_s, u"IPAPMincho"_s}, msPMincho},
    };
    return families;
}

// Whether a font family is installed. Asked one by one, the font database runs the system's
// whole substitution configuration for every name, which costs more than drawing the first
// window; the list of installed families is read once.
bool isInstalled(const QString &family)
{
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        const QStringList families = QFontDatabase::families();
        for (const QString &name : families) {
            // A family that several foundries make is listed as "Family [Foundry]".
            const qsizetype foundry = name.indexOf(u" ["_s);
            names.insert((foundry < 0 ? name : name.left(foundry)).toCaseFolded());
        }
        return names;
    }();
    return installed.contains(family.toCaseFolded());
}

bool hasBoldFace(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.cbegin(), styles.cend(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

// The family a bold design font is drawn in. The font engine makes up a bold face for a font
// that has none, but never for one whose every glyph has the same advance, such as
// BIZ UDMincho; its proportional sibling has the same kanji and is made bold.
QString boldFamily(const QString &family)
{
    const QString installed = installedFamily(family);
    if (hasBoldFace(installed))
        return installed;
    for (const DesignFamily &design : designFamilies()) {
        if (design.name == family)
            return installedFamily(design.proportional);
    }
    return installed;
}

} // namespace

void installFontSubstitutions()
{
    for (const DesignFamily &family : designFamilies())
        QFont::insertSubstitutions(family.name, family.installed);
}

QString installedFamily(const QString &family)
{
    // Asked for by a design name that no installed font has, the font database searches its
    // substitutes and every look-alike for each size and weight before the first glyph is
    // drawn; the installed face named at once is found at once.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd())
        return *known;
    QString chosen = family;
    for (const DesignFamily &design : designFamilies()) {
        if (design.name != family)
            continue;
        for (const QString &installed : design.installed) {
            if (isInstalled(installed)) {
                chosen = installed;
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

QFont designFont(const QString &family, double pointSize, bool bold)
{
    QFont font(bold ? boldFamily(family) : installedFamily(family));
    if (pointSize > 0)
        setPointSize(font, pointSize);
    font.setBold(bold);
    return font;
}

QFont gothicFont(double pointSize, bool bold)
{
    return designFont(msGothic, pointSize, bold);
}

QFont pGothicFont(double pointSize, bool bold)
{
    return designFont(msPGothic, pointSize, bold);
}

QFont minchoFont(double pointSize, bool bold)
{
    return designFont(msMincho, pointSize, bold);
}

QFont pMinchoFont(double pointSize, bool bold)
{
    return designFont(msPMincho, pointSize, bold);
}

void setPointSize(QFont &font, double points)
{
    font.setPointSizeF(points);
    // Hinting bends outlines to the pixel grid, which keeps small text crisp; at the sizes a
    // child reads on the drills' screens it changes nothing that shows, and fitting every
    // glyph of a large kanji to the grid costs the first frame more than anything else.
    font.setHintingPreference(points >= unhintedPointSize ? QFont::PreferNoHinting
                                                          : QFont::PreferDefaultHinting);
}

void setPointSize(QWidget *widget, double points)
{
    QFont font = widget->font();
    setPointSize(font, points);
    widget->setFont(font);
}

QFont applicationFont()
{
    return pGothicFont(12);
}

double menuPointSize(int screenHeight)
{
    return 12.0 * qMax(screenHeight, 600) / 600.0;
}

void setMenuFont(QWidget *menuBar, double points)
{
    QFont font = applicationFont();
    setPointSize(font, points);
    menuBar->setFont(font);
    // Menus open as windows of their own, which do not take their parent's font.
    for (QMenu *menu : menuBar->findChildren<QMenu *>())
        menu->setFont(font);
}

double fittingPointSize(QFont font, const QString &text, double designPoints, double room,
                        const QPaintDevice *device)
{
    // What the text covers from the label's left edge: its advance, or its ink where a glyph
    // (a slanted one) reaches beyond the advance.
    const auto needs = [&](double points) {
        setPointSize(font, points);
        const QFontMetricsF metrics(font, device);
        return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
    };
    if (room <= 0 || needs(designPoints) <= room)
        return designPoints;
    // Widths grow with the size almost in proportion, so the proportional size fits or nearly
    // does; halving the gap between a size that fits and one that does not then takes the
    // largest size that fits, to well under a tenth of a per cent.
    double tooLarge = designPoints;
    double fits = designPoints * room / needs(designPoints);
    // Text this long is read at no size (a damaged or hostile problem set); measuring all of it
    // again and again would only hold the window up.
    constexpr double unreadablePoints = 4.0;
    if (fits < unreadablePoints)
        return fits;
    for (int step = 0; needs(fits) > room && step < 32; ++step) {
        tooLarge = fits;
        fits *= 0.98;
    }
    for (int step = 0; step < 12; ++step) {
        const double middle = (fits + tooLarge) / 2;
        (needs(middle) <= room ? fits : tooLarge) = middle;
    }
    return fits;
}

QFont strokeOrderFont(double pointSize)
{
    QFont font(strokeOrderFamily);
    setPointSize(font, pointSize);
    return font;
}

std::function<bool(char32_t)> ownGlyphs(const QString &family)
{
    if (!QFontDatabase::hasFamily(family))
        return {};
    // The raw font is the family's own face: a character it lacks is not looked up elsewhere.
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != family)
        return {};
    return [raw](char32_t c) { return raw.supportsCharacter(uint(c)); };
}

QFont withDisplayFont(QFont font, const SharedState &state)
{
    font.setFamily(state.font_name);
    font.setBold(state.font_bold);
    font.setItalic(state.font_italic);
    return font;
}
