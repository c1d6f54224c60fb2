#include "frmkekka.h"

#include "accessible_names.h"
#include "app_context.h"
#include "busy_window.h"
#include "clock.h"
#include "conversation_relay.h"
#include "dialog_service.h"
#include "fonts.h"
#include "frmgurafu.h"
#include "navigator.h"
#include "record_grid.h"
#include "results_grid_header.h"
#include "results_print.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString readingNotice = u"成績を読みこんでいます。しばらくまってね。"_s;
const QString writingNotice = u"成績のファイルに書きこんでいます。しばらくまってね。"_s;

const QColor magenta(0xFF, 0x00, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor green(0x00, 0xFF, 0x00);

// The columns of a record, without the row labels: those are column 0 of the header text and go
// into the vertical header. Grid column c therefore shows record column c + 1.
constexpr int recordColumns = 5;

// The table is designed in pixels, below its menu bar.
constexpr ControlPlace tablePlacement[] = {
    {"lblnamae", {50, 20, 200, 20}},      {"txtnamae", {300, 20, 150, 20}},
    {"op1_0", {50, 50, 50, 20}},          {"op1_1", {100, 50, 50, 20}},
    {"op1_2", {150, 50, 50, 20}},         {"op1_3", {200, 50, 50, 20}},
    {"op1_4", {250, 50, 50, 20}},         {"op1_5", {300, 50, 50, 20}},
    {"Grid1", {30, 80, 580, 260}},        {"cmdkesu", {250, 350, 100, 40}},
    {"cmdok", {400, 350, 100, 40}},       {"cmdinsatu", {30, 350, 100, 40}},
    {"cmdkakidasu", {140, 350, 100, 40}}, {"cmdgurafu", {510, 350, 100, 40}},
    {"cmdkurasu", {510, 400, 100, 40}},   {"savingNotice", {30, 405, 370, 30}},
};

} // namespace

