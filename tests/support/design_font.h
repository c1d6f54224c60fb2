#pragma once

#include "fonts.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QtEndian>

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

// The PostScript name of the face the font is drawn in, as that face's own name table gives
// it (the same under every locale); empty when the face tells none.
inline QString drawnFace(const QFont &font)
{
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    const auto word = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
    };
    const int count = word(2);
    const qsizetype strings = word(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = word(record);
        const int nameId = word(record + 6);
        const qsizetype length = word(record + 8);
        const qsizetype offset = strings + word(record + 10);
        if (nameId != 6 || offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(offset, length);
        if (platform == 1)
            return QString::fromLatin1(bytes);
        if (platform == 0 || platform == 3) {
            QString name;
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
                name += QChar(qFromBigEndian<quint16>(bytes.constData() + k));
            return name;
        }
    }
    return QString();
}
