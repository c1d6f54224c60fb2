/*
 * Builds the problem-making window and joins it to the editor object that does the work. Menu
 * actions, shared with the buttons, call the editor's commands, and an edit in a box hands the
 * texts of all four boxes over. The editor answers a command with viewChanged, on which the boxes
 * and the two changing labels are filled again from its view. The menus have to be built before
 * the controls, and the connections to the editor made after them. Returning to the title or
 * ending the program goes through the navigator instead.
 */
#include "frmmondai.h"

#include "accessible_names.h"
#include "app_context.h"
#include "editor_box.h"
#include "fonts.h"
#include "navigator.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "widget_style.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The window is described in twips; its inner area below the menu bar is 7185 by 3495.
constexpr PlacementRule placement = PlacementRule::inTwips();
// A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make a pixel and this area is 479 by
// 233 pixels.
constexpr int designWidth = 7185;
constexpr int designHeight = 3495;
// The names are the object names that buildControls gives its controls, so the two have to be
// changed together. The figures are left, top, width and height, counted from the area below the
// menu bar.
constexpr ControlPlace editorPlacement[] = {
    {"Label1", {240, 120, 1815, 375}},     {"Label2", {2160, 0, 2295, 495}},
    {"cmdyomikomu", {5520, 0, 1335, 495}}, {"Label3", {120, 840, 6255, 375}},
    {"Text1", {120, 1200, 6855, 735}},     {"Label4", {0, 2280, 2295, 375}},
    {"Text2", {2280, 2040, 1335, 735}},    {"Label5", {3840, 2280, 855, 495}},
    {"Text3", {4560, 2160, 495, 495}},     {"Label6", {5520, 2280, 855, 495}},
    {"Text4", {6360, 2160, 495, 495}},     {"cmdmodoru", {120, 2880, 975, 495}},
    {"cmdtugi", {1200, 2880, 1575, 495}},  {"cmdkesu", {2880, 2880, 1095, 495}},
    {"cmdhozon", {4200, 2880, 1095, 495}}, {"cmdcancel", {5520, 2880, 975, 495}},
};

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignTop;

// The installed substitute of ＭＳ Ｐゴシック is a little wider than the font the window was
// designed with. A caption that no longer fits on its one line is widened about its centre,
// within the window, rather than cut off: a place that follows the caption's text.
void keepOnOneLine(QLabel *label)
{
    // The measurement below is for a single line, so the wrapping that buildControls switches on
    // for its captions is taken back first.
    label->setWordWrap(false);
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed <= label->width())
        return;
    const int areaWidth = placement.toPixels(designWidth);
    const int width = std::min(needed, areaWidth);
    // Half the added width goes to the left, held inside the window. A label 417 wide at x 8 whose
    // caption needs 440 gives 8 - 11 = -3, which becomes 0 in an area of 479. As width is at most
    // areaWidth, the upper bound cannot drop below the lower one, which std::clamp requires.
    const int left = std::clamp(label->x() - (width - label->width()) / 2, 0, areaWidth - width);
    label->setGeometry(left, label->y(), width, label->height());
}

