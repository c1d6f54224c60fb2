#pragma once

#include "class_overview.h"
#include "window_conversation.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class BusyWindow;
class QLabel;
class QPushButton;
class QTableWidget;
struct AppContext;

// The class overview "クラスのようす": a row for every learner and one for everybody together
// (Grid1), and the problems the class misses most (Grid2), each sortable by any of its columns.
// A double-click on a row opens that row's results table; "にがてな問題" starts a drill of the
// class's weak problems, of the drill chosen on the title screen, for everybody together;
// "いんさつ" prints both lists and "書き出す" writes them as a CSV file, in the order shown. It
// opens as large as the screen allows a window of its design size of 760 × 540 at 800 × 600.
class Frmkurasu final : public QDialog {
    Q_OBJECT
public:
    explicit Frmkurasu(AppContext &context, QWidget *parent = nullptr);

    float bairitu() const { return m_bairitu; }

    // The rows of each grid as they stand now, cell texts in the columns' order.
    QList<QStringList> learnerRows() const;
    QList<QStringList> weakRows() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    // Reads the overview as work (see BackgroundWork), shows it, then takes the step
    // afterwards.
    void readOverview(const std::function<void()> &afterwards);
    // What could not be read of the learner list, once, when the window is on screen and the
    // overview read.
    void tellListProblem();
    void showOverview();
    void openRow(int row);
    void startWeakDrill();
    void printLists();
    void exportLists();

    AppContext &m_context;
    WindowConversation m_conversation;
    ClassOverview m_overview;
    float m_bairitu = 1.0f;
    bool m_shown = false;
    bool m_listProblemTold = false;
    BusyWindow *m_busy = nullptr;

    QTableWidget *m_grid1 = nullptr;
    QTableWidget *m_grid2 = nullptr;
    QPushButton *m_cmdnigate = nullptr;
};
