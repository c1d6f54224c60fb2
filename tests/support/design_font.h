#pragma once

#include "fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

// True when family is what the design family name stands for on this machine: the name itself
// or one of the school fonts installed in its place, or in its proportional sibling's place
// (a bold caption of a family with no bold face is drawn in the sibling, which can be made bold).
inline bool isDesignFamily(const QString &family, const QString &designName)
{
    const auto standsFor = [&family](const QString &name) {
        return family == name || QFont::substitutes(name).contains(family, Qt::CaseInsensitive);
    };
    if (standsFor(designName))
        return true;
    if (designName == msMincho)
        return standsFor(msPMincho);
    if (designName == msGothic)
        return standsFor(msPGothic);
    return false;
}
