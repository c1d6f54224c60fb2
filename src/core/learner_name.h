#pragma once

#include <QString>

#include <optional>

using namespace Qt::StringLiterals;

// A learner's name becomes part of a file name ("k5" + name + ".dat") in the program folder
// and a line of the learner list, so only names that both can hold faithfully are accepted.

// nullopt when name can be used; otherwise the message prompt that tells the user why not
// (lines separated by a carriage return).
std::optional<QString> learnerNameProblem(const QString &name);

inline bool isUsableLearnerName(const QString &name)
{
    return !learnerNameProblem(name).has_value();
}

// "k5" + name + ".dat"; the caller checks the name with isUsableLearnerName first.
QString learnerResultsFileName(const QString &name);

inline const QString learnerListFileName = u"k5siyou.dat"_s;
inline const QString sharedResultsFileName = u"kanji25.dat"_s;
