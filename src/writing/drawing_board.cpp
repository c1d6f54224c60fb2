#include "drawing_board.h"

#include "em_box.h"
#include "writing_rules.h"

#include <QMouseEvent>
#include <QPainter>

DrawingBoard::DrawingBoard(PictureBox &undoCopy, QWidget *parent)
    : PictureBox(boardColour(), parent), m_undoCopy(undoCopy)
{
}

void DrawingBoard::usePen()
{
    m_penColour = penWhite();
}

void DrawingBoard::useEraser()
{
    m_penColour = background();
}

void DrawingBoard::undo()
{
    QPainter painter(&image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_undoCopy.image());
    painter.end();
    update();
}

void DrawingBoard::clear()
{
    clearImage();
    m_current = QPoint(0, 0);
}

void DrawingBoard::writeModel(const QString &answer)
{
    clear();
    m_penColour = modelGrey();
    QPainter painter(&image());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_penColour);
    painter.setFont(font());
    // The model's em square starts at the current point, so the answer fills the board.
    const double baseline = m_current.y() + emBoxAscent * emPixels(font(), &image());
    painter.drawText(QPointF(m_current.x(), baseline), answer);
    painter.end();
    update();
    m_penColour = penWhite();
}

void DrawingBoard::saveInto(PictureBox &strip, int p, float bairitu) const
{
    QPainter painter(&strip.image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(kakikata::stripCell(p, bairitu), image());
    // A strip on screen shows the new cell at its next repaint, as any retained drawing.
}

void DrawingBoard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QImage &copy = m_undoCopy.image();
    if (copy.size() == image().size()) {
        copy = image(); // shared until the next stroke touches the board
    } else {
        QPainter painter(&copy);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image());
    }
    m_current = event->position().toPoint();
}

const QImage &DrawingBoard::tip()
{
    if (m_tipWidth != m_penWidth || m_tipColour != m_penColour) {
        const int reach = tipReach();
        m_tip = QImage(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
        m_tip.fill(Qt::transparent);
        QPainter painter(&m_tip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_penColour);
        painter.drawEllipse(QPointF(reach + 0.5, reach + 0.5), m_penWidth / 2.0, m_penWidth / 2.0);
        m_tipWidth = m_penWidth;
        m_tipColour = m_penColour;
    }
    return m_tip;
}

void DrawingBoard::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint to = event->position().toPoint();
    // Segments run between pixel centres, so a stroke is centred on the pixels under the pointer.
    const QPointF centre(0.5, 0.5);
    QImage &board = image();
    QPainter painter(&board);
    painter.setRenderHint(QPainter::Antialiasing);
    if (board.devicePixelRatio() == 1.0) {
        // A flat-ended line takes the raster engine's quick path for straight lines; the round
        // ends are then stamped from a ready disc, which looks the same as round caps and costs
        // a fraction of stroking them.
        const QImage &disc = tip();
        const QPoint corner(tipReach(), tipReach());
        painter.setPen(QPen(m_penColour, m_penWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawLine(QPointF(m_current) + centre, QPointF(to) + centre);
        painter.drawImage(m_current - corner, disc);
        painter.drawImage(to - corner, disc);
    } else {
        // On a scaled display a stamped disc would not sit on whole screen pixels.
        painter.setPen(QPen(m_penColour, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(m_current) + centre, QPointF(to) + centre);
    }
    painter.end();
    const int reach = m_penWidth / 2 + 2;
    update(QRect(m_current, to).normalized().adjusted(-reach, -reach, reach, reach));
    m_current = to;
}
