#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kakijyun {

// One stroke of a kanji as the stroke data gives it: where the pen starts and where it ends, on
// a box of 0 to 255 in each direction (x to the right, y downwards).
struct ReferenceStroke {
    QPoint start;
    QPoint end;
    friend bool operator==(const ReferenceStroke &, const ReferenceStroke &) = default;
};

// The strokes of the kanji, in drawing order, from the data file the build makes from KanjiVG's
// data (tools/make_stroke_data.py). The file is UTF-8 text: the line "manapon-kakijyun 1", then
// one kanji a line in ascending order of code point, a tab, and four numbers per stroke separated
// by single spaces; empty lines and lines starting with "#" are comments. A file that breaks any
// of these rules, or is larger than any such file can be, is refused whole.
class StrokeData {
public:
    enum class Status { Read, Missing, Damaged };

    // The data file's name, beside the program's other data.
    static QString fileName();
    static constexpr qint64 largestFile = 8 * 1024 * 1024;
    static constexpr int mostStrokes = 64;

    StrokeData() = default;
    static StrokeData read(const QString &path);
    // The first of the files that exists, read; Missing when none does.
    static StrokeData readFirstOf(const QStringList &paths);
    static StrokeData fromBytes(const QByteArray &bytes);

    Status status() const { return m_status; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // The strokes of a kanji; nullopt for a character the data does not hold.
    std::optional<QList<ReferenceStroke>> strokesOf(char32_t kanji) const;

private:
    static StrokeData parse(const QByteArray &bytes);

    struct Entry {
        char32_t kanji;
        quint32 first; // index of its first number in m_numbers
        quint32 strokes;
    };
    Status m_status = Status::Missing;
    std::vector<Entry> m_entries;
    std::vector<quint8> m_numbers;
};

} // namespace kakijyun
