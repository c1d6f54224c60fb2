#include "frmkakikata.h"

#include "accessible_names.h"
#include "app_context.h"
#include "dialog_service.h"
#include "drawing_board.h"
#include "drill_rules.h"
#include "em_box_label.h"
#include "fonts.h"
#include "frmfutosa.h"
#include "navigator.h"
#include "picture_box.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "sound_service.h"
#include "stroke_counts.h"
#include "stroke_guide.h"
#include "stroke_order_card.h"
#include "widget_style.h"
#include "writing_rules.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor formColour(0xC0, 0xFF, 0xC0);
const QColor buttonYellow(0xFF, 0xFF, 0x00);
const QColor toolGreen(0x00, 0xFF, 0x00);
const QColor toolCyan(0x00, 0xFF, 0xFF);

// The design sizes of the sentence's and of the stroke-count hint's text, before bairitu.
constexpr double sentenceDesignPoints = 64;
constexpr double hintDesignPoints = 20;
// How far the hint's lines keep off the sides of their label, which are the form's left edge
// and the board's, in design units: a remark fitted to the label's whole width touched both.
constexpr int hintSideMargin = 10;

// The drill's area in design units (kakikata::designWidth by designHeight), with each control's
// text size where the layout gives one; the tool buttons stand in the tool panel's own units.
constexpr ControlPlace writingPlacement[] = {
    {"lblkai", {100, 20, 300, 60}, 30},
    {"lblten", {600, 20, 300, 60}, 30},
    {"lblmondai", {50, 80, 900, 100}, sentenceDesignPoints},
    {"lblkotae", {0, 180, 400, 300}, 120},
    {"picback", {0, 180, 500, 380}},
    {"pickotae", {400, 180, 500, 380}, 120},
    {"pichozon", {0, 0, 1000, 400}},
    {"pictool", {900, 180, 100, 380}},
    {"cmdtasikame", {100, 580, 200, 70}, 24},
    {"cmdmaru", {330, 580, 70, 70}},
    {"cmdbatu", {430, 580, 70, 70}},
    {"cmdrensyu", {530, 580, 150, 70}, 20},
    {"cmdtugi", {700, 580, 150, 70}, 24},
    {"cmdsen", {10, 10, 80, 30}, 12},
    {"cmdkesu", {10, 50, 80, 30}, 12},
    {"cmdyarinaosi", {10, 90, 80, 30}, 10},
    {"cmdclear", {10, 130, 80, 30}, 12},
    {"cmdfutosa", {10, 170, 80, 30}, 12},
    {"cmdcolor", {10, 210, 80, 30}, 12},
    {"cmdkakijyun", {10, 250, 80, 30}, 10},
    {"lblkakusu", {0, 485, 400, 90}, hintDesignPoints},
};

// A picture of the program's own drawn at exactly the size it is shown, so it stays sharp on
// every screen; the disabled look is derived from it.
QIcon pictureIcon(const QString &resource, int side, qreal ratio)
{
    QSvgRenderer renderer(resource);
    // With side 48 and ratio 1.5 the pixmap is 72 pixels square and shows at 48 once it carries
    // the ratio. The lower bound of 1 avoids a null pixmap, on which no painter can begin.
    const int pixels = qMax(1, qRound(side * ratio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // Set only after painting. A painter begun on a pixmap that already carried 1.5 would scale
    // the 72-pixel rectangle to 108 and cut the picture off.
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

// The stroke check's data: a program folder's own copy (the build's portable folder holds one),
// else the installed one, which stays with the installation and is never copied into a user's
// folder, so that a newer installation's data is the one read.
kakijyun::StrokeData readStrokeData(const ProgramFolder &folder)
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                                              QLatin1StringView(MANAPON_DATA_FROM_EXECUTABLE) +
                                              u'/' + kakijyun::StrokeData::fileName());
    return kakijyun::StrokeData::readFirstOf(
        {folder.filePath(kakijyun::StrokeData::fileName()), installed});
}

} // namespace

