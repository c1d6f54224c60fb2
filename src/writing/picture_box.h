#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A surface that keeps its drawing in a retained image of its own size: what is drawn stays
// when the surface is covered, hidden or repainted, and copies between surfaces read and write
// that image. A hidden surface keeps its image too, so it can serve as a store.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QColor &background, QWidget *parent = nullptr);

    QColor background() const { return m_background; }

    // The retained image, always of the surface's current size.
    QImage &image();
    const QImage &image() const;

    // Fills the whole image with the background colour and repaints.
    void clearImage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitImage() const;

    QColor m_background;
    mutable QImage m_image;
};
