#pragma once

#include "store.h"

#include <chrono>

class ProgramFolder;
class SettingsStore;

// What the program keeps, in the data files of the program folder: "manasettei.dat",
// "k5siyou.dat", "kanji25.dat" and "k5" + name + ".dat", "kanji25.nig" and "k5" + name +
// ".nig"; the results switch in the per-user settings store. Each change is made through
// changeDataFile, under the file's lock, on the file as it is now, and only while the folder
// is there (a class folder on a network drive may not be).
class FolderStore final : public Store {
public:
    FolderStore(const ProgramFolder &folder, SettingsStore &settings,
                std::chrono::milliseconds lockWait = DataFileLock::defaultWait);

    SettingsRead readDisplaySettings() override;
    DataStatus changeDisplaySettings(const DisplaySettings &fallback,
                                     const std::function<void(DisplaySettings &)> &change) override;
    bool resultsSwitch() const override;
    bool setResultsSwitch(bool on) override;

    LearnersRead readLearners() override;
    LearnersChange addLearner(const QString &name) override;
    LearnersChange removeLearners(const QStringList &names) override;

    ResultsTable readResults(const LearnerChoice &who) override;
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override;
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override;
    DataStatus clearResults(const LearnerChoice &who) override;
    QString resultsName(const LearnerChoice &who) const override;

    WeakFileRead readWeakProblems(const LearnerChoice &who) override;
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override;
    QString weakProblemsName(const LearnerChoice &who) const override;

    std::optional<bool> keepsResultsOf(const LearnerChoice &who) override;

private:
    QString pathOf(const QString &fileName) const;
    // Every change goes through here: nothing is written into a class folder that is not
    // there (NotConnected), else changeDataFile.
    DataStatus changeFile(const QString &fileName, const DataChange &change);
    DataStatus changeResults(const LearnerChoice &who,
                             const std::function<DataStatus(ResultsTable &)> &change);

    const ProgramFolder &m_folder;
    SettingsStore &m_settings;
    std::chrono::milliseconds m_lockWait;
};
