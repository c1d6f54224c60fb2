// Reads any bytes as the stroke check's data file. Data that is read holds only what the rules
// allow (strokes per kanji, points on the 256 box, kanji in ascending order), never more entries
// than the file has lines, and gives the same strokes when read again; data that is refused
// holds nothing.
#include "stroke_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using kakijyun::StrokeData;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const StrokeData read = StrokeData::fromBytes(bytes);
    if (read.status() == StrokeData::Status::Missing)
        std::abort();
    if (read.status() == StrokeData::Status::Damaged) {
        if (read.size() != 0)
            std::abort();
        return 0;
    }
    if (read.size() > bytes.count('\n') + 1)
        std::abort();
    const StrokeData again = StrokeData::fromBytes(bytes);
    if (again.size() != read.size())
        std::abort();
    // Every kanji the file could name: the code points of its lines' first characters.
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0 || line.startsWith('#'))
            continue;
        const QList<uint> code = QString::fromUtf8(line.first(tab)).toUcs4();
        if (code.size() != 1)
            continue;
        const auto strokes = read.strokesOf(char32_t(code.first()));
        if (!strokes)
            continue;
        if (strokes->isEmpty() || strokes->size() > StrokeData::mostStrokes)
            std::abort();
        for (const kakijyun::ReferenceStroke &s : *strokes)
            for (const QPoint p : {s.start, s.end})
                if (p.x() < 0 || p.x() > 255 || p.y() < 0 || p.y() > 255)
                    std::abort();
        if (again.strokesOf(char32_t(code.first())) != strokes)
            std::abort();
    }
    return 0;
}
