#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class BackgroundWork;
class Conversation;
class Store;
struct LearnersChange;
struct LearnersRead;
struct SharedState;

inline const QString learnerSelectionCaption = QStringLiteral("学習者を決めよう");
inline const QString deleteLearnerPrompt = QStringLiteral("消していいですか。");
inline const QString deleteOneLearnerTitle = QStringLiteral("学習者の削除");
inline const QString deleteAllLearnersTitle = QStringLiteral("学習者をすべて削除");
inline const QString sameNamePrompt = QStringLiteral("同じ名前はだめです。");
inline const QString changeNameTitle = QStringLiteral("名前を変える。");

// What the learner selection shows, control by control.
struct LearnerSelectionView {
    // The three option buttons, numbered as siyousya_mode.
    enum Option : qint16 { Everyone = 0, ChooseLearner = 1, NewLearner = 2 };

    Option chosen = Everyone;   // Option1 .. Option3
    bool option2Visible = true; // Option2
    bool deleteVisible = true;  // cmddel
    bool deleteEnabled = true;
    bool decideEnabled = true;    // Command2 and mnugakusyu
    bool deleteAllEnabled = true; // mnuallclear
    bool newNameVisible = false;  // Text1
    QString newName;
    bool namesVisible = false; // List1
    QStringList names;
    int selectedRow = -1; // -1: no name selected
};

// The rules of the learner selection: who learns (everyone together, a listed learner or a
// new one), and the learner list and results files that change with it. Commands come in as
// method calls; the selection answers with viewChanged and the event signals, and the window
// draws view(). It tells and asks the person through its conversation. Files are named by
// their full paths in the program folder. Adding and deleting learners change the list as
// work (see BackgroundWork), which may wait; the selection takes no command meanwhile.
class LearnerSelection final : public QObject {
    Q_OBJECT
public:
    using Option = LearnerSelectionView::Option;

    LearnerSelection(SharedState &state, Store &store, Conversation &conversation,
                     BackgroundWork &work, QObject *parent = nullptr);
    // Changes the list at once, before a command returns.
    LearnerSelection(SharedState &state, Store &store, Conversation &conversation);

    // Reads the learner list (as work) and opens in the choose mode with the first learner
    // selected, or in the everyone mode when there is nobody to choose.
    void load();

    // Choosing the option that is already chosen changes nothing.
    void choose(Option option);
    void setNewName(const QString &text);
    // row -1 clears the selection.
    void select(int row);
    void decide();

    // Both ask first; only Yes deletes.
    void deleteSelected();
    void deleteAll();

    // The window closes, by deciding or by its close box.
    void close();

    const LearnerSelectionView &view() const { return m_view; }
    qint16 siyousya_mode() const { return m_view.chosen; }
    // The list is being read or changed.
    bool busy() const { return m_busy; }
    // The list is being read by load().
    bool loading() const { return m_loading; }

signals:
    // busy() changed.
    void busyChanged();
    // The list read by load() is shown.
    void loaded();
    void viewChanged();
    void newNameFocusRequested();
    // The learner is decided: the window closes.
    void decided();

private:
    void applyOption(Option option);
    void selectRow(int row);
    void setBusy(bool busy);
    void show(const LearnersRead &list);
    // Adds the new learner and, once it is in, the learner is decided.
    void addNewLearner();
    // False, after telling why, when the new learner could not be added.
    bool learnerAdded(const LearnersChange &change);
    // Takes the names out of the list, with their results, and then takes the step afterwards
    // when the list was changed.
    void removeLearners(const QStringList &gone, const std::function<void()> &afterwards);
    // False, after telling why, when the list could not be changed.
    bool learnersRemoved(const LearnersChange &change);
    void tell(const LearnersChange &change);
    // The end of every command that changed something: the view, then the focus it asked for.
    // A message of the command has been told by then, over the window as it stood; nothing was
    // changed by a step that tells why it could not be taken.
    void finishStep();

    SharedState &m_state;
    Store &m_store;
    Conversation &m_conversation;
    BackgroundWork &m_work;
    bool m_busy = false;
    bool m_loading = false;
    LearnerSelectionView m_view;
    bool m_focusRequested = false;
};
