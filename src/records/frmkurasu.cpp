#include "frmkurasu.h"

#include "accessible_names.h"
#include "app_context.h"
#include "busy_window.h"
#include "clock.h"
#include "dialog_service.h"
#include "fonts.h"
#include "navigator.h"
#include "record_grid.h"
#include "results_csv.h"
#include "results_print.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "table_print.h"
#include "text_file.h"
#include "weak_memory.h"
#include "widget_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The window's design size, on the smallest screen the program is used on, 800 by 600.
constexpr int designWidth = 760;
constexpr int designHeight = 540;
constexpr double gridPoints = 10;
constexpr ControlPlace overviewPlacement[] = {
    {"lblgakusyusya", {20, 6, 720, 26}, 12},  {"Grid1", {20, 34, 720, 232}},
    {"lblnigate", {20, 272, 720, 26}, 12},    {"Grid2", {20, 300, 720, 180}},
    {"cmdnigate", {20, 490, 160, 40}, 12},    {"cmdinsatu", {390, 490, 110, 40}, 12},
    {"cmdkakidasu", {510, 490, 110, 40}, 12}, {"cmdtojiru", {630, 490, 110, 40}, 12},
    {"savingNotice", {290, 6, 450, 26}, 11},
};

const QColor background(0xC0, 0xFF, 0xFF);
const QColor cyan(0x00, 0xFF, 0xFF);

// Each row's place in the overview, kept on its first cell, so that a row is found again
// however the grid is sorted.
constexpr int rowRole = Qt::UserRole;
// The number a column is sorted by, where it holds numbers.
constexpr int sortRole = Qt::UserRole + 1;

// The share of the printed page's width each column takes.
constexpr double learnerShares[] = {6, 3.5, 5.5, 4.5, 4.5, 4.5, 4.5, 4, 17};
// The learners' nine columns take a smaller text than the results table's six.
constexpr double learnerPrintPoints = 9;
constexpr double weakShares[] = {12, 4, 5, 3, 3};

class SortedItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant mine = data(sortRole);
        const QVariant theirs = other.data(sortRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toInt() < theirs.toInt();
        return text() < other.text();
    }
};

QTableWidget *makeGrid(QWidget *parent, const QString &name, const QString &spoken,
                       const QStringList &captions, double points,
                       const std::function<bool(int)> &isNumber)
{
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(name);
    grid->setAccessibleName(spoken);
    grid->setFont(gothicFont(points));
    styleRecordGrid(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // The captions grow with the window, as the cells do; the grid's style sheet would give
    // them the application's font.
    grid->setStyleSheet(
        grid->styleSheet() +
        u" QHeaderView, QHeaderView::section { font-family: \"%1\"; font-size: %2pt; }"_s
            .arg(grid->font().family())
            .arg(points));
    for (int c = 0; c < int(captions.size()); ++c) {
        auto *item = new QTableWidgetItem(captions.at(c));
        item->setTextAlignment(Qt::AlignCenter);
        grid->setHorizontalHeaderItem(c, item);
    }
    // A click on a column's caption orders the rows by it: numbers the largest first, texts
    // in their order; a second click turns the order round.
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionsClickable(true);
    // The order is the grid's own: the header turns its indicator round by itself on a click.
    auto chosen = std::make_shared<std::pair<int, Qt::SortOrder>>(-1, Qt::AscendingOrder);
    QObject::connect(
        header, &QHeaderView::sectionClicked, grid, [grid, header, isNumber, chosen](int c) {
            Qt::SortOrder order = isNumber(c) ? Qt::DescendingOrder : Qt::AscendingOrder;
            if (chosen->first == c)
                order =
                    chosen->second == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            *chosen = {c, order};
            header->setSortIndicator(c, order);
            header->setSortIndicatorShown(true);
            grid->sortItems(c, order);
        });
    return grid;
}

// Fills the grid with one row a line, in the order given, then orders it as the teacher last
// chose; columns as wide as their widest text.
void fillGrid(QTableWidget *grid, const QList<QStringList> &texts,
              const QList<QList<std::optional<int>>> &sortValues,
              const std::function<bool(int)> &isNumber)
{
    grid->clearContents();
    grid->setRowCount(int(texts.size()));
    for (int row = 0; row < int(texts.size()); ++row) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto *item = new SortedItem(texts.at(row).value(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(isNumber(c) ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
            if (const std::optional<int> value = sortValues.at(row).value(c))
                item->setData(sortRole, *value);
            if (c == 0)
                item->setData(rowRole, row);
            grid->setItem(row, c, item);
        }
    }
    const QHeaderView *header = grid->horizontalHeader();
    if (header->isSortIndicatorShown())
        grid->sortItems(header->sortIndicatorSection(), header->sortIndicatorOrder());
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        int width = recordGridColumnWidth(metrics, grid->horizontalHeaderItem(c)->text());
        for (const QStringList &row : texts)
            width = qMax(width, recordGridColumnWidth(metrics, row.value(c)));
        grid->setColumnWidth(c, width + metrics.averageCharWidth());
    }
}

QList<QStringList> shownRows(const QTableWidget *grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->item(row, c) ? grid->item(row, c)->text() : QString());
        rows.append(cells);
    }
    return rows;
}

