#include "learner_selection.h"

#include "learner_list.h"
#include "learner_name.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QDir>
#include <QFile>

namespace {

const QString errorTitle = QStringLiteral("エラー");

} // namespace

LearnerSelection::LearnerSelection(SharedState &state, const ProgramFolder &folder)
    : m_state(state), m_folder(folder)
{
}

QString LearnerSelection::pathOf(const QString &fileName) const
{
    return m_folder.filePath(fileName);
}

void LearnerSelection::load()
{
    m_names = readLearnerList(pathOf(learnerListFileName));
    m_selected = -1;
    m_newName.clear();
    choose(Everyone);
    m_state.kojin_kiroku = false;
    m_state.siyousya.clear();
    m_mode = Everyone;
    if (!m_names.isEmpty()) {
        m_state.kojin_kiroku = true;
        choose(ChooseLearner);
        m_mode = ChooseLearner;
        select(0);
    } else {
        m_screen.option2Visible = false;
        m_state.kojin_kiroku = false;
        m_screen.mnuallclearEnabled = false;
        m_screen.cmddelVisible = false;
    }
}

bool LearnerSelection::takeFocusRequest()
{
    return std::exchange(m_focusRequested, false);
}

void LearnerSelection::choose(Option option)
{
    m_screen.chosen = option;
    switch (option) {
    case Everyone:
        m_state.kojin_kiroku = false;
        m_screen.command2Enabled = true;
        m_screen.cmddelEnabled = false;
        m_mode = Everyone;
        m_state.siyousya.clear();
        m_screen.text1Visible = false;
        m_screen.list1Visible = false;
        break;
    case ChooseLearner:
        m_state.kojin_kiroku = true;
        if (!m_names.isEmpty()) {
            m_screen.list1Visible = true;
            select(0);
        }
        m_mode = ChooseLearner;
        m_screen.text1Visible = false;
        break;
    case NewLearner:
        m_state.kojin_kiroku = true;
        m_screen.command2Enabled = false;
        m_screen.cmddelEnabled = false;
        m_screen.text1Visible = true;
        m_focusRequested = true;
        m_mode = NewLearner;
        break;
    }
}

void LearnerSelection::setNewName(const QString &text)
{
    m_newName = text;
    m_screen.command2Enabled = true;
}

void LearnerSelection::select(int row)
{
    if (row < 0 || row >= m_names.size()) {
        m_selected = -1;
        return;
    }
    m_selected = row;
    m_screen.command2Enabled = true;
    m_screen.cmddelEnabled = true;
}

LearnerSelection::Decision LearnerSelection::decide()
{
    switch (m_mode) {
    case ChooseLearner: {
        const QString name = m_selected >= 0 ? m_names.at(m_selected) : QString();
        if (name.isEmpty())
            return {};
        // A list changed by hand may hold a name that must never become a file name.
        if (const auto problem = learnerNameProblem(name))
            return {false, Notice{*problem, changeNameTitle}};
        m_state.siyousya = name;
        return {true, std::nullopt};
    }
    case NewLearner: {
        if (m_newName.isEmpty())
            return {};
        if (const auto problem = learnerNameProblem(m_newName))
            return {false, Notice{*problem, changeNameTitle}};
        m_state.siyousya = m_newName;
        if (const auto notice = addNewLearner()) {
            m_state.siyousya.clear();
            return {false, notice};
        }
        return {true, std::nullopt};
    }
    default:
        m_state.siyousya.clear();
        return {true, std::nullopt};
    }
}

std::optional<LearnerSelection::Notice> LearnerSelection::addNewLearner()
{
    const QString fileName = learnerResultsFileName(m_newName);
    const QString resultsPath = pathOf(fileName);
    const QStringList entries =
        QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    if (m_names.contains(m_newName, Qt::CaseSensitive) ||
        takenByAnotherSpelling(fileName, QFile::exists(resultsPath), entries)) {
        setNewName(QString());
        m_focusRequested = true;
        m_screen.command2Enabled = false;
        return Notice{sameNamePrompt, changeNameTitle};
    }
    if (saveTextFile(resultsPath, newLearnerResultsText()) != SaveResult::Saved)
        return Notice{QStringLiteral("学習者の記録のファイルを作れませんでした。"), errorTitle};
    QStringList names = m_names;
    names.append(m_newName);
    if (saveLearnerList(pathOf(learnerListFileName), names) !=
        SaveResult::Saved) {
        // Without a place in the list the new file belongs to nobody.
        QFile::remove(resultsPath);
        return Notice{QStringLiteral("学習者の一覧を書きこめませんでした。"), errorTitle};
    }
    m_names = names;
    return std::nullopt;
}

void LearnerSelection::removeResultsFile(const QString &name) const
{
    // A name that could reach outside the program folder never becomes a file name; a
    // results file that is already gone needs no deleting.
    if (isUsableLearnerName(name))
        QFile::remove(pathOf(learnerResultsFileName(name)));
}

std::optional<LearnerSelection::Notice> LearnerSelection::deleteSelected()
{
    if (m_selected < 0)
        return std::nullopt;
    QStringList remaining = m_names;
    const QString name = remaining.takeAt(m_selected);
    // The list is written first: when that fails, the learner and the results stay whole.
    if (saveLearnerList(pathOf(learnerListFileName), remaining) !=
        SaveResult::Saved)
        return Notice{QStringLiteral("学習者の一覧を書きこめませんでした。"), errorTitle};
    removeResultsFile(name);
    m_names = remaining;
    m_selected = -1;
    if (m_names.isEmpty()) {
        m_screen.list1Visible = false;
        choose(Everyone);
        m_screen.option2Visible = false;
    } else {
        select(int(m_names.size()) - 1);
    }
    return std::nullopt;
}

std::optional<LearnerSelection::Notice> LearnerSelection::deleteAll()
{
    if (saveLearnerList(pathOf(learnerListFileName), {}) != SaveResult::Saved)
        return Notice{QStringLiteral("学習者の一覧を書きこめませんでした。"), errorTitle};
    for (const QString &name : std::as_const(m_names))
        removeResultsFile(name);
    m_names.clear();
    m_selected = -1;
    m_screen.list1Visible = false;
    choose(Everyone);
    m_screen.option2Visible = false;
    m_screen.mnuallclearEnabled = false;
    return std::nullopt;
}

void LearnerSelection::close()
{
    if (m_state.siyousya.isEmpty())
        m_state.kojin_kiroku = false;
}
