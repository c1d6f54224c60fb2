#pragma once

#include "picture_box.h"
#include "stroke_tally.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// The board the learner writes on with the left mouse button. Each move draws one straight
// segment from the previous point in the pen's colour and width; the eraser is the same pen in
// the board's own colour. A left press first copies the board into the undo copy, so that undo
// brings back the board as it stood at the latest press.
//
// The board draws through every pointer position that reaches it; the application must not
// merge queued moves (main switches Qt's merging off). A stroke's soft edge is even along its
// length, and the eraser leaves exactly the board's colour wherever it passes.
class DrawingBoard final : public PictureBox {
    Q_OBJECT
public:
    static QColor boardColour() { return QColor(0x00, 0x80, 0x00); }
    static QColor penWhite() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor modelGrey() { return QColor(0x80, 0x80, 0x80); }

    // undoCopy must be of the board's size and outlive the board.
    DrawingBoard(PictureBox &undoCopy, QWidget *parent = nullptr);

    void setPenColour(const QColor &colour) { m_penColour = colour; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width; }
    // The pen strokes the board's image holds, with the points the pointer passed.
    const StrokeTally &strokes() const { return m_strokes; }

    void usePen();
    void useEraser();
    void undo();
    // Empties the board; the undo copy stays as it is, and a move still held goes on from the
    // top left corner.
    void clear();
    // Writes the answer in grey at the top left of an empty board, in the board's font, as a
    // model to trace over; the pen is white again afterwards.
    void writeModel(const QString &answer);
    // Copies the whole board, squeezed into the square cell p of the strip.
    void saveInto(PictureBox &strip, int p, float bairitu) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool erasing() const { return m_penColour == background(); }
    void drawInk(const QPoint &to);
    void erase(const QPoint &to);
    void endStroke();

    PictureBox &m_undoCopy;
    StrokeTally m_strokes;
    QColor m_penColour = penWhite();
    int m_penWidth = 10;
    QPoint m_current; // where the last segment ended
    // The pen's stroke under way: the board as it was before the stroke, each pixel's share of
    // the stroke's ink so far, and the board image's key right after the stroke last drew on
    // it, which tells whether anything else has drawn on the board since.
    bool m_inStroke = false;
    QImage m_underStroke;
    std::vector<quint8> m_coverage;
    QRect m_inked; // the pixels whose share the stroke may have set
    qint64 m_strokeKey = 0;
    // Which stroke's ink each pixel of the image shows (its number + 1, 0 for none), and how
    // many pixels each stroke's ink still holds, so that the tally learns when the eraser has
    // taken a stroke away entirely; both as they were at the latest press for undo.
    std::vector<quint16> m_owner;
    std::vector<int> m_inkPixels;
    std::vector<quint16> m_undoOwner;
    std::vector<int> m_undoInkPixels;
    void fitOwners();
};
