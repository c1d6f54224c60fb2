#include "frmtokuten.h"

#include "accessible_names.h"
#include "app_context.h"
#include "fonts.h"
#include "frmkekka.h"
#include "navigator.h"
#include "program_folder.h"
#include "scaling.h"
#include "score_background.h"
#include "score_placement.h"
#include "screen_service.h"
#include "shared_state.h"
#include "widget_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor blue(0x00, 0x00, 0xFF);
const QColor red(0xFF, 0x00, 0x00);
const QColor green(0x00, 0xFF, 0x00);
const QColor cyan(0x00, 0xFF, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor magenta(0xFF, 0x00, 0xFF);

QLabel *makeLabel(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(label, colour);
    makeTransparent(label);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QColor &face)
{
    QPushButton *button = makeCommandButton(parent, name, caption, face);
    // A button with the focus takes Enter, as the results button does from anywhere else.
    button->setAutoDefault(true);
    return button;
}

void place(QWidget *control, const QRect &rect)
{
    set_cont(control, qint16(rect.width()), qint16(rect.height()), qint16(rect.left()),
             qint16(rect.top()));
}

} // namespace

Frmtokuten::Frmtokuten(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmtokuten"));
    setWindowTitle(QStringLiteral("まなぽん　５年　得点"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_background = new ScoreBackground(m_context.folder.filePath(QStringLiteral("tokuten.svg")));
    m_background->setObjectName(QStringLiteral("picture"));
    m_background->setAccessibleName(QStringLiteral("とくてんの画面の絵"));
    setCentralWidget(m_background);

    const QString gothic = msGothic;
    m_label1 = makeLabel(m_background, QStringLiteral("Label1"), blue);
    m_label2 = makeLabel(m_background, QStringLiteral("Label2"), red);
    m_label3 = makeLabel(m_background, QStringLiteral("Label3"), green);
    m_cmdkekka = makeButton(m_background, QStringLiteral("cmdkekka"),
                            QStringLiteral("せいせきを見る"), cyan);
    m_cmdkekka->setFont(designFont(gothic, cmdkekkaPoints, true));
    m_cmdkekka->setDefault(true);
    m_command1 = makeButton(m_background, QStringLiteral("Command1"),
                            QStringLiteral("もういちどする"), yellow);
    m_command2 = makeButton(m_background, QStringLiteral("Command2"),
                            QStringLiteral("ちがうもんだいをする"), green);
    m_command3 = makeButton(m_background, QStringLiteral("Command3"),
                            QStringLiteral("おわりにする"), magenta);
    setTabOrder(m_cmdkekka, m_command1);
    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_command3);

    // The window fills the screen and cannot be resized, so the placement is made once.
    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    setFixedSize(screen.size());
    const ScorePlacement p = scorePlacement(innerWidth(this), innerHeight(this));
    place(m_label1, p.label1);
    place(m_label2, p.label2);
    place(m_label3, p.label3);
    place(m_cmdkekka, p.cmdkekka);
    place(m_command1, p.command1);
    place(m_command2, p.command2);
    place(m_command3, p.command3);
    m_label1->setFont(designFont(gothic, p.label1Points));
    m_label2->setFont(designFont(gothic, p.label2Points, true));
    m_label3->setFont(designFont(gothic, p.label3Points));
    for (QPushButton *button : {m_command1, m_command2, m_command3})
        button->setFont(designFont(gothic, p.commandPoints));

    m_label1->setText(QStringLiteral("あなたのとくてんは"));
    m_label2->setText(QString::number(int(m_context.state.seikai_su) * 10));
    m_label3->setText(QStringLiteral("てん"));

    // The table records the run only while it is loaded from here.
    m_context.state.kekka_kiroku = true;
    m_cmdkekka->setVisible(false);
    if (m_context.state.seiseki_siyou) {
        m_kekka = new Frmkekka(m_context, this);
        m_cmdkekka->setVisible(true);
    }
    m_context.state.kekka_kiroku = false;

    connect(m_cmdkekka, &QPushButton::clicked, this, &Frmtokuten::cmdkekka_Click);
    connect(m_command1, &QPushButton::clicked, this, &Frmtokuten::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Frmtokuten::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Frmtokuten::Command3_Click);
    nameControls(this);
}

void Frmtokuten::cmdkekka_Click()
{
    if (!m_kekka)
        m_kekka = new Frmkekka(m_context, this);
    m_kekka->exec();
    // However the table was closed it is unloaded; the next look reads the file afresh.
    delete m_kekka.data();
}

void Frmtokuten::Command1_Click()
{
    m_context.navigator.openDrill(m_context.state.kaki_mode);
    close();
    delete m_kekka.data();
}

void Frmtokuten::Command2_Click()
{
    m_context.navigator.openTitle();
    close();
    delete m_kekka.data();
}

void Frmtokuten::Command3_Click()
{
    m_context.navigator.endProgram();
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
