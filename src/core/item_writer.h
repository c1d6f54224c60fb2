#pragma once

#include "text_file.h"

#include <QString>

// The first character that a quoted string of a data file cannot hold, or an empty string when
// it can hold all of text: a double quote (strings have no escape, so it would end the string
// early when read back) or a character with no code page 932 form. Look-alikes that input
// methods produce do not count; they are written in their code page 932 form.
QString unstorableCharacter(const QString &text);

// Builds the text of a data file in the item syntax: each line is a group of items separated
// by single commas and ended by CR LF. Strings are quoted without escapes, integers decimal,
// Booleans "#TRUE#"/"#FALSE#". The plain print form (text unquoted, a number with a blank
// before and after it) is used by the learner list and a new learner's results file.
//
// A string the file cannot hold is refused: the writer remembers its first unstorable
// character, and saveItems() then writes nothing.
class ItemWriter {
public:
    ItemWriter &string(const QString &text);
    ItemWriter &integer(int value);
    ItemWriter &boolean(bool value);
    ItemWriter &endLine();

    ItemWriter &printText(const QString &text);
    ItemWriter &printNumber(int value);

    const QString &text() const { return m_text; }
    // The first character of a string that was refused, or an empty string.
    const QString &refused() const { return m_refused; }

private:
    void separate();

    QString m_text;
    QString m_refused;
    bool m_lineOpen = false;
};

// Replaces the file at path by the writer's text, unless a string was refused.
DataStatus saveItems(const QString &path, const ItemWriter &writer);
