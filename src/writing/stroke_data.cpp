/*
 * Loads reference strokes from a text file and looks them up by kanji. read() and readFirstOf()
 * fetch the bytes, and fromBytes() keeps what parse() made of them only when every line was valid.
 * The numbers of all kanji lie in one flat array, where each entry knows its first index and
 * stroke count. strokesOf() finds an entry by binary search, which relies on the ascending order
 * parse() enforces.
 */
#include "stroke_data.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kakijyun {

namespace {

constexpr QByteArrayView magic = "manapon-kakijyun 1";

// The numbers of one line: decimal 0 to 255, one space between them, four per stroke.
bool readNumbers(QByteArrayView text, std::vector<quint8> &numbers, quint32 &strokes)
{
    // The numbers go onto the end of the shared array, so only those added by this call are
    // counted. A refused line leaves its part there, and fromBytes() drops it with the rest.
    const size_t before = numbers.size();
    qsizetype i = 0;
    while (i < text.size()) {
        int value = 0, digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Stopping at three digits keeps value at 999 or less, so it cannot overflow however
            // long the run of digits.
            if (++digits > 3)
                return false;
            value = value * 10 + (text[i] - '0');
        }
        // No digits here means a letter, a leading space or a second space in a row.
        if (digits == 0 || value > 255)
            return false;
        numbers.push_back(quint8(value));
        if (i < text.size()) {
            // A space must have something after it, so a trailing one is refused.
            if (text[i] != ' ' || i + 1 == text.size())
                return false;
            ++i;
        }
    }
    // Eight numbers make two strokes; six, or none, refuse the line.
    const size_t read = numbers.size() - before;
    if (read == 0 || read % 4 != 0 || read / 4 > size_t(StrokeData::mostStrokes))
        return false;
    strokes = quint32(read / 4);
    return true;
}

} // namespace

QString StrokeData::fileName()
{
    return u"kanjivg-strokes.txt"_s;
}

StrokeData StrokeData::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, for whatever reason, gives the default status, Missing;
    // Damaged is for one that opened and then failed.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than the largest file tells a file that is too large, without reading it.
    const QByteArray bytes = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        StrokeData damaged;
        damaged.m_status = Status::Damaged;
        return damaged;
    }
    return fromBytes(bytes);
}

StrokeData StrokeData::readFirstOf(const QStringList &paths)
{
    // The first path that exists decides, even if its file turns out damaged; later ones are not
    // tried.
    for (const QString &path : paths)
        if (QFileInfo::exists(path))
            return read(path);
    return {};
}

StrokeData StrokeData::fromBytes(const QByteArray &bytes)
{
    // A file refused holds nothing, not the lines before the fault.
    StrokeData data = parse(bytes);
    if (data.m_status != Status::Read) {
        data = StrokeData();
        data.m_status = Status::Damaged;
    }
    return data;
}

StrokeData StrokeData::parse(const QByteArray &bytes)
{
    StrokeData data;
    // Damaged until the end is reached, so each early return below reports a refusal.
    data.m_status = Status::Damaged;
    if (bytes.size() > largestFile)
        return data;
    const QByteArrayView all(bytes);
    qsizetype from = 0;
    bool first = true;
    while (from < all.size()) {
        // The last line may lack its newline.
        qsizetype end = all.indexOf('\n', from);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(from, end - from);
        from = end + 1;
        if (first) {
            // The whole line must match, so a carriage return before the newline is refused.
            if (line != magic)
                return data;
            first = false;
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // Covers both a line without a tab (-1) and one with nothing before it (0).
        if (tab <= 0)
            return data;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString character = utf8.decode(line.first(tab));
        // Counted in code points, so a kanji that takes two UTF-16 units is still one character.
        const QList<uint> code = character.toUcs4();
        if (utf8.hasError() || code.size() != 1)
            return data;
        const char32_t kanji = char32_t(code.first());
        // An equal code point is refused too, so no kanji has two entries.
        if (!data.m_entries.empty() && data.m_entries.back().kanji >= kanji)
            return data;
        Entry entry{kanji, quint32(data.m_numbers.size()), 0};
        if (!readNumbers(line.sliced(tab + 1), data.m_numbers, entry.strokes))
            return data;
        data.m_entries.push_back(entry);
    }
    // Without any line there was no header either: an empty file is damaged.
    if (first)
        return data;
    data.m_status = Status::Read;
    return data;
}

std::optional<QList<ReferenceStroke>> StrokeData::strokesOf(char32_t kanji) const
{
    const auto found =
        std::lower_bound(m_entries.cbegin(), m_entries.cend(), kanji,
                         [](const Entry &entry, char32_t c) { return entry.kanji < c; });
    if (found == m_entries.cend() || found->kanji != kanji)
        return std::nullopt;
    QList<ReferenceStroke> strokes;
    for (quint32 s = 0; s < found->strokes; ++s) {
        // Four numbers a stroke: the second stroke of an entry whose first is 40 starts at 44.
        const quint8 *n = m_numbers.data() + found->first + 4 * s;
        strokes.append({QPoint(n[0], n[1]), QPoint(n[2], n[3])});
    }
    return strokes;
}

} // namespace kakijyun
