#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

using namespace Qt::StringLiterals;

class ProgramFolder;
struct SharedState;

inline const QString learnerSelectionCaption = u"学習者を決めよう"_s;
inline const QString deleteLearnerPrompt = u"消していいですか。"_s;
inline const QString deleteOneLearnerTitle = u"学習者の削除"_s;
inline const QString deleteAllLearnersTitle = u"学習者をすべて削除"_s;
inline const QString sameNamePrompt = u"同じ名前はだめです。"_s;
inline const QString changeNameTitle = u"名前を変える。"_s;

// The rules of the learner selection: who learns (everyone together, a listed learner or a
// new one), and the learner list and results files that change with it. The window shows what
// screen() reports and asks the questions before the delete steps; files are named by their
// full paths in the program folder.
class LearnerSelection {
public:
    // The three option buttons, numbered as siyousya_mode.
    enum Option : qint16 { Everyone = 0, ChooseLearner = 1, NewLearner = 2 };

    struct Notice {
        QString prompt;
        QString title;
    };

    // What the window shows besides the names, the selected row and the new name.
    struct Screen {
        Option chosen = Everyone;
        bool option2Visible = true;
        bool cmddelVisible = true;
        bool cmddelEnabled = true;
        bool command2Enabled = true; // the menu item mnugakusyu goes with it
        bool mnuallclearEnabled = true;
        bool text1Visible = false;
        bool list1Visible = false;
    };

    struct Decision {
        bool close = false;
        std::optional<Notice> notice; // to be shown before the window changes
    };

    LearnerSelection(SharedState &state, const ProgramFolder &folder);

    // Reads the learner list and opens in the choose mode with the first learner selected, or
    // in the everyone mode when there is nobody to choose.
    void load();

    const Screen &screen() const { return m_screen; }
    const QStringList &names() const { return m_names; }
    int selectedRow() const { return m_selected; }
    const QString &newName() const { return m_newName; }
    qint16 siyousya_mode() const { return m_mode; }

    // True once after a step gave the new-name box the focus.
    bool takeFocusRequest();

    void choose(Option option);
    void setNewName(const QString &text);
    // row -1 clears the selection.
    void select(int row);

    Decision decide();

    // After the user said Yes. A notice means nothing was changed.
    std::optional<Notice> deleteSelected();
    std::optional<Notice> deleteAll();

    // The window closes, by deciding or by its close box.
    void close();

private:
    std::optional<Notice> addNewLearner();
    QString pathOf(const QString &fileName) const;
    void removeResultsFile(const QString &name) const;

    SharedState &m_state;
    const ProgramFolder &m_folder;
    Screen m_screen;
    QStringList m_names;
    int m_selected = -1;
    QString m_newName;
    qint16 m_mode = 0;
    bool m_focusRequested = false;
};
