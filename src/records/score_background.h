#pragma once

#include <QPixmap>
#include <QWidget>

class QSvgRenderer;

// The score screen's inner area: the system window colour with a picture drawn at its own
// size from the top-left corner, behind everything placed on it.
class ScoreBackground final : public QWidget {
    Q_OBJECT
public:
    // A missing or unreadable picture file leaves the area plain.
    explicit ScoreBackground(const QString &svgPath, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void renderShownPart();

    QSvgRenderer *m_renderer = nullptr;
    // The picture as drawn so far, in device pixels: only the part of it that the area shows,
    // whatever size the file claims.
    QPixmap m_picture;
};
