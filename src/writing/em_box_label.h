#pragma once

#include <QLabel>

// A one-line label that draws its text by the em square (see em_box.h), with its size hint one
// em high and as wide as the text. Only left and horizontally centred alignments are used.
class EmBoxLabel final : public QLabel {
    Q_OBJECT
public:
    explicit EmBoxLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