EditorBox *makeBox(QWidget *parent, const QString &name, int limit,
                   const QString &toolTip = QString())
{
    auto *box = new EditorBox(limit, parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

} // namespace

// The conversation is declared before the editor in the class, so it exists when the editor is
// handed it. Constructing the editor also sets the shared problem count, positions and lengths to
// 0, while the shared texts stay.
Frmmondai::Frmmondai(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context),
      m_conversation(*this, context.messages, context.dialogs),
      m_editor(context.state, context.folder, m_conversation)
{
    setObjectName(u"frmmondai"_s);
    setWindowTitle(u"問題を作る"_s);
    // With CustomizeWindowHint the title bar gets just the parts listed, so there is no minimise
    // or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The menu items come first: the buttons are bound to them.
    buildMenus();
    buildControls();
    connectEditor();
    // The design height leaves out the menu bar, so its height is added. The size hint is asked
    // once the menus are filled, because the window has not been laid out yet.
    setFixedSize(placement.toPixels(designWidth),
                 placement.toPixels(designHeight) + menuBar()->sizeHint().height());
    centreOnScreen(this, m_context.screen.geometry());
    // The editor signals only when a command runs, so the first view has to be drawn by hand.
    showView();
    m_text1->setFocus();
    nameControls(this);
}

void Frmmondai::buildMenus()
{
    QMenu *file = menuBar()->addMenu(u"えらぶ"_s);
    file->setObjectName(u"mnufile"_s);
    m_yomikomu = addMenuItem(file, u"mnuyomikomu"_s, u"よみこむ"_s);
    file->addSeparator();
    QAction *hajimekara = addMenuItem(file, u"mnuhajimekara"_s, u"はじめから"_s);
    file->addSeparator();
    m_hozon = addMenuItem(file, u"mnuhozon"_s, u"保存する"_s);
    file->addSeparator();
    m_cancel = addMenuItem(file, u"mnucancel"_s, u"表紙へ"_s);
    file->addSeparator();
    QAction *end = addMenuItem(file, u"mnuend"_s, u"おわりにする"_s);

    QMenu *mondai = menuBar()->addMenu(u"問題"_s);
    mondai->setObjectName(u"mnumondai"_s);
    m_tugi = addMenuItem(mondai, u"mnutugi"_s, u"次の問題"_s);
    m_modoru = addMenuItem(mondai, u"mnumodoru"_s, u"もどる"_s);
    mondai->addSeparator();
    m_kesu = addMenuItem(mondai, u"mnukesu"_s, u"けす"_s);

    // This item sits on the bar itself without a menu, so choosing it shows the help at once.
    QAction *setumei = menuBar()->addAction(u"位置と文字数について"_s);
    setumei->setObjectName(u"mnusetumei"_s);

    connect(m_yomikomu, &QAction::triggered, &m_editor, &ProblemSetEditor::yomikomu);
    connect(hajimekara, &QAction::triggered, &m_editor, &ProblemSetEditor::hajimekara);
    connect(m_hozon, &QAction::triggered, &m_editor, &ProblemSetEditor::hozon);
    connect(m_cancel, &QAction::triggered, this, &Frmmondai::cancel);
    connect(end, &QAction::triggered, this, &Frmmondai::end);
    connect(m_tugi, &QAction::triggered, &m_editor, &ProblemSetEditor::tugi);
    connect(m_modoru, &QAction::triggered, &m_editor, &ProblemSetEditor::modoru);
    connect(m_kesu, &QAction::triggered, &m_editor, &ProblemSetEditor::kesu);
    connect(setumei, &QAction::triggered, &m_editor, &ProblemSetEditor::setumei);
}

void Frmmondai::buildControls()
{
    // As the central widget it lies below the menu bar and belongs to the window, so the placement
    // figures need no offset for the menu.
    auto *area = new QWidget(this);
    area->setObjectName(u"area"_s);
    setCentralWidget(area);

    m_label1 = makeLabel(area, u"Label1"_s, designProblemCaption(), centred);
    m_label1->setFont(pGothicFont(14.25));
    m_label2 = makeLabel(area, u"Label2"_s, QString(), leftAligned);
    m_label2->setFont(pGothicFont(12));
    setTextColour(m_label2, QColor(0xFF, 0x00, 0x00));
    QPushButton *yomikomu = makeCommandButton(area, u"cmdyomikomu"_s, u"よみこむ"_s, QColor(),
                                              u"今まで作った問題をよみこみます。"_s);

    QLabel *rule =
        makeLabel(area, u"Label3"_s,
                  u"問題（１０文字まで、漢字にするところはカタカナかひらがなで）"_s, centred);
    rule->setFont(pGothicFont(12));
    m_text1 = makeBox(area, u"Text1"_s, 10);
    m_text1->setFont(minchoFont(20.25));
    // The sentence box is a box of several lines whose text starts at its top.
    m_text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel *answer = makeLabel(area, u"Label4"_s, u"答え（２文字まで）"_s, centred);
    answer->setFont(pGothicFont(14.25));
    m_text2 = makeBox(area, u"Text2"_s, 2);
    m_text2->setFont(minchoFont(20.25));
    QLabel *position = makeLabel(area, u"Label5"_s, u"位置"_s, centred);
    position->setFont(pGothicFont(12));
    // Only one character can be typed, but a loaded number such as 12 is still shown whole, since
    // showView puts it in with fill.
    m_text3 = makeBox(area, u"Text3"_s, 1, u"答えが前から何文字めかを書く"_s);
    m_text3->setFont(pGothicFont(12));
    // Positions and lengths are typed with the input method off, as plain digits.
    m_text3->refuseInputMethod();
    QLabel *length = makeLabel(area, u"Label6"_s, u"文字数"_s, leftAligned);
    length->setFont(pGothicFont(12));
    m_text4 = makeBox(area, u"Text4"_s, 1, u"答えの文字数を書く"_s);
    m_text4->setFont(pGothicFont(12));
    m_text4->refuseInputMethod();
    for (QLabel *label : {m_label1, m_label2, rule, answer, position, length})
        label->setWordWrap(true);
    // The boxes are named after the captions that stand beside them.
    m_text1->setAccessibleName(u"問題"_s);
    m_text2->setAccessibleName(u"答え"_s);
    m_text3->setAccessibleName(u"位置"_s);
    m_text4->setAccessibleName(u"文字数"_s);

    const QColor yellow(0xFF, 0xFF, 0x00);
    QPushButton *modoru =
        makeCommandButton(area, u"cmdmodoru"_s, u"もどる"_s, yellow, u"前の問題にもどります。"_s);
    QPushButton *tugi =
        makeCommandButton(area, u"cmdtugi"_s, u"次の問題"_s, yellow, u"次の問題を作ります。"_s);
    // Only a QDialog passes Enter from its other controls to the default button. In this main
    // window the returnPressed connections below do that for the boxes.
    tugi->setDefault(true);
    QPushButton *kesu =
        makeCommandButton(area, u"cmdkesu"_s, u"けす"_s, yellow, u"問題をけします。"_s);
    QPushButton *hozon = makeCommandButton(area, u"cmdhozon"_s, u"保存する"_s,
                                           QColor(0x00, 0xFF, 0x00), u"作った問題を保存します。"_s);
    QPushButton *cancel = makeCommandButton(area, u"cmdcancel"_s, u"表紙へ"_s,
                                            QColor(0x00, 0xFF, 0xFF), u"前の画面にもどります。"_s);
    for (QPushButton *button : {yomikomu, modoru, tugi, kesu, hozon, cancel}) {
        button->setFont(pGothicFont(12));
        // Enter on a button that has the focus presses that button.
        button->setAutoDefault(true);
    }
    // The fonts are set and the places applied before the caption is measured, because
    // keepOnOneLine compares the text's width in its font with the label's final width.
    applyPlacement(area, editorPlacement, placement);
    keepOnOneLine(rule);

    // The buttons get no connection to the editor of their own. They work through the menu
    // actions, whose commands are connected once, in buildMenus.
    bindButton(yomikomu, m_yomikomu);
    bindButton(hozon, m_hozon);
    bindButton(cancel, m_cancel);
    bindButton(tugi, m_tugi);
    bindButton(modoru, m_modoru);
    bindButton(kesu, m_kesu);

    // From the last box Tab goes straight to the next-problem button, then on to saving. Ten
    // widgets make nine neighbouring pairs, hence the i + 1 in the loop's condition.
    const QList<QWidget *> tabOrder{m_text1, m_text2, m_text3, m_text4,  tugi,
                                    hozon,   cancel,  modoru,  yomikomu, kesu};
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i), tabOrder.at(i + 1));

    // QLineEdit holds back returnPressed while its validator refuses the text. The validator of
    // EditorBox answers Acceptable for whatever it leaves, so Enter works in an empty box too.
    for (EditorBox *box : {m_text1, m_text2, m_text3, m_text4}) {
        // Only what the user edits goes to the editor; what showView fills in is its already.
        connect(box, &QLineEdit::textEdited, this, [this] {
            // setBoxes replaces all four texts, so the unedited ones have to be sent along. They
            // wait in the editor's view until a move to another problem or a save writes them to
            // the problem's slot. It emits no viewChanged, so typing does not refill the boxes or
            // move the cursor.
            m_editor.setBoxes({m_text1->text(), m_text2->text(), m_text3->text(), m_text4->text()});
        });
        // Enter in any box, the sentence box included, goes on to the next problem.
        connect(box, &QLineEdit::returnPressed, m_tugi, &QAction::trigger);
    }
}

void Frmmondai::connectEditor()
{
    // The editor emits viewChanged before it asks for the focus, so the sentence box is already
    // filled when it gets it.
    connect(&m_editor, &ProblemSetEditor::viewChanged, this, &Frmmondai::showView);
    connect(&m_editor, &ProblemSetEditor::sentenceFocusRequested, this,
            [this] { m_text1->setFocus(); });
}

void Frmmondai::showView()
{
    const EditorView &view = m_editor.view();
    // fill raises the box's allowance to the length of the text before setting it. A loaded
    // sentence of 14 characters stays whole in the box for 10, where setText alone would lose the
    // last 4 to the validator.
    m_text1->fill(view.boxes.text1);
    m_text2->fill(view.boxes.text2);
    m_text3->fill(view.boxes.text3);
    m_text4->fill(view.boxes.text4);
    m_label1->setText(view.label1);
    m_label2->setText(view.label2);
}

void Frmmondai::cancel()
{
    // The title is opened before this window closes, since Qt by default quits the application
    // when its last visible window is closed.
    m_context.navigator.openTitle();
    close();
}

void Frmmondai::end()
{
    // Unlike cancel, this does not close the window itself but leaves the ending to the navigator.
    m_context.navigator.endProgram();
}
