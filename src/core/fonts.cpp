/*
 * Makes the fonts the windows draw with. Substitutes registered for the four design names are
 * looked up by installedFamily, and designFont, which the four named helpers go through, builds on
 * the family it picks. Register the substitutes before the first design font is made, since each
 * lookup's answer is kept for the rest of the run.
 */
#include "fonts.h"

#include "shared_state.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QWidget>

void installFontSubstitutions()
{
    // Order is preference: with only IPAGothic installed, the search passes over BIZ UDGothic and
    // picks IPAGothic.
    QFont::insertSubstitutions(msGothic,
                               {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(msPGothic,
                               {QStringLiteral("BIZ UDPGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(msMincho,
                               {QStringLiteral("BIZ UDMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(msPMincho,
                               {QStringLiteral("BIZ UDPMincho"), QStringLiteral("IPAPMincho")});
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
    if (!QFontDatabase::hasFamily(family)) {
        for (const QString &substitute : QFont::substitutes(family)) {
            if (QFontDatabase::hasFamily(substitute)) {
                chosen = substitute;
                break;
            }
        }
    }
    // A family with no installed substitute is stored under its own name, so failed searches are
    // not repeated either.
    resolved.insert(family, chosen);
    return chosen;
}

QFont designFont(const QString &family, double pointSize, bool bold)
{
    QFont font(installedFamily(family));
    // Zero or a negative size leaves the default size of QFont, which accepts only sizes above
    // zero.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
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

void setPointSize(QWidget *widget, double points)
{
    // Changing a copy of the widget's font keeps its family and weight; points must be above zero.
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

QFont withDisplayFont(QFont font, const SharedState &state)
{
    // The family is set as the settings give it, without going through installedFamily.
    font.setFamily(state.font_name);
    font.setBold(state.font_bold);
    font.setItalic(state.font_italic);
    return font;
}
