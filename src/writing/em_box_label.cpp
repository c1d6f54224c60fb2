/*
 * Measures and draws one line of text by the font's em square: sizeHint() takes the height from
 * emPixels, and paintEvent() hangs the baseline from the same value, so the two must keep using
 * the same em.
 */
#include "em_box_label.h"

#include "em_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

EmBoxLabel::EmBoxLabel(QWidget *parent) : QLabel(parent) {}

QSize EmBoxLabel::sizeHint() const
{
    const QFontMetricsF metrics(font(), this);
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))),
                 int(std::ceil(emPixels(font(), this))));
}

QSize EmBoxLabel::minimumSizeHint() const
{
    return sizeHint();
}

void EmBoxLabel::paintEvent(QPaintEvent *)
{
    const QString shown = text();
    if (shown.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font(), this);
    const double advance = metrics.horizontalAdvance(shown);
    const double left = (alignment() & Qt::AlignHCenter) ? (width() - advance) / 2 : 0.0;
    // The point given to drawText is the baseline; with an em of 100 pixels it lies 88 below the
    // label's top.
    painter.drawText(QPointF(left, emBoxAscent * emPixels(font(), this)), shown);
}
