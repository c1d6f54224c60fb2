#include "frmkekka.h"

#include "accessible_names.h"
#include "item_writer.h"
#include "app_context.h"
#include "clock.h"
#include "fonts.h"
#include "message_service.h"
#include "program_folder.h"
#include "results_grid_header.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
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
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor magenta(0xFF, 0x00, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor green(0x00, 0xFF, 0x00);

constexpr int recordColumns = 5;

// Room left and right of a header text, and the line between two sections.
constexpr int sectionPadding = 3;
constexpr int sectionLine = 1;

const QString fileTitle = QStringLiteral("成績のファイル");

QFont controlFont()
{
    return designFont(msPGothic, 9);
}

} // namespace

Frmkekka::Frmkekka(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmkekka"));
    setWindowTitle(QStringLiteral("まなぽん　５ねん　せいせきだよ"));
    setFont(designFont(msGothic, 9));
    buildControls();

    m_context.folder.makeCurrent();
    resize(640, 480);
    centreOnScreen(this, m_context.screen.geometry());
    kekka_haiti();
    hyou_tukuri();
    kiroku_yomu();
    if (m_context.state.kekka_kiroku) {
        kiroku_tuika();
        kiroku_kaku();
    }
    m_lblnamae->setText(QStringLiteral("あなたの名前をかいてね。"));
    if (m_context.state.kojin_kiroku)
        m_txtnamae->setText(m_context.state.siyousya);
    nameControls(this);
}