Frmkakikata::Frmkakikata(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_drill(context.state, context.random, m_conversation), m_cd1Colour(DrawingBoard::penWhite())
{
    setObjectName(u"frmkakikata"_s);
    setWindowTitle(u"ふでぽん　４年"_s);

    buildMenus();
    buildControls();
    m_strokeData = readStrokeData(m_context.folder);
    m_guide = new StrokeGuide(m_drill, m_context.state, m_pickotae->strokes(),
                              ownGlyphs(strokeOrderFamily), &m_strokeData, this);
    connectControls();

    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    setFixedSize(screen.size());
    m_bairitu = kakikata::writingScale(innerWidth(this), innerHeight(this));
    set_form();

    m_drill.open(m_bairitu);
    applyDisplayFont();

    m_context.sound.prepare(m_context.folder.filePath(WritingDrill::rightSound()));
    m_context.sound.prepare(m_context.folder.filePath(WritingDrill::wrongSound()));
    nameControls(this);
}

// Creates the actions and keeps them for the methods that connect, enable or describe them. The
// commands hang on the actions, and the buttons only lead to them. A new command therefore needs
// its action here, its connection in connectControls, and a place in the list there that takes the
// stroke-order card away.
void Frmkakikata::buildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(u"えらぶ"_s);
    file->setObjectName(u"mnufile"_s);
    m_mnutasikame = addMenuItem(file, u"mnutasikame"_s, u"たしかめる"_s);
    addMenuSeparator(file, u"mnubar1"_s);
    m_mnumaru = addMenuItem(file, u"mnumaru"_s, u"○"_s);
    m_mnubatu = addMenuItem(file, u"mnubatu"_s, u"×"_s);
    addMenuSeparator(file, u"mnubar2"_s);
    m_mnurensyu = addMenuItem(file, u"mnurensyu"_s, u"れんしゅうする"_s);
    addMenuSeparator(file, u"mnubar3"_s);
    m_mnutugi = addMenuItem(file, u"mnutugi"_s, u"つぎの問題"_s);
    addMenuSeparator(file, u"mnubar4"_s);
    m_mnumodoru = addMenuItem(file, u"mnumodoru"_s, u"もどる"_s);
    m_mnuend = addMenuItem(file, u"mnuend"_s, u"おわり"_s);

    QMenu *kinou = bar->addMenu(u"きのう"_s);
    kinou->setObjectName(u"mnukinou"_s);
    m_mnusen = addMenuItem(kinou, u"mnusen"_s, u"せんをかく"_s);
    m_mnukesigomu = addMenuItem(kinou, u"mnukesigomu"_s, u"けしごむ"_s);
    m_mnuyarinaosu = addMenuItem(kinou, u"mnuyarinaosu"_s, u"やりなおす"_s);
    m_mnuclear = addMenuItem(kinou, u"mnuclear"_s, u"きれいにする"_s);
    m_mnufutosa = addMenuItem(kinou, u"mnufutosa"_s, u"太さをかえる"_s);
    m_mnucolor = addMenuItem(kinou, u"mnucolor"_s, u"色をかえる"_s);
    m_mnukakijyun = addMenuItem(kinou, u"mnukakijyun"_s, u"かきじゅん"_s);

    QMenu *saved = bar->addMenu(u"保存した答え"_s);
    saved->setObjectName(u"mnuh"_s);
    m_mnudasu = addMenuItem(saved, u"mnudasu"_s, u"今までの答えを出す"_s);
    m_mnukakusu = addMenuItem(saved, u"mnukakusu"_s, u"答えをかくす"_s);

    m_mnuhelp = bar->addAction(u"使い方"_s);
    m_mnuhelp->setObjectName(u"mnuhelp"_s);
}

