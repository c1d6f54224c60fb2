#pragma once

#include "problem_set_list.h"
#include "weak_list.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class SvgPicture;
struct AppContext;

// The title screen: the problem sets of the problem folder, the choice of drill, the drill over
// the weak problems, and the way to the learner selection, the results table, the editor and
// the options.
class Frmhyosi final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmhyosi(AppContext &context, QWidget *parent = nullptr);
    ~Frmhyosi() override;

    float bairitu() const { return m_bairitu; }
    // The folder whose problem sets the list shows.
    const QString &listFolder() const { return m_listFolder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void bindCommands();
    void set_gamen();
    void showProblemFolder();
    void noteLongNames();
    void pressForEnter();
    void showResultsFeature();
    void readWeakProblems();
    void showWeakCommand();

    void startLearning();
    void startWeakDrill();
    void showResults();
    void chooseLearner();
    void makeProblems();
    void useResults();
    void stopUsingResults();
    void chooseProblemFolder();
    void chooseFont();
    void creditKey(int key);

    AppContext &m_context;
    float m_bairitu = 1.0f;
    QString m_key_buf;
    QString m_listFolder;
    QList<ProblemSetEntry> m_sets; // what File1 lists, entry by entry
    WeakList m_weak;               // the weak problems of the chosen learner, or of everybody

    QWidget *m_central = nullptr;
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
};
