#pragma once

#include <QString>

// Builds the text of a data file in the item syntax: each line is a group of items separated
// by single commas and ended by CR LF. Strings are quoted without escapes, integers decimal,
// Booleans "#TRUE#"/"#FALSE#". The plain print form (text unquoted, a number with a blank
// before and after it) is used by the learner list and a new learner's results file.
class ItemWriter {
public:
    ItemWriter &string(const QString &text);
    ItemWriter &integer(int value);
    ItemWriter &boolean(bool value);
    ItemWriter &endLine();

    ItemWriter &printText(const QString &text);
    ItemWriter &printNumber(int value);

    const QString &text() const { return m_text; }

private:
    void separate();

    QString m_text;
    bool m_lineOpen = false;
};
