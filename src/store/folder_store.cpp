#include "folder_store.h"

#include "item_reader.h"
#include "item_writer.h"
#include "learner_list.h"
#include "learner_name.h"
#include "program_folder.h"
#include "results_file.h"
#include "results_switch.h"
#include "weak_list.h"

#include <QDir>
#include <QFile>

namespace {

// The learner list as a change finds it: a file too large to read is damaged, not empty.
LearnerListRead learnersUnder(DataFileRead &file)
{
    return file.reader ? readLearnerListItems(*file.reader) : LearnerListRead{{}, file.state};
}

// Whether writing back what was read keeps every name the file holds.
bool keepsEveryName(const LearnerListRead &read)
{
    return read.state != DataStatus::Short && read.state != DataStatus::Damaged;
}

} // namespace

FolderStore::FolderStore(const ProgramFolder &folder, SettingsStore &settings,
                         std::chrono::milliseconds lockWait)
    : m_folder(folder), m_settings(settings), m_lockWait(lockWait)
{
}

QString FolderStore::pathOf(const QString &fileName) const
{
    return m_folder.filePath(fileName);
}

DataStatus FolderStore::changeFile(const QString &fileName, const DataChange &change)
{
    if (!m_folder.connected())
        return DataStatus::NotConnected;
    return changeDataFile(
        pathOf(fileName), m_lockWait,
        [&](DataFileRead &file, ItemWriter &out) {
            // The share may have gone while the lock was waited for: what was read then is the bare
            // folder under it, which is never written to.
            if (!m_folder.connected())
                return DataStatus::NotConnected;
            const DataStatus changed = change(file, out);
            if (changed == DataStatus::Saved && !m_folder.connected())
                return DataStatus::NotConnected;
            return changed;
        },
        m_folder.connectionMark());
}

SettingsRead FolderStore::readDisplaySettings()
{
    return readSettingsFileState(pathOf(settingsFileName));
}

DataStatus FolderStore::changeDisplaySettings(const DisplaySettings &fallback,
                                              const std::function<void(DisplaySettings &)> &change)
{
    return changeFile(settingsFileName, [&](DataFileRead &file, ItemWriter &out) {
        std::optional<DisplaySettings> read;
        if (file.reader)
            read = readSettings(*file.reader);
        DisplaySettings settings = read.value_or(fallback);
        change(settings);
        out = settingsFileItems(settings);
        return DataStatus::Saved;
    });
}

bool FolderStore::resultsSwitch() const
{
    return readResultsSwitch(m_settings, systemResultsSwitch(systemConfigFolders()));
}

bool FolderStore::setResultsSwitch(bool on)
{
    return storeResultsSwitch(m_settings, on);
}

LearnersRead FolderStore::readLearners()
{
    const LearnerListRead list = readLearnerListFile(pathOf(learnerListFileName));
    return {list.names, list.state};
}

LearnersChange FolderStore::addLearner(const QString &typed)
{
    const QString name = learnerName(typed);
    const QString resultsFile = learnerResultsFileName(name);
    const QString resultsPath = pathOf(resultsFile);
    LearnersChange outcome;
    outcome.fileName = learnerListFileName;
    bool resultsMade = false;
    // Another copy of the program may have changed the list since it was shown: the learner is
    // added to the list as it is now.
    outcome.status = changeFile(learnerListFileName, [&](DataFileRead &file, ItemWriter &out) {
        const LearnerListRead read = learnersUnder(file);
        // A list read in part is never written back: the names not seen would go.
        if (!keepsEveryName(read))
            return read.state;
        QStringList names = read.names;
        outcome.names = names;
        const QStringList entries =
            QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        if (names.contains(name, Qt::CaseSensitive) ||
            takenByAnotherSpelling(resultsFile, QFile::exists(resultsPath), entries))
            return DataStatus::Exists;
        // One name more would make a count the list cannot hold.
        if (names.size() >= learnerListLimit)
            return DataStatus::Full;
        const DataStatus made = saveDataFile(resultsPath, newLearnerResultsText());
        if (made != DataStatus::Saved) {
            outcome.fileName = resultsFile;
            return made;
        }
        resultsMade = true;
        names.append(name);
        out = learnerListItems(names);
        return DataStatus::Saved;
    });
    if (outcome.status == DataStatus::Saved) {
        outcome.names.append(name);
        // A new learner has no weak problems yet, whatever a file left behind by hand says.
        QFile::remove(pathOf(learnerWeakFileName(name)));
    } else if (resultsMade) {
        // Without a place in the list the new file belongs to nobody.
        QFile::remove(resultsPath);
    }
    return outcome;
}

LearnersChange FolderStore::removeLearners(const QStringList &gone)
{
    LearnersChange outcome;
    outcome.fileName = learnerListFileName;
    // The list as it is now loses only these names: learners that another copy added since
    // the list was shown stay.
    outcome.status = changeFile(learnerListFileName, [&](DataFileRead &file, ItemWriter &out) {
        const LearnerListRead read = learnersUnder(file);
        if (!keepsEveryName(read))
            return read.state;
        QStringList names = read.names;
        outcome.removed.clear();
        for (const QString &name : gone) {
            if (names.removeOne(name))
                outcome.removed.append(name);
        }
        outcome.names = names;
        if (outcome.removed.isEmpty())
            return DataStatus::Unchanged;
        out = learnerListItems(names);
        return DataStatus::Saved;
    });
    if (!wasStored(outcome.status)) {
        outcome.removed.clear();
        return outcome;
    }
    // The list is written first: had that failed, the learners and their results would stay
    // whole. A name that could reach outside the program folder never becomes a file name.
    for (const QString &name : std::as_const(outcome.removed)) {
        if (isUsableLearnerName(name)) {
            QFile::remove(pathOf(learnerResultsFileName(name)));
            QFile::remove(pathOf(learnerWeakFileName(name)));
        }
    }
    return outcome;
}

