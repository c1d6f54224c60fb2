/*
 * Turns the commands of the learner dialog into changes of two things kept in step: the view that
 * the window draws, and the shared kojin_kiroku and siyousya that outlive the dialog. load() comes
 * first, since the other commands work on the names that show() puts into the view. Reading,
 * adding and deleting go through m_work, and their callbacks clear the busy flag, take over the
 * names returned and end in finishStep(). The private helpers change state without announcing it,
 * so that one command can combine several of them. close() comes last and settles kojin_kiroku.
 */
#include "learner_selection.h"

#include "background_work.h"
#include "conversation.h"
#include "data_messages.h"
#include "learner_name.h"
#include "shared_state.h"
#include "store.h"

#include <utility>

using namespace Qt::StringLiterals;

LearnerSelection::LearnerSelection(SharedState &state, Store &store, Conversation &conversation,
                                   BackgroundWork &work, QObject *parent)
    : QObject(parent), m_state(state), m_store(store), m_conversation(conversation), m_work(work)
{
}

LearnerSelection::LearnerSelection(SharedState &state, Store &store, Conversation &conversation)
    : LearnerSelection(state, store, conversation, WorkAtOnce::instance())
{
}

void LearnerSelection::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged();
}

void LearnerSelection::finishStep()
{
    // The view goes out first, so that a name field that has just become visible can be shown
    // before it is asked to take the focus. The request is cleared before its signal, so it is
    // made once.
    emit viewChanged();
    if (std::exchange(m_focusRequested, false))
        emit newNameFocusRequested();
}

void LearnerSelection::load()
{
    // Set before setBusy() here, and cleared before it in the callback, so that a slot on
    // busyChanged() sees loading() already right.
    m_loading = true;
    setBusy(true);
    m_work.run<LearnersRead>(
        this, [&store = m_store] { return store.readLearners(); },
        [this](LearnersRead list) {
            m_loading = false;
            setBusy(false);
            show(list);
            emit loaded();
        });
}

void LearnerSelection::show(const LearnersRead &list)
{
    // The names must be in the view before applyOption() runs, because choosing a learner looks at
    // them to decide whether there is a list to show.
    m_view.names = list.names;
    // A list that nothing done here may change is told at once.
    if (list.status == DataStatus::Refused || list.status == DataStatus::Unreadable ||
        list.status == DataStatus::Damaged)
        tell({list.status, list.names, learnerListFileName, {}});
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
    // Applying ChooseLearner again would move the selection back to the first row.
    if (option == m_view.chosen)
        return;
    applyOption(option);
    finishStep();
}

// Sets the controls and the shared state that go with an option. siyousya is cleared for everyone,
// but the other two options leave it alone: the name is filled in by decide().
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
        // Nothing is typed yet for this choice; setNewName() enables deciding again.
        m_view.decideEnabled = false;
        m_view.deleteEnabled = false;
        m_view.newNameVisible = true;
        m_focusRequested = true;
        break;
    }
}