// Creates the controls in stacking order but does not place them. The fonts given to the labels
// and the board here supply family and weight; set_form later replaces their point sizes with
// scaled ones, in m_lblkai for instance 12 with 30 times the scale.
void Frmkakikata::buildControls()
{
    // The central widget spans the window in the form's colour, so the margins beside a narrower
    // m_form are filled with that colour too.
    auto *central = new QWidget(this);
    setBackgroundColour(central, formColour);
    setCentralWidget(central);

    // The drill's own area; the menu bar keeps the system's font.
    m_form = new QWidget(central);
    m_form->setObjectName(u"form"_s);
    m_form->setFont(minchoFont(12));

    // Created bottom to top: later controls lie in front of earlier ones.
    m_picback = new PictureBox(DrawingBoard::penWhite(), m_form);
    m_picback->setObjectName(u"picback"_s);
    m_picback->setAccessibleName(u"やりなおしのための写し"_s);
    m_picback->hide();

    m_lblkai = makeLabel(m_form, u"lblkai"_s, QString(), Qt::AlignHCenter | Qt::AlignTop);
    m_lblkai->setFont(minchoFont(12, true));
    setTextColour(m_lblkai, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lblkai);

    m_lblten = makeLabel(m_form, u"lblten"_s, QString(), Qt::AlignHCenter | Qt::AlignTop);
    m_lblten->setFont(minchoFont(12, true));
    setTextColour(m_lblten, QColor(0xFF, 0x00, 0xFF));
    makeTransparent(m_lblten);

    // The sentence, the answer and the kana word are drawn by their characters' em square.
    m_lblmondai = new EmBoxLabel(m_form);
    m_lblmondai->setObjectName(u"lblmondai"_s);
    m_lblmondai->setTextFormat(Qt::PlainText);
    m_lblmondai->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeTransparent(m_lblmondai);

    m_lblkotae = new EmBoxLabel(m_form);
    m_lblkotae->setObjectName(u"lblkotae"_s);
    m_lblkotae->setTextFormat(Qt::PlainText);
    m_lblkotae->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(m_lblkotae, QColor(0xFF, 0x00, 0x00));
    makeTransparent(m_lblkotae);

    m_pickotae = new DrawingBoard(*m_picback, m_form);
    m_pickotae->setObjectName(u"pickotae"_s);
    m_pickotae->setAccessibleName(u"漢字をかく板"_s);
    m_pickotae->setFont(pMinchoFont(72));

    m_pictool = new QWidget(m_form);
    m_pictool->setObjectName(u"pictool"_s);
    m_pictool->setAccessibleName(u"かく道具"_s);
    setBackgroundColour(m_pictool, toolGreen);
    // Its tooltip follows what the card can show (showGuide).
    m_cmdkakijyun = makeCommandButton(m_pictool, u"cmdkakijyun"_s, u"かきじゅん"_s, toolCyan,
                                      StrokeGuide::beforeCheckToolTip());
    m_cmdcolor =
        makeCommandButton(m_pictool, u"cmdcolor"_s, u"線の色"_s, toolCyan, u"せんの色をかえる。"_s);
    m_cmdfutosa = makeCommandButton(m_pictool, u"cmdfutosa"_s, u"線の太さ"_s, toolCyan,
                                    u"せんの太さをかえる。"_s);
    m_cmdclear =
        makeCommandButton(m_pictool, u"cmdclear"_s, u"けす"_s, toolCyan, u"ぜんぶけす。"_s);
    m_cmdyarinaosi = makeCommandButton(m_pictool, u"cmdyarinaosi"_s, u"やりなおす"_s, toolCyan,
                                       u"今かいたものをけす。"_s);
    m_cmdkesu =
        makeCommandButton(m_pictool, u"cmdkesu"_s, u"けしごむ"_s, toolCyan, u"せんをけす。"_s);
    m_cmdsen = makeCommandButton(m_pictool, u"cmdsen"_s, u"せん"_s, toolCyan, u"せんをかく。"_s);

    m_cmdtugi = makeCommandButton(m_form, u"cmdtugi"_s, u"つぎ"_s, buttonYellow,
                                  u"つぎのもんだいを出すときにおす。"_s);
    m_cmdrensyu = makeCommandButton(m_form, u"cmdrensyu"_s, u"れんしゅう"_s, buttonYellow,
                                    u"かんじのれんしゅうをするときにおす。"_s);
    m_cmdbatu = makeCommandButton(m_form, u"cmdbatu"_s, QString(), buttonYellow,
                                  u"まちがえたときにおす。"_s);
    // The grading buttons show only a picture.
    m_cmdbatu->setAccessibleName(u"ばつ（まちがい）"_s);
    m_cmdmaru = makeCommandButton(m_form, u"cmdmaru"_s, QString(), buttonYellow,
                                  u"答えが合っていたらおす。"_s);
    m_cmdmaru->setAccessibleName(u"まる（あっている）"_s);
    m_cmdtasikame = makeCommandButton(m_form, u"cmdtasikame"_s, u"たしかめ"_s, buttonYellow,
                                      u"答えをたしかめます。"_s);
    for (QPushButton *button :
         {m_cmdkakijyun, m_cmdcolor, m_cmdfutosa, m_cmdclear, m_cmdyarinaosi, m_cmdkesu, m_cmdsen,
          m_cmdtugi, m_cmdrensyu, m_cmdbatu, m_cmdmaru, m_cmdtasikame})
        button->setAutoDefault(false);

    // The stroke count after the check, below the answer.
    m_lblkakusu = makeLabel(m_form, u"lblkakusu"_s, QString(), Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(m_lblkakusu, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lblkakusu);
    m_lblkakusu->hide();

    m_lblkana = new EmBoxLabel(m_form);
    m_lblkana->setObjectName(u"lblkana"_s);
    m_lblkana->setTextFormat(Qt::PlainText);
    m_lblkana->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblkana->setFont(minchoFont(12, true));
    setBackgroundColour(m_lblkana, toolCyan);
    setTextColour(m_lblkana, QColor(0xFF, 0x00, 0x00));
    m_lblkana->hide();

    // The stroke order of the answer, on a card over the board; never drawn into the board.
    m_pickakijyun = new StrokeOrderCard(m_form);
    m_pickakijyun->setObjectName(u"pickakijyun"_s);
    m_pickakijyun->setAccessibleName(u"かきじゅん"_s);
    m_pickakijyun->hide();

    // The strip of saved answers lies in front of everything when it is shown.
    m_pichozon = new PictureBox(DrawingBoard::boardColour(), m_form);
    m_pichozon->setObjectName(u"pichozon"_s);
    m_pichozon->setAccessibleName(u"今までの答え"_s);
    m_pichozon->hide();
    m_pichozon->raise();
}

void Frmkakikata::connectControls()
{
    connect(&m_drill, &WritingDrill::viewChanged, this, &Frmkakikata::showView);
    connect(&m_drill, &WritingDrill::boardCleared, m_pickotae, &DrawingBoard::clear);
    connect(&m_drill, &WritingDrill::modelRequested, m_pickotae, &DrawingBoard::writeModel);
    connect(&m_drill, &WritingDrill::cellSaved, this, &Frmkakikata::saveCell);
    connect(&m_drill, &WritingDrill::stripShown, m_pichozon, &QWidget::show);
    connect(&m_drill, &WritingDrill::soundRequested, this, &Frmkakikata::playSound);
    connect(&m_drill, &WritingDrill::ended, this, &Frmkakikata::openScore);
    connect(m_guide, &StrokeGuide::viewChanged, this, &Frmkakikata::showGuide);
    connect(m_pickakijyun, &StrokeOrderCard::clicked, m_guide, &StrokeGuide::hideCard);

    const std::pair<QPushButton *, QAction *> commands[] = {
        {m_cmdtasikame, m_mnutasikame}, {m_cmdmaru, m_mnumaru},
        {m_cmdbatu, m_mnubatu},         {m_cmdrensyu, m_mnurensyu},
        {m_cmdtugi, m_mnutugi},         {m_cmdsen, m_mnusen},
        {m_cmdkesu, m_mnukesigomu},     {m_cmdyarinaosi, m_mnuyarinaosu},
        {m_cmdclear, m_mnuclear},       {m_cmdfutosa, m_mnufutosa},
        {m_cmdcolor, m_mnucolor},       {m_cmdkakijyun, m_mnukakijyun},
    };
    for (const auto &[button, action] : commands)
        bindButton(button, action);

    // Whatever command comes next takes the stroke-order card away first.
    for (QAction *action :
         {m_mnutasikame, m_mnumaru, m_mnubatu, m_mnurensyu, m_mnutugi, m_mnumodoru, m_mnuend,
          m_mnusen, m_mnukesigomu, m_mnuyarinaosu, m_mnuclear, m_mnufutosa, m_mnucolor,
          m_mnukakijyun, m_mnudasu, m_mnukakusu, m_mnuhelp})
        connect(action, &QAction::triggered, m_guide, &StrokeGuide::hideCard);

    connect(m_mnutasikame, &QAction::triggered, &m_drill, &WritingDrill::check);
    connect(m_mnumaru, &QAction::triggered, &m_drill, &WritingDrill::right);
    connect(m_mnubatu, &QAction::triggered, &m_drill, &WritingDrill::wrong);
    connect(m_mnurensyu, &QAction::triggered, &m_drill, &WritingDrill::practise);
    connect(m_mnutugi, &QAction::triggered, &m_drill, &WritingDrill::next);
    connect(m_mnusen, &QAction::triggered, m_pickotae, &DrawingBoard::usePen);
    connect(m_mnukesigomu, &QAction::triggered, m_pickotae, &DrawingBoard::useEraser);
    connect(m_mnuyarinaosu, &QAction::triggered, m_pickotae, &DrawingBoard::undo);
    connect(m_mnuclear, &QAction::triggered, m_pickotae, &DrawingBoard::clear);
    connect(m_mnufutosa, &QAction::triggered, this, &Frmkakikata::chooseWidth);
    connect(m_mnucolor, &QAction::triggered, this, &Frmkakikata::chooseColour);
    connect(m_mnukakijyun, &QAction::triggered, m_guide, &StrokeGuide::showCard);

    connect(m_mnudasu, &QAction::triggered, m_pichozon, &QWidget::show);
    connect(m_mnukakusu, &QAction::triggered, m_pichozon, &QWidget::hide);
    connect(m_mnuhelp, &QAction::triggered, &m_drill, &WritingDrill::help);
    connect(m_mnumodoru, &QAction::triggered, this, &Frmkakikata::back);
    connect(m_mnuend, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });
}

