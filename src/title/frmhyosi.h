#pragma once

#include "title_screen.h"
#include "window_conversation.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class SvgPicture;
struct AppContext;

// The title screen's window: the problem sets of the problem folder, the choice of drill, the
// drill over the weak problems, and the way to the learner selection, the results table, the
// editor and the options. Its rules are TitleScreen's; the window draws its view, hands it
// every command, and opens the font dialog, the learner selection and the problem-folder
// chooser when it asks for them.
class Frmhyosi final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmhyosi(AppContext &context, QWidget *parent = nullptr);

    float bairitu() const { return m_bairitu; }
    // The folder whose problem sets the list shows.
    const QString &listFolder() const { return m_screen.listFolder(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void bindCommands();
    void watchKeys();
    void set_gamen();
    void showView();
    void pressForEnter();

    void chooseLearner();
    void chooseProblemFolder();
    void chooseFont();

    AppContext &m_context;
    WindowConversation m_conversation;
    TitleScreen m_screen;
    float m_bairitu = 1.0f;
    QStringList m_shownSets; // what File1 lists

    QWidget *m_central = nullptr;
    // The design's own area, in the middle of the window; every control lies in it.
    QWidget *m_area = nullptr;
    QLabel *m_lbl1 = nullptr;
    QListWidget *m_File1 = nullptr;
    QPushButton *m_opyomi = nullptr;
    QPushButton *m_opkaki = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    QPushButton *m_cmdok = nullptr;
    QPushButton *m_cmdseiseki = nullptr;
    QPushButton *m_cmdsiyosya = nullptr;
    QPushButton *m_cmdmondai = nullptr;
    QPushButton *m_cmdnigate = nullptr;
    SvgPicture *m_imghyosi = nullptr;

    // The commands that have both a button and a menu item.
    QAction *m_start = nullptr;         // mnugakusyu, with cmdok
    QAction *m_weakDrill = nullptr;     // mnunigate, with cmdnigate
    QAction *m_showResults = nullptr;   // mnuseiseki, with cmdseiseki
    QAction *m_chooseLearner = nullptr; // mnugakusyusya, with cmdsiyosya
    QAction *m_makeProblems = nullptr;  // mnumondai, with cmdmondai
    QAction *m_mnuonsiyou = nullptr;
    QAction *m_mnunosiyou = nullptr;
    QAction *m_mnukurasubar = nullptr; // the line above mnukurasu
    QAction *m_mnukurasu = nullptr;
};
