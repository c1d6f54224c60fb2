#include "frmsiyousya.h"

#include "accessible_names.h"
#include "app_context.h"
#include "fonts.h"
#include "message_service.h"
#include "navigator.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The window's inner area below its menu bar, from its design size in twips.
constexpr int surfaceWidth = twipsToPixels(6840);
constexpr int surfaceHeight = twipsToPixels(3690);

QFont mincho(double points, bool bold = false)
{
    return designFont(msMincho, points, bold);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QColor &colour, const QFont &font, const QString &tip)
{
    QPushButton *button = makeCommandButton(parent, QString::fromLatin1(name), caption, colour);
    button->setFont(font);
    button->setToolTip(tip);
    // Enter in the name box must not press whichever button happens to be first.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Frmsiyousya::Frmsiyousya(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_logic(context.state, context.folder)
{
    setWindowTitle(learnerSelectionCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildMenu();
    buildControls();
    layout()->activate();
    setFixedSize(sizeHint());

    centreOnScreen(this, m_context.screen.geometry());
    m_context.folder.makeCurrent();
    m_logic.load();
    showScreen();
    nameControls(this);
}

void Frmsiyousya::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->setNativeMenuBar(false);
    QMenu *menu = m_menuBar->addMenu(QStringLiteral("えらぶ"));
    m_mnuallclear = menu->addAction(QStringLiteral("学習者をすべて消す"));
    m_mnuallclear->setObjectName(QStringLiteral("mnuallclear"));
    menu->addSeparator();
    m_mnugakusyu = menu->addAction(QStringLiteral("学習をする"));
    m_mnugakusyu->setObjectName(QStringLiteral("mnugakusyu"));
    menu->addSeparator();
    m_mnuend = menu->addAction(QStringLiteral("おわり"));
    m_mnuend->setObjectName(QStringLiteral("mnuend"));

    connect(m_mnuallclear, &QAction::triggered, this, &Frmsiyousya::deleteAll);
    connect(m_mnugakusyu, &QAction::triggered, this, &Frmsiyousya::decide);
    connect(m_mnuend, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });
}

void Frmsiyousya::buildControls()
{
    auto *surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setFixedSize(surfaceWidth, surfaceHeight);
    // Only the window's own face takes its colour; the name box and the list stay white.
    QPalette face = surface->palette();
    face.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    surface->setPalette(face);
    surface->setAutoFillBackground(true);
    surface->setFont(mincho(9));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(m_menuBar);
    column->addWidget(surface);

    const QColor cyan(0x00, 0xFF, 0xFF);
    m_options = new QButtonGroup(this);
    m_option1 = makeButton(surface, "Option1", QStringLiteral("みんなで学習する"), cyan, mincho(12),
                           QStringLiteral("いろいろな人が自由にするとき"));
    m_option2 = makeButton(surface, "Option2", QStringLiteral("学習者をえらぶ"), cyan, mincho(12),
                           QStringLiteral("自分だけの学習の記録をつけるとき"));
    m_option3 = makeButton(surface, "Option3", QStringLiteral("新しい学習者"), cyan, mincho(12),
                           QStringLiteral("学習者が新しくなるとき"));
    makeOptionButton(m_option1, m_options);
    makeOptionButton(m_option2, m_options);
    makeOptionButton(m_option3, m_options);
    // The buttons' ids are the modes they choose.
    m_options->setId(m_option1, LearnerSelection::Everyone);
    m_options->setId(m_option2, LearnerSelection::ChooseLearner);
    m_options->setId(m_option3, LearnerSelection::NewLearner);
    placeInTwips(m_option1, 240, 120, 2055, 495);
    placeInTwips(m_option2, 2400, 120, 2055, 495);
    placeInTwips(m_option3, 4560, 120, 2055, 495);

    m_cmddel =
        makeButton(surface, "cmddel", QStringLiteral("学習者を消す"), QColor(0xFF, 0x00, 0xFF),
                   mincho(12), QStringLiteral("学習者を消します。"));
    placeInTwips(m_cmddel, 4560, 720, 2055, 495);

    m_command2 = makeButton(surface, "Command2", QStringLiteral("決定"), QColor(0x00, 0xFF, 0x00),
                            mincho(20.25, true), QStringLiteral("学習を始めます。"));
    placeInTwips(m_command2, 3960, 1560, 2295, 1575);

    m_text1 = new QLineEdit(surface);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(mincho(15.75));
    m_text1->setAccessibleName(QStringLiteral("新しい学習者の名前"));
    placeInTwips(m_text1, 240, 720, 3255, 495);
    m_text1->hide();

    m_list1 = new QListWidget(surface);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(mincho(15.75));
    m_list1->setAccessibleName(QStringLiteral("学習者のリスト"));
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    placeInTwips(m_list1, 480, 1320, 2535, 1950);
    m_list1->hide();

    connect(m_options, &QButtonGroup::buttonClicked, this, &Frmsiyousya::optionClicked);
    connect(m_cmddel, &QPushButton::clicked, this, &Frmsiyousya::deleteOne);
    connect(m_command2, &QPushButton::clicked, this, &Frmsiyousya::decide);
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_logic.setNewName(text);
        showScreen();
    });
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.select(row);
        showScreen();
    });
}

