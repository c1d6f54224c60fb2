#include "frmhyosi.h"

#include "accessible_names.h"
#include "app_context.h"
#include "dialog_service.h"
#include "fonts.h"
#include "frmfile.h"
#include "frmsiyousya.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "svg_picture.h"
#include "widget_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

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

// A set of the list. A name too long for the list is shown whole as its tooltip, worked out
// when the tooltip is asked for: a folder of thousands of sets is not measured name by name
// before the screen shows.
class SetListItem final : public QListWidgetItem {
public:
    explicit SetListItem(const QString &name) : QListWidgetItem(name) {}

    QVariant data(int role) const override
    {
        if (role != Qt::ToolTipRole || !listWidget())
            return QListWidgetItem::data(role);
        const QListWidget *list = listWidget();
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        // The list's inside, less a scroll bar; its viewport is laid out only when it is shown.
        const int room =
            list->contentsRect().width() - list->verticalScrollBar()->sizeHint().width();
        const bool cut = list->fontMetrics().horizontalAdvance(text()) + margin > room;
        return cut ? QVariant(text()) : QVariant();
    }
};

} // namespace

Frmhyosi::Frmhyosi(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_screen(context.state, context.folder, context.store, context.navigator, m_conversation,
               context.work, this)
{
    setObjectName(u"frmhyosi"_s);
    setWindowTitle(titleCaption);
    m_screen.beginListing();
    buildControls();
    buildMenus();
    bindCommands();

    // Load, in order: fill the screen, scale, place and size the controls, then the problem
    // folder and the state every opening starts from.
    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    // A fixed border: the layout is made once for the screen, so the window manager must not
    // offer to resize the window.
    setFixedSize(screen.size());
    // The design is 800 wide and needs 540 of height for its bottom row of buttons; on a screen
    // wider than 4:3, scaling by the width alone would put that row below the screen.
    m_bairitu = fittingScale(innerWidth(this), innerHeight(this), designWidth, designHeight);
    set_gamen();
    connect(&m_screen, &TitleScreen::viewChanged, this, &Frmhyosi::showView);
    connect(&m_screen, &TitleScreen::closing, this, &QWidget::close);
    m_screen.load();
    nameControls(this);
    watchKeys();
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
    // The design's own area, placed in the middle of the window; every control lies in it.
    m_area = new QWidget(m_central);
    m_area->setObjectName(u"area"_s);

    m_lbl1 = makeLabel(m_area, u"lbl1"_s, u"もんだいをえらんでね"_s, Qt::AlignCenter);
    m_lbl1->setFont(gothicFont(13.5, true));
    setTextColour(m_lbl1, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lbl1);

    m_File1 = new QListWidget(m_area);
    m_File1->setObjectName(u"File1"_s);
    m_File1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_File1->setUniformItemSizes(true);
    m_File1->setAccessibleName(u"もんだいのリスト"_s);
    connect(m_File1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selection = m_File1->selectedItems();
        m_screen.select(selection.isEmpty() ? -1 : m_File1->row(selection.first()));
    });
    connect(m_File1, &QListWidget::itemDoubleClicked, &m_screen, &TitleScreen::start);

    m_modeGroup = new QButtonGroup(this);
    m_opyomi = makeCommandButton(m_area, u"opyomi"_s, u"よみかた"_s, QColor(0x00, 0x00, 0xFF));
    m_opkaki = makeCommandButton(m_area, u"opkaki"_s, u"かきかた"_s, QColor(0x00, 0x00, 0xFF));
    for (QPushButton *option : {m_opyomi, m_opkaki}) {
        setTextColour(option, QColor(0xFF, 0x00, 0x00));
        option->setFont(pGothicFont(9, true));
        makeOptionButton(option, m_modeGroup);
    }
    m_opyomi->setChecked(true);
    connect(m_opyomi, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_screen.chooseMode(false);
    });
    connect(m_opkaki, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_screen.chooseMode(true);
    });

    m_cmdok =
        makeCommandButton(m_area, u"cmdok"_s, u"がくしゅうをはじめる"_s, QColor(0x00, 0xFF, 0x00));
    m_cmdok->setFont(gothicFont(13.5, true));
    m_cmdok->setDefault(true);
    m_cmdseiseki =
        makeCommandButton(m_area, u"cmdseiseki"_s, u"成績を見る"_s, QColor(0xFF, 0xFF, 0x00));
    m_cmdsiyosya =
        makeCommandButton(m_area, u"cmdsiyosya"_s, u"学習する人"_s, QColor(0xFF, 0xFF, 0xFF));
    m_cmdmondai =
        makeCommandButton(m_area, u"cmdmondai"_s, u"問題をつくる"_s, QColor(0xFF, 0x00, 0xFF));
    m_cmdnigate =
        makeCommandButton(m_area, u"cmdnigate"_s, u"にがてな問題"_s, QColor(0x00, 0xFF, 0xFF));
    for (QPushButton *button :
         {m_opyomi, m_opkaki, m_cmdok, m_cmdseiseki, m_cmdsiyosya, m_cmdmondai, m_cmdnigate})
        button->setFocusPolicy(Qt::StrongFocus);

    m_imghyosi = new SvgPicture(m_context.folder.filePath(u"hyosi.svg"_s), m_area);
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
    connect(addMenuItem(erabu, u"mnuotoari"_s, u"音をだす"_s), &QAction::triggered, &m_screen,
            [this] { m_screen.setSound(true); });
    connect(addMenuItem(erabu, u"mnuotonasi"_s, u"音を出さない"_s), &QAction::triggered, &m_screen,
            [this] { m_screen.setSound(false); });
    addMenuSeparator(erabu, u"mnubar2"_s);
    m_chooseLearner = addMenuItem(erabu, u"mnugakusyusya"_s, u"学習する人"_s);
    m_makeProblems = addMenuItem(erabu, u"mnumondai"_s, u"問題を作る"_s);
    m_showResults = addMenuItem(erabu, u"mnuseiseki"_s, u"成績を見る"_s);
    addMenuSeparator(erabu, u"mnubar3"_s);
    QAction *end = addMenuItem(erabu, u"mnuend"_s, u"おわる(&X)"_s);
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(end, &QAction::triggered, &m_screen, &TitleScreen::end);

    QMenu *results = menuBar()->addMenu(u"成績表の使用について"_s);
    results->setObjectName(u"mnuseisekisiyou"_s);
    m_mnuonsiyou = addMenuItem(results, u"mnuonsiyou"_s, u"使用する"_s);
    connect(m_mnuonsiyou, &QAction::triggered, &m_screen, &TitleScreen::useResults);
    m_mnunosiyou = addMenuItem(results, u"mnunosiyou"_s, u"使用しない"_s);
    connect(m_mnunosiyou, &QAction::triggered, &m_screen, &TitleScreen::stopUsingResults);
    m_mnukurasubar = results->addSeparator();
    m_mnukurasubar->setObjectName(u"mnubar5"_s);
    m_mnukurasu = addMenuItem(results, u"mnukurasu"_s, u"クラスのようす"_s);
    connect(m_mnukurasu, &QAction::triggered, &m_screen, &TitleScreen::showClassOverview);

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
    connect(m_start, &QAction::triggered, &m_screen, &TitleScreen::start);
    connect(m_showResults, &QAction::triggered, &m_screen, &TitleScreen::showResults);
    connect(m_chooseLearner, &QAction::triggered, this, &Frmhyosi::chooseLearner);
    connect(m_makeProblems, &QAction::triggered, &m_screen, &TitleScreen::makeProblems);
    connect(m_weakDrill, &QAction::triggered, &m_screen, &TitleScreen::startWeakDrill);
}