void LearnerSelection::setNewName(const QString &text)
{
    // Any text enables deciding, even an empty one; decide() then ends without a decision.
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
    // With three names, rows 0 to 2 are taken, and -1 or 3 clears the selection. The enabled flags
    // stay as they were, so decide() and deleteSelected() look at the row themselves.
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
    if (m_busy)
        return;
    bool done = false;
    switch (m_view.chosen) {
    case Option::ChooseLearner: {
        // An empty name stands for no selected row, and leaves the dialog open without a message.
        const QString name =
            m_view.selectedRow >= 0 ? m_view.names.at(m_view.selectedRow) : QString();
        if (name.isEmpty())
            break;
        // A list changed by hand may hold a name that must never become a file name.
        if (const auto problem = learnerNameProblem(name)) {
            m_conversation.inform({*problem, changeNameTitle});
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
            m_conversation.inform({*problem, changeNameTitle});
            break;
        }
        // Set ahead of the work; addNewLearner() clears it again if the learner is not added. It
        // returns here because the callback finishes the step and emits decided().
        m_state.siyousya = learnerName(m_view.newName);
        addNewLearner();
        return;
    case Option::Everyone:
        m_state.siyousya.clear();
        done = true;
        break;
    }
    finishStep();
    if (done)
        emit decided();
}

void LearnerSelection::tell(const LearnersChange &change)
{
    // The status alone does not tell which file it concerns, so the file name picks the subject of
    // the message. A status without a message passes silently.
    const DataSubject subject = change.fileName == learnerListFileName
                                    ? DataSubject::LearnerList
                                    : DataSubject::NewLearnerResults;
    if (const auto message = dataMessage(subject, change.status, change.fileName))
        m_conversation.inform(*message);
}

void LearnerSelection::addNewLearner()
{
    // The typed name is copied into the work, which may run after this method has returned.
    setBusy(true);
    // Another copy of the program may have changed the list since this window read it: the
    // new learner is added to the list as it is now.
    m_work.run<LearnersChange>(
        this, [&store = m_store, name = m_view.newName] { return store.addLearner(name); },
        [this](LearnersChange change) {
            setBusy(false);
            const bool added = learnerAdded(change);
            if (!added)
                m_state.siyousya.clear();
            finishStep();
            if (added)
                emit decided();
        });
}

bool LearnerSelection::learnerAdded(const LearnersChange &change)
{
    // A list that stayed short tells nothing new: the names shown stay.
    if ((wasRead(change.status) && change.status != DataStatus::Short) ||
        wasStored(change.status) || change.status == DataStatus::Exists)
        m_view.names = change.names;
    // The refreshed names now include the one that was refused. The field is emptied and focused,
    // and deciding waits for new text.
    if (change.status == DataStatus::Exists) {
        m_conversation.inform({sameNamePrompt, changeNameTitle});
        m_view.newName.clear();
        m_focusRequested = true;
        m_view.decideEnabled = false;
        return false;
    }
    if (!wasStored(change.status)) {
        tell(change);
        return false;
    }
    return true;
}

void LearnerSelection::deleteSelected()
{
    if (m_busy)
        return;
    if (!m_conversation.ask({deleteLearnerPrompt, deleteOneLearnerTitle}))
        return;
    // Checked after the question, so a Yes with no row selected deletes nothing.
    if (m_view.selectedRow < 0) {
        finishStep();
        return;
    }
    // The last remaining row is selected afterwards: deleting one of three names leaves rows 0 and
    // 1, and row 1 is taken.
    removeLearners({m_view.names.at(m_view.selectedRow)}, [this] {
        if (!m_view.names.isEmpty())
            selectRow(int(m_view.names.size()) - 1);
    });
}

void LearnerSelection::removeLearners(const QStringList &gone,
                                      const std::function<void()> &afterwards)
{
    // Both arguments are captured by copy: the work may outlast this call, and gone can be
    // m_view.names itself, which learnersRemoved() replaces.
    setBusy(true);
    // The list as it is now loses only these names: learners that another copy added since
    // this window read the list stay.
    m_work.run<LearnersChange>(
        this, [&store = m_store, gone] { return store.removeLearners(gone); },
        [this, afterwards](LearnersChange change) {
            setBusy(false);
            if (learnersRemoved(change))
                afterwards();
            finishStep();
        });
}

bool LearnerSelection::learnersRemoved(const LearnersChange &change)
{
    if (!wasStored(change.status)) {
        tell(change);
        return false;
    }
    m_view.names = change.names;
    // The old row counted in the old list and could now point at another learner or past the end.
    m_view.selectedRow = -1;
    // With nobody left, the choice falls back to everyone, which also clears siyousya.
    if (m_view.names.isEmpty()) {
        m_view.namesVisible = false;
        applyOption(Option::Everyone);
        m_view.option2Visible = false;
    }
    return true;
}

void LearnerSelection::deleteAll()
{
    if (m_busy)
        return;
    if (!m_conversation.ask({deleteLearnerPrompt, deleteAllLearnersTitle}))
        return;
    // Every learner the window lists goes; one that another copy added meanwhile was never
    // shown to the user who agreed, and stays.
    removeLearners(m_view.names, [this] {
        // Names can remain here, as the list returned may hold learners added elsewhere; deleting
        // all then stays enabled.
        if (m_view.names.isEmpty())
            m_view.deleteAllEnabled = false;
        else
            selectRow(int(m_view.names.size()) - 1);
    });
}

void LearnerSelection::close()
{
    // Choosing an option may have set kojin_kiroku without a learner being decided. After this it
    // is not left true beside an empty siyousya.
    if (m_state.siyousya.isEmpty())
        m_state.kojin_kiroku = false;
}
