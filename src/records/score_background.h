#pragma once

#include <QPixmap>
#include <QWidget>

// The score screen's inner area: the system window colour with a picture drawn at its own
// size from the top-left corner, behind everything placed on it.
class ScoreBackground final : public QWidget {
    Q_OBJECT
public:
    // A missing or unreadable picture file leaves the area plain.
    explicit ScoreBackground(const QString &svgPath, QWidget *parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
