#pragma once

#include <QWidget>

class QSvgRenderer;

// A vector picture stretched to fill the widget, drawn at the screen's resolution. A missing
// or broken file shows nothing.
class SvgPicture final : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString &filePath, QWidget *parent = nullptr);
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer = nullptr;
};
