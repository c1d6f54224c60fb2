#include "frmhyosi.h"

#include "accessible_names.h"
#include "app_context.h"
#include "chosen_set.h"
#include "data_messages.h"
#include "dialog_service.h"
#include "fonts.h"
#include "frmfile.h"
#include "frmsiyousya.h"
#include "message_service.h"
#include "navigator.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "settings_file.h"
#include "shared_state.h"
#include "store.h"
#include "svg_picture.h"
#include "weak_memory.h"
#include "widget_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

const QString caption = u"まなぽん。　５年　Ver 1.31"_s;
const QString resultsTitle = u"成績表について"_s;
const Message settingNotKept{u"この設定をおぼえておけませんでした。"_s, resultsTitle};

// The title screen's design: 800 units wide, with its bottom row of buttons ending at 500.
constexpr int designWidth = 800;
constexpr int designHeight = 540;
constexpr ControlPlace titlePlacement[] = {
    {"lbl1", {100, 40, 600, 40}, 30},
    {"File1", {100, 100, 300, 350}, 20},
    {"cmdok", {250, 450, 300, 50}, 20},
    {"cmdseiseki", {600, 450, 150, 50}, 20},
    {"cmdmondai", {600, 380, 150, 50}, 16},
    {"imghyosi", {500, 100, 250, 250}},
    {"cmdsiyosya", {50, 450, 150, 50}, 20},
    // In the room left of cmdmondai, below the picture and right of the list.
    {"cmdnigate", {420, 380, 165, 50}, 16},
    {"opyomi", {10, 10, 130, 40}, 16},
    {"opkaki", {10, 55, 130, 40}, 16},
};

} // namespace

Frmhyosi::Frmhyosi(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_context(context)
{
    setObjectName(u"frmhyosi"_s);
    setWindowTitle(caption);
    buildControls();
    buildMenus();
    bindCommands();

    // Load, in order: fill the screen, scale, show the problem folder, place and size the
    // controls, then the state every opening starts from.
    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    // A fixed border: the layout is made once for the screen, so the window manager must not
    // offer to resize the window.
    setFixedSize(screen.size());
    // The design is 800 wide and needs 540 of height for its bottom row of buttons; on a screen
    // wider than 4:3, scaling by the width alone would put that row below the screen.
    m_bairitu = fittingScale(innerWidth(this), innerHeight(this), designWidth, designHeight);
    showProblemFolder();
    set_gamen();
    noteLongNames();

    SharedState &state = m_context.state;
    state.oto_ari = true;
    state.kaki_mode = false;
    m_start->setEnabled(false);
    state.mondai_saigo = 0;
    for (int k = 0; k <= 9; ++k) {
        state.mondai_bun[k].clear();
        state.kotae[k].clear();
    }
    showResultsFeature();
    nameControls(this);

    // Every key reaches the title screen's own handler before the focused control.
    qApp->installEventFilter(this);
}

Frmhyosi::~Frmhyosi()
{
    qApp->removeEventFilter(this);
}

void Frmhyosi::buildControls()
{
    m_central = new QWidget(this);
    m_central->setObjectName(u"frmhyosi_area"_s);
    setBackgroundColour(m_central, QColor(0xFF, 0xFF, 0x80));
    setCentralWidget(m_central);
    setBackgroundColour(this, QColor(0xFF, 0xFF, 0x80));
    // The font of the controls whose design names none.
    setFont(pGothicFont(9));

    m_lbl1 = makeLabel(m_central, u"lbl1"_s, u"もんだいをえらんでね"_s, Qt::AlignCenter);
    m_lbl1->setFont(gothicFont(13.5, true));
    setTextColour(m_lbl1, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lbl1);

    m_File1 = new QListWidget(m_central);
    m_File1->setObjectName(u"File1"_s);
    m_File1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_File1->setUniformItemSizes(true);
    m_File1->setAccessibleName(u"もんだいのリスト"_s);
    connect(m_File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_File1->selectedItems().isEmpty())
            m_start->setEnabled(true);
    });
    connect(m_File1, &QListWidget::itemDoubleClicked, this, [this] { startLearning(); });

    m_modeGroup = new QButtonGroup(this);
    m_opyomi = makeCommandButton(m_central, u"opyomi"_s, u"よみかた"_s, QColor(0x00, 0x00, 0xFF));
    m_opkaki = makeCommandButton(m_central, u"opkaki"_s, u"かきかた"_s, QColor(0x00, 0x00, 0xFF));
    for (QPushButton *option : {m_opyomi, m_opkaki}) {
        setTextColour(option, QColor(0xFF, 0x00, 0x00));
        option->setFont(pGothicFont(9, true));
        makeOptionButton(option, m_modeGroup);
    }
    m_opyomi->setChecked(true);
    // The weak problems offered are those of the drill chosen.
    connect(m_opyomi, &QPushButton::toggled, this, [this](bool on) {
        if (on) {
            m_context.state.kaki_mode = false;
            showWeakCommand();
        }
    });
    connect(m_opkaki, &QPushButton::toggled, this, [this](bool on) {
        if (on) {
            m_context.state.kaki_mode = true;
            showWeakCommand();
        }
    });

    m_cmdok = makeCommandButton(m_central, u"cmdok"_s, u"がくしゅうをはじめる"_s,
                                QColor(0x00, 0xFF, 0x00));
    m_cmdok->setFont(gothicFont(13.5, true));
    m_cmdok->setDefault(true);
    m_cmdseiseki =
        makeCommandButton(m_central, u"cmdseiseki"_s, u"成績を見る"_s, QColor(0xFF, 0xFF, 0x00));
    m_cmdsiyosya =
        makeCommandButton(m_central, u"cmdsiyosya"_s, u"学習する人"_s, QColor(0xFF, 0xFF, 0xFF));
    m_cmdmondai =
        makeCommandButton(m_central, u"cmdmondai"_s, u"問題をつくる"_s, QColor(0xFF, 0x00, 0xFF));
    m_cmdnigate =
        makeCommandButton(m_central, u"cmdnigate"_s, u"にがてな問題"_s, QColor(0x00, 0xFF, 0xFF));
    for (QPushButton *button :
         {m_opyomi, m_opkaki, m_cmdok, m_cmdseiseki, m_cmdsiyosya, m_cmdmondai, m_cmdnigate})
        button->setFocusPolicy(Qt::StrongFocus);

    m_imghyosi = new SvgPicture(m_context.folder.filePath(u"hyosi.svg"_s), m_central);
    m_imghyosi->setObjectName(u"imghyosi"_s);
    m_imghyosi->setAccessibleName(u"ひょうしの絵"_s);
}

