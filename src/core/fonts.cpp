#include "fonts.h"

#include "shared_state.h"

#include <QStringList>
#include <QWidget>

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QString::fromUtf16(msGothic),
                               {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QString::fromUtf16(msPGothic),
                               {QStringLiteral("BIZ UDPGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QString::fromUtf16(msMincho),
                               {QStringLiteral("BIZ UDMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(QString::fromUtf16(msPMincho),
                               {QStringLiteral("BIZ UDPMincho"), QStringLiteral("IPAPMincho")});
}

QFont designFont(const QString &family, double pointSize, bool bold)
{
    QFont font(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setPointSize(QWidget *widget, double points)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

QFont withDisplayFont(QFont font, const SharedState &state)
{
    font.setFamily(state.font_name);
    font.setBold(state.font_bold);
    font.setItalic(state.font_italic);
    return font;
}
