#include "frmmondai.h"

#include "accessible_names.h"
#include "app_context.h"
#include "dialog_service.h"
#include "editor_box.h"
#include "fonts.h"
#include "message_service.h"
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

namespace {

// The inner area below the menu bar, in twips.
constexpr int designWidth = 7185;
constexpr int designHeight = 3495;

struct Place {
    int left;
    int top;
    int width;
    int height;
};

QFont pGothic(double points)
{
    return designFont(msPGothic, points);
}

QFont mincho(double points)
{
    return designFont(msMincho, points);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, double points,
                  bool centred, Place place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(pGothic(points));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(true);
    placeInTwips(label, place.left, place.top, place.width, place.height);
    return label;
}

// The installed substitute of ＭＳ Ｐゴシック is a little wider than the font the window was
// designed with. A caption that no longer fits on its one line is widened about its centre,
// within the window, rather than cut off.
void keepOnOneLine(QLabel *label)
{
    label->setWordWrap(false);
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed <= label->width())
        return;
    const int areaWidth = twipsToPixels(designWidth);
    const int width = std::min(needed, areaWidth);
    const int left = std::clamp(label->x() - (width - label->width()) / 2, 0, areaWidth - width);
    label->setGeometry(left, label->y(), width, label->height());
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &tooltip, const QColor &face, Place place)
{
    QPushButton *button = makeCommandButton(parent, QLatin1String(name), caption, face);
    button->setToolTip(tooltip);
    button->setFont(pGothic(12));
    // Enter on a button that has the focus presses that button.
    button->setAutoDefault(true);
    placeInTwips(button, place.left, place.top, place.width, place.height);
    return button;
}

EditorBox *makeBox(QWidget *parent, const char *name, int limit, const QFont &font,
                   bool inputMethod, const QString &tooltip, Place place)
{
    auto *box = new EditorBox(limit, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(font);
    box->setToolTip(tooltip);
    if (!inputMethod) {
        // Positions and lengths are typed with the input method off, as plain digits.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
    }
    placeInTwips(box, place.left, place.top, place.width, place.height);
    return box;
}

QAction *makeItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QString helpText()
{
    return QStringList{
        QStringLiteral("位置と文字数を入れると、その部分が"),
        QStringLiteral("赤く色が変わります。"),
        QString(),
        QStringLiteral("位置--漢字に変えたい部分が、前から何文字目か。"),
        QStringLiteral("　　　先頭なら１です。"),
        QString(),
        QStringLiteral("文字数--読み仮名の文字数です。"),
        QStringLiteral("　　　　「かわ」は、２です。"),
    }
        .join(u'\r');
}

const QString openFilter = QStringLiteral("漢字問題５年|*.ka5|漢字問題ファイル|*.kam");
const QString saveFilter = QStringLiteral("漢字問題５年|*.ka5");

} // namespace

