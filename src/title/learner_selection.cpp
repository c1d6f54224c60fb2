#include "learner_selection.h"

#include "data_file.h"
#include "learner_list.h"
#include "learner_name.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

const QString errorTitle = u"エラー"_s;
const Message listNotWritten{u"学習者の一覧を書きこめませんでした。"_s, errorTitle};

} // namespace

LearnerSelection::LearnerSelection(SharedState &state, const ProgramFolder &folder, QObject *parent)
    : QObject(parent), m_state(state), m_folder(folder)
{
}

QString LearnerSelection::pathOf(const QString &fileName) const
{
    return m_folder.filePath(fileName);
}

void LearnerSelection::finishStep()
{
    emit viewChanged();
    if (std::exchange(m_focusRequested, false))
        emit newNameFocusRequested();
}

void LearnerSelection::load()
{
    const LearnerListRead list = readLearnerListFile(pathOf(learnerListFileName));
    m_view.names = list.names;
    if (list.state == DataReadState::Refused)
        emit messageRequested(
            {dataFileProblem(SaveResult::Refused, learnerListFileName), errorTitle});
    else if (list.state == DataReadState::Unreadable)
        emit messageRequested(
            {dataFileProblem(SaveResult::Unreadable, learnerListFileName), errorTitle});
    m_view.selectedRow = -1;
    m_view.newName.clear();
    applyOption(Option::Everyone);
    m_state.kojin_kiroku = false;
    m_state.siyousya.clear();
    if (!m_view.names.isEmpty()) {
        m_state.kojin_kiroku = true;
        applyOption(Option::ChooseLearner);
        selectRow(0);
    } else {
        m_view.option2Visible = false;
        m_state.kojin_kiroku = false;
        m_view.deleteAllEnabled = false;
        m_view.deleteVisible = false;
    }
    finishStep();
}

void LearnerSelection::choose(Option option)
{
    if (option == m_view.chosen)
        return;
    applyOption(option);
    finishStep();
}

void LearnerSelection::applyOption(Option option)
{
    m_view.chosen = option;
    switch (option) {
    case Option::Everyone:
        m_state.kojin_kiroku = false;
        m_view.decideEnabled = true;
        m_view.deleteEnabled = false;
        m_state.siyousya.clear();
        m_view.newNameVisible = false;
        m_view.namesVisible = false;
        break;
    case Option::ChooseLearner:
        m_state.kojin_kiroku = true;
        if (!m_view.names.isEmpty()) {
            m_view.namesVisible = true;
            selectRow(0);
        }
        m_view.newNameVisible = false;
        break;
    case Option::NewLearner:
        m_state.kojin_kiroku = true;
        m_view.decideEnabled = false;
        m_view.deleteEnabled = false;
        m_view.newNameVisible = true;
        m_focusRequested = true;
        break;
    }
}

void LearnerSelection::setNewName(const QString &text)
{
    m_view.newName = text;
    m_view.decideEnabled = true;
    finishStep();
}

void LearnerSelection::select(int row)
{
    selectRow(row);
    finishStep();
}

void LearnerSelection::selectRow(int row)
{
    if (row < 0 || row >= m_view.names.size()) {
        m_view.selectedRow = -1;
        return;
    }
    m_view.selectedRow = row;
    m_view.decideEnabled = true;
    m_view.deleteEnabled = true;
}

void LearnerSelection::decide()
{
    bool done = false;
    switch (m_view.chosen) {
    case Option::ChooseLearner: {
        const QString name =
            m_view.selectedRow >= 0 ? m_view.names.at(m_view.selectedRow) : QString();
        if (name.isEmpty())
            break;
        // A list changed by hand may hold a name that must never become a file name.
        if (const auto problem = learnerNameProblem(name)) {
            emit messageRequested({*problem, changeNameTitle});
            break;
        }
        m_state.siyousya = name;
        done = true;
        break;
    }
    case Option::NewLearner:
        if (m_view.newName.isEmpty())
            break;
        if (const auto problem = learnerNameProblem(m_view.newName)) {
            emit messageRequested({*problem, changeNameTitle});
            break;
        }
        m_state.siyousya = learnerName(m_view.newName);
        if (!addNewLearner()) {
            m_state.siyousya.clear();
            break;
        }
        done = true;
        break;
    case Option::Everyone:
        m_state.siyousya.clear();
        done = true;
        break;
    }
    finishStep();
    if (done)
        emit decided();
}

void LearnerSelection::tell(SaveResult result, const QString &fileName)
{
    const QString problem = dataFileProblem(result, fileName);
    emit messageRequested(problem.isEmpty() ? listNotWritten : Message{problem, errorTitle});
}