void Frmkekka::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menubar"));
    QMenu *mnufile = m_menuBar->addMenu(QStringLiteral("えらぶ(&F)"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufile->menuAction()->setObjectName(QStringLiteral("mnufile"));
    QAction *mnukesu = mnufile->addAction(QStringLiteral("せいせきをけす(&K)"));
    mnukesu->setObjectName(QStringLiteral("mnukesu"));
    mnukesu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QAction *mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction *mnuhelp = m_menuBar->addAction(QStringLiteral("つかいかた(&H)"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    layout->setMenuBar(m_menuBar);

    // The controls sit at fixed places below the menu bar; resizing the frame moves nothing.
    m_inner = new QWidget(this);
    layout->addWidget(m_inner, 1);

    m_lblnamae = new QLabel(m_inner);
    m_lblnamae->setObjectName(QStringLiteral("lblnamae"));
    m_lblnamae->setFont(controlFont());

    m_txtnamae = new QLineEdit(m_inner);
    m_txtnamae->setObjectName(QStringLiteral("txtnamae"));
    m_txtnamae->setFont(controlFont());
    m_txtnamae->setAccessibleName(QStringLiteral("あなたの名前"));
    m_txtnamae->installEventFilter(this);

    m_op1Group = new QButtonGroup(this);
    for (int i = 0; i < int(gradeCaptions().size()); ++i) {
        auto *button = new QPushButton(i == 0 ? QStringLiteral("１年生") : QString(), m_inner);
        button->setObjectName(QStringLiteral("op1_%1").arg(i));
        button->setFont(controlFont());
        setBackgroundColour(button, magenta);
        // Enter belongs to "OK" while a grade button has the focus.
        button->setAutoDefault(false);
        makeOptionButton(button, m_op1Group);
        m_op1Group->setId(button, i);
        button->setVisible(i == 0);
        m_op1.append(button);
    }

    m_grid = new QTableWidget(ResultsTable::labelledRows, recordColumns, m_inner);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setAccessibleName(QStringLiteral("成績の表"));
    m_grid->setFont(designFont(msGothic, 9));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as high as one line of the grid's text, so that many records show at once.
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 6);
    m_grid->verticalHeader()->setHighlightSections(false);
    // The fixed row and column are cyan, flat, with a thin line between their cells.
    m_grid->setStyleSheet(
        QStringLiteral(
            "QHeaderView::section, QTableCornerButton::section {"
            " background-color: #00FFFF; color: black; padding: 0px %1px;"
            " border: none; border-right: %2px solid #808080; border-bottom: %2px solid #808080; }")
            .arg(sectionPadding)
            .arg(sectionLine));
    m_gridCorner = m_grid->findChild<QAbstractButton *>();
    if (m_gridCorner)
        m_gridCorner->installEventFilter(this);

    m_cmdkesu = new QPushButton(QStringLiteral("けす"), m_inner);
    m_cmdkesu->setObjectName(QStringLiteral("cmdkesu"));
    m_cmdkesu->setFont(controlFont());
    setBackgroundColour(m_cmdkesu, yellow);

    m_cmdok = new QPushButton(QStringLiteral("OK"), m_inner);
    m_cmdok->setObjectName(QStringLiteral("cmdok"));
    m_cmdok->setFont(controlFont());
    setBackgroundColour(m_cmdok, green);
    m_cmdok->setDefault(true);

    connect(m_op1Group, &QButtonGroup::idClicked, this, &Frmkekka::chooseGrade);
    connect(m_cmdok, &QPushButton::clicked, this, &Frmkekka::cmdok_Click);
    connect(mnuend, &QAction::triggered, this, &Frmkekka::cmdok_Click);
    connect(m_cmdkesu, &QPushButton::clicked, this, &Frmkekka::kiroku_kesu);
    connect(mnukesu, &QAction::triggered, this, &Frmkekka::kiroku_kesu);
    connect(mnuhelp, &QAction::triggered, this, &Frmkekka::mnuhelp_Click);
}

void Frmkekka::kekka_haiti()
{
    set_cont(m_lblnamae, 200, 20, 50, 20);
    set_cont(m_txtnamae, 150, 20, 300, 20);
    for (int i = 0; i < int(m_op1.size()); ++i) {
        set_cont(m_op1[i], 50, 20, qint16(50 + 50 * i), 50);
        m_op1[i]->setText(gradeCaptions().at(i));
        m_op1[i]->setVisible(true);
    }
    set_cont(m_grid, 580, 260, 30, 80);
    set_cont(m_cmdkesu, 100, 40, 250, 350);
    set_cont(m_cmdok, 100, 40, 400, 350);
    m_op1[0]->setChecked(true);
    chooseGrade(0);
}

void Frmkekka::hyou_tukuri()
{
    const QList<GridColumn> columns = parseGridHeader(resultsGridHeader);
    const QFontMetrics metrics(m_grid->font());
    // A column is as wide as its header text; the padding and line only keep the text whole.
    const auto widthOf = [&metrics](const QString &text) {
        return metrics.horizontalAdvance(text) + 2 * sectionPadding + sectionLine;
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
        auto *item = new QTableWidgetItem(QString::number(row) + QStringLiteral("回目"));
        item->setTextAlignment(labels.alignment);
        m_grid->setVerticalHeaderItem(row - 1, item);
    }
}

void Frmkekka::kiroku_yomu()
{
    m_fileName = resultsFileName(m_context.state.kojin_kiroku, m_context.state.siyousya);
    m_table = m_fileName ? ::kiroku_yomu(m_context.folder.filePath(*m_fileName)) : ResultsTable();
    if (const ResultRecord *last = m_table.lastRecord()) {
        m_txtnamae->setText(last->namae);
        // The grade text is kept as it was stored, even one no button shows.
        m_gakunen = last->gakunen;
        m_op1[gradeIndex(m_gakunen)]->setChecked(true);
    }
    showRecords();
}

void Frmkekka::kiroku_tuika()
{
    m_hiduke = recordDate(m_context.clock.now().date(), QLocale::system());
    m_table.kiroku_tuika(runRecord(m_context.state, m_hiduke, m_gakunen));
    showRecords();
}

void Frmkekka::kiroku_kaku()
{
    reportWrite(m_fileName ? ::kiroku_kaku(m_context.folder.filePath(*m_fileName), m_table)
                           : WriteResult::NoFile);
}

void Frmkekka::kiroku_kesu()
{
    if (!m_context.messages.ask(this, {QStringLiteral("成績を消していいですか。"), QStringLiteral("ふでぽん")}))
        return;
    m_table.clear();
    m_context.state.kekka_kiroku = false;
    const WriteResult result =
        m_fileName ? ::kiroku_kesu(m_context.folder.filePath(*m_fileName)) : WriteResult::NoFile;
    if (result == WriteResult::NoFile)
        reportWrite(result);
    else if (result != WriteResult::Saved)
        m_context.messages.inform(
            this, {QStringLiteral("成績を消せませんでした。\r「%1」に書きこめません。")
                .arg(m_fileName.value_or(QString())), fileTitle});
    accept();
}

void Frmkekka::showRecords()
{
    const QList<ResultRecord> &records = m_table.records();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int c = 0; c < recordColumns; ++c) {
            QTableWidgetItem *item = m_grid->item(row, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                const QTableWidgetItem *header = m_grid->horizontalHeaderItem(c);
                item->setTextAlignment(header ? Qt::Alignment(header->textAlignment())
                                              : Qt::AlignLeft | Qt::AlignVCenter);
                m_grid->setItem(row, c, item);
            }
            item->setText(row < records.size() ? recordColumn(records.at(row), c + 1) : QString());
        }
    }
}