void Frmkakikata::set_form()
{
    const PlacementRule rule = PlacementRule::scaledBy(m_bairitu);
    // On a screen wider than the layout's shape the drill keeps to the middle of it: the area
    // is placed by the window's size.
    const int formWidth = qMin(innerWidth(this), rule.toPixels(kakikata::designWidth));
    m_form->setGeometry((innerWidth(this) - formWidth) / 2, 0, formWidth, innerHeight(this));
    applyPlacement(m_form, writingPlacement, rule);
    const int hintSide = rule.toPixels(hintSideMargin);
    m_lblkakusu->setContentsMargins(hintSide, 0, hintSide, 0);
    // The overlay takes the sentence's size; it is placed by its word (placeKana).
    setPointSize(m_lblkana, sentencePoints());
    m_pickotae->setPenWidth(kakikata::startingPenWidth(m_bairitu));

    const int side = rule.toPixels(48);
    const qreal ratio = devicePixelRatioF();
    m_cmdmaru->setIcon(pictureIcon(u":/writing/maru.svg"_s, side, ratio));
    m_cmdmaru->setIconSize(QSize(side, side));
    m_cmdbatu->setIcon(pictureIcon(u":/writing/batu.svg"_s, side, ratio));
    m_cmdbatu->setIconSize(QSize(side, side));
}

