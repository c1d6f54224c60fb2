#include "picture_box.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(const QColor &background, QWidget *parent)
    : QWidget(parent), m_background(background)
{
    // The image paints every pixel, so nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::fitImage() const
{
    // The image has the screen's own pixels, so strokes stay sharp on a scaled display; all
    // drawing on it is in the surface's coordinates.
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = (QSizeF(size().expandedTo(QSize(1, 1))) * ratio).toSize();
    if (m_image.size() == wanted && m_image.devicePixelRatio() == ratio)
        return;
    // A surface that grows keeps its drawing at the top left, the new part in the background.
    QImage grown(wanted, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(m_background);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

QImage &PictureBox::image()
{
    fitImage();
    return m_image;
}

const QImage &PictureBox::image() const
{
    fitImage();
    return m_image;
}

void PictureBox::clearImage()
{
    image().fill(m_background);
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QImage &shown = image();
    // The image's pixels are the screen's; the dirty part is in the surface's coordinates.
    const qreal ratio = shown.devicePixelRatio();
    painter.drawImage(QRectF(dirty), shown,
                      QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    fitImage();
    QWidget::resizeEvent(event);
}
