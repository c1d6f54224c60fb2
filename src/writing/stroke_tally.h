#pragma once

#include <QList>
#include <QPoint>

// Counts and keeps the pen strokes on the drawing board, as the board's image holds them. A
// stroke is a left press followed by a move that draws with the pen; the eraser, a click without
// movement and a press of another button add nothing. A stroke counts from its first drawing
// move, and it stays one stroke however often the pointer leaves the board and comes back before
// the button is let go. Each stroke keeps the pointer's positions from the press to the last
// move, in the board's coordinates.
//
// The count follows the board's image: a press copies the board into the undo copy, so undo
// brings back the strokes of that moment (the board without the latest stroke); clearing the
// board, for the next question or for the practice model, leaves no stroke on it; and a stroke
// whose ink the eraser has taken away entirely is no longer on the board, while one the eraser
// has only cut still is.
class StrokeTally {
public:
    // The left button went down on the board at a point: the undo copy takes the board as it is.
    void press(QPoint at = {});
    // A move with the left button alone drew with the pen (not the eraser) to another point.
    void drew(QPoint to = {});
    // The left button was let go.
    void release();
    // The board became the undo copy.
    void undo();
    // The board was emptied.
    void clear();
    // The eraser took the last of a stroke's ink away; stroke is as drawing() gave it.
    void erased(int stroke);

    // The stroke the pen is drawing now, numbered from 0 since the board was last emptied
    // (erased strokes keep their numbers); -1 between strokes and before a press has drawn.
    int drawing() const { return m_drawing; }
    int count() const;
    // The strokes on the board, in the order they were drawn.
    QList<QList<QPoint>> strokes() const;

private:
    struct Stroke {
        QList<QPoint> points;
        bool erased = false;
    };
    QList<Stroke> m_strokes;
    // The strokes of the undo copy: the board as it was at the latest press.
    QList<Stroke> m_undoStrokes;
    // A press is under way and its stroke has not drawn yet.
    bool m_pressed = false;
    QPoint m_pressedAt;
    int m_drawing = -1;
};