void Frmhyosi::buildMenus()
{
    QMenu *erabu = menuBar()->addMenu(u"えらぶ(&F)"_s);
    erabu->setObjectName(u"mnufile"_s);
    m_start = addMenuItem(erabu, u"mnugakusyu"_s, u"学習をはじめる"_s);
    m_weakDrill = addMenuItem(erabu, u"mnunigate"_s, u"にがてな問題"_s);
    addMenuSeparator(erabu, u"mnubar1"_s);
    connect(addMenuItem(erabu, u"mnuotoari"_s, u"音をだす"_s), &QAction::triggered, this,
            [this] { m_context.state.oto_ari = true; });
    connect(addMenuItem(erabu, u"mnuotonasi"_s, u"音を出さない"_s), &QAction::triggered, this,
            [this] { m_context.state.oto_ari = false; });
    addMenuSeparator(erabu, u"mnubar2"_s);
    m_chooseLearner = addMenuItem(erabu, u"mnugakusyusya"_s, u"学習する人"_s);
    m_makeProblems = addMenuItem(erabu, u"mnumondai"_s, u"問題を作る"_s);
    m_showResults = addMenuItem(erabu, u"mnuseiseki"_s, u"成績を見る"_s);
    addMenuSeparator(erabu, u"mnubar3"_s);
    QAction *end = addMenuItem(erabu, u"mnuend"_s, u"おわる(&X)"_s);
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(end, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });

    QMenu *results = menuBar()->addMenu(u"成績表の使用について"_s);
    results->setObjectName(u"mnuseisekisiyou"_s);
    m_mnuonsiyou = addMenuItem(results, u"mnuonsiyou"_s, u"使用する"_s);
    connect(m_mnuonsiyou, &QAction::triggered, this, [this] { useResults(); });
    m_mnunosiyou = addMenuItem(results, u"mnunosiyou"_s, u"使用しない"_s);
    connect(m_mnunosiyou, &QAction::triggered, this, [this] { stopUsingResults(); });

    QMenu *options = menuBar()->addMenu(u"オプション"_s);
    options->setObjectName(u"mnuoption"_s);
    connect(addMenuItem(options, u"mnumondaihozon"_s, u"問題の保存場所について"_s),
            &QAction::triggered, this, [this] { chooseProblemFolder(); });
    addMenuSeparator(options, u"mnubar4"_s);
    connect(addMenuItem(options, u"mnufont"_s, u"フォントの変更"_s), &QAction::triggered, this,
            [this] { chooseFont(); });
}

