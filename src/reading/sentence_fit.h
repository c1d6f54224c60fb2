#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The size in points, at most designPoints, at which text in font's face is drawn whole within
// room pixels of width on device: designPoints itself when the text fits at it, else the
// largest size a little below that still fits.
double fittingPointSize(QFont font, const QString &text, double designPoints, int room,
                        const QPaintDevice *device);
