#pragma once

#include <QWidget>

// A white card that shows a text in its own font, its ink centred, dark on white: the answer in the
// stroke-order font, each kanji with its strokes numbered. A press on the card reports a click
// and goes no further, so the board under it takes nothing.
class StrokeOrderCard final : public QWidget {
    Q_OBJECT
public:
    explicit StrokeOrderCard(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The pixels the text's ink covers in this font, drawn on this card.
    QRectF inkOf(const QString &text, const QFont &font) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_text;
};
