#include "frmtokuten.h"

#include "accessible_names.h"
#include "app_context.h"
#include "busy_window.h"
#include "fonts.h"
#include "frmkekka.h"
#include "program_folder.h"
#include "scaling.h"
#include "score_background.h"
#include "score_placement.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QColor blue(0x00, 0x00, 0xFF);
const QColor red(0xFF, 0x00, 0x00);
const QColor green(0x00, 0xFF, 0x00);
const QColor cyan(0x00, 0xFF, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor magenta(0xFF, 0x00, 0xFF);

} // namespace

Frmtokuten::Frmtokuten(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context),
      m_conversation(*this, context.messages, context.dialogs),
      m_score(context.state, context.store, context.clock, context.navigator, m_conversation,
              context.work)
{
    m_score.load();
    setObjectName(u"frmtokuten"_s);
    setWindowTitle(u"まなぽん　５年　得点"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_background = new ScoreBackground(m_context.folder.filePath(u"tokuten.svg"_s));
    m_background->setObjectName(u"picture"_s);
    m_background->setAccessibleName(u"とくてんの画面の絵"_s);
    setCentralWidget(m_background);

    const Qt::Alignment centredTop = Qt::AlignHCenter | Qt::AlignTop;
    m_label1 = makeLabel(m_background, u"Label1"_s, u"あなたのとくてんは"_s, centredTop);
    m_label2 = makeLabel(m_background, u"Label2"_s, m_score.view().points, centredTop);
    m_label3 = makeLabel(m_background, u"Label3"_s, u"てん"_s, centredTop);
    // The labels' and the commands' text sizes come with their places.
    m_label1->setFont(gothicFont(0));
    m_label2->setFont(gothicFont(0, true));
    m_label3->setFont(gothicFont(0));
    for (const auto &[label, colour] :
         {std::pair{m_label1, blue}, std::pair{m_label2, red}, std::pair{m_label3, green}}) {
        setTextColour(label, colour);
        makeTransparent(label);
    }
    m_cmdkekka = makeCommandButton(m_background, u"cmdkekka"_s, u"せいせきを見る"_s, cyan);
    m_cmdkekka->setFont(gothicFont(cmdkekkaPoints, true));
    m_cmdkekka->setDefault(true);
    m_command1 = makeCommandButton(m_background, u"Command1"_s, u"もういちどする"_s, yellow);
    m_command2 = makeCommandButton(m_background, u"Command2"_s, u"ちがうもんだいをする"_s, green);
    m_command3 = makeCommandButton(m_background, u"Command3"_s, u"おわりにする"_s, magenta);
    for (QPushButton *button : {m_command1, m_command2, m_command3})
        button->setFont(gothicFont(0));
    // A button with the focus takes Enter, as the results button does from anywhere else.
    for (QPushButton *button : {m_cmdkekka, m_command1, m_command2, m_command3})
        button->setAutoDefault(true);
    setTabOrder(m_cmdkekka, m_command1);
    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_command3);
    m_savingNotice =
        makeLabel(m_background, u"savingNotice"_s, u"成績を保存しています。しばらくまってね。"_s,
                  Qt::AlignLeft | Qt::AlignVCenter);
    m_savingNotice->setFont(gothicFont(0));
    setTextColour(m_savingNotice, blue);
    m_savingNotice->setAutoFillBackground(true);
    m_savingNotice->hide();

    // The window fills the screen and cannot be resized, so the placement is made once.
    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    setFixedSize(screen.size());
    // The places are bands of the screen's height, in pixels (scorePlacement).
    const ScorePlacement p = scorePlacement(innerWidth(this), innerHeight(this));
    const auto pixels = [](const QRect &r) {
        return DesignRect{r.left(), r.top(), r.width(), r.height()};
    };
    const ControlPlace placement[] = {
        {"Label1", pixels(p.label1), double(p.label1Points)},
        {"Label2", pixels(p.label2), double(p.label2Points)},
        {"Label3", pixels(p.label3), double(p.label3Points)},
        {"cmdkekka", pixels(p.cmdkekka)},
        {"Command1", pixels(p.command1), double(p.commandPoints)},
        {"Command2", pixels(p.command2), double(p.commandPoints)},
        {"Command3", pixels(p.command3), double(p.commandPoints)},
        {"savingNotice", pixels(p.savingNotice), double(p.commandPoints)},
    };
    applyPlacement(m_background, placement, PlacementRule::inPixels());

    m_cmdkekka->setVisible(m_score.view().resultsShown);
    connect(&m_score, &ScoreScreen::closing, this, &QWidget::close);
    // A way on pressed while the run is recorded is taken once it is (whenRecorded).
    m_busy = new BusyWindow(this, m_savingNotice, BusyWindow::Input::Taken);
    connect(&m_score, &ScoreScreen::recordingChanged, this,
            [this] { m_busy->setBusy(m_score.recording()); });
    m_busy->setBusy(m_score.recording());

    connect(m_cmdkekka, &QPushButton::clicked, this, &Frmtokuten::cmdkekka_Click);
    connect(m_command1, &QPushButton::clicked, this, &Frmtokuten::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Frmtokuten::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Frmtokuten::Command3_Click);
    nameControls(this);
}

void Frmtokuten::cmdkekka_Click()
{
    // The table shows the run among the records, so it opens once the run is recorded.
    m_score.whenRecorded([this] {
        {
            Frmkekka table(m_context, m_score.book(), m_score.bookConversation(), this);
            table.exec();
        }
        m_score.tableClosed();
    });
}

void Frmtokuten::Command1_Click()
{
    m_score.again();
}

void Frmtokuten::Command2_Click()
{
    m_score.otherProblems();
}

void Frmtokuten::Command3_Click()
{
    m_score.end();
}

void Frmtokuten::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the score screen is on screen, so that what went wrong while it recorded the run
    // stands over it.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            m_score.shown();
    });
}

void Frmtokuten::closeEvent(QCloseEvent *event)
{
    // A window closed while its run is being recorded goes once the run is recorded, so that
    // what went wrong is still told.
    if (m_score.recording()) {
        event->ignore();
        m_score.whenRecorded([this] { close(); });
        return;
    }
    QMainWindow::closeEvent(event);
}

void Frmtokuten::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && m_cmdkekka->isVisible()) {
        m_cmdkekka->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