void Frmhyosi::bindCommands()
{
    bindButton(m_cmdok, m_start);
    bindButton(m_cmdseiseki, m_showResults);
    bindButton(m_cmdsiyosya, m_chooseLearner);
    bindButton(m_cmdmondai, m_makeProblems);
    bindButton(m_cmdnigate, m_weakDrill);
    connect(m_start, &QAction::triggered, this, [this] { startLearning(); });
    connect(m_showResults, &QAction::triggered, this, [this] { showResults(); });
    connect(m_chooseLearner, &QAction::triggered, this, [this] { chooseLearner(); });
    connect(m_makeProblems, &QAction::triggered, this, [this] { makeProblems(); });
    connect(m_weakDrill, &QAction::triggered, this, [this] { startWeakDrill(); });
}

void Frmhyosi::set_gamen()
{
    applyPlacement(m_central, titlePlacement, PlacementRule::scaledBy(m_bairitu));
}

void Frmhyosi::showProblemFolder()
{
    m_listFolder = m_context.folder.problemFolder(m_context.state.mondai_folder);
    // A folder that is missing or unreadable simply lists no problem sets.
    m_sets = listProblemSets(m_listFolder);
    m_File1->clear();
    for (const ProblemSetEntry &set : std::as_const(m_sets))
        m_File1->addItem(set.shown);
    // The list has no selection now, so there is nothing to start.
    m_start->setEnabled(false);
    noteLongNames();
}