double Frmkakikata::sentencePoints() const
{
    return PlacementRule::scaledBy(m_bairitu).toPoints(sentenceDesignPoints);
}

double Frmkakikata::hintPoints() const
{
    return PlacementRule::scaledBy(m_bairitu).toPoints(hintDesignPoints);
}

void Frmkakikata::applyDisplayFont()
{
    const SharedState &state = m_context.state;
    // Each new font is made from the one the control has now, so set_form has to come first. The
    // casts give the pointers to labels and board the one type the list needs.
    for (QWidget *control :
         {static_cast<QWidget *>(m_lblkotae), static_cast<QWidget *>(m_pickotae),
          static_cast<QWidget *>(m_lblmondai), static_cast<QWidget *>(m_lblkana)})
        control->setFont(withDisplayFont(control->font(), state));
    m_lblkakusu->setFont(withDisplayFont(m_lblkakusu->font(), state));
    // The sentence's size and the overlay follow the text and its font.
    placeKana();
    showGuide();
}

// Fits from sentencePoints() each time and not from the label's present size, so a short sentence
// after a long one returns to the full size.
void Frmkakikata::fitSentence()
{
    // A sentence wider than its label at the layout's size (a font that draws wider, a
    // sentence longer than the editor allows) is drawn just small enough to show whole; the
    // overlay over its kana word takes the same size.
    const double points = fittingPointSize(m_lblmondai->font(), m_lblmondai->text(),
                                           sentencePoints(), m_lblmondai->width(), m_lblmondai);
    // A label that already has the size is left alone, so a refresh that changes nothing sets no
    // font again.
    for (QWidget *label : {m_lblmondai, m_lblkana})
        if (label->font().pointSizeF() != points)
            setPointSize(label, points);
}

