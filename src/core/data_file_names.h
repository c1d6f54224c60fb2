#pragma once

#include <QString>

// The names of the program's data files in the program folder, besides those of each learner
// ("k5" + name + ".dat" and ".nig").
inline const QString settingsFileName = QStringLiteral("manasettei.dat");
inline const QString learnerListFileName = QStringLiteral("k5siyou.dat");
inline const QString sharedResultsFileName = QStringLiteral("kanji25.dat");
inline const QString sharedWeakFileName = QStringLiteral("kanji25.nig");

// What the settings file holds as the problem folder when it is the program folder itself.
inline const QString appPathFolder = QStringLiteral("app_path");
