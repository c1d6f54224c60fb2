#pragma once

#include "learner_selection.h"
#include "window_conversation.h"

#include <QDialog>

class BusyWindow;
class QAction;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
struct AppContext;

// The learner selection: learn together, choose a listed learner or add a new one, and delete
// learners with their results. Modal over the title screen.
class Frmsiyousya final : public QDialog {
    Q_OBJECT
public:
    explicit Frmsiyousya(AppContext &context, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void buildMenu();
    void buildControls();
    void connectControls();
    void showView();

    AppContext &m_context;
    WindowConversation m_conversation;
    LearnerSelection m_logic;

    QMenuBar *m_menuBar = nullptr;
    QButtonGroup *m_options = nullptr;
    QPushButton *m_option1 = nullptr;
    QPushButton *m_option2 = nullptr;
    QPushButton *m_option3 = nullptr;
    QPushButton *m_cmddel = nullptr;
    QPushButton *m_command2 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QListWidget *m_list1 = nullptr;
    BusyWindow *m_busy = nullptr;
    QAction *m_mnuallclear = nullptr;
    QAction *m_decide = nullptr; // mnugakusyu, with Command2
    QAction *m_mnuend = nullptr;
};