void Frmhyosi::noteLongNames()
{
    const QFontMetrics metrics(m_File1->font());
    const int margin = 2 * (m_File1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    // The list's inside, less a scroll bar; its viewport is laid out only when it is shown.
    const int room =
        m_File1->contentsRect().width() - m_File1->verticalScrollBar()->sizeHint().width();
    for (int row = 0; row < m_File1->count(); ++row) {
        QListWidgetItem *item = m_File1->item(row);
        const bool cut = metrics.horizontalAdvance(item->text()) + margin > room;
        item->setToolTip(cut ? item->text() : QString());
    }
}

void Frmhyosi::showResultsFeature()
{
    const bool on = m_context.state.seiseki_siyou;
    m_mnuonsiyou->setEnabled(!on);
    m_mnunosiyou->setEnabled(on);
    m_chooseLearner->setEnabled(on);
    m_showResults->setEnabled(on);
    m_cmdseiseki->setVisible(on);
    m_cmdsiyosya->setVisible(on);
    readWeakProblems();
    showWeakCommand();
}

void Frmhyosi::readWeakProblems()
{
    // Only the drills run with the results feature on remember weak problems; with it off the
    // file is not read at all.
    m_weak =
        m_context.state.seiseki_siyou
            ? WeakList(m_context.store.readWeakProblems(learnerChoice(m_context.state)).entries)
            : WeakList();
}

void Frmhyosi::showWeakCommand()
{
    // The weak problems are part of the results feature: only its drills remember them.
    const bool on = m_context.state.seiseki_siyou;
    m_cmdnigate->setVisible(on);
    m_weakDrill->setEnabled(on && m_weak.hasWeak(m_context.state.kaki_mode));
}

void Frmhyosi::startLearning()
{
    const QList<QListWidgetItem *> selection = m_File1->selectedItems();
    if (selection.isEmpty())
        return;
    const int row = m_File1->row(selection.first());
    if (row < 0 || row >= m_sets.size())
        return;
    const ProblemSetEntry &set = m_sets.at(row);
    if (set.refusal) {
        m_context.messages.inform(this, *set.refusal);
        return;
    }
    if (const auto message = loadChosenSet(m_context.state, m_listFolder, set.fileName)) {
        m_context.messages.inform(this, *message);
        return;
    }
    m_context.navigator.openDrill(m_context.state.kaki_mode);
    close();
}

void Frmhyosi::startWeakDrill()
{
    // Read again: another copy of the program may have changed the file since the load.
    readWeakProblems();
    if (!loadWeakSet(m_context.state, m_weak)) {
        showWeakCommand();
        return;
    }
    m_context.navigator.openDrill(m_context.state.kaki_mode);
    close();
}

void Frmhyosi::showResults()
{
    m_context.navigator.showResultsTable(this);
}

void Frmhyosi::chooseLearner()
{
    {
        Frmsiyousya dialog(m_context, this);
        dialog.exec();
    }
    // The weak problems offered are the chosen learner's.
    readWeakProblems();
    showWeakCommand();
}

void Frmhyosi::makeProblems()
{
    m_context.navigator.openEditor();
    close();
}

void Frmhyosi::useResults()
{
    const bool yes = m_context.messages.ask(this, {u"成績表を使用するにはMsflxgrd.ocxという\r"
                                                   u"ファイルがシステムに必要です。\r"
                                                   u"成績表を使用しますか。"_s,
                                                   resultsTitle});
    if (!yes)
        return;
    m_context.state.seiseki_siyou = true;
    showResultsFeature();
    if (!m_context.store.setResultsSwitch(true))
        m_context.messages.inform(this, settingNotKept);
}

void Frmhyosi::stopUsingResults()
{
    m_context.state.seiseki_siyou = false;
    showResultsFeature();
    if (!m_context.store.setResultsSwitch(false))
        m_context.messages.inform(this, settingNotKept);
}

void Frmhyosi::chooseProblemFolder()
{
    m_context.messages.inform(this, {u"ここで保存場所を変更すると、\r"
                                     u"問題を選ぶ画面では、変更した\r"
                                     u"フォルダの中の問題が、自動的に\r"
                                     u"表示されるようになります。"_s,
                                     u"保存場所の変更について"_s});
    {
        Frmfile chooser(m_context, m_listFolder, this);
        chooser.exec();
    }
    showProblemFolder();
}

void Frmhyosi::chooseFont()
{
    SharedState &state = m_context.state;
    QFont initial(state.font_name);
    initial.setBold(state.font_bold);
    initial.setItalic(state.font_italic);
    if (const auto chosen = m_context.dialogs.chooseFont(this, initial)) {
        state.font_name = chosen->family();
        state.font_bold = chosen->bold();
        state.font_italic = chosen->italic();
    }
    // A cancelled dialog still rewrites the file, with the values unchanged; only the font
    // changes in it, so that a problem folder another copy stored meanwhile stays. A write
    // that fails is not reported and keeps the values in memory; a file another copy keeps
    // locked, or a link in its place, is told.
    const DataStatus result = m_context.store.changeDisplaySettings(
        displaySettings(state), [&state](DisplaySettings &settings) {
            settings.font_name = state.font_name;
            settings.font_bold = state.font_bold;
            settings.font_italic = state.font_italic;
        });
    if (const auto message = dataMessage(DataSubject::FontSetting, result, settingsFileName))
        m_context.messages.inform(this, *message);
}

void Frmhyosi::creditKey(int key)
{
    static const QString letters = u"pikore"_s;
    const QChar letter =
        (key >= Qt::Key_A && key <= Qt::Key_Z) ? QChar(u'a' + (key - Qt::Key_A)) : QChar();
    if (!letter.isNull() && letters.contains(letter))
        m_key_buf += letter;
    else
        m_key_buf.clear();
    if (m_key_buf.size() > 6)
        m_key_buf = m_key_buf.right(6);
    if (m_key_buf == letters)
        m_context.messages.inform(this, {u"ぴこれ　ぽこ"_s, u"制作"_s});
}

void Frmhyosi::pressForEnter()
{
    // Enter presses the command button that has the focus; anywhere else, the list and the
    // mode buttons included, it presses the default button while that is enabled.
    auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
    if (focused && focused != m_opyomi && focused != m_opkaki) {
        if (focused->isEnabled() && focused->isVisible())
            focused->click();
        return;
    }
    if (m_start->isEnabled())
        startLearning();
}

bool Frmhyosi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // A key goes first to the focused control and then up to its parents; see it once, at the
    // first receiver, and only while it belongs to this window.
    QWidget *focus = QApplication::focusWidget();
    const bool firstReceiver = focus ? widget == focus : widget == this;
    if (!firstReceiver || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    creditKey(key);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !keyEvent->isAutoRepeat()) {
        pressForEnter();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
