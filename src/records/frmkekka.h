#pragma once

#include "results_book.h"

#include <QDialog>
#include <QList>

#include <utility>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;
struct AppContext;

// The results table "まなぽん　５ねん　せいせきだよ": the records of the results file the
// learner choice names, one labelled row per run. Made, it is empty: load() reads the file, and
// the score screen calls recordRun() to append the run just finished and save it at once. The
// name box and the grade buttons edit the newest record; "OK" saves them, "けす" empties the
// file after a question. "グラフ" shows the records' points as a chart, "いんさつ" prints the
// table and "書き出す" writes it as a CSV file, each while the table holds a record.
class Frmkekka final : public QDialog {
    Q_OBJECT
public:
    explicit Frmkekka(AppContext &context, QWidget *parent = nullptr);

    void load();
    void recordRun();
    // A recorded run that is not in the file yet, because another copy kept the file's lock,
    // and one more try at saving it.
    bool holdsUnsavedRun() const { return m_book.holdsUnsavedRun(); }
    void saveUnsavedRun() { m_book.saveUnsavedRun(); }

    // While held, the table's messages wait instead of showing: the score screen loads the
    // table before it is itself on screen, and shows them over itself once it is.
    void holdMessages(bool hold) { m_holding = hold; }
    QList<Message> takeHeldMessages() { return std::exchange(m_held, {}); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectControls();
    void kekka_haiti();
    void hyou_tukuri();
    void showView();
    void inform(const Message &message);
    void showChart();
    void printTable();
    void exportTable();
    void ask(const Message &message);

    AppContext &m_context;
    ResultsBook m_book;
    bool m_holding = false;
    QList<Message> m_held;

    QMenuBar *m_menuBar = nullptr;
    QAction *m_mnukesu = nullptr;
    QAction *m_mnuend = nullptr;
    QAction *m_mnugurafu = nullptr;
    QAction *m_mnuinsatu = nullptr;
    QAction *m_mnukakidasu = nullptr;
    QAction *m_mnuhelp = nullptr;
    QWidget *m_inner = nullptr;
    QLabel *m_lblnamae = nullptr;
    QLineEdit *m_txtnamae = nullptr;
    QButtonGroup *m_op1Group = nullptr;
    QList<QPushButton *> m_op1;
    QTableWidget *m_grid = nullptr;
    QAbstractButton *m_gridCorner = nullptr;
    QPushButton *m_cmdkesu = nullptr;
    QPushButton *m_cmdok = nullptr;
    QPushButton *m_cmdinsatu = nullptr;
    QPushButton *m_cmdkakidasu = nullptr;
    QPushButton *m_cmdgurafu = nullptr;
};