Frmmondai::Frmmondai(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_editor(context.state)
{
    setObjectName(QStringLiteral("frmmondai"));
    setWindowTitle(QStringLiteral("問題を作る"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildMenus();
    setFixedSize(twipsToPixels(designWidth),
                 twipsToPixels(designHeight) + menuBar()->sizeHint().height());
    centreOnScreen(this, m_context.screen.geometry());
    showEditor();
    m_text1->setFocus();
    nameControls(this);
}

void Frmmondai::buildControls()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("area"));
    setCentralWidget(area);

    m_label1 =
        makeLabel(area, "Label1", designProblemCaption(), 14.25, true, {240, 120, 1815, 375});
    m_label2 = makeLabel(area, "Label2", QString(), 12, false, {2160, 0, 2295, 495});
    setTextColour(m_label2, QColor(0xFF, 0x00, 0x00));
    auto *yomikomu = makeButton(area, "cmdyomikomu", QStringLiteral("よみこむ"),
                                QStringLiteral("今まで作った問題をよみこみます。"), QColor(),
                                {5520, 0, 1335, 495});
    keepOnOneLine(makeLabel(area, "Label3",
                            QStringLiteral("問題（１０文字まで、漢字にするところはカタカナかひら"
                                           "がなで）"),
                            12, true, {120, 840, 6255, 375}));
    m_text1 = makeBox(area, "Text1", 10, mincho(20.25), true, QString(), {120, 1200, 6855, 735});
    // The sentence box is a box of several lines whose text starts at its top.
    m_text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeLabel(area, "Label4", QStringLiteral("答え（２文字まで）"), 14.25, true,
              {0, 2280, 2295, 375});
    m_text2 = makeBox(area, "Text2", 2, mincho(20.25), true, QString(), {2280, 2040, 1335, 735});
    makeLabel(area, "Label5", QStringLiteral("位置"), 12, true, {3840, 2280, 855, 495});
    m_text3 = makeBox(area, "Text3", 1, pGothic(12), false,
                      QStringLiteral("答えが前から何文字めかを書く"), {4560, 2160, 495, 495});
    makeLabel(area, "Label6", QStringLiteral("文字数"), 12, false, {5520, 2280, 855, 495});
    m_text4 = makeBox(area, "Text4", 1, pGothic(12), false, QStringLiteral("答えの文字数を書く"),
                      {6360, 2160, 495, 495});
    // The boxes are named after the captions that stand beside them.
    m_text1->setAccessibleName(QStringLiteral("問題"));
    m_text2->setAccessibleName(QStringLiteral("答え"));
    m_text3->setAccessibleName(QStringLiteral("位置"));
    m_text4->setAccessibleName(QStringLiteral("文字数"));

    const QColor yellow(0xFF, 0xFF, 0x00);
    auto *modoru =
        makeButton(area, "cmdmodoru", QStringLiteral("もどる"),
                   QStringLiteral("前の問題にもどります。"), yellow, {120, 2880, 975, 495});
    m_tugi = makeButton(area, "cmdtugi", QStringLiteral("次の問題"),
                        QStringLiteral("次の問題を作ります。"), yellow, {1200, 2880, 1575, 495});
    m_tugi->setDefault(true);
    auto *kesu = makeButton(area, "cmdkesu", QStringLiteral("けす"),
                            QStringLiteral("問題をけします。"), yellow, {2880, 2880, 1095, 495});
    auto *hozon = makeButton(area, "cmdhozon", QStringLiteral("保存する"),
                             QStringLiteral("作った問題を保存します。"), QColor(0x00, 0xFF, 0x00),
                             {4200, 2880, 1095, 495});
    auto *cancel = makeButton(area, "cmdcancel", QStringLiteral("表紙へ"),
                              QStringLiteral("前の画面にもどります。"), QColor(0x00, 0xFF, 0xFF),
                              {5520, 2880, 975, 495});

    const QList<QWidget *> tabOrder{m_text1, m_text2, m_text3, m_text4,  m_tugi,
                                    hozon,   cancel,  modoru,  yomikomu, kesu};
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i), tabOrder.at(i + 1));

    for (EditorBox *box : {m_text1, m_text2, m_text3, m_text4}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                m_editor.setBoxes(
                    {m_text1->text(), m_text2->text(), m_text3->text(), m_text4->text()});
        });
        // Enter in any box, the sentence box included, goes on to the next problem.
        connect(box, &QLineEdit::returnPressed, m_tugi, &QPushButton::click);
    }

    connect(m_tugi, &QPushButton::clicked, this, &Frmmondai::tugi);
    connect(modoru, &QPushButton::clicked, this, &Frmmondai::modoru);
    connect(kesu, &QPushButton::clicked, this, &Frmmondai::kesu);
    connect(hozon, &QPushButton::clicked, this, &Frmmondai::hozon);
    connect(cancel, &QPushButton::clicked, this, &Frmmondai::cancel);
    connect(yomikomu, &QPushButton::clicked, this, &Frmmondai::yomikomu);
}

