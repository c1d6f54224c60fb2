#include "drawing_board.h"

#include "em_box.h"
#include "writing_rules.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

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
    m_strokes.undo();
    m_owner = m_undoOwner;
    m_inkPixels = m_undoInkPixels;
    update();
}

void DrawingBoard::clear()
{
    clearImage();
    m_strokes.clear();
    std::fill(m_owner.begin(), m_owner.end(), quint16(0));
    m_inkPixels.clear();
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
    m_strokes.press(m_current);
    fitOwners();
    m_undoOwner = m_owner;
    m_undoInkPixels = m_inkPixels;
    endStroke();
}

void DrawingBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_strokes.release();
    endStroke();
}

void DrawingBoard::fitOwners()
{
    // A board of another size starts its owners afresh: the ink already on it then belongs to
    // no stroke, and no eraser takes a stroke off the count.
    const QImage &board = image();
    const auto pixels = size_t(board.width()) * size_t(board.height());
    if (m_owner.size() != pixels)
        m_owner.assign(pixels, 0);
}

void DrawingBoard::endStroke()
{
    m_inStroke = false;
    m_underStroke = QImage();
}

namespace {

// One straight segment of a stroke in the image's own pixels, measured from pixel centres.
class Segment {
public:
    Segment(QPointF from, QPointF to)
        : m_x(float(from.x())), m_y(float(from.y())), m_dx(float(to.x() - from.x())),
          m_dy(float(to.y() - from.y()))
    {
        const float length = m_dx * m_dx + m_dy * m_dy;
        m_inverse = length > 0 ? 1.0f / length : 0.0f;
    }

    // The square of the distance from (x, y) to the nearest point of the segment.
    float squaredDistance(float x, float y) const
    {
        const float ax = x - m_x, ay = y - m_y;
        const float t = std::clamp((ax * m_dx + ay * m_dy) * m_inverse, 0.0f, 1.0f);
        const float ex = ax - t * m_dx, ey = ay - t * m_dy;
        return ex * ex + ey * ey;
    }

    // The x of the points of the row at height y that lie within reach of the segment, from lo
    // to hi: the shape is the union of a disc at each end and the band along the segment, and
    // as it is convex, the parts of the row in each of them join into one span.
    bool rowSpan(float y, float reach, float &lo, float &hi) const
    {
        lo = std::numeric_limits<float>::infinity();
        hi = -lo;
        const auto disc = [&](float cx, float cy) {
            const float h = reach * reach - (y - cy) * (y - cy);
            if (h > 0) {
                const float s = std::sqrt(h);
                lo = std::min(lo, cx - s);
                hi = std::max(hi, cx + s);
            }
        };
        disc(m_x, m_y);
        disc(m_x + m_dx, m_y + m_dy);
        // In the band, the point's distance along the segment lies in [0, length] and its
        // distance across it below reach; both are linear in x.
        const float length = std::sqrt(m_dx * m_dx + m_dy * m_dy);
        if (length == 0)
            return lo <= hi;
        const float dy = y - m_y;
        float from = -std::numeric_limits<float>::infinity(), to = -from;
        bool crossed = true;
        // Narrows [from, to] to the x with low <= slope * (x - m_x) + offset <= high.
        const auto within = [&](float slope, float offset, float low, float high) {
            if (slope == 0) {
                crossed = crossed && offset >= low && offset <= high;
                return;
            }
            const float a = (low - offset) / slope, b = (high - offset) / slope;
            from = std::max(from, m_x + std::min(a, b));
            to = std::min(to, m_x + std::max(a, b));
        };
        within(m_dx, dy * m_dy, 0, length * length);
        within(m_dy, -dy * m_dx, -reach * length, reach * length);
        if (crossed && from <= to) {
            lo = std::min(lo, from);
            hi = std::max(hi, to);
        }
        return lo <= hi;
    }

    // The image's pixels whose centres may lie within reach of the segment.
    QRect pixelsWithin(float reach, const QRect &image) const
    {
        const float left = std::min(m_x, m_x + m_dx), right = std::max(m_x, m_x + m_dx);
        const float top = std::min(m_y, m_y + m_dy), bottom = std::max(m_y, m_y + m_dy);
        return QRect(QPoint(int(std::floor(left - reach)), int(std::floor(top - reach))),
                     QPoint(int(std::ceil(right + reach)), int(std::ceil(bottom + reach))))
            .intersected(image);
    }

private:
    float m_x, m_y, m_dx, m_dy, m_inverse;
};

// Calls visit(x, y, row, squared distance) for every pixel (x, y) of image whose centre lies less
// than reach from the segment, row by row; row is the start of the image's row y. Returns the
// rectangle of pixels looked at.
template <class Visit>
QRect forPixelsNear(QImage &image, const Segment &segment, float reach, Visit &&visit)
{
    const QRect pixels = segment.pixelsWithin(reach, image.rect());
    if (pixels.isEmpty())
        return pixels;
    const float limit = reach * reach;
    uchar *const bits = image.bits();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        float lo = 0, hi = 0;
        if (!segment.rowSpan(y + 0.5f, reach, lo, hi))
            continue;
        // The pixels whose centres x + 0.5 lie from lo to hi, rounded outwards.
        const int first = std::max(pixels.left(), int(std::floor(lo - 0.5f)));
        const int last = std::min(pixels.right(), int(std::ceil(hi - 0.5f)));
        auto *row = reinterpret_cast<QRgb *>(bits + qsizetype(y) * image.bytesPerLine());
        for (int x = first; x <= last; ++x) {
            const float d2 = segment.squaredDistance(x + 0.5f, y + 0.5f);
            if (d2 < limit)
                visit(x, y, row, d2);
        }
    }
    return pixels;
}

