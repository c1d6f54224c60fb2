/*
 * Moves strokes between two lists: press copies the current list aside, the first drew after it
 * appends a stroke and later ones extend it, and undo puts the copy back.
 */
#include "stroke_tally.h"

#include <algorithm>

void StrokeTally::press(QPoint at)
{
    m_undoStrokes = m_strokes;
    m_pressed = true;
    m_pressedAt = at;
    m_drawing = -1;
}

void StrokeTally::drew(QPoint to)
{
    if (m_pressed) {
        m_pressed = false;
        // The press point goes in first, so even the shortest stroke has two points.
        m_strokes.append(Stroke{QList<QPoint>{m_pressedAt}, false});
        m_drawing = int(m_strokes.size()) - 1;
    }
    if (m_drawing >= 0)
        m_strokes[m_drawing].points.append(to);
}

void StrokeTally::release()
{
    m_pressed = false;
    m_drawing = -1;
}

void StrokeTally::undo()
{
    m_strokes = m_undoStrokes;
    m_drawing = -1;
}

void StrokeTally::clear()
{
    m_strokes.clear();
    m_drawing = -1;
}

void StrokeTally::erased(int stroke)
{
    // Erased strokes are only flagged, so later strokes keep their indices; an index out of range
    // is ignored.
    if (stroke >= 0 && stroke < m_strokes.size())
        m_strokes[stroke].erased = true;
}

int StrokeTally::count() const
{
    return int(std::count_if(m_strokes.cbegin(), m_strokes.cend(),
                             [](const Stroke &s) { return !s.erased; }));
}

QList<QList<QPoint>> StrokeTally::strokes() const
{
    QList<QList<QPoint>> on;
    for (const Stroke &s : m_strokes)
        if (!s.erased)
            on.append(s.points);
    return on;
}