QList<PrintColumn> printColumns(const QStringList &captions, const double *shares,
                                const std::function<bool(int)> &isNumber)
{
    QList<PrintColumn> columns;
    for (int c = 0; c < int(captions.size()); ++c)
        columns.append({captions.at(c), shares[c],
                        isNumber(c) ? Qt::Alignment(Qt::AlignRight) : Qt::AlignLeft});
    return columns;
}

} // namespace

Frmkurasu::Frmkurasu(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_overview(context.store)
{
    setObjectName(u"frmkurasu"_s);
    setWindowTitle(u"クラスのようす"_s);
    setBackgroundColour(this, background);
    m_bairitu = fitDesignToScreen(this, context.screen.geometry(), designWidth, designHeight);
    refuseMinimising(this);
    buildControls();
    applyPlacement(this, overviewPlacement, PlacementRule::scaledBy(m_bairitu));
    readOverview([] {});
    nameControls(this);
}

void Frmkurasu::readOverview(const std::function<void()> &afterwards)
{
    // Every learner's files are read, which over a slow share or from a class server takes a
    // while: the window keeps painting, and takes nothing meanwhile.
    m_busy->setBusy(true);
    m_context.work.run<ClassOverview::Reading>(
        this, [&store = m_context.store] { return ClassOverview::read(store); },
        [this, afterwards](ClassOverview::Reading reading) {
            m_overview.take(std::move(reading));
            showOverview();
            m_busy->setBusy(false);
            tellListProblem();
            afterwards();
        });
}

void Frmkurasu::tellListProblem()
{
    if (!m_shown || m_busy->busy() || m_listProblemTold)
        return;
    m_listProblemTold = true;
    if (m_overview.learnerListProblem())
        m_conversation.inform(*m_overview.learnerListProblem());
}

void Frmkurasu::buildControls()
{
    makeLabel(this, u"lblgakusyusya"_s, u"学習する人のようす"_s, Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(pGothicFont(0, true)); // at the placement's size
    makeLabel(this, u"lblnigate"_s,
              u"クラスのにがてな問題（まちがえた回数の多い順に%1まで）"_s.arg(
                  ClassOverview::weakListLength),
              Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(pGothicFont(0, true));

    const double points = gridPoints * double(m_bairitu);
    m_grid1 = makeGrid(this, u"Grid1"_s, u"学習する人の表"_s, learnerColumnCaptions(), points,
                       learnerColumnIsNumber);
    // The room left over goes to the reasons a row could not be read, and to the sentences.
    m_grid1->horizontalHeader()->setStretchLastSection(true);
    m_grid1->setToolTip(u"名前をダブルクリックすると、その人の成績を見られます。"_s);
    connect(m_grid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openRow(row); });
    m_grid2 = makeGrid(this, u"Grid2"_s, u"クラスのにがてな問題の表"_s, weakColumnCaptions(),
                       points, weakColumnIsNumber);
    m_grid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    const QString drill = m_context.state.kaki_mode ? u"かきかた"_s : u"よみかた"_s;
    m_cmdnigate =
        makeCommandButton(this, u"cmdnigate"_s, u"にがてな問題"_s, cyan,
                          u"クラスのにがてな問題の%1を、みんなで学習します。"_s.arg(drill));
    QPushButton *cmdinsatu = makeCommandButton(this, u"cmdinsatu"_s, u"いんさつ"_s);
    QPushButton *cmdkakidasu = makeCommandButton(this, u"cmdkakidasu"_s, u"書き出す"_s);
    QPushButton *cmdtojiru = makeCommandButton(this, u"cmdtojiru"_s, u"とじる"_s);
    for (QPushButton *button : {m_cmdnigate, cmdinsatu, cmdkakidasu, cmdtojiru}) {
        button->setFont(pGothicFont(0)); // at the placement's size
        button->setAutoDefault(false);
    }
    cmdtojiru->setDefault(true);
    QLabel *notice =
        makeBusyNotice(this, u"クラスのようすを読みこんでいます。しばらくまってね。"_s);
    notice->setFont(pGothicFont(0, true));
    m_busy = new BusyWindow(this, notice, BusyWindow::Input::Dropped);
    connect(m_cmdnigate, &QPushButton::clicked, this, &Frmkurasu::startWeakDrill);
    connect(cmdinsatu, &QPushButton::clicked, this, &Frmkurasu::printLists);
    connect(cmdkakidasu, &QPushButton::clicked, this, &Frmkurasu::exportLists);
    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::accept);
}

void Frmkurasu::showOverview()
{
    QList<QStringList> texts;
    QList<QList<std::optional<int>>> values;
    for (const LearnerSummary &row : m_overview.rows()) {
        QStringList cells;
        QList<std::optional<int>> sortBy;
        for (int c = 0; c < int(learnerColumnCaptions().size()); ++c) {
            cells.append(learnerColumn(row, c));
            sortBy.append(learnerSortValue(row, c));
        }
        texts.append(cells);
        values.append(sortBy);
    }
    fillGrid(m_grid1, texts, values, learnerColumnIsNumber);

    texts.clear();
    values.clear();
    for (const ClassWeakProblem &weak : m_overview.weakProblems()) {
        QStringList cells;
        QList<std::optional<int>> sortBy;
        for (int c = 0; c < int(weakColumnCaptions().size()); ++c) {
            cells.append(weakColumn(weak, c));
            sortBy.append(weakSortValue(weak, c));
        }
        texts.append(cells);
        values.append(sortBy);
    }
    fillGrid(m_grid2, texts, values, weakColumnIsNumber);

    m_cmdnigate->setEnabled(!m_overview.drillProblems(m_context.state.kaki_mode).isEmpty());
}

QList<QStringList> Frmkurasu::learnerRows() const
{
    return shownRows(m_grid1);
}

QList<QStringList> Frmkurasu::weakRows() const
{
    return shownRows(m_grid2);
}

void Frmkurasu::openRow(int row)
{
    const QTableWidgetItem *first = m_grid1->item(row, 0);
    if (!first)
        return;
    const int index = first->data(rowRole).toInt();
    if (index < 0 || index >= m_overview.rows().size())
        return;
    const LearnerChoice who = m_overview.rows().at(index).who;
    m_context.navigator.showLearnerResults(this, who.kojin_kiroku, who.siyousya);
    // The table may have cleared the results it showed.
    readOverview([] {});
}

void Frmkurasu::startWeakDrill()
{
    // Read again: a drill may have ended on another computer since the window opened.
    readOverview([this] {
        // The drill is everybody's: its run and what it misses go to everybody's results.
        SharedState &state = m_context.state;
        const QList<WeakProblem> problems = m_overview.drillProblems(state.kaki_mode);
        if (!loadWeakProblems(state, problems))
            return;
        state.kojin_kiroku = false;
        state.siyousya.clear();
        m_context.navigator.openDrillInstead(state.kaki_mode);
    });
}

void Frmkurasu::printLists()
{
    const QList<PrintTable> tables{
        {u"クラスのようす　学習する人"_s,
         printColumns(learnerColumnCaptions(), learnerShares, learnerColumnIsNumber), learnerRows(),
         learnerPrintPoints},
        {u"クラスのにがてな問題"_s,
         printColumns(weakColumnCaptions(), weakShares, weakColumnIsNumber), weakRows()},
    };
    // The day of printing is taken once the dialog has been answered.
    const auto drawPages = [this, &tables](QPagedPaintDevice &device) {
        return TablePrint(recordDate(m_context.clock.now().date()), tables).print(device);
    };
    if (m_context.dialogs.print(this, windowTitle(), drawPages) == PrintOutcome::Failed)
        m_conversation.inform(printFailedMessage());
}

void Frmkurasu::exportLists()
{
    const QString path = m_conversation.chooseFileToSave(
        offeredExportPath(windowTitle() + u".csv"_s), csvFilter, csvSuffix);
    if (path.isEmpty())
        return;
    m_conversation.inform(
        exportMessage(saveFileBytes(path, classOverviewCsv(learnerRows(), weakRows())), path));
}

void Frmkurasu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window is on screen, so that the message stands over it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        m_shown = true;
        tellListProblem();
    });
}
