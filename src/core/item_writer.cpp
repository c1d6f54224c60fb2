#include "item_writer.h"

void ItemWriter::separate()
{
    if (m_lineOpen)
        m_text += u',';
    m_lineOpen = true;
}

ItemWriter &ItemWriter::string(const QString &text)
{
    separate();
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
