/*
 * Counts strokes with a flag that press() sets and the first drew() clears.
 */
#include "stroke_tally.h"

void StrokeTally::press()
{
    m_undoCount = m_count;
    m_pressed = true;
}

void StrokeTally::drew()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    ++m_count;
}

void StrokeTally::release()
{
    m_pressed = false;
}

void StrokeTally::undo()
{
    // A second undo in a row changes nothing, since only press() sets m_undoCount.
    m_count = m_undoCount;
}

void StrokeTally::clear()
{
    m_count = 0;
}