void Frmkakikata::placeKana()
{
    fitSentence();
    const WritingView &view = m_drill.view();
    if (!view.kana.visible) {
        m_lblkana->hide();
        return;
    }
    const double points = QFontInfo(m_lblmondai->font()).pointSizeF();
    // The overlay takes its word's size and stands over the word in the sentence.
    m_lblkana->setText(view.kana.text);
    m_lblkana->adjustSize();
    m_lblkana->move(drill::wordLeft(m_lblmondai->x(), points, view.kanaIti), m_lblmondai->y());
    m_lblkana->show();
    m_lblkana->stackUnder(m_pichozon);
}

// Answers the drill's viewChanged by copying the whole view, whatever part of it changed.
void Frmkakikata::showView()
{
    const WritingView &view = m_drill.view();
    m_lblkai->setText(view.question);
    m_lblten->setText(view.points);
    m_lblmondai->setText(view.sentence);
    m_lblkotae->setText(view.answer);

    // Only the actions are switched here, as bindButton has tied the buttons to them. Both grading
    // actions follow one flag, so right and wrong become available together.
    m_mnutasikame->setEnabled(view.checkEnabled);
    m_mnumaru->setEnabled(view.gradingEnabled);
    m_mnubatu->setEnabled(view.gradingEnabled);

    if (m_lblkotae->font().pointSizeF() != view.answerPointSize)
        setPointSize(m_lblkotae, view.answerPointSize);
    // writeModel uses the font the board has when it is called, so the size has to be in place
    // before the drill asks for a model.
    if (m_pickotae->font().pointSizeF() != view.boardPointSize)
        setPointSize(m_pickotae, view.boardPointSize);
    // Comes after the texts are set, because the fitting measures the text the sentence label
    // holds now.
    placeKana();
}

void Frmkakikata::showGuide()
{
    const StrokeGuideView &view = m_guide->view();
    m_mnukakijyun->setEnabled(view.cardEnabled);
    m_mnukakijyun->setToolTip(view.cardToolTip);
    m_cmdkakijyun->setToolTip(view.cardToolTip);
    m_cmdkakijyun->setAccessibleDescription(view.cardToolTip);

    if (m_lblkakusu->text() != view.hint) {
        m_lblkakusu->setText(view.hint);
        fitHint();
    }
    m_lblkakusu->setToolTip(view.hintToolTip);
    m_lblkakusu->setAccessibleDescription(view.hintToolTip);
    m_lblkakusu->setVisible(!view.hint.isEmpty());

    if (view.cardShown) {
        m_pickakijyun->setText(view.cardText);
        m_pickakijyun->setMarks(view.marks);
        placeCard();
        m_pickakijyun->show();
        m_pickakijyun->stackUnder(m_pichozon);
    } else {
        m_pickakijyun->hide();
    }
}

void Frmkakikata::fitHint()
{
    // Each line whole within the label's inside, at the layout's size where it fits.
    double points = hintPoints();
    QFont font = m_lblkakusu->font();
    const QStringList lines = m_lblkakusu->text().split(u'\n');
    const int room = m_lblkakusu->contentsRect().width();
    for (const QString &line : lines)
        points = std::min(points, fittingPointSize(font, line, hintPoints(), room, m_lblkakusu));
    // And all the lines within its height: the stroke check's line makes a third.
    font.setPointSizeF(points);
    const double tall = double(lines.size()) * QFontMetricsF(font, m_lblkakusu).lineSpacing();
    if (tall > m_lblkakusu->height())
        points *= m_lblkakusu->height() / tall;
    if (m_lblkakusu->font().pointSizeF() != points)
        setPointSize(m_lblkakusu, points);
}

