#pragma once

#include "score_screen.h"
#include "window_conversation.h"

#include <QMainWindow>

class QLabel;
class BusyWindow;
class QPushButton;
class ScoreBackground;
struct AppContext;

// The score screen "まなぽん　５年　得点" that ends every drill: the points of the run over
// the background picture and the ways on, drawn from its ScoreScreen, which records the run.
class Frmtokuten final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmtokuten(AppContext &context, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdkekka_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    AppContext &m_context;
    WindowConversation m_conversation;
    ScoreScreen m_score;
    ScoreBackground *m_background = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QPushButton *m_cmdkekka = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QLabel *m_savingNotice = nullptr;
    BusyWindow *m_busy = nullptr;
};
