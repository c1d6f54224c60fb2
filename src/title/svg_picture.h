#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// A vector picture stretched to fill the widget, drawn at the screen's resolution. A missing
// or broken file shows nothing.
//
// The picture is read and drawn only once the window's first frame is on screen: the frame
// needs the controls, not the decoration, and the start of the program is measured to its
// first frame.
class SvgPicture final : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString &filePath, QWidget *parent = nullptr);

    // True once the picture has been read and can be drawn.
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();

    QString m_filePath;
    QSvgRenderer *m_renderer = nullptr;
    bool m_firstPaintSeen = false;
    bool m_loaded = false;
};
