#pragma once

#include "message.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class Store;
struct LearnersChange;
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
// draws view(). Files are named by their full paths in the program folder.
//
// Deleting asks first: askDeleteSelected() and askDeleteAll() only put the question, and the
// window answers it through deleteSelected() and deleteAll().
class LearnerSelection final : public QObject {
    Q_OBJECT
public:
    using Option = LearnerSelectionView::Option;

    LearnerSelection(SharedState &state, Store &store, QObject *parent = nullptr);

    // Reads the learner list and opens in the choose mode with the first learner selected, or
    // in the everyone mode when there is nobody to choose.
    void load();

    // Choosing the option that is already chosen changes nothing.
    void choose(Option option);
    void setNewName(const QString &text);
    // row -1 clears the selection.
    void select(int row);
    void decide();

    void askDeleteSelected();
    void deleteSelected(bool yes);
    void askDeleteAll();
    void deleteAll(bool yes);

    // The window closes, by deciding or by its close box.
    void close();

    const LearnerSelectionView &view() const { return m_view; }
    qint16 siyousya_mode() const { return m_view.chosen; }

signals:
    void viewChanged();
    // A message box with its OK button; nothing was changed by the step that asks for it.
    void messageRequested(const Message &message);
    void newNameFocusRequested();
    // Yes/No questions before deleting; the window answers through deleteSelected() and
    // deleteAll().
    void deleteSelectedQuestion(const Message &question);
    void deleteAllQuestion(const Message &question);
    // The learner is decided: the window closes.
    void decided();

private:
    void applyOption(Option option);
    void selectRow(int row);
    // False, after telling why, when the new learner could not be added.
    bool addNewLearner();
    // Takes the names out of the list, with their results; false, after telling why, when the
    // list could not be changed.
    bool removeLearners(const QStringList &gone);
    void tell(const LearnersChange &change);
    // The end of every command that changed something: the view, then the focus it asked for.
    // A message of the command has been shown by then, over the window as it stood.
    void finishStep();

    SharedState &m_state;
    Store &m_store;
    LearnerSelectionView m_view;
    bool m_focusRequested = false;
};