void Frmkakikata::placeCard()
{
    // The answer's ink as large as the board holds it with a margin, never below the size at
    // which the font's numbers can be read; an answer too long for that widens the card
    // instead, as far as the drill's area, and one too long for the area too stands in as few
    // rows as let it fit there. Only an answer that fits in no rows at that size is drawn
    // smaller, to show whole.
    const QString text = m_pickakijyun->text();
    const QRect board = m_pickotae->geometry();
    const QRect area = m_form->rect();
    const int margin = PlacementRule::scaledBy(m_bairitu).toPixels(20);
    const QSizeF room(board.width() - 2 * margin, board.height() - 2 * margin);
    const QSizeF areaRoom(area.width() - 2 * margin, area.height() - 2 * margin);
    const QFont readable = strokeOrderFont(kakijyun::readablePoints);
    const auto scaleInArea = [&](int rowLength) {
        const QSizeF ink = m_pickakijyun->inkOf(text, readable, rowLength).size();
        return ink.isEmpty()
                   ? 1.0
                   : std::min(areaRoom.width() / ink.width(), areaRoom.height() / ink.height());
    };
    const int characters = int(kakijyun::characters(text).size());
    int rowLength = characters;
    double scale = scaleInArea(rowLength);
    // Each row length is measured once, however many row counts give it.
    for (int rows = 2, last = characters; scale < 1.0 && last > 1; ++rows) {
        const int length = (characters + rows - 1) / rows;
        if (length == last)
            continue;
        last = length;
        if (const double fits = scaleInArea(length); fits > scale) {
            rowLength = length;
            scale = fits;
        }
    }
    m_pickakijyun->setRowLength(rowLength);
    const double points =
        scale < 1.0
            ? kakijyun::readablePoints * scale
            : kakijyun::cardPointSize(m_pickakijyun->inkOf(text, readable, rowLength).size(), room);
    const QFont font = strokeOrderFont(points);
    m_pickakijyun->setFont(font);

    const QSizeF ink = m_pickakijyun->inkOf(text, font, rowLength).size();
    const int width =
        std::min(area.width(), std::max(board.width(), int(std::ceil(ink.width())) + 2 * margin));
    const int height = std::min(
        area.height(), std::max(board.height(), int(std::ceil(ink.height())) + 2 * margin));
    QRect card(0, 0, width, height);
    card.moveCenter(board.center());
    // Kept inside the drill's area.
    card.moveLeft(std::clamp(card.left(), area.left(), area.right() + 1 - width));
    card.moveTop(std::clamp(card.top(), area.top(), area.bottom() + 1 - height));
    // A place that follows the answer's ink, not the design.
    m_pickakijyun->setGeometry(card);
}

// The drill picks the cell and the board draws itself into it. update() asks for a repaint, so
// that a strip already open shows the new answer.
void Frmkakikata::saveCell(int cell)
{
    m_pickotae->saveInto(*m_pichozon, cell, m_bairitu);
    m_pichozon->update();
}

// The drill names only the file. The path is built as for the sounds prepared in the constructor,
// so both refer to the same file.
void Frmkakikata::playSound(const QString &fileName)
{
    m_context.sound.play(m_context.folder.filePath(fileName));
}

void Frmkakikata::openScore()
{
    // The score opens before this window closes, since by Qt's default the application quits when
    // its last visible window is closed.
    m_context.navigator.openScore();
    close();
}

void Frmkakikata::chooseWidth()
{
    Frmfutosa dialog(m_context, this);
    dialog.exec();
    // Taken over however the dialog was closed. As the dialog opens at 2, closing it untouched
    // sets the normal width even if another one was in use.
    m_context.state.futosa = dialog.futosa();
    // Where penWidth gives no value, the pen keeps its width. A new width holds for the eraser as
    // well.
    if (const auto width = kakikata::penWidth(m_context.state.futosa, m_bairitu))
        m_pickotae->setPenWidth(*width);
}

void Frmkakikata::chooseColour()
{
    // A cancelled dialog reports the colour it already held, which the pen then takes.
    if (const auto chosen = m_context.dialogs.chooseColor(this, m_cd1Colour))
        m_cd1Colour = *chosen;
    // Taking a colour here also ends erasing, which lasts only while the pen has the board's own
    // colour. Cancelling the dialog after choosing the eraser therefore brings back drawing in
    // m_cd1Colour, unless that is the board's colour itself.
    if (m_cd1Colour.isValid())
        m_pickotae->setPenColour(m_cd1Colour);
}

// Leaves at once, without the question askEnd puts, and opens the title before closing for the
// same reason as in openScore.
void Frmkakikata::back()
{
    m_context.navigator.openTitle();
    close();
}
