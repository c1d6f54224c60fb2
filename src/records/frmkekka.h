#pragma once

#include "results_book.h"
#include "window_conversation.h"

#include <QDialog>
#include <QList>

#include <memory>

class BusyWindow;
class ConversationRelay;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;
struct AppContext;

// The results table "まなぽん　５ねん　せいせきだよ": the records of the book it is given,
// one labelled row per run, as the book has loaded them (the score screen's book holds the run
// just finished). The name box and the grade buttons edit the book's record; "OK" saves them,
// "けす" empties the results after a question. "グラフ" shows the records' points as a chart,
// "いんさつ" prints the table and "書き出す" writes it as a CSV file, each while the table holds a
// record; "クラスのようす" opens the class overview. What the book says stands over the table.
class Frmkekka final : public QDialog {
    Q_OBJECT
public:
    // The results of the learner choice, in a book of the table's own, read now.
    explicit Frmkekka(AppContext &context, QWidget *parent = nullptr);
    // A book that outlives the table; the table holds the relay the book talks through while
    // it is open.
    Frmkekka(AppContext &context, ResultsBook &book, ConversationRelay &bookConversation,
             QWidget *parent = nullptr);
    ~Frmkekka() override;

    // Takes "クラスのようす" away, for a table that the overview itself opened.
    void leaveOutClassOverview();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Reads the records of a table with a book of its own, as work (see BackgroundWork).
    void readRecords();
    void buildControls();
    void connectControls();
    void kekka_haiti();
    void hyou_tukuri();
    void showView();
    void showChart();
    void printTable();

    AppContext &m_context;
    WindowConversation m_conversation;
    std::unique_ptr<ResultsBook> m_ownBook; // when the table was given no book
    ResultsBook &m_book;
    ConversationRelay *m_bookConversation = nullptr;

    QMenuBar *m_menuBar = nullptr;
    QAction *m_mnukesu = nullptr;
    QAction *m_mnuend = nullptr;
    QAction *m_mnugurafu = nullptr;
    QAction *m_mnuinsatu = nullptr;
    QAction *m_mnukakidasu = nullptr;
    QAction *m_mnuhelp = nullptr;
    QAction *m_mnukurasu = nullptr;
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
    QPushButton *m_cmdkurasu = nullptr;
    BusyWindow *m_busy = nullptr;
    bool m_shown = false;
};