void Frmkekka::chooseGrade(int index)
{
    m_gakunen = gradeCaptions().value(index);
}

void Frmkekka::cmdok_Click()
{
    const QString namae = m_txtnamae->text();
    const QString unstorable = unstorableCharacter(namae);
    if (!unstorable.isEmpty()) {
        // The table stays open with the name as typed, so nothing is lost.
        m_context.messages.inform(
            this, {QStringLiteral("名前に「%1」は使えません。\r別の文字にしてね。").arg(unstorable), QStringLiteral("あなたの名前")});
        m_txtnamae->setFocus(Qt::OtherFocusReason);
        return;
    }
    hide();
    if (m_table.kiroku_su() != 0)
        m_table.editLast(namae, m_gakunen);
    kiroku_kaku();
    accept();
}

void Frmkekka::mnuhelp_Click()
{
    m_context.messages.inform(
        this, {QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"), QStringLiteral("成績について")});
}

void Frmkekka::reportWrite(WriteResult result)
{
    QString prompt;
    switch (result) {
    case WriteResult::Saved:
    case WriteResult::TooMany: // the "full" warning tells the user when the table is shown
        return;
    case WriteResult::KeptDamaged:
        prompt = QStringLiteral("成績のファイルの一部が読めないので、成績を保存できません。\r"
                                "今までの成績を消してね。");
        break;
    case WriteResult::NoFile:
        prompt = QStringLiteral("この名前では成績を保存できません。\r「%1」")
                     .arg(m_context.state.siyousya);
        break;
    case WriteResult::Unstorable:
        prompt = QStringLiteral("成績に保存できない文字があるので、成績を保存できません。");
        break;
    case WriteResult::Failed:
        prompt = QStringLiteral("成績を保存できませんでした。\r「%1」に書きこめません。")
                     .arg(m_fileName.value_or(QString()));
        break;
    }
    m_context.messages.inform(this, {prompt, fileTitle});
}

void Frmkekka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_table.isFull()) {
        // Once the table is on screen, so that the message stands over it.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                m_context.messages.inform(
                    this, {QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"), QStringLiteral("いっぱいだよ")});
        });
    }
}

void Frmkekka::keyPressEvent(QKeyEvent *event)
{
    // The table has no cancel button: Escape must not drop a name being typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Frmkekka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtnamae && event->type() == QEvent::ShortcutOverride) {
        // The menu's shortcuts work in the name box too, before its own editing keys.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *item : m_menuBar->findChildren<QAction *>()) {
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    if (watched == m_gridCorner && event->type() == QEvent::Paint) {
        // The corner cell heads the row-label column, so it shows that column's header.
        QStylePainter painter(m_gridCorner);
        QStyleOptionHeader option;
        option.initFrom(m_gridCorner);
        option.rect = m_gridCorner->rect();
        option.text = m_gridCorner->text();
        option.textAlignment = m_grid->verticalHeader()->defaultAlignment();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Raised;
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