QString FolderStore::resultsName(const LearnerChoice &who) const
{
    return resultsFileName(who.kojin_kiroku, who.siyousya).value_or(QString());
}

ResultsTable FolderStore::readResults(const LearnerChoice &who)
{
    const auto fileName = resultsFileName(who.kojin_kiroku, who.siyousya);
    if (!fileName)
        return ResultsTable({}, DataStatus::NoFile);
    return kiroku_yomu(pathOf(*fileName));
}

DataStatus FolderStore::changeResults(const LearnerChoice &who,
                                      const std::function<DataStatus(ResultsTable &)> &change)
{
    const auto fileName = resultsFileName(who.kojin_kiroku, who.siyousya);
    if (!fileName)
        return DataStatus::NoFile;
    return changeFile(*fileName, [&](DataFileRead &file, ItemWriter &out) {
        const bool empty = file.reader && file.reader->atEnd();
        ResultsTable table =
            file.reader ? ::readResults(*file.reader) : ResultsTable({}, file.state);
        // A file read in part is never replaced: the records that could not be read would go.
        // An empty file holds nothing to lose.
        if (table.readState() == DataStatus::Damaged ||
            (table.readState() == DataStatus::Short && !empty))
            return table.readState();
        const DataStatus changed = change(table);
        if (changed != DataStatus::Saved)
            return changed;
        out = resultsFileItems(table);
        return DataStatus::Saved;
    });
}

DataStatus FolderStore::addRun(const LearnerChoice &who, const ResultRecord &record)
{
    return changeResults(who, [&record](ResultsTable &table) {
        // The 100-record rule holds for the file as it is now, whatever a table showed.
        if (ResultsTable::overStoredLimit(table.kiroku_su() + 1))
            return DataStatus::Full;
        table.kiroku_tuika(record);
        return DataStatus::Saved;
    });
}

DataStatus FolderStore::editRecord(const LearnerChoice &who, const RecordEdit &edit)
{
    return changeResults(who, [&edit](ResultsTable &table) {
        if (ResultsTable::overStoredLimit(table.kiroku_su()))
            return DataStatus::Full;
        // Only the record that was edited takes the name and the grade, wherever records that
        // other copies added since have put it.
        const QList<ResultRecord> &records = table.records();
        qsizetype row = edit.row;
        if (row < 0 || row >= records.size() || records.at(row) != edit.asRead)
            row = records.lastIndexOf(edit.asRead);
        table.editRecord(row, edit.namae, edit.gakunen);
        return DataStatus::Saved;
    });
}

DataStatus FolderStore::clearResults(const LearnerChoice &who)
{
    const auto fileName = resultsFileName(who.kojin_kiroku, who.siyousya);
    if (!fileName)
        return DataStatus::NoFile;
    // A damaged file is cleared too: clearing is how a teacher mends it.
    return changeFile(*fileName, [](DataFileRead &, ItemWriter &out) {
        out = resultsFileItems(ResultsTable());
        return DataStatus::Saved;
    });
}

QString FolderStore::weakProblemsName(const LearnerChoice &who) const
{
    return weakFileName(who.kojin_kiroku, who.siyousya).value_or(QString());
}

WeakFileRead FolderStore::readWeakProblems(const LearnerChoice &who)
{
    const auto fileName = weakFileName(who.kojin_kiroku, who.siyousya);
    if (!fileName)
        return {{}, DataStatus::NoFile};
    return readWeakFile(pathOf(*fileName));
}

DataStatus FolderStore::recordWeakProblems(const LearnerChoice &who,
                                           const QList<WeakOutcome> &outcomes, const QDate &today)
{
    const auto fileName = weakFileName(who.kojin_kiroku, who.siyousya);
    if (!fileName)
        return DataStatus::NoFile;
    return changeFile(*fileName, [&](DataFileRead &file, ItemWriter &out) {
        const bool empty = file.reader && file.reader->atEnd();
        const WeakFileRead read =
            file.reader ? readWeakItems(*file.reader) : WeakFileRead{{}, file.state};
        // A file that cannot be read whole is never replaced; an empty one holds nothing.
        if (read.state == DataStatus::Damaged || (read.state == DataStatus::Short && !empty))
            return read.state;
        WeakList list(read.entries);
        for (const WeakOutcome &outcome : outcomes)
            list.record(outcome.problem, outcome.right, today);
        out = weakFileItems(list.entries());
        return DataStatus::Saved;
    });
}

std::optional<bool> FolderStore::keepsResultsOf(const LearnerChoice &who)
{
    if (!who.kojin_kiroku)
        return true;
    // A list that cannot be read whole, or a class folder that is away, tells nothing of who
    // is listed.
    if (!m_folder.connected())
        return std::nullopt;
    const LearnerListRead list = readLearnerListFile(pathOf(learnerListFileName));
    if (list.state != DataStatus::Read)
        return std::nullopt;
    return list.names.contains(who.siyousya, Qt::CaseSensitive);
}
