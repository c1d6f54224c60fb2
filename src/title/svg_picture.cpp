#include "svg_picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

SvgPicture::SvgPicture(const QString &filePath, QWidget *parent)
    : QWidget(parent), m_filePath(filePath)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

bool SvgPicture::hasPicture() const
{
    return m_renderer && m_renderer->isValid();
}

void SvgPicture::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (QFileInfo(m_filePath).isFile()) {
        m_renderer = new QSvgRenderer(m_filePath, this);
        m_renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!m_firstPaintSeen) {
        // The first paint belongs to the window's first frame; the picture follows it.
        m_firstPaintSeen = true;
        QTimer::singleShot(0, this, [this] {
            load();
            update();
        });
        return;
    }
    // Any later paint (the frame after the first, or a picture of the window being taken)
    // draws the picture.
    load();
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(rect()));
}
