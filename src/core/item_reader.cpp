#include "item_reader.h"

#include "sjis.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

ItemReader::ItemReader(QByteArray data) : m_data(std::move(data))
{
    // Found once, so that asking whether the data has ended never looks ahead again.
    m_contentEnd = m_data.size();
    // The bytes "1,2\r\n" give 3 here; empty or all-blank data gives 0, so atEnd() is true from
    // the start.
    while (m_contentEnd > 0 && (isBlank(at(m_contentEnd - 1)) || isLineEnd(at(m_contentEnd - 1))))
        --m_contentEnd;
}

std::optional<ItemReader> ItemReader::fromFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxFileSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for one byte more than the limit shows a file that grew after the size check; a read
    // cut off at exactly the limit would look complete.
    QByteArray data = file.read(maxFileSize + 1);
    if (data.size() > maxFileSize)
        return std::nullopt;
    return ItemReader(std::move(data));
}

void ItemReader::skipBlanks()
{
    while (m_pos < m_data.size() && isBlank(at(m_pos)))
        ++m_pos;
}

bool ItemReader::atSeparator() const
{
    return m_pos < m_data.size() && (at(m_pos) == ',' || isLineEnd(at(m_pos)));
}

void ItemReader::takeSeparator()
{
    m_afterComma = false;
    if (m_pos >= m_data.size())
        return;
    const char c = at(m_pos);
    m_afterComma = c == ',';
    if (c == ',' || c == '\n') {
        ++m_pos;
    } else if (c == '\r') {
        // CR LF counts as one separator, though a lone CR or LF ends an item too. Taken as two,
        // "1\r\n2" would give an empty item between 1 and 2.
        ++m_pos;
        if (m_pos < m_data.size() && at(m_pos) == '\n')
            ++m_pos;
    }
}

bool ItemReader::atEnd() const
{
    return m_pos >= m_contentEnd;
}

std::optional<ItemReader::RawItem> ItemReader::nextItem(bool endsAtBlank)
{
    if (m_failed)
        return std::nullopt;
    skipBlanks();
    // Blank lines at the end are no items; only a comma promises one more (maybe empty) item.
    if (!m_afterComma && atEnd()) {
        m_failed = true;
        return std::nullopt;
    }
    if (m_pos >= m_data.size()) {
        m_afterComma = false;
        return RawItem{};
    }
    RawItem item;
    if (at(m_pos) == '"') {
        qsizetype close = m_pos + 1;
        bool overLineEnd = false;
        while (close < m_data.size() && m_data.at(close) != '"') {
            overLineEnd = overLineEnd || isLineEnd(m_data.at(close));
            ++close;
        }
        if (close >= m_data.size()) {
            m_failed = true;
            return std::nullopt;
        }
        item.bytes = m_data.mid(m_pos + 1, close - m_pos - 1);
        item.quoted = true;
        m_pos = close + 1;
        // Anything between the closing quote and the separator does not belong to the item.
        bool strayText = false;
        while (m_pos < m_data.size() && !atSeparator()) {
            strayText = strayText || !isBlank(at(m_pos));
            ++m_pos;
        }
        // A string may hold line ends, and then its closing quote stands right before its
        // separator, as every writer puts it. A quote over a line end followed by text was no
        // closing quote but the next item's opening one: the item lost its own, and the items
        // read from here on would be the file's shifted by one.
        if (overLineEnd && strayText) {
            m_failed = true;
            return std::nullopt;
        }
        takeSeparator();
        return item;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && !atSeparator() && !(endsAtBlank && isBlank(at(m_pos))))
        ++m_pos;
    qsizetype end = m_pos;
    while (end > start && isBlank(at(end - 1)))
        --end;
    item.bytes = m_data.mid(start, end - start);
    skipBlanks();
    // Blanks end a number; only a comma or line end closes the item and is taken with it.
    if (atSeparator())
        takeSeparator();
    return item;
}

std::optional<QString> ItemReader::readString()
{
    const auto item = nextItem(false);
    if (!item)
        return std::nullopt;
    auto text = sjis::decode(item->bytes);
    if (!text)
        m_failed = true;
    return text;
}

std::optional<qint16> ItemReader::readInteger()
{
    const auto item = nextItem(true);
    if (!item)
        return std::nullopt;
    const auto value = parseIntegerItem(item->bytes);
    if (!value)
        m_failed = true;
    return value;
}

std::optional<bool> ItemReader::readBoolean()
{
    const auto item = nextItem(true);
    if (!item)
        return std::nullopt;
    const QByteArray word = item->bytes.trimmed().toUpper();
    if (word == "#TRUE#")
        return true;
    if (word == "#FALSE#")
        return false;
    // Unlike an integer item, where text without digits reads as 0, any other word fails here, an
    // empty one included.
    m_failed = true;
    return std::nullopt;
}

// Reads the longest number at the front and ignores what follows: "12abc" gives 12, and a lone "-"
// or "." gives 0.
std::optional<qint16> parseIntegerItem(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+')) {
        negative = text.at(i) == '-';
        ++i;
    }
    // Digits beyond what any 16-bit number needs only make it larger; stop counting there.
    double value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
        anyDigit = true;
        if (value < 1e6)
            value = value * 10 + (text.at(i) - '0');
    }
    if (i < text.size() && text.at(i) == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
            anyDigit = true;
            value += (text.at(i) - '0') * scale;
            scale /= 10;
        }
    }
    if (!anyDigit)
        return qint16(0);
    if (negative)
        value = -value;
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // The range is checked after rounding, before the cast: -32768.5 rounds to -32768 and passes,
    // 32767.5 rounds to 32768 and is refused.
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

std::optional<qint16> readWrittenNumber(ItemReader &reader, bool negativeAllowed)
{
    const auto item = reader.readString();
    if (!item)
        return std::nullopt;
    return parseWrittenNumber(*item, negativeAllowed);
}

std::optional<qint16> parseWrittenNumber(const QString &item, bool negativeAllowed)
{
    const QString text = item.trimmed();
    const qsizetype digitsFrom = negativeAllowed && text.startsWith(u'-') ? 1 : 0;
    if (text.size() <= digitsFrom || text.size() > 6)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(value);
}