std::optional<QStringList> LearnerSelection::listAsItIsNow()
{
    const LearnerListRead list = readLearnerListFile(pathOf(learnerListFileName));
    // A list that cannot be read is never replaced: the learners in it would be lost.
    if (list.state == DataReadState::Refused || list.state == DataReadState::Unreadable) {
        tell(list.state == DataReadState::Refused ? SaveResult::Refused : SaveResult::Unreadable,
             learnerListFileName);
        return std::nullopt;
    }
    return list.names;
}

bool LearnerSelection::addNewLearner()
{
    // Another copy of the program may have changed the list since this window read it: the
    // new learner is added to the list as it is now, under its lock.
    const DataFileLock lock(pathOf(learnerListFileName));
    if (!lock.held()) {
        tell(lock.failure(), learnerListFileName);
        return false;
    }
    const auto current = listAsItIsNow();
    if (!current)
        return false;
    m_view.names = *current;
    const QString newName = learnerName(m_view.newName);
    const QString fileName = learnerResultsFileName(newName);
    const QString resultsPath = pathOf(fileName);
    const QStringList entries =
        QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    if (m_view.names.contains(newName, Qt::CaseSensitive) ||
        takenByAnotherSpelling(fileName, QFile::exists(resultsPath), entries)) {
        emit messageRequested({sameNamePrompt, changeNameTitle});
        m_view.newName.clear();
        m_focusRequested = true;
        m_view.decideEnabled = false;
        return false;
    }
    const SaveResult created = saveDataFile(resultsPath, newLearnerResultsText());
    if (created != SaveResult::Saved) {
        const QString problem = dataFileProblem(created, fileName);
        emit messageRequested(
            {problem.isEmpty() ? u"学習者の記録のファイルを作れませんでした。"_s : problem,
             errorTitle});
        return false;
    }
    QStringList names = m_view.names;
    names.append(newName);
    const SaveResult saved = saveLearnerList(pathOf(learnerListFileName), names);
    if (saved != SaveResult::Saved) {
        // Without a place in the list the new file belongs to nobody.
        QFile::remove(resultsPath);
        tell(saved, learnerListFileName);
        return false;
    }
    m_view.names = names;
    // A new learner has no weak problems yet, whatever a file left behind by hand says.
    QFile::remove(pathOf(learnerWeakFileName(newName)));
    return true;
}

void LearnerSelection::removeResultsFile(const QString &name) const
{
    // A name that could reach outside the program folder never becomes a file name; a
    // results file that is already gone needs no deleting. The weak problems go with them.
    if (isUsableLearnerName(name)) {
        QFile::remove(pathOf(learnerResultsFileName(name)));
        QFile::remove(pathOf(learnerWeakFileName(name)));
    }
}

void LearnerSelection::askDeleteSelected()
{
    emit deleteSelectedQuestion({deleteLearnerPrompt, deleteOneLearnerTitle});
}

void LearnerSelection::deleteSelected(bool yes)
{
    if (!yes)
        return;
    if (m_view.selectedRow >= 0) {
        const QString name = m_view.names.at(m_view.selectedRow);
        if (removeLearners({name}) && !m_view.names.isEmpty())
            selectRow(int(m_view.names.size()) - 1);
    }
    finishStep();
}

bool LearnerSelection::removeLearners(const QStringList &gone)
{
    // The list as it is now loses only these names: learners that another copy added since
    // this window read the list stay.
    const DataFileLock lock(pathOf(learnerListFileName));
    if (!lock.held()) {
        tell(lock.failure(), learnerListFileName);
        return false;
    }
    const auto current = listAsItIsNow();
    if (!current)
        return false;
    QStringList remaining = *current;
    QStringList removed;
    for (const QString &name : gone) {
        if (remaining.removeOne(name))
            removed.append(name);
    }
    // The list is written first: when that fails, the learners and their results stay whole.
    const SaveResult saved = removed.isEmpty()
                                 ? SaveResult::Saved
                                 : saveLearnerList(pathOf(learnerListFileName), remaining);
    if (saved != SaveResult::Saved) {
        tell(saved, learnerListFileName);
        return false;
    }
    for (const QString &name : std::as_const(removed))
        removeResultsFile(name);
    m_view.names = remaining;
    m_view.selectedRow = -1;
    if (m_view.names.isEmpty()) {
        m_view.namesVisible = false;
        applyOption(Option::Everyone);
        m_view.option2Visible = false;
    }
    return true;
}

void LearnerSelection::askDeleteAll()
{
    emit deleteAllQuestion({deleteLearnerPrompt, deleteAllLearnersTitle});
}

void LearnerSelection::deleteAll(bool yes)
{
    if (!yes)
        return;
    // Every learner the window lists goes; one that another copy added meanwhile was never
    // shown to the user who agreed, and stays.
    if (removeLearners(m_view.names)) {
        if (m_view.names.isEmpty())
            m_view.deleteAllEnabled = false;
        else
            selectRow(int(m_view.names.size()) - 1);
    }
    finishStep();
}

void LearnerSelection::close()
{
    if (m_state.siyousya.isEmpty())
        m_state.kojin_kiroku = false;
}