QRgb mix(QRgb under, QRgb ink, int coverage)
{
    const auto channel = [&](int u, int i) { return u + ((i - u) * coverage + 127) / 255; };
    return qRgb(channel(qRed(under), qRed(ink)), channel(qGreen(under), qGreen(ink)),
                channel(qBlue(under), qBlue(ink)));
}

} // namespace

void DrawingBoard::drawInk(const QPoint &to)
{
    QImage &board = image();
    // Anything else drawn on the board since the stroke last drew (undo, clear, the model)
    // becomes the ground of a new stroke from the current point.
    if (!m_inStroke || board.cacheKey() != m_strokeKey) {
        if (board.format() != QImage::Format_RGB32)
            board.convertTo(QImage::Format_RGB32);
        m_underStroke = board;
        const auto pixels = size_t(board.width()) * size_t(board.height());
        if (m_coverage.size() != pixels) {
            m_coverage.assign(pixels, 0);
        } else {
            // Only what the last stroke covered has to be emptied.
            for (int y = m_inked.top(); y <= m_inked.bottom(); ++y)
                std::fill_n(m_coverage.begin() + qsizetype(y) * board.width() + m_inked.left(),
                            m_inked.width(), quint8(0));
        }
        m_inked = QRect();
        m_inStroke = true;
    }

    // Each pixel's share of ink follows its distance from the stroke's centre line: full within
    // half the pen's width less half a pixel, none beyond half the width plus half a pixel, in
    // proportion between. A pixel near several segments takes the largest share, which is its
    // share of the whole stroke, so the soft edge is the same all along the stroke however its
    // segments overlap; the ink is mixed over the board as it was under the stroke.
    const qreal ratio = board.devicePixelRatio();
    const float radius = float(m_penWidth * ratio / 2);
    const QPointF centre(0.5, 0.5);
    const Segment segment((QPointF(m_current) + centre) * ratio, (QPointF(to) + centre) * ratio);
    const float inner = std::max(radius - 0.5f, 0.0f);
    const float full = inner * inner;
    const QRgb ink = m_penColour.rgb();
    const uchar *under = m_underStroke.constBits();
    const qsizetype underStride = m_underStroke.bytesPerLine();
    const int width = board.width();
    fitOwners();
    // Ink drawn while no stroke is under way (a move still held after clear) is nobody's.
    const int stroke = m_strokes.drawing();
    const quint16 owner = stroke >= 0 && stroke < 0xFFFF ? quint16(stroke + 1) : quint16(0);
    if (owner != 0 && m_inkPixels.size() < owner)
        m_inkPixels.resize(owner, 0);
    // The pixel's ink is this stroke's now.
    const auto take = [&](qsizetype at) {
        quint16 &was = m_owner[size_t(at)];
        if (was == owner)
            return;
        if (was != 0)
            --m_inkPixels[was - 1];
        was = owner;
        if (owner != 0)
            ++m_inkPixels[owner - 1];
    };
    m_inked |= forPixelsNear(board, segment, radius + 0.5f, [&](int x, int y, QRgb *row, float d2) {
        const qsizetype at = qsizetype(y) * width + x;
        quint8 &kept = m_coverage[at];
        if (d2 <= full) {
            if (kept != 255) {
                kept = 255;
                take(at);
            }
            row[x] = ink;
            return;
        }
        const int coverage = int((radius + 0.5f - std::sqrt(d2)) * 255.0f + 0.5f);
        if (coverage <= kept)
            return;
        // A pixel the stroke has not reached yet still shows the board under it.
        const QRgb below =
            kept == 0 ? row[x] : reinterpret_cast<const QRgb *>(under + y * underStride)[x];
        kept = quint8(coverage);
        take(at);
        row[x] = mix(below, ink, coverage);
    });
    m_strokeKey = board.cacheKey();
}

void DrawingBoard::erase(const QPoint &to)
{
    // Every pixel the pen's line of the same width would touch becomes exactly the board's
    // colour, so that erasing along a line leaves nothing of it, soft edge included.
    QImage &board = image();
    if (board.format() != QImage::Format_RGB32)
        board.convertTo(QImage::Format_RGB32);
    const qreal ratio = board.devicePixelRatio();
    const QPointF centre(0.5, 0.5);
    const Segment segment((QPointF(m_current) + centre) * ratio, (QPointF(to) + centre) * ratio);
    const QRgb colour = m_penColour.rgb();
    fitOwners();
    const int width = board.width();
    forPixelsNear(board, segment, float(m_penWidth * ratio / 2) + 0.5f,
                  [&](int x, int y, QRgb *row, float) {
                      row[x] = colour;
                      quint16 &owner = m_owner[size_t(qsizetype(y) * width + x)];
                      if (owner == 0)
                          return;
                      if (--m_inkPixels[owner - 1] == 0)
                          m_strokes.erased(owner - 1);
                      owner = 0;
                  });
    endStroke();
}

void DrawingBoard::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint to = event->position().toPoint();
    if (erasing()) {
        erase(to);
    } else {
        if (to != m_current)
            m_strokes.drew(to);
        drawInk(to);
    }
    // Half the line's width, with a margin for its soft edge.
    const int reach = m_penWidth / 2 + 2;
    update(QRect(m_current, to).normalized().adjusted(-reach, -reach, reach, reach));
    m_current = to;
}
