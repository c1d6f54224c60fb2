#pragma once

// Counts the pen strokes on the drawing board, as the board's image holds them. A stroke is a
// left press followed by a move that draws with the pen; the eraser, a click without movement
// and a press of another button add nothing. A stroke counts from its first drawing move, and
// it stays one stroke however often the pointer leaves the board and comes back before the
// button is let go.
//
// The count follows the board's image: a press copies the board into the undo copy, so undo
// brings back the count of that moment (the board without the latest stroke), and clearing
// the board, for the next question or for the practice model, leaves no stroke on it.
class StrokeTally {
public:
    // The left button went down on the board: the undo copy takes the board as it is.
    void press();
    // A move with the left button alone drew with the pen (not the eraser) to another point.
    void drew();
    // The left button was let go.
    void release();
    // The board became the undo copy.
    void undo();
    // The board was emptied.
    void clear();

    int count() const { return m_count; }

private:
    int m_count = 0;
    // The count of the undo copy: the board as it was at the latest press.
    int m_undoCount = 0;
    // A press is under way and its stroke has not drawn yet.
    bool m_pressed = false;
};
