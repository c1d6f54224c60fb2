#pragma once

#include <QtGlobal>

#include <cstddef>

// One kanji of the stroke-count table and its stroke count.
struct StrokeCountEntry {
    char16_t kanji;
    quint8 strokes;
};

// Every kanji of kanjidic with its first stroke count, and the iteration mark 々 (3), which
// kanjidic leaves out, in ascending order of the code point. The build makes the table from the
// installed kanjidic (tools/make_stroke_counts.py).
extern const StrokeCountEntry strokeCountTable[];
extern const std::size_t strokeCountTableSize;
