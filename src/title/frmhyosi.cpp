#include "frmhyosi.h"

#include "accessible_names.h"
#include "app_context.h"
#include "dialog_service.h"
#include "fonts.h"
#include "frmfile.h"
#include "frmsiyousya.h"
#include "message_service.h"
#include "navigator.h"
#include "problem_set_file.h"
#include "program_folder.h"
#include "results_switch.h"
#include "scaling.h"
#include "screen_service.h"
#include "settings_file.h"
#include "shared_state.h"
#include "svg_picture.h"
#include "widget_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

const QString caption = QStringLiteral("まなぽん。　５年　Ver 1.31");

// The font of the controls whose design names none.
QString windowDefaultFamily()
{
    return msPGothic;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QColor &face)
{
    QPushButton *button = makeCommandButton(parent, name, text, face);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

Frmhyosi::Frmhyosi(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("frmhyosi"));
    setWindowTitle(caption);
    buildControls();
    buildMenus();

    // Load, in order: fill the screen, scale, show the problem folder, place and size the
    // controls, then the state every opening starts from.
    fillScreen(this, m_context.screen.geometry());
    // The design is 800 wide and needs 540 of height for its bottom row of buttons; on a screen
    // wider than 4:3, scaling by the width alone would put that row below the screen.
    m_bairitu = std::min(float(innerWidth(this)) / 800.0f, float(innerHeight(this)) / 540.0f);
    showProblemFolder();
    set_gamen();
    set_fontsize();

    SharedState &state = m_context.state;
    state.oto_ari = true;
    state.kaki_mode = false;
    m_mnugakusyu->setEnabled(false);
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
    m_central->setObjectName(QStringLiteral("frmhyosi_area"));
    setBackgroundColour(m_central, QColor(0xFF, 0xFF, 0x80));
    setCentralWidget(m_central);
    setBackgroundColour(this, QColor(0xFF, 0xFF, 0x80));
    setFont(designFont(windowDefaultFamily(), 9));

    m_lbl1 = new QLabel(QStringLiteral("もんだいをえらんでね"), m_central);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl1->setFont(designFont(msGothic, 13.5, true));
    m_lbl1->setAlignment(Qt::AlignCenter);
    setTextColour(m_lbl1, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lbl1);

    m_File1 = new QListWidget(m_central);
    m_File1->setObjectName(QStringLiteral("File1"));
    m_File1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_File1->setUniformItemSizes(true);
    m_File1->setAccessibleName(QStringLiteral("もんだいのリスト"));
    connect(m_File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_File1->selectedItems().isEmpty()) {
            m_cmdok->setEnabled(true);
            m_mnugakusyu->setEnabled(true);
        }
    });
    connect(m_File1, &QListWidget::itemDoubleClicked, this, [this] { startLearning(); });

    m_modeGroup = new QButtonGroup(this);
    m_opyomi = makeButton(m_central, QStringLiteral("opyomi"), QStringLiteral("よみかた"),
                          QColor(0x00, 0x00, 0xFF));
    m_opkaki = makeButton(m_central, QStringLiteral("opkaki"), QStringLiteral("かきかた"),
                          QColor(0x00, 0x00, 0xFF));
    for (QPushButton *option : {m_opyomi, m_opkaki}) {
        setTextColour(option, QColor(0xFF, 0x00, 0x00));
        option->setFont(designFont(windowDefaultFamily(), 9, true));
        makeOptionButton(option, m_modeGroup);
    }
    m_opyomi->setChecked(true);
    connect(m_opyomi, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_context.state.kaki_mode = false;
    });
    connect(m_opkaki, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_context.state.kaki_mode = true;
    });

    m_cmdok = makeButton(m_central, QStringLiteral("cmdok"), QStringLiteral("がくしゅうをはじめる"),
                         QColor(0x00, 0xFF, 0x00));
    m_cmdok->setFont(designFont(msGothic, 13.5, true));
    m_cmdok->setEnabled(false);
    m_cmdok->setDefault(true);
    connect(m_cmdok, &QPushButton::clicked, this, [this] { startLearning(); });

    m_cmdseiseki = makeButton(m_central, QStringLiteral("cmdseiseki"), QStringLiteral("成績を見る"),
                              QColor(0xFF, 0xFF, 0x00));
    connect(m_cmdseiseki, &QPushButton::clicked, this, [this] { showResults(); });
    m_cmdsiyosya = makeButton(m_central, QStringLiteral("cmdsiyosya"), QStringLiteral("学習する人"),
                              QColor(0xFF, 0xFF, 0xFF));
    connect(m_cmdsiyosya, &QPushButton::clicked, this, [this] { chooseLearner(); });
    m_cmdmondai = makeButton(m_central, QStringLiteral("cmdmondai"), QStringLiteral("問題をつくる"),
                             QColor(0xFF, 0x00, 0xFF));
    connect(m_cmdmondai, &QPushButton::clicked, this, [this] { makeProblems(); });

    m_imghyosi = new SvgPicture(m_context.folder.filePath(QStringLiteral("hyosi.svg")), m_central);
    m_imghyosi->setObjectName(QStringLiteral("imghyosi"));
    m_imghyosi->setAccessibleName(QStringLiteral("ひょうしの絵"));
}

