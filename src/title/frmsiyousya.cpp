/*
 * Shows the learner selection as a modal dialog and leaves its rules to a LearnerSelection.
 * Clicks, typed text and list rows go from the controls to that object; when it reports a changed
 * view, showView copies the whole view back into the controls. Writing to the list and the name
 * box is done with their signals blocked, so a redraw is not taken for user input. The constructor
 * builds the menu, then the controls that use its action, then the connections, and loads only
 * after these.
 */
#include "frmsiyousya.h"

#include "accessible_names.h"
#include "app_context.h"
#include "busy_window.h"
#include "fonts.h"
#include "navigator.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window is described in twips; its inner area below the menu bar is 6840 by 3690.
constexpr PlacementRule placement = PlacementRule::inTwips();
constexpr int surfaceWidth = placement.toPixels(6840);
constexpr int surfaceHeight = placement.toPixels(3690);
// Left, top, width and height in twips inside the surface. The name box ends at 720 + 495 = 1215
// and the list starts at 1320, so both can be visible at once; the list ends at 3270, above the
// notice at 3330.
constexpr ControlPlace learnerPlacement[] = {
    {"Option1", {240, 120, 2055, 495}},     {"Option2", {2400, 120, 2055, 495}},
    {"Option3", {4560, 120, 2055, 495}},    {"cmddel", {4560, 720, 2055, 495}},
    {"Command2", {3960, 1560, 2295, 1575}}, {"Text1", {240, 720, 3255, 495}},
    {"List1", {480, 1320, 2535, 1950}},     {"savingNotice", {240, 3330, 6360, 330}},
};

// A list edited by hand can hold a name megabytes long, whose layout would take minutes; no
// usable name is longer than a file name, so only its start is shown.
constexpr qsizetype longestShownName = 256;

const QString readingNotice = u"学習者の一覧を読みこんでいます。しばらくまってね。"_s;
const QString changingNotice = u"学習者の一覧を書きかえています。しばらくまってね。"_s;

} // namespace

Frmsiyousya::Frmsiyousya(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_logic(context.state, context.store, m_conversation, context.work)
{
    setWindowTitle(learnerSelectionCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildMenu();
    buildControls();
    connectControls();
    // The window has not been shown yet, so its layout is made to run now. With no margins or
    // spacing, the size hint is then the fixed surface plus the menu bar, and that becomes the
    // window's size.
    layout()->activate();
    setFixedSize(sizeHint());
    refuseMinimising(this);

    // Centring uses the window's size, so it comes after that size is fixed.
    centreOnScreen(this, m_context.screen.geometry());
    // The focus starts on the chosen option, so that the focus frame never stands on another
    // one; the arrow keys then move the choice and the focus together.
    connect(&m_logic, &LearnerSelection::loaded, this, [this] {
        if (QAbstractButton *chosen = m_options->button(m_logic.view().chosen))
            chosen->setFocus(Qt::OtherFocusReason);
    });
    // Loading follows every connect, the one to loaded included: a signal sent during the call
    // would otherwise find no receiver.
    m_logic.load();
    nameControls(this);
}

void Frmsiyousya::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(u"menuBar"_s);
    // Keeps the bar inside the window even on a desktop with a global menu bar.
    m_menuBar->setNativeMenuBar(false);
    QMenu *menu = m_menuBar->addMenu(u"えらぶ"_s);
    m_mnuallclear = addMenuItem(menu, u"mnuallclear"_s, u"学習者をすべて消す"_s);
    menu->addSeparator();
    // This one action stands for the decision: Command2 is bound to it later, and showView enables
    // or disables the action, not the button.
    m_decide = addMenuItem(menu, u"mnugakusyu"_s, u"学習をする"_s);
    menu->addSeparator();
    m_mnuend = addMenuItem(menu, u"mnuend"_s, u"おわり"_s);
}

void Frmsiyousya::buildControls()
{
    auto *surface = new QWidget(this);
    surface->setObjectName(u"surface"_s);
    surface->setFixedSize(surfaceWidth, surfaceHeight);
    // Only the window's own face takes its colour; the name box and the list stay white.
    QPalette face = surface->palette();
    face.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    surface->setPalette(face);
    surface->setAutoFillBackground(true);
    surface->setFont(minchoFont(9));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The layout keeps the menu bar above the surface, so the placement's coordinates begin below
    // the bar.
    column->setMenuBar(m_menuBar);
    column->addWidget(surface);

    const QColor cyan(0x00, 0xFF, 0xFF);
    m_options = new QButtonGroup(this);
    m_option1 = makeCommandButton(surface, u"Option1"_s, u"みんなで学習する"_s, cyan,
                                  u"いろいろな人が自由にするとき"_s);
    m_option2 = makeCommandButton(surface, u"Option2"_s, u"学習者をえらぶ"_s, cyan,
                                  u"自分だけの学習の記録をつけるとき"_s);
    m_option3 = makeCommandButton(surface, u"Option3"_s, u"新しい学習者"_s, cyan,
                                  u"学習者が新しくなるとき"_s);
    makeOptionButton(m_option1, m_options);
    makeOptionButton(m_option2, m_options);
    makeOptionButton(m_option3, m_options);
    // The buttons' ids are the modes they choose.
    m_options->setId(m_option1, LearnerSelectionView::Everyone);
    // The same ids come back through idClicked and are cast to an option there, and showView finds
    // the button to check by them.
    m_options->setId(m_option2, LearnerSelectionView::ChooseLearner);
    m_options->setId(m_option3, LearnerSelectionView::NewLearner);

    m_cmddel = makeCommandButton(surface, u"cmddel"_s, u"学習者を消す"_s, QColor(0xFF, 0x00, 0xFF),
                                 u"学習者を消します。"_s);

    m_command2 = makeCommandButton(surface, u"Command2"_s, u"決定"_s, QColor(0x00, 0xFF, 0x00),
                                   u"学習を始めます。"_s);
    m_command2->setFont(minchoFont(20.25, true));

    for (QPushButton *button : {m_option1, m_option2, m_option3, m_cmddel})
        button->setFont(minchoFont(12));
    // Enter presses the button that has the focus; in the name box and the list, where no
    // button has it, it presses 決定 (while that is enabled), never whichever button comes first.
    for (QPushButton *button : {m_option1, m_option2, m_option3, m_cmddel, m_command2})
        button->setAutoDefault(true);
    m_command2->setDefault(true);

    m_text1 = new QLineEdit(surface);
    m_text1->setObjectName(u"Text1"_s);
    m_text1->setFont(minchoFont(15.75));
    m_text1->setAccessibleName(u"新しい学習者の名前"_s);
    m_text1->hide();

    m_list1 = new QListWidget(surface);
    m_list1->setObjectName(u"List1"_s);
    m_list1->setFont(minchoFont(15.75));
    m_list1->setAccessibleName(u"学習者のリスト"_s);
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->hide();

    // The buttons draw their own focus frame; the boxes are given one as plain.
    showFocusFrame(m_text1);
    showFocusFrame(m_list1);

    QLabel *notice = makeBusyNotice(surface, changingNotice);
    notice->setFont(minchoFont(9));
    m_busy = new BusyWindow(this, notice, BusyWindow::Input::Dropped);

    applyPlacement(surface, learnerPlacement, placement);
    bindButton(m_command2, m_decide);
}

void Frmsiyousya::connectControls()
{
    connect(&m_logic, &LearnerSelection::viewChanged, this, &Frmsiyousya::showView);
    connect(&m_logic, &LearnerSelection::newNameFocusRequested, this,
            [this] { m_text1->setFocus(Qt::OtherFocusReason); });
    connect(&m_logic, &LearnerSelection::decided, this, &QDialog::accept);
    connect(&m_logic, &LearnerSelection::busyChanged, this, [this] {
        // The wording is picked at each change of the busy state: one notice for loading, the
        // other for any other work.
        m_busy->setBusy(m_logic.busy(), m_logic.loading() ? readingNotice : changingNotice);
    });

    // idClicked answers to clicks only, so the setChecked in showView does not come back here as a
    // new choice.
    connect(m_options, &QButtonGroup::idClicked, this,
            [this](int id) { m_logic.choose(static_cast<LearnerSelection::Option>(id)); });
    connect(m_cmddel, &QPushButton::clicked, &m_logic, &LearnerSelection::deleteSelected);
    connect(m_decide, &QAction::triggered, &m_logic, &LearnerSelection::decide);
    connect(m_mnuallclear, &QAction::triggered, &m_logic, &LearnerSelection::deleteAll);
    connect(m_mnuend, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });
    connect(m_text1, &QLineEdit::textChanged, &m_logic, &LearnerSelection::setNewName);
    connect(m_list1, &QListWidget::currentRowChanged, &m_logic, &LearnerSelection::select);
}

