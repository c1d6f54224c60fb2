#include "score_background.h"

#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

ScoreBackground::ScoreBackground(const QString &svgPath, QWidget *parent) : QWidget(parent)
{
    if (!QFileInfo(svgPath).isFile())
        return;
    auto *renderer = new QSvgRenderer(svgPath, this);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty()) {
        delete renderer;
        return;
    }
    m_renderer = renderer;
}

void ScoreBackground::renderShownPart()
{
    // The picture is drawn at its own size, so only the part that fits the area is ever seen;
    // a file claiming a huge size costs no more than one the size of the screen.
    const QSize shown = m_renderer->defaultSize().boundedTo(size());
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(shown) * ratio).toSize();
    if (pixels.isEmpty() || m_picture.size() == pixels)
        return;
    // Drawn once for each size, so that repainting the screen only copies it.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(ratio, ratio);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(m_renderer->defaultSize())));
    }
    m_picture = QPixmap::fromImage(image);
    m_picture.setDevicePixelRatio(ratio);
}

void ScoreBackground::paintEvent(QPaintEvent *event)
{
    if (!m_renderer)
        return;
    renderShownPart();
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, m_picture);
}
