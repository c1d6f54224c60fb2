#include "learner_selection.h"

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
    m_view.names = readLearnerList(pathOf(learnerListFileName));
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
        m_state.siyousya = m_view.newName;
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

bool LearnerSelection::addNewLearner()
{
    const QString &newName = m_view.newName;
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
    if (saveTextFile(resultsPath, newLearnerResultsText()) != SaveResult::Saved) {
        emit messageRequested({u"学習者の記録のファイルを作れませんでした。"_s, errorTitle});
        return false;
    }
    QStringList names = m_view.names;
    names.append(newName);
    if (saveLearnerList(pathOf(learnerListFileName), names) != SaveResult::Saved) {
        // Without a place in the list the new file belongs to nobody.
        QFile::remove(resultsPath);
        emit messageRequested(listNotWritten);
        return false;
    }
    m_view.names = names;
    return true;
}

void LearnerSelection::removeResultsFile(const QString &name) const
{
    // A name that could reach outside the program folder never becomes a file name; a
    // results file that is already gone needs no deleting.
    if (isUsableLearnerName(name))
        QFile::remove(pathOf(learnerResultsFileName(name)));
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
        QStringList remaining = m_view.names;
        const QString name = remaining.takeAt(m_view.selectedRow);
        // The list is written first: when that fails, the learner and the results stay whole.
        if (saveLearnerList(pathOf(learnerListFileName), remaining) != SaveResult::Saved) {
            emit messageRequested(listNotWritten);
        } else {
            removeResultsFile(name);
            m_view.names = remaining;
            m_view.selectedRow = -1;
            if (m_view.names.isEmpty()) {
                m_view.namesVisible = false;
                applyOption(Option::Everyone);
                m_view.option2Visible = false;
            } else {
                selectRow(int(m_view.names.size()) - 1);
            }
        }
    }
    finishStep();
}

void LearnerSelection::askDeleteAll()
{
    emit deleteAllQuestion({deleteLearnerPrompt, deleteAllLearnersTitle});
}

void LearnerSelection::deleteAll(bool yes)
{
    if (!yes)
        return;
    if (saveLearnerList(pathOf(learnerListFileName), {}) != SaveResult::Saved) {
        emit messageRequested(listNotWritten);
    } else {
        for (const QString &name : std::as_const(m_view.names))
            removeResultsFile(name);
        m_view.names.clear();
        m_view.selectedRow = -1;
        m_view.namesVisible = false;
        applyOption(Option::Everyone);
        m_view.option2Visible = false;
        m_view.deleteAllEnabled = false;
    }
    finishStep();
}

void LearnerSelection::close()
{
    if (m_state.siyousya.isEmpty())
        m_state.kojin_kiroku = false;
}