void Frmsiyousya::showView()
{
    const LearnerSelectionView &view = m_logic.view();
    {
        // Clearing the list or setting its row would emit currentRowChanged and pass a passing row
        // to LearnerSelection::select.
        const QSignalBlocker blockList(m_list1);
        QStringList shown;
        for (int row = 0; row < m_list1->count(); ++row)
            shown.append(m_list1->item(row)->text());
        // The shortened texts are compared, since those are what the list holds. A name of 300
        // characters becomes 256 and an ellipsis; one of exactly 256 stays whole. Rows keep the
        // order of view.names, and selection goes by row, so two long names with the same start
        // remain distinct.
        QStringList wanted;
        for (const QString &name : view.names)
            wanted.append(name.size() > longestShownName ? name.left(longestShownName) + u'…'
                                                         : name);
        // An unchanged list is left alone, which keeps its scroll position and current row.
        if (shown != wanted) {
            m_list1->clear();
            m_list1->addItems(wanted);
        }
        if (m_list1->currentRow() != view.selectedRow)
            m_list1->setCurrentRow(view.selectedRow);
        // Qt keeps the current row and the selection separately, so the highlight is removed
        // explicitly when no row is chosen.
        if (view.selectedRow < 0)
            m_list1->clearSelection();
    }
    {
        const QSignalBlocker blockText(m_text1);
        // setText moves the cursor to the end, so writing back equal text would disturb someone
        // editing in the middle of a name.
        if (m_text1->text() != view.newName)
            m_text1->setText(view.newName);
    }
    if (QAbstractButton *chosen = m_options->button(view.chosen))
        chosen->setChecked(true);
    m_option2->setVisible(view.option2Visible);
    m_cmddel->setVisible(view.deleteVisible);
    m_cmddel->setEnabled(view.deleteEnabled);
    m_decide->setEnabled(view.decideEnabled);
    m_mnuallclear->setEnabled(view.deleteAllEnabled);
    m_text1->setVisible(view.newNameVisible);
    m_list1->setVisible(view.namesVisible);
}

// Accepting, Escape and the title bar's close button all pass through here in QDialog, so the
// logic is closed whichever way the dialog ends, and before exec() returns to the title screen,
// which ignores the result.
void Frmsiyousya::done(int result)
{
    m_logic.close();
    QDialog::done(result);
}