Frmkekka::Frmkekka(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_ownBook(std::make_unique<ResultsBook>(context.state, context.store, m_conversation,
                                              context.work)),
      m_book(*m_ownBook)
{
    build();
    readRecords();
}

void Frmkekka::readRecords()
{
    // Over a slow share or from a class server the records take a while: the table shows at
    // once, and fills in when they are read.
    m_busy->setBusy(true, readingNotice);
    m_book.read([this] {
        m_busy->setBusy(false);
        if (m_shown)
            m_book.tableShown();
    });
}

Frmkekka::Frmkekka(AppContext &context, ResultsBook &book, ConversationRelay &bookConversation,
                   QWidget *parent)
    : QDialog(parent), m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_book(book), m_bookConversation(&bookConversation)
{
    m_bookConversation->hold(m_conversation);
    build();
}

Frmkekka::~Frmkekka()
{
    if (m_bookConversation)
        m_bookConversation->release();
}

void Frmkekka::build()
{
    setObjectName(u"frmkekka"_s);
    setWindowTitle(u"まなぽん　５ねん　せいせきだよ"_s);
    // A fixed frame without minimise or maximise: the table is laid out once, for its own
    // size, and a minimised table would hide behind the full-screen window that waits for it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    refuseMinimising(this);
    setFont(gothicFont(9));
    buildControls();
    connectControls();

    setFixedSize(640, 480);
    centreOnScreen(this, m_context.screen.geometry());
    kekka_haiti();
    hyou_tukuri();
    showView();
    nameControls(this);
}

void Frmkekka::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(u"menubar"_s);
    QMenu *mnufile = m_menuBar->addMenu(u"えらぶ(&F)"_s);
    mnufile->setObjectName(u"mnufile"_s);
    mnufile->menuAction()->setObjectName(u"mnufile"_s);
    m_mnukesu = addMenuItem(mnufile, u"mnukesu"_s, u"せいせきをけす(&K)"_s);
    m_mnukesu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addMenuSeparator(mnufile, u"mnubar1"_s);
    m_mnugurafu = addMenuItem(mnufile, u"mnugurafu"_s, u"グラフ(&G)"_s);
    m_mnugurafu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_mnuinsatu = addMenuItem(mnufile, u"mnuinsatu"_s, u"いんさつ(&P)"_s);
    m_mnuinsatu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_mnukakidasu = addMenuItem(mnufile, u"mnukakidasu"_s, u"書き出す(&E)"_s);
    m_mnukakidasu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_mnukurasu = addMenuItem(mnufile, u"mnukurasu"_s, u"クラスのようす(&C)"_s);
    addMenuSeparator(mnufile, u"mnubar2"_s);
    m_mnuend = addMenuItem(mnufile, u"mnuend"_s, u"おわる(&X)"_s);
    m_mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_mnuhelp = m_menuBar->addAction(u"つかいかた(&H)"_s);
    m_mnuhelp->setObjectName(u"mnuhelp"_s);
    layout->setMenuBar(m_menuBar);

    // The controls sit at fixed places below the menu bar; resizing the frame moves nothing.
    m_inner = new QWidget(this);
    layout->addWidget(m_inner, 1);

    m_lblnamae = makeLabel(m_inner, u"lblnamae"_s, u"あなたの名前をかいてね。"_s,
                           Qt::AlignLeft | Qt::AlignVCenter);
    m_lblnamae->setFont(pGothicFont(9));

    m_txtnamae = new QLineEdit(m_inner);
    m_txtnamae->setObjectName(u"txtnamae"_s);
    m_txtnamae->setFont(pGothicFont(9));
    m_txtnamae->setAccessibleName(u"あなたの名前"_s);
    m_txtnamae->installEventFilter(this);

    m_op1Group = new QButtonGroup(this);
    for (int i = 0; i < int(gradeCaptions().size()); ++i) {
        QPushButton *button =
            makeCommandButton(m_inner, u"op1_%1"_s.arg(i), gradeCaptions().at(i), magenta);
        button->setFont(pGothicFont(9));
        // Enter belongs to "OK" while a grade button has the focus.
        button->setAutoDefault(false);
        makeOptionButton(button, m_op1Group);
        m_op1Group->setId(button, i);
        m_op1.append(button);
    }

    m_grid = new QTableWidget(ResultsTable::labelledRows, recordColumns, m_inner);
    m_grid->setObjectName(u"Grid1"_s);
    m_grid->setAccessibleName(u"成績の表"_s);
    m_grid->setFont(gothicFont(9));
    styleRecordGrid(m_grid);
    m_gridCorner = m_grid->findChild<QAbstractButton *>();
    if (m_gridCorner)
        m_gridCorner->installEventFilter(this);

    m_cmdkesu = makeCommandButton(m_inner, u"cmdkesu"_s, u"けす"_s, yellow);
    m_cmdkesu->setFont(pGothicFont(9));

    m_cmdok = makeCommandButton(m_inner, u"cmdok"_s, u"OK"_s, green);
    m_cmdok->setFont(pGothicFont(9));
    m_cmdok->setDefault(true);

    // The table's own buttons stand in the middle of the row below the grid; the commands that
    // take the records elsewhere stand beside them, in the room left and right.
    m_cmdinsatu = makeCommandButton(m_inner, u"cmdinsatu"_s, u"いんさつ"_s);
    m_cmdinsatu->setFont(pGothicFont(9));
    m_cmdkakidasu = makeCommandButton(m_inner, u"cmdkakidasu"_s, u"書き出す"_s);
    m_cmdkakidasu->setFont(pGothicFont(9));
    m_cmdgurafu = makeCommandButton(m_inner, u"cmdgurafu"_s, u"グラフ"_s);
    m_cmdgurafu->setFont(pGothicFont(9));
    m_cmdkurasu = makeCommandButton(m_inner, u"cmdkurasu"_s, u"クラスのようす"_s);
    m_cmdkurasu->setFont(pGothicFont(9));
    for (QPushButton *button : {m_cmdinsatu, m_cmdkakidasu, m_cmdgurafu, m_cmdkurasu})
        button->setAutoDefault(false);

    // おわる does what OK does, and the menu's けす what the button does: one action each.
    bindButton(m_cmdkesu, m_mnukesu);
    bindButton(m_cmdok, m_mnuend);
    bindButton(m_cmdinsatu, m_mnuinsatu);
    bindButton(m_cmdkakidasu, m_mnukakidasu);
    bindButton(m_cmdgurafu, m_mnugurafu);
    bindButton(m_cmdkurasu, m_mnukurasu);

    QLabel *notice = makeBusyNotice(m_inner, writingNotice);
    notice->setFont(pGothicFont(9));
    m_busy = new BusyWindow(this, notice, BusyWindow::Input::Dropped);
}

