#pragma once

#include "stroke_guide.h"

#include <QStringList>
#include <QWidget>

class QPainter;

// A white card that shows a text in its own font, its ink centred, dark on white: the answer in the
// stroke-order font, each kanji with its strokes numbered. A long answer stands in rows of a
// given number of characters, top to bottom, each row from the left. A press on the card
// reports a click and goes no further, so the board under it takes nothing. Strokes the stroke
// check names are marked over the diagram by a red arrow from their start to their end, with
// their number.
class StrokeOrderCard final : public QWidget {
    Q_OBJECT
public:
    explicit StrokeOrderCard(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // How many characters stand in a row; 0 puts the whole text in one.
    int rowLength() const { return m_rowLength; }
    void setRowLength(int characters);
    const QList<StrokeMark> &marks() const { return m_marks; }
    void setMarks(const QList<StrokeMark> &marks);
    static QColor markColour() { return QColor(0xFF, 0x00, 0x00); }

    // The pixels the text's ink covers in this font, drawn on this card in rows of rowLength
    // characters.
    QRectF inkOf(const QString &text, const QFont &font, int rowLength) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The rows of text, and where each row's baseline starts relative to the first one's.
    struct Layout {
        QStringList rows;
        QList<QPointF> origins;
        QRectF ink;
    };
    Layout layOut(const QString &text, const QFont &font, int rowLength) const;
    void paintMarks(QPainter &painter, const Layout &layout, QPointF origin) const;

    QString m_text;
    int m_rowLength = 0;
    QList<StrokeMark> m_marks;
};
