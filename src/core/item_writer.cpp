#include "item_writer.h"

#include "sjis.h"

QString unstorableCharacter(const QString &text)
{
    if (!text.contains(u'"') && sjis::canEncode(text))
        return QString();
    // Character by character, a surrogate pair taken whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString one = text.mid(i, length);
        if (one == u"\"" || !sjis::canEncode(one))
            return one;
        i += length - 1;
    }
    return QString();
}

DataStatus saveItems(const QString &path, const ItemWriter &writer)
{
    if (!writer.refused().isEmpty())
        return DataStatus::Unstorable;
    return saveTextFile(path, writer.text());
}

void ItemWriter::separate()
{
    if (m_lineOpen)
        m_text += u',';
    m_lineOpen = true;
}

ItemWriter &ItemWriter::string(const QString &text)
{
    separate();
    if (m_refused.isEmpty())
        m_refused = unstorableCharacter(text);
    m_text += u'"' + text + u'"';
    return *this;
}

ItemWriter &ItemWriter::integer(int value)
{
    separate();
    m_text += QString::number(value);
    return *this;
}

ItemWriter &ItemWriter::boolean(bool value)
{
    separate();
    m_text += value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return *this;
}

ItemWriter &ItemWriter::endLine()
{
    m_text += QStringLiteral("\r\n");
    m_lineOpen = false;
    return *this;
}

ItemWriter &ItemWriter::printText(const QString &text)
{
    // A printed text is not quoted, but its characters must still have their code page form.
    if (m_refused.isEmpty() && !sjis::canEncode(text))
        m_refused = unstorableCharacter(text);
    m_text += text + QStringLiteral("\r\n");
    m_lineOpen = false;
    return *this;
}

ItemWriter &ItemWriter::printNumber(int value)
{
    // A printed number carries a blank for its sign (or the minus) and one blank after it.
    m_text += (value < 0 ? QString::number(value) : u' ' + QString::number(value)) +
              QStringLiteral(" \r\n");
    m_lineOpen = false;
    return *this;
}
