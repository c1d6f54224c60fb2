#include "stroke_order_card.h"

#include "em_box.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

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

void StrokeOrderCard::setMarks(const QList<StrokeMark> &marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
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
    paintMarks(painter, layout, origin);
}

namespace {

// Where the stroke-order font's glyphs put the stroke data's 256 box, in units of an em of 256:
// measured by drawing the font's kanji and finding where the ends of the strokes of the data
// fall on ink.
constexpr double fontBoxScale = 1.04;
constexpr QPointF fontBoxOffset(-1, 8);

} // namespace

void StrokeOrderCard::paintMarks(QPainter &painter, const Layout &layout, QPointF origin) const
{
    if (m_marks.isEmpty())
        return;
    const QFontMetricsF metrics(font(), this);
    const qsizetype perRow =
        layout.rows.isEmpty() ? 1 : std::max<qsizetype>(1, layout.rows.first().toUcs4().size());
    // The arrows' and numbers' sizes follow the diagram's.
    const double size = emPixels(font(), this);
    const double pen = std::max(2.0, size / 45);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont numberFont = font();
    numberFont.setFamily(QString());
    numberFont.setPixelSize(std::max(10, qRound(size / 9)));
    numberFont.setBold(true);
    for (const StrokeMark &mark : m_marks) {
        const qsizetype row = mark.character / perRow, column = mark.character % perRow;
        if (row >= layout.rows.size())
            continue;
        const QList<uint> characters = layout.rows.at(row).toUcs4();
        if (column >= characters.size())
            continue;
        QString before;
        for (qsizetype i = 0; i < column; ++i) {
            const char32_t c = characters.at(i);
            before += QString::fromUcs4(&c, 1);
        }
        const QPointF baseline =
            origin + layout.origins.at(row) + QPointF(metrics.horizontalAdvance(before), 0);
        // The stroke-order font draws each kanji on a square em (its advance), whose top lies
        // emBoxAscent above the baseline; the stroke data's 256 box lies in it a little larger
        // and lower, as fitted to the ends of the strokes of its glyphs.
        const char32_t named = characters.at(column);
        const double em = metrics.horizontalAdvance(QString::fromUcs4(&named, 1));
        const QPointF box = baseline - QPointF(0, emBoxAscent * em);
        const auto at = [&](QPoint p) {
            return box + (QPointF(p.x(), p.y()) * fontBoxScale + fontBoxOffset) * (em / 256.0);
        };
        const QLineF line(at(mark.start), at(mark.end));
        painter.setPen(QPen(markColour(), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(line);
        // The arrow's head at the end, and the number in a red disc just before the start.
        if (line.length() > 0) {
            const QPointF back = (line.p1() - line.p2()) / line.length() * (pen * 5);
            const QPointF side = QPointF(-back.y(), back.x()) * 0.6;
            painter.setBrush(markColour());
            painter.drawPolygon(
                QPolygonF{line.p2(), line.p2() + back + side, line.p2() + back - side});
        }
        // The number in a red disc beside the middle of its arrow, on the arrow's left as it
        // runs: strokes named together often start at the same point (一 and ノ of 圧), where
        // numbers at the starts would cover each other. Never cut by the card's edge.
        const double radius = numberFont.pixelSize() * 0.8;
        const QPointF beside = line.length() > 0
                                   ? QPointF(line.dy(), -line.dx()) / line.length() * (radius * 1.4)
                                   : QPointF();
        QRectF disc(line.center() + beside - QPointF(radius, radius),
                    QSizeF(2 * radius, 2 * radius));
        const QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
        disc.moveLeft(std::clamp(disc.left(), inside.left(), inside.right() - disc.width()));
        disc.moveTop(std::clamp(disc.top(), inside.top(), inside.bottom() - disc.height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(markColour());
        painter.drawEllipse(disc);
        painter.setPen(Qt::white);
        painter.setFont(numberFont);
        painter.drawText(disc, Qt::AlignCenter, QString::number(mark.number));
    }
}

void StrokeOrderCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}
