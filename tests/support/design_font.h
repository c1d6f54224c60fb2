#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// True when family is what the design family name stands for on this machine: the name itself
// or one of the school fonts installed in its place.
inline bool isDesignFamily(const QString &family, const QString &designName)
{
    return family == designName ||
           QFont::substitutes(designName).contains(family, Qt::CaseInsensitive);
}
