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
    if (QFileInfo(m_filePath).isFile()) {
        m_renderer = new QSvgRenderer(m_filePath, this);
        m_renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    update();
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!m_loadAsked) {
        // The first paint belongs to the window's first frame; the picture follows it.
        m_loadAsked = true;
        QTimer::singleShot(0, this, &SvgPicture::load);
        return;
    }
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(rect()));
}