void Frmmondai::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("えらぶ"));
    file->setObjectName(QStringLiteral("mnufile"));
    connect(makeItem(file, "mnuyomikomu", QStringLiteral("よみこむ")), &QAction::triggered, this,
            &Frmmondai::yomikomu);
    file->addSeparator();
    connect(makeItem(file, "mnuhajimekara", QStringLiteral("はじめから")), &QAction::triggered,
            this, &Frmmondai::hajimekara);
    file->addSeparator();
    connect(makeItem(file, "mnuhozon", QStringLiteral("保存する")), &QAction::triggered, this,
            &Frmmondai::hozon);
    file->addSeparator();
    connect(makeItem(file, "mnucancel", QStringLiteral("表紙へ")), &QAction::triggered, this,
            &Frmmondai::cancel);
    file->addSeparator();
    connect(makeItem(file, "mnuend", QStringLiteral("おわりにする")), &QAction::triggered, this,
            &Frmmondai::end);

    QMenu *mondai = menuBar()->addMenu(QStringLiteral("問題"));
    mondai->setObjectName(QStringLiteral("mnumondai"));
    connect(makeItem(mondai, "mnutugi", QStringLiteral("次の問題")), &QAction::triggered, this,
            &Frmmondai::tugi);
    connect(makeItem(mondai, "mnumodoru", QStringLiteral("もどる")), &QAction::triggered, this,
            &Frmmondai::modoru);
    mondai->addSeparator();
    connect(makeItem(mondai, "mnukesu", QStringLiteral("けす")), &QAction::triggered, this,
            &Frmmondai::kesu);

    QAction *setumei = menuBar()->addAction(QStringLiteral("位置と文字数について"));
    setumei->setObjectName(QStringLiteral("mnusetumei"));
    connect(setumei, &QAction::triggered, this, &Frmmondai::setumei);
}

void Frmmondai::showEditor()
{
    // The boxes are filled one by one; what they show is the editor's already.
    m_filling = true;
    const EditorBoxes &boxes = m_editor.boxes();
    m_text1->fill(boxes.text1);
    m_text2->fill(boxes.text2);
    m_text3->fill(boxes.text3);
    m_text4->fill(boxes.text4);
    m_filling = false;
    m_label1->setText(m_editor.label1());
    m_label2->setText(m_editor.label2());
}

void Frmmondai::inform(const Message &message)
{
    m_context.messages.inform(this, {message.prompt, message.title});
}

void Frmmondai::tugi()
{
    const bool moved = m_editor.tugi();
    showEditor();
    if (moved)
        m_text1->setFocus();
}

void Frmmondai::modoru()
{
    m_editor.modoru();
    showEditor();
}

void Frmmondai::kesu()
{
    if (m_editor.kesuNeedsLastNotice())
        m_context.messages.inform(this, {ProblemSetEditor::lastProblemNotice(), ProblemSetEditor::deleteTitle()});
    if (!m_context.messages.ask(this, {ProblemSetEditor::deleteQuestion(), ProblemSetEditor::deleteTitle()}))
        return;
    m_editor.kesu();
    showEditor();
}

void Frmmondai::hajimekara()
{
    m_editor.hajimekara();
    showEditor();
    m_text1->setFocus();
}

void Frmmondai::yomikomu()
{
    // The open dialog starts in the program folder whatever the problem folder is; the
    // program folder stays current afterwards.
    m_context.folder.makeCurrent();
    const QString path = m_context.dialogs.openFileName(this, m_context.folder.path(), openFilter);
    if (path.isEmpty())
        return;
    const auto failure = m_editor.yomikomu(path);
    if (failure) {
        inform(*failure);
        return;
    }
    showEditor();
}

void Frmmondai::hozon()
{
    if (const auto refusal = m_editor.beginSave()) {
        inform(*refusal);
        return;
    }
    const QString &mondai_folder = m_context.state.mondai_folder;
    if (!m_context.folder.makeProblemFolderCurrent(mondai_folder)) {
        inform({QStringLiteral("問題の保存場所が開けません。\r") +
                    QStringLiteral("作った問題は、そのまま残っています。"),
                QStringLiteral("保存できません")});
        return;
    }
    const QString path = m_context.dialogs.saveFileName(
        this, m_context.folder.problemFolder(mondai_folder), saveFilter, QStringLiteral("ka5"));
    // A cancelled dialog keeps the ten problems, so that no work is lost by a slip.
    if (path.isEmpty())
        return;
    if (const auto failure = m_editor.finishSave(path)) {
        inform(*failure);
        return;
    }
    showEditor();
    m_text1->setFocus();
}

void Frmmondai::cancel()
{
    m_context.navigator.openTitle();
    close();
}

void Frmmondai::end()
{
    m_context.navigator.endProgram();
}

void Frmmondai::setumei()
{
    m_context.messages.inform(this, {helpText(), QStringLiteral("読んでね")});
}
