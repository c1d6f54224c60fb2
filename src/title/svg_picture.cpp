#include "svg_picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

SvgPicture::SvgPicture(const QString &filePath, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (QFileInfo(filePath).isFile()) {
        m_renderer = new QSvgRenderer(filePath, this);
        m_renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
}

bool SvgPicture::hasPicture() const
{
    return m_renderer && m_renderer->isValid();
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(rect()));
}