void Frmkekka::connectControls()
{
    connect(&m_book, &ResultsBook::viewChanged, this, &Frmkekka::showView);
    connect(&m_book, &ResultsBook::nameFocusRequested, this,
            [this] { m_txtnamae->setFocus(Qt::OtherFocusReason); });
    connect(&m_book, &ResultsBook::leaving, this, &QWidget::hide);
    connect(&m_book, &ResultsBook::done, this, &QDialog::accept);
    connect(&m_book, &ResultsBook::busyChanged, this,
            [this] { m_busy->setBusy(m_book.busy(), writingNotice); });

    connect(m_op1Group, &QButtonGroup::idClicked, &m_book, &ResultsBook::chooseGrade);
    connect(m_txtnamae, &QLineEdit::textChanged, &m_book, &ResultsBook::setName);
    connect(m_mnuend, &QAction::triggered, &m_book, &ResultsBook::finish);
    connect(m_mnukesu, &QAction::triggered, &m_book, &ResultsBook::clear);
    connect(m_mnuhelp, &QAction::triggered, &m_book, &ResultsBook::help);
    connect(m_mnugurafu, &QAction::triggered, this, &Frmkekka::showChart);
    connect(m_mnuinsatu, &QAction::triggered, this, &Frmkekka::printTable);
    connect(m_mnukakidasu, &QAction::triggered, &m_book, &ResultsBook::exportRecords);
    connect(m_mnukurasu, &QAction::triggered, this,
            [this] { m_context.navigator.showClassOverview(this); });
}

void Frmkekka::leaveOutClassOverview()
{
    m_mnukurasu->setVisible(false);
    m_cmdkurasu->hide();
}

void Frmkekka::kekka_haiti()
{
    applyPlacement(m_inner, tablePlacement, PlacementRule::inPixels());
}

void Frmkekka::hyou_tukuri()
{
    const QList<GridColumn> columns = parseGridHeader(resultsGridHeader);
    const QFontMetrics metrics(m_grid->font());
    // A column is as wide as its header text; the padding and line only keep the text whole.
    const auto widthOf = [&metrics](const QString &text) {
        return recordGridColumnWidth(metrics, text);
    };

    // Column 0, the row labels, is the grid's fixed column; its header is the corner cell.
    const GridColumn &labels = columns.at(0);
    if (m_gridCorner)
        m_gridCorner->setText(labels.text);
    m_grid->verticalHeader()->setDefaultAlignment(labels.alignment);
    m_grid->verticalHeader()->setFixedWidth(widthOf(labels.text));
    for (int c = 1; c < int(columns.size()) && c <= recordColumns; ++c) {
        auto *item = new QTableWidgetItem(columns.at(c).text);
        item->setTextAlignment(columns.at(c).alignment);
        m_grid->setHorizontalHeaderItem(c - 1, item);
        m_grid->setColumnWidth(c - 1, widthOf(columns.at(c).text));
    }
    for (int row = 1; row <= ResultsTable::labelledRows; ++row) {
        auto *item = new QTableWidgetItem(rowLabel(row));
        item->setTextAlignment(labels.alignment);
        m_grid->setVerticalHeaderItem(row - 1, item);
    }
}