void Frmhyosi::watchKeys()
{
    // Every key pressed in this window is seen by the title screen before the focused control
    // (the secret word, and Enter for the start): the window watches itself and each of its
    // controls, which are all made by now. The menus are windows of their own, whose keys,
    // Enter included, are theirs, as are the keys of every other window.
    installEventFilter(this);
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control->window() == this)
            control->installEventFilter(this);
    }
}

void Frmhyosi::set_gamen()
{
    const PlacementRule rule = PlacementRule::scaledBy(m_bairitu);
    // On a screen wider than the design's shape the title keeps to the middle of it, as the
    // drills do: the area is the design's width, centred across the window, and as high as it.
    const int areaWidth = qMin(innerWidth(this), rule.toPixels(designWidth));
    m_area->setGeometry((innerWidth(this) - areaWidth) / 2, 0, areaWidth, innerHeight(this));
    applyPlacement(m_area, titlePlacement, rule);
}

void Frmhyosi::showView()
{
    const TitleView &view = m_screen.view();
    {
        const QSignalBlocker quiet(m_File1);
        if (view.sets != m_shownSets) {
            m_shownSets = view.sets;
            m_File1->clear();
            // Each item is made before it joins the list: an item made in the list tells the
            // list of its text while it is not yet counted in, and the list looks for it
            // through every item it holds, which for thousands of sets is slower than all
            // the rest of the screen.
            // The view learns of them all at once, as after a reset, instead of set by set.
            {
                const QSignalBlocker quietModel(m_File1->model());
                for (const QString &set : view.sets)
                    m_File1->addItem(new SetListItem(set));
            }
            m_File1->reset();
        }
        if (view.selectedRow < 0) {
            m_File1->clearSelection();
            m_File1->setCurrentItem(nullptr);
        } else if (m_File1->currentRow() != view.selectedRow) {
            m_File1->setCurrentRow(view.selectedRow);
        }
    }
    {
        const QSignalBlocker quietReading(m_opyomi);
        const QSignalBlocker quietWriting(m_opkaki);
        (view.kakiMode ? m_opkaki : m_opyomi)->setChecked(true);
    }
    m_start->setEnabled(view.startEnabled);
    m_weakDrill->setEnabled(view.weakDrillEnabled);
    m_showResults->setEnabled(view.resultsCommandsEnabled);
    m_chooseLearner->setEnabled(view.resultsCommandsEnabled);
    m_mnukurasu->setEnabled(view.resultsCommandsEnabled);
    m_mnuonsiyou->setEnabled(view.useResultsEnabled);
    m_mnunosiyou->setEnabled(view.stopUsingResultsEnabled);
    for (QPushButton *button : {m_cmdseiseki, m_cmdsiyosya, m_cmdnigate})
        button->setVisible(view.resultsButtonsShown);
    // The weak problems are those of the results, and their menu item goes with their button.
    m_weakDrill->setVisible(view.resultsButtonsShown);
    // The class overview is the results' too, shown as 学習する人 is.
    m_mnukurasu->setVisible(view.resultsButtonsShown);
    m_mnukurasubar->setVisible(view.resultsButtonsShown);
    // A command pressed while the weak problems are read is carried out once they are in.
    if (view.waiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Frmhyosi::chooseLearner()
{
    m_screen.chooseLearner([this] {
        Frmsiyousya dialog(m_context, this);
        dialog.exec();
    });
}

void Frmhyosi::chooseProblemFolder()
{
    m_screen.chooseProblemFolder([this](const QString &start) {
        Frmfile chooser(m_context, start, this);
        chooser.exec();
    });
}

void Frmhyosi::chooseFont()
{
    const DisplayFont current = m_screen.displayFont();
    QFont initial(current.family);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    const std::optional<QFont> chosen = m_context.dialogs.chooseFont(this, initial);
    m_screen.chooseFont(chosen ? std::optional<DisplayFont>(DisplayFont{
                                     chosen->family(), chosen->bold(), chosen->italic()})
                               : std::nullopt);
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
    m_screen.start();
}

bool Frmhyosi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // A key goes first to the focused control and then up to its parents, each of them
    // watched; see it once, at the first receiver, and only while it belongs to this window.
    QWidget *focus = QApplication::focusWidget();
    const bool firstReceiver = focus ? widget == focus : widget == this;
    if (!firstReceiver || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    m_screen.keyPressed(key);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !keyEvent->isAutoRepeat()) {
        pressForEnter();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
