/*
 * Paints the card itself, background, frame and then text, and places the text by its measured
 * ink.
 */
#include "stroke_order_card.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

StrokeOrderCard::StrokeOrderCard(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StrokeOrderCard::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleDescription(text);
    update();
}

void StrokeOrderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline reaches one pixel past the given width and height, so without the
    // adjustment the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(font());
    // The glyphs of the stroke-order font fill far less than their line's height, so the ink,
    // not the line, is centred.
    const QRectF ink = inkOf(m_text, font());
    // The ink is measured from the baseline origin: ink from y -80 to 0 has its centre at -40, so
    // with the card's centre at 100 the baseline goes to 140.
    const QPointF origin = QRectF(rect()).center() - ink.center();
    painter.drawText(origin, m_text);
}

QRectF StrokeOrderCard::inkOf(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, this).tightBoundingRect(text);
}

void StrokeOrderCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}