// Copies the whole view into the widgets, and runs again at each viewChanged. It reads the book
// and changes no record, so repeating it is harmless.
void Frmkekka::showView()
{
    const ResultsView &view = m_book.view();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int c = 0; c < recordColumns; ++c) {
            QTableWidgetItem *item = m_grid->item(row, c);
            // Cells are made on the first call and reused afterwards. Their flags leave out
            // editing, in line with the grid's edit triggers.
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                const QTableWidgetItem *header = m_grid->horizontalHeaderItem(c);
                // A column without a header item falls back to left alignment.
                item->setTextAlignment(header ? Qt::Alignment(header->textAlignment())
                                              : Qt::AlignLeft | Qt::AlignVCenter);
                m_grid->setItem(row, c, item);
            }
            // Rows past the last record are blanked, so nothing stays behind when the list gets
            // shorter. Record columns count from 1: c = 0 shows column 1.
            item->setText(row < view.records.size() ? recordColumn(view.records.at(row), c + 1)
                                                    : QString());
        }
    }
    // setText() moves the cursor to the end and drops the undo history even for equal text, so the
    // box is left alone unless the name really differs.
    if (m_txtnamae->text() != view.name)
        m_txtnamae->setText(view.name);
    // button() gives null for a grade that has no button, and then the checked one stays as it is.
    if (QAbstractButton *grade = m_op1Group->button(view.grade))
        grade->setChecked(true);
    // With no record there is nothing to chart, print or write out.
    for (QAction *command : {m_mnugurafu, m_mnuinsatu, m_mnukakidasu})
        command->setEnabled(!view.records.isEmpty());
}

// open() returns at once while the chart blocks this window, so the chart lives on the heap and
// deletes itself when closed. It draws the records as they are at this moment.
void Frmkekka::showChart()
{
    auto *chart =
        new Frmgurafu(m_context, resultsCaption(m_context.state), m_book.view().records, this);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->open();
}

void Frmkekka::printTable()
{
    const QString caption = resultsCaption(m_context.state);
    // The day of printing is taken once the dialog has been answered.
    const auto drawPages = [this, &caption](QPagedPaintDevice &device) {
        return ResultsPrint(caption, recordDate(m_context.clock.now().date()),
                            m_book.view().records)
            .print(device);
    };
    if (m_context.dialogs.print(this, caption, drawPages) == PrintOutcome::Failed)
        m_conversation.inform(printFailedMessage());
}

void Frmkekka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the table is on screen, so that a message stands over it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        m_shown = true;
        // Records still being read are told of once they are.
        if (!m_busy->busy())
            m_book.tableShown();
    });
}

void Frmkekka::keyPressEvent(QKeyEvent *event)
{
    // The table has no cancel button: Escape must not drop a name being typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Other keys keep the dialog's own handling, such as Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

// Serves two watched widgets: the name box, for shortcuts, and the grid's corner, for painting.
// Returning true keeps an event from the widget itself.
bool Frmkekka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtnamae && event->type() == QEvent::ShortcutOverride) {
        // The menu's shortcuts work in the name box too, before its own editing keys.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *item :
             {m_mnukesu, m_mnugurafu, m_mnuinsatu, m_mnukakidasu, m_mnuend, m_mnuhelp}) {
            // An action without a shortcut has an empty sequence and is skipped.
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
                // Ignored, the override stays unclaimed and Qt goes on to run the menu's shortcut;
                // true stops the line edit from accepting it after all. Ctrl+X thus means おわる here
                // and not cut.
                event->ignore();
                return true;
            }
        }
    }
    if (watched == m_gridCorner && event->type() == QEvent::Paint) {
        // The corner cell heads the row-label column, so it shows that column's header.
        QStylePainter painter(m_gridCorner);
        QStyleOptionHeader option;
        // Takes palette, font and state from the corner cell; the lines below add what a header
        // section needs, with the text and alignment that hyou_tukuri() stored.
        option.initFrom(m_gridCorner);
        option.rect = m_gridCorner->rect();
        option.text = m_gridCorner->text();
        option.textAlignment = m_grid->verticalHeader()->defaultAlignment();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Raised;
        painter.drawControl(QStyle::CE_Header, option);
        // The cell's own painting must not follow, or it would cover the text.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
