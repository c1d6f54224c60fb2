#pragma once

#include "data_status.h"
#include "message.h"

#include <QString>

#include <optional>

// What an outcome is about: the action on what the program keeps that it ended.
enum class DataSubject {
    StartSettings,        // the settings read at the start
    FontSetting,          // the display font stored
    ProblemFolderSetting, // the problem folder stored
    LearnerList,          // the learner list read or changed
    NewLearnerResults,    // a new learner's results made
    RunRecord,            // a finished run's record saved
    RunKept,              // a finished run's record that waits on this computer to be saved
    RecordEdit,           // the name and grade of a record saved by the results table's OK
    ResultsClear,         // the results cleared
    ResultsShown,         // the results read to be shown
    WeakProblems,         // a finished run's weak problems remembered
    ClassOverview,        // a learner's results or weak problems read for the class overview
};

// The message that tells the user how the action ended, in the words the action is told in;
// nullopt when there is nothing to tell. fileName is where it is kept (a file of the program
// folder), learner the chosen learner's name, which a name that names no file is told by.
std::optional<Message> dataMessage(DataSubject subject, DataStatus status, const QString &fileName,
                                   const QString &learner = QString());

// Told at start when the program folder cannot take new files: nothing would be saved.
Message folderNotWritableMessage(const QString &folder);

// Told at start when the class folder named for the program is not there.
Message folderNotConnectedMessage(const QString &folder);