void Frmhyosi::buildMenus()
{
    QMenu *erabu = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    erabu->setObjectName(QStringLiteral("mnufile"));
    m_mnugakusyu =
        addMenuItem(erabu, QStringLiteral("mnugakusyu"), QStringLiteral("学習をはじめる"));
    connect(m_mnugakusyu, &QAction::triggered, this, [this] { startLearning(); });
    addMenuSeparator(erabu, QStringLiteral("mnubar1"));
    connect(addMenuItem(erabu, QStringLiteral("mnuotoari"), QStringLiteral("音をだす")),
            &QAction::triggered, this, [this] { m_context.state.oto_ari = true; });
    connect(addMenuItem(erabu, QStringLiteral("mnuotonasi"), QStringLiteral("音を出さない")),
            &QAction::triggered, this, [this] { m_context.state.oto_ari = false; });
    addMenuSeparator(erabu, QStringLiteral("mnubar2"));
    m_mnugakusyusya =
        addMenuItem(erabu, QStringLiteral("mnugakusyusya"), QStringLiteral("学習する人"));
    connect(m_mnugakusyusya, &QAction::triggered, this, [this] { chooseLearner(); });
    connect(addMenuItem(erabu, QStringLiteral("mnumondai"), QStringLiteral("問題を作る")),
            &QAction::triggered, this, [this] { makeProblems(); });
    m_mnuseiseki = addMenuItem(erabu, QStringLiteral("mnuseiseki"), QStringLiteral("成績を見る"));
    connect(m_mnuseiseki, &QAction::triggered, this, [this] { showResults(); });
    addMenuSeparator(erabu, QStringLiteral("mnubar3"));
    QAction *end = addMenuItem(erabu, QStringLiteral("mnuend"), QStringLiteral("おわる(&X)"));
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(end, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });

    QMenu *results = menuBar()->addMenu(QStringLiteral("成績表の使用について"));
    results->setObjectName(QStringLiteral("mnuseisekisiyou"));
    m_mnuonsiyou = addMenuItem(results, QStringLiteral("mnuonsiyou"), QStringLiteral("使用する"));
    connect(m_mnuonsiyou, &QAction::triggered, this, [this] { useResults(); });
    m_mnunosiyou = addMenuItem(results, QStringLiteral("mnunosiyou"), QStringLiteral("使用しない"));
    connect(m_mnunosiyou, &QAction::triggered, this, [this] { stopUsingResults(); });

    QMenu *options = menuBar()->addMenu(QStringLiteral("オプション"));
    options->setObjectName(QStringLiteral("mnuoption"));
    connect(addMenuItem(options, QStringLiteral("mnumondaihozon"),
                        QStringLiteral("問題の保存場所について")),
            &QAction::triggered, this, [this] { chooseProblemFolder(); });
    addMenuSeparator(options, QStringLiteral("mnubar4"));
    connect(addMenuItem(options, QStringLiteral("mnufont"), QStringLiteral("フォントの変更")),
            &QAction::triggered, this, [this] { chooseFont(); });
}

void Frmhyosi::set_gamen()
{
    const auto place = [this](QWidget *control, int w, int h, int l, int t) {
        set_cont(control, scaled(w, m_bairitu), scaled(h, m_bairitu), scaled(l, m_bairitu),
                 scaled(t, m_bairitu));
    };
    place(m_lbl1, 600, 40, 100, 40);
    place(m_File1, 300, 350, 100, 100);
    place(m_cmdok, 300, 50, 250, 450);
    place(m_cmdseiseki, 150, 50, 600, 450);
    place(m_cmdmondai, 150, 50, 600, 380);
    place(m_imghyosi, 250, 250, 500, 100);
    place(m_cmdsiyosya, 150, 50, 50, 450);
}

