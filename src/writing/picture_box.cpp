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
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_image.size() == wanted)
        return;
    // A surface that grows keeps its drawing at the top left, the new part in the background.
    QImage grown(wanted, QImage::Format_RGB32);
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
    painter.drawImage(dirty, image(), dirty);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    fitImage();
    QWidget::resizeEvent(event);
}
