#pragma once

#include "results_file.h"
#include "results_table.h"

#include <QDialog>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;
struct AppContext;

// The results table "まなぽん　５ねん　せいせきだよ": the records of the results file the
// learner choice names, one labelled row per run. Loaded while kekka_kiroku is raised, it
// appends the run just finished and saves it at once. The name box and the grade buttons edit
// the newest record; "OK" saves them, "けす" empties the file after a question.
class Frmkekka final : public QDialog {
    Q_OBJECT
public:
    explicit Frmkekka(AppContext &context, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void kekka_haiti();
    void hyou_tukuri();
    void kiroku_yomu();
    void kiroku_tuika();
    void kiroku_kaku();
    void kiroku_kesu();
    void showRecords();
    void chooseGrade(int index);

    void cmdok_Click();
    void mnuhelp_Click();
    void reportWrite(WriteResult result);

    AppContext &m_context;
    std::optional<QString> m_fileName; // the results file the table was read from
    ResultsTable m_table;
    QString m_gakunen;
    QString m_hiduke;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_inner = nullptr;
    QLabel *m_lblnamae = nullptr;
    QLineEdit *m_txtnamae = nullptr;
    QButtonGroup *m_op1Group = nullptr;
    QList<QPushButton *> m_op1;
    QTableWidget *m_grid = nullptr;
    QAbstractButton *m_gridCorner = nullptr;
    QPushButton *m_cmdkesu = nullptr;
    QPushButton *m_cmdok = nullptr;
};