void Frmsiyousya::showScreen()
{
    const LearnerSelection::Screen &screen = m_logic.screen();
    {
        const QSignalBlocker blockList(m_list1);
        QStringList shown;
        for (int row = 0; row < m_list1->count(); ++row)
            shown.append(m_list1->item(row)->text());
        // A list edited by hand can hold a name megabytes long, whose layout would take
        // minutes; no usable name is longer than a file name, so only its start is shown.
        QStringList wanted;
        for (const QString &name : m_logic.names())
            wanted.append(name.size() > 256 ? name.left(256) + u'…' : name);
        if (shown != wanted) {
            m_list1->clear();
            m_list1->addItems(wanted);
        }
        if (m_list1->currentRow() != m_logic.selectedRow())
            m_list1->setCurrentRow(m_logic.selectedRow());
        if (m_logic.selectedRow() < 0)
            m_list1->clearSelection();
    }
    {
        const QSignalBlocker blockText(m_text1);
        if (m_text1->text() != m_logic.newName())
            m_text1->setText(m_logic.newName());
    }
    if (QAbstractButton *chosen = m_options->button(screen.chosen))
        chosen->setChecked(true);
    m_option2->setVisible(screen.option2Visible);
    m_cmddel->setVisible(screen.cmddelVisible);
    m_cmddel->setEnabled(screen.cmddelEnabled);
    m_command2->setEnabled(screen.command2Enabled);
    m_mnugakusyu->setEnabled(screen.command2Enabled);
    m_mnuallclear->setEnabled(screen.mnuallclearEnabled);
    m_text1->setVisible(screen.text1Visible);
    m_list1->setVisible(screen.list1Visible);
    if (m_logic.takeFocusRequest())
        m_text1->setFocus(Qt::OtherFocusReason);
}

void Frmsiyousya::tell(const std::optional<LearnerSelection::Notice> &notice)
{
    if (notice)
        m_context.messages.inform(this, {notice->prompt, notice->title});
}

void Frmsiyousya::optionClicked(QAbstractButton *button)
{
    const auto option = static_cast<LearnerSelection::Option>(m_options->id(button));
    // A click on the option that is already chosen changes nothing.
    if (option == m_logic.screen().chosen)
        return;
    m_logic.choose(option);
    showScreen();
}

void Frmsiyousya::decide()
{
    const LearnerSelection::Decision decision = m_logic.decide();
    tell(decision.notice);
    showScreen();
    if (decision.close)
        accept();
}

void Frmsiyousya::deleteOne()
{
    m_context.folder.makeCurrent();
    if (!m_context.messages.ask(this, {deleteLearnerPrompt, deleteOneLearnerTitle}))
        return;
    tell(m_logic.deleteSelected());
    showScreen();
}

void Frmsiyousya::deleteAll()
{
    m_context.folder.makeCurrent();
    if (!m_context.messages.ask(this, {deleteLearnerPrompt, deleteAllLearnersTitle}))
        return;
    tell(m_logic.deleteAll());
    showScreen();
}

void Frmsiyousya::done(int result)
{
    m_logic.close();
    QDialog::done(result);
}