void Frmhyosi::set_fontsize()
{
    setPointSize(m_lbl1, 30 * double(m_bairitu));
    setPointSize(m_File1, 20 * double(m_bairitu));
    setPointSize(m_cmdok, 20 * double(m_bairitu));
    setPointSize(m_cmdseiseki, 20 * double(m_bairitu));
    setPointSize(m_cmdsiyosya, 20 * double(m_bairitu));
    setPointSize(m_cmdmondai, 16 * double(m_bairitu));
    set_cont(m_opyomi, scaled(130, m_bairitu), scaled(40, m_bairitu), scaled(10, m_bairitu),
             scaled(10, m_bairitu));
    set_cont(m_opkaki, scaled(130, m_bairitu), scaled(40, m_bairitu), scaled(10, m_bairitu),
             scaled(55, m_bairitu));
    setPointSize(m_opkaki, 16 * double(m_bairitu));
    setPointSize(m_opyomi, 16 * double(m_bairitu));
}

void Frmhyosi::showProblemFolder()
{
    m_listFolder = m_context.folder.problemFolder(m_context.state.mondai_folder);
    QDir::setCurrent(m_listFolder);
    // A folder that is missing or unreadable simply lists no problem sets.
    const QStringList names =
        QDir(m_listFolder)
            .entryList({QStringLiteral("*.ka5")}, QDir::Files | QDir::Readable,
                       QDir::Name | QDir::LocaleAware);
    m_File1->clear();
    m_File1->addItems(names);
}

void Frmhyosi::showResultsFeature()
{
    const bool on = m_context.state.seiseki_siyou;
    m_mnuonsiyou->setEnabled(!on);
    m_mnunosiyou->setEnabled(on);
    m_mnugakusyusya->setEnabled(on);
    m_mnuseiseki->setEnabled(on);
    m_cmdseiseki->setVisible(on);
    m_cmdsiyosya->setVisible(on);
}

void Frmhyosi::startLearning()
{
    const QList<QListWidgetItem *> selection = m_File1->selectedItems();
    if (selection.isEmpty())
        return;
    const QListWidgetItem *selected = selection.first();
    const QString fileName = selected->text();
    SharedState &state = m_context.state;
    if (!mondai_yomikomi(state, QDir(m_listFolder).filePath(fileName), state.kaki_mode)) {
        m_context.messages.inform(this, unreadableProblemSetMessage());
        return;
    }
    state.gakusyu_naiyou = (state.kaki_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) +
                           fileName.left(fileName.size() - 4);
    m_context.navigator.openDrill(state.kaki_mode);
    close();
}

void Frmhyosi::showResults()
{
    m_context.navigator.showResultsTable(this);
}

void Frmhyosi::chooseLearner()
{
    Frmsiyousya dialog(m_context, this);
    dialog.exec();
}

void Frmhyosi::makeProblems()
{
    m_context.navigator.openEditor();
    close();
}

void Frmhyosi::useResults()
{
    const bool yes =
        m_context.messages.ask(this, {QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                              "ファイルがシステムに必要です。\r"
                                              "成績表を使用しますか。"), QStringLiteral("成績表について")});
    if (!yes)
        return;
    m_context.state.seiseki_siyou = true;
    showResultsFeature();
    if (!save_settei(m_context.state, m_context.settings))
        m_context.messages.inform(this, {QStringLiteral("この設定をおぼえておけませんでした。"), QStringLiteral("成績表について")});
}

void Frmhyosi::stopUsingResults()
{
    m_context.state.seiseki_siyou = false;
    showResultsFeature();
    if (!save_settei(m_context.state, m_context.settings))
        m_context.messages.inform(this, {QStringLiteral("この設定をおぼえておけませんでした。"), QStringLiteral("成績表について")});
}

void Frmhyosi::chooseProblemFolder()
{
    m_context.messages.inform(this, {QStringLiteral("ここで保存場所を変更すると、\r"
                                             "問題を選ぶ画面では、変更した\r"
                                             "フォルダの中の問題が、自動的に\r"
                                             "表示されるようになります。"), QStringLiteral("保存場所の変更について")});
    {
        Frmfile chooser(m_context, this);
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
    // A cancelled dialog still rewrites the file, with the values unchanged; a failure here
    // is not reported and keeps the values in memory.
    m_context.folder.makeCurrent();
    writeSettingsFile(m_context.folder.filePath(settingsFileName),
                      displaySettings(state));
}

void Frmhyosi::creditKey(int key)
{
    static const QString letters = QStringLiteral("pikore");
    const QChar letter =
        (key >= Qt::Key_A && key <= Qt::Key_Z) ? QChar(u'a' + (key - Qt::Key_A)) : QChar();
    if (!letter.isNull() && letters.contains(letter))
        m_key_buf += letter;
    else
        m_key_buf.clear();
    if (m_key_buf.size() > 6)
        m_key_buf = m_key_buf.right(6);
    if (m_key_buf == letters)
        m_context.messages.inform(this, {QStringLiteral("ぴこれ　ぽこ"), QStringLiteral("制作")});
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
        if (m_cmdok->isEnabled())
            startLearning();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
