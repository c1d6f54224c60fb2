#pragma once

#include "message.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class Frmkekka;
class QLabel;
class QPushButton;
class ScoreBackground;
struct AppContext;

// The score screen "まなぽん　５年　得点" that ends every drill: the points of the run over
// the background picture and the ways on. With the results feature on it loads the results
// table hidden and has it record the run at once, and then adds the run's problems to the weak
// problems remembered beside the results.
class Frmtokuten final : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmtokuten(AppContext &context, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdkekka_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The last try at saving a run that waited for another copy's lock, before the table goes.
    void saveUnsavedRun();

    AppContext &m_context;
    QPointer<Frmkekka> m_kekka;    // the results table while it is loaded
    QList<Message> m_loadMessages; // what went wrong while the run was recorded, not yet told
    ScoreBackground *m_background = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QPushButton *m_cmdkekka = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
};
