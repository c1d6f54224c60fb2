#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Reads the comma-and-line-end separated items that every data file of the program is made
// of: quoted or plain strings, decimal integers and "#TRUE#"/"#FALSE#". The bytes are split
// into items first and each item is decoded from code page 932 on its own, so a damaged item
// fails the read only where it stands. Every read returns nullopt on failure (end of data
// while an item is still to be read, a quoted string that runs over a line end to a quote
// with text after it, bytes that are not Shift_JIS, an integer outside 16 bits); a reader that
// failed once stays failed. Reading is one pass: however the items and blank lines are laid
// out, all reads together look at each byte a few times at most.
class ItemReader {
public:
    // Files larger than this are refused as damaged: no data file of the program comes near.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;

    explicit ItemReader(QByteArray data);

    // nullopt when the file is missing, unreadable, not a regular file or too large.
    static std::optional<ItemReader> fromFile(const QString &path);

    std::optional<QString> readString();
    std::optional<qint16> readInteger();
    std::optional<bool> readBoolean();

    // True when only blanks and line ends are left.
    bool atEnd() const;

private:
    struct RawItem {
        QByteArray bytes;
        bool quoted = false;
    };
    std::optional<RawItem> nextItem(bool endsAtBlank);
    void skipBlanks();
    bool atSeparator() const;
    void takeSeparator();
    char at(qsizetype i) const { return m_data.at(i); }

    QByteArray m_data;
    // Just after the last byte that is neither a blank nor a line end: the data ends there.
    qsizetype m_contentEnd = 0;
    qsizetype m_pos = 0;
    bool m_failed = false;
    bool m_afterComma = false;
};

// The integer an item's text stands for: a decimal number (a fraction rounds half to even),
// 0 for text that is not a number, nullopt for a number outside the signed 16-bit range.
std::optional<qint16> parseIntegerItem(QByteArrayView text);

// A number as ItemWriter::integer writes it, quoted or not: decimal digits, a minus before them
// when negativeAllowed, blanks around them. Anything else is damage, never a number the reader
// makes up, so that a file whose numbers are gone is kept rather than replaced.
std::optional<qint16> readWrittenNumber(ItemReader &reader, bool negativeAllowed);
// The same for an item already read as a string.
std::optional<qint16> parseWrittenNumber(const QString &item, bool negativeAllowed);
