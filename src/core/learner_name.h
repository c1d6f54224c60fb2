#pragma once

#include "data_file_names.h"

#include <QString>

#include <optional>

// A learner's name becomes part of a file name ("k5" + name + ".dat") in the program folder
// and a line of the learner list, so only names that both can hold faithfully are accepted.

// The name as it is checked, compared, stored and made a file name: the look-alike characters
// that input methods produce in the form the learner list stores them in (sjis::mapLookalikes),
// so that the name read back from the list is the name typed and names the same file.
QString learnerName(const QString &typed);

// nullopt when name (taken as learnerName gives it) can be used; otherwise the message prompt
// that tells the user why not (lines separated by a carriage return).
std::optional<QString> learnerNameProblem(const QString &name);

inline bool isUsableLearnerName(const QString &name)
{
    return !learnerNameProblem(name).has_value();
}

// "k5" + learnerName(name) + ".dat"; the caller checks the name with isUsableLearnerName first.
QString learnerResultsFileName(const QString &name);
// The learner's weak-problem file beside it, "k5" + learnerName(name) + ".nig"; as long a name
// as the results file's, so the same check covers it.
QString learnerWeakFileName(const QString &name);

// The file of the learner choice: sharedName when results are kept for everybody, otherwise
// the chosen learner's own (learnerFileName of siyousya); nullopt when the learner's name cannot
// name a file inside the program folder.
std::optional<QString> chosenFileName(bool kojin_kiroku, const QString &siyousya,
                                      const QString &sharedName,
                                      QString (*learnerFileName)(const QString &));
