#include "stroke_order_card.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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

void StrokeOrderCard::setRowLength(int characters)
{
    if (characters == m_rowLength)
        return;
    m_rowLength = characters;
    update();
}

StrokeOrderCard::Layout StrokeOrderCard::layOut(const QString &text, const QFont &font,
                                                int rowLength) const
{
    Layout layout;
    const QList<uint> all = text.toUcs4();
    const qsizetype length = rowLength > 0 ? rowLength : std::max<qsizetype>(all.size(), 1);
    for (qsizetype from = 0; from < all.size() || from == 0; from += length) {
        QString row;
        for (qsizetype i = from; i < std::min(all.size(), from + length); ++i) {
            const char32_t c = all.at(i);
            row += QString::fromUcs4(&c, 1);
        }
        layout.rows.append(row);
    }
    // The rows stand a little further apart than the tallest one's ink, so that no stroke
    // number of one row touches the next.
    const QFontMetricsF metrics(font, this);
    QList<QRectF> inks;
    double tallest = 0;
    for (const QString &row : std::as_const(layout.rows)) {
        inks.append(metrics.tightBoundingRect(row));
        tallest = std::max(tallest, inks.last().height());
    }
    const double pitch = tallest * 1.15;
    for (qsizetype r = 0; r < layout.rows.size(); ++r) {
        layout.origins.append(QPointF(0, double(r) * pitch));
        layout.ink |= inks.at(r).translated(layout.origins.last());
    }
    return layout;
}

QRectF StrokeOrderCard::inkOf(const QString &text, const QFont &font, int rowLength) const
{
    return layOut(text, font, rowLength).ink;
}

void StrokeOrderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(font());
    // The glyphs of the stroke-order font fill far less than their line's height, so the ink,
    // not the line, is centred.
    const Layout layout = layOut(m_text, font(), m_rowLength);
    const QPointF origin = QRectF(rect()).center() - layout.ink.center();
    for (qsizetype r = 0; r < layout.rows.size(); ++r)
        painter.drawText(origin + layout.origins.at(r), layout.rows.at(r));
}

void StrokeOrderCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}
