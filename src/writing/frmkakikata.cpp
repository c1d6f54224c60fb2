#include "frmkakikata.h"

#include "accessible_names.h"
#include "app_context.h"
#include "dialog_service.h"
#include "drawing_board.h"
#include "em_box_label.h"
#include "fonts.h"
#include "frmfutosa.h"
#include "message_service.h"
#include "navigator.h"
#include "picture_box.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "sound_service.h"
#include "widget_style.h"
#include "writing_rules.h"

#include <QAction>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QSvgRenderer>

namespace {

const QColor formColour(0xC0, 0xFF, 0xC0);
const QColor buttonYellow(0xFF, 0xFF, 0x00);
const QColor toolGreen(0x00, 0xFF, 0x00);
const QColor toolCyan(0x00, 0xFF, 0xFF);

QFont mincho(double points, bool bold = false)
{
    return designFont(msMincho, points, bold);
}

QPushButton *makeButton(QWidget *container, const char *name, const QColor &face,
                        const QString &toolTip)
{
    QPushButton *button = makeCommandButton(container, QString::fromLatin1(name), QString(), face);
    button->setAutoDefault(false);
    button->setToolTip(toolTip);
    return button;
}

template <class Label = QLabel> QLabel *makeLabel(QWidget *container, const char *name)
{
    auto *label = new Label(container);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    return label;
}

// A picture of the program's own drawn at exactly the size it is shown, so it stays sharp on
// every screen; the disabled look is derived from it.
QIcon pictureIcon(const QString &resource, int side, qreal ratio)
{
    QSvgRenderer renderer(resource);
    const int pixels = qMax(1, qRound(side * ratio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

// Places a control from design units through the window's scale factor.
void place(QWidget *control, int left, int top, int width, int height, float bairitu)
{
    set_cont(control, scaled(width, bairitu), scaled(height, bairitu), scaled(left, bairitu),
             scaled(top, bairitu));
}

QAction *makeAction(QMenu *menu, const char *name, const QString &caption)
{
    return addMenuItem(menu, QString::fromLatin1(name), caption);
}

void addSeparator(QMenu *menu, const char *name)
{
    addMenuSeparator(menu, QString::fromLatin1(name));
}

} // namespace

Frmkakikata::Frmkakikata(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context), m_drill(context.state), m_cd1Colour(DrawingBoard::penWhite())
{
    setObjectName(QStringLiteral("frmkakikata"));
    setWindowTitle(QStringLiteral("ふでぽん　４年"));

    buildMenus();
    buildControls();

    const QRect screen = m_context.screen.geometry();
    fillScreen(this, screen);
    setFixedSize(screen.size());
    m_bairitu = kakikata::writingScale(innerWidth(this), innerHeight(this));
    // On a screen wider than the layout's shape the drill keeps to the middle of it.
    const int formWidth = qMin(innerWidth(this), int(scaled(kakikata::designWidth, m_bairitu)));
    m_form->setGeometry((innerWidth(this) - formWidth) / 2, 0, formWidth, innerHeight(this));
    set_form();

    apply(m_drill.open(m_context.random, m_bairitu));
    showDrill();
    applyDisplayFont();

    m_context.sound.prepare(m_context.folder.filePath(WritingDrill::rightSound()));
    m_context.sound.prepare(m_context.folder.filePath(WritingDrill::wrongSound()));
    nameControls(this);
}

void Frmkakikata::buildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("えらぶ"));
    file->setObjectName(QStringLiteral("mnufile"));
    m_mnutasikame = makeAction(file, "mnutasikame", QStringLiteral("たしかめる"));
    addSeparator(file, "mnubar1");
    m_mnumaru = makeAction(file, "mnumaru", QStringLiteral("○"));
    m_mnubatu = makeAction(file, "mnubatu", QStringLiteral("×"));
    addSeparator(file, "mnubar2");
    m_mnurensyu = makeAction(file, "mnurensyu", QStringLiteral("れんしゅうする"));
    addSeparator(file, "mnubar3");
    m_mnutugi = makeAction(file, "mnutugi", QStringLiteral("つぎの問題"));
    addSeparator(file, "mnubar4");
    m_mnumodoru = makeAction(file, "mnumodoru", QStringLiteral("もどる"));
    m_mnuend = makeAction(file, "mnuend", QStringLiteral("おわり"));

    QMenu *kinou = bar->addMenu(QStringLiteral("きのう"));
    kinou->setObjectName(QStringLiteral("mnukinou"));
    m_mnusen = makeAction(kinou, "mnusen", QStringLiteral("せんをかく"));
    m_mnukesigomu = makeAction(kinou, "mnukesigomu", QStringLiteral("けしごむ"));
    m_mnuyarinaosu = makeAction(kinou, "mnuyarinaosu", QStringLiteral("やりなおす"));
    m_mnuclear = makeAction(kinou, "mnuclear", QStringLiteral("きれいにする"));
    m_mnufutosa = makeAction(kinou, "mnufutosa", QStringLiteral("太さをかえる"));
    m_mnucolor = makeAction(kinou, "mnucolor", QStringLiteral("色をかえる"));

    QMenu *saved = bar->addMenu(QStringLiteral("保存した答え"));
    saved->setObjectName(QStringLiteral("mnuh"));
    m_mnudasu = makeAction(saved, "mnudasu", QStringLiteral("今までの答えを出す"));
    m_mnukakusu = makeAction(saved, "mnukakusu", QStringLiteral("答えをかくす"));

    m_mnuhelp = bar->addAction(QStringLiteral("使い方"));
    m_mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
}

void Frmkakikata::buildControls()
{
    auto *central = new QWidget(this);
    setBackgroundColour(central, formColour);
    setCentralWidget(central);

    // The drill's own area; the menu bar keeps the system's font.
    m_form = new QWidget(central);
    m_form->setObjectName(QStringLiteral("form"));
    m_form->setFont(mincho(12));

    // Created bottom to top: later controls lie in front of earlier ones.
    m_picback = new PictureBox(DrawingBoard::penWhite(), m_form);
    m_picback->setObjectName(QStringLiteral("picback"));
    m_picback->setAccessibleName(QStringLiteral("やりなおしのための写し"));
    m_picback->hide();

    m_lblkai = makeLabel(m_form, "lblkai");
    m_lblkai->setFont(mincho(12, true));
    m_lblkai->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(m_lblkai, QColor(0x00, 0x00, 0xFF));
    makeTransparent(m_lblkai);

    m_lblten = makeLabel(m_form, "lblten");
    m_lblten->setFont(mincho(12, true));
    m_lblten->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(m_lblten, QColor(0xFF, 0x00, 0xFF));
    makeTransparent(m_lblten);

    m_lblmondai = makeLabel<EmBoxLabel>(m_form, "lblmondai");
    m_lblmondai->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeTransparent(m_lblmondai);

    m_lblkotae = makeLabel<EmBoxLabel>(m_form, "lblkotae");
    m_lblkotae->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(m_lblkotae, QColor(0xFF, 0x00, 0x00));
    makeTransparent(m_lblkotae);

    m_pickotae = new DrawingBoard(*m_picback, m_form);
    m_pickotae->setObjectName(QStringLiteral("pickotae"));
    m_pickotae->setAccessibleName(QStringLiteral("漢字をかく板"));
    m_pickotae->setFont(designFont(msPMincho, 72));

    m_pictool = new QWidget(m_form);
    m_pictool->setObjectName(QStringLiteral("pictool"));
    m_pictool->setAccessibleName(QStringLiteral("かく道具"));
    setBackgroundColour(m_pictool, toolGreen);
    m_cmdcolor = makeButton(m_pictool, "cmdcolor", toolCyan, QStringLiteral("せんの色をかえる。"));
    m_cmdfutosa =
        makeButton(m_pictool, "cmdfutosa", toolCyan, QStringLiteral("せんの太さをかえる。"));
    m_cmdclear = makeButton(m_pictool, "cmdclear", toolCyan, QStringLiteral("ぜんぶけす。"));
    m_cmdyarinaosi =
        makeButton(m_pictool, "cmdyarinaosi", toolCyan, QStringLiteral("今かいたものをけす。"));
    m_cmdkesu = makeButton(m_pictool, "cmdkesu", toolCyan, QStringLiteral("せんをけす。"));
    m_cmdsen = makeButton(m_pictool, "cmdsen", toolCyan, QStringLiteral("せんをかく。"));

    m_cmdtugi = makeButton(m_form, "cmdtugi", buttonYellow,
                           QStringLiteral("つぎのもんだいを出すときにおす。"));
    m_cmdrensyu = makeButton(m_form, "cmdrensyu", buttonYellow,
                             QStringLiteral("かんじのれんしゅうをするときにおす。"));
    m_cmdbatu =
        makeButton(m_form, "cmdbatu", buttonYellow, QStringLiteral("まちがえたときにおす。"));
    m_cmdbatu->setEnabled(false);
    // The grading buttons show only a picture.
    m_cmdbatu->setAccessibleName(QStringLiteral("ばつ（まちがい）"));
    m_cmdmaru =
        makeButton(m_form, "cmdmaru", buttonYellow, QStringLiteral("答えが合っていたらおす。"));
    m_cmdmaru->setEnabled(false);
    m_cmdmaru->setAccessibleName(QStringLiteral("まる（あっている）"));
    m_cmdtasikame =
        makeButton(m_form, "cmdtasikame", buttonYellow, QStringLiteral("答えをたしかめます。"));

    m_lblkana = makeLabel<EmBoxLabel>(m_form, "lblkana");
    m_lblkana->setFont(mincho(12, true));
    m_lblkana->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundColour(m_lblkana, toolCyan);
    setTextColour(m_lblkana, QColor(0xFF, 0x00, 0x00));
    m_lblkana->hide();

    // The strip of saved answers lies in front of everything when it is shown.
    m_pichozon = new PictureBox(DrawingBoard::boardColour(), m_form);
    m_pichozon->setObjectName(QStringLiteral("pichozon"));
    m_pichozon->setAccessibleName(QStringLiteral("今までの答え"));
    m_pichozon->hide();
    m_pichozon->raise();

    connect(m_cmdtasikame, &QPushButton::clicked, this, &Frmkakikata::check);
    connect(m_mnutasikame, &QAction::triggered, this, &Frmkakikata::check);
    connect(m_cmdmaru, &QPushButton::clicked, this, &Frmkakikata::right);
    connect(m_mnumaru, &QAction::triggered, this, &Frmkakikata::right);
    connect(m_cmdbatu, &QPushButton::clicked, this, &Frmkakikata::wrong);
    connect(m_mnubatu, &QAction::triggered, this, &Frmkakikata::wrong);
    connect(m_cmdrensyu, &QPushButton::clicked, this, &Frmkakikata::practise);
    connect(m_mnurensyu, &QAction::triggered, this, &Frmkakikata::practise);
    connect(m_cmdtugi, &QPushButton::clicked, this, &Frmkakikata::next);
    connect(m_mnutugi, &QAction::triggered, this, &Frmkakikata::next);

    const auto pen = [this] { m_pickotae->usePen(); };
    connect(m_cmdsen, &QPushButton::clicked, this, pen);
    connect(m_mnusen, &QAction::triggered, this, pen);
    const auto eraser = [this] { m_pickotae->useEraser(); };
    connect(m_cmdkesu, &QPushButton::clicked, this, eraser);
    connect(m_mnukesigomu, &QAction::triggered, this, eraser);
    const auto undo = [this] { m_pickotae->undo(); };
    connect(m_cmdyarinaosi, &QPushButton::clicked, this, undo);
    connect(m_mnuyarinaosu, &QAction::triggered, this, undo);
    const auto clear = [this] { m_pickotae->clear(); };
    connect(m_cmdclear, &QPushButton::clicked, this, clear);
    connect(m_mnuclear, &QAction::triggered, this, clear);
    connect(m_cmdfutosa, &QPushButton::clicked, this, &Frmkakikata::chooseWidth);
    connect(m_mnufutosa, &QAction::triggered, this, &Frmkakikata::chooseWidth);
    connect(m_cmdcolor, &QPushButton::clicked, this, &Frmkakikata::chooseColour);
    connect(m_mnucolor, &QAction::triggered, this, &Frmkakikata::chooseColour);

    connect(m_mnudasu, &QAction::triggered, m_pichozon, &QWidget::show);
    connect(m_mnukakusu, &QAction::triggered, m_pichozon, &QWidget::hide);
    connect(m_mnuhelp, &QAction::triggered, this, &Frmkakikata::showHelp);
    connect(m_mnumodoru, &QAction::triggered, this, &Frmkakikata::back);
    connect(m_mnuend, &QAction::triggered, this, [this] { m_context.navigator.endProgram(); });
}

void Frmkakikata::set_form()
{
    const float b = m_bairitu;
    place(m_lblkai, 100, 20, 300, 60, b);
    place(m_lblten, 600, 20, 300, 60, b);
    place(m_lblmondai, 50, 80, 900, 100, b);
    place(m_lblkotae, 0, 180, 400, 300, b);
    place(m_picback, 0, 180, 500, 380, b);
    place(m_pickotae, 400, 180, 500, 380, b);
    place(m_pichozon, 0, 0, 1000, 400, b);
    place(m_pictool, 900, 180, 100, 380, b);
    place(m_cmdtasikame, 100, 580, 200, 70, b);
    place(m_cmdmaru, 330, 580, 70, 70, b);
    place(m_cmdbatu, 430, 580, 70, 70, b);
    place(m_cmdrensyu, 530, 580, 150, 70, b);
    place(m_cmdtugi, 700, 580, 150, 70, b);
    // The tool buttons in the panel's own pixels.
    place(m_cmdsen, 10, 10, 80, 30, b);
    place(m_cmdkesu, 10, 50, 80, 30, b);
    place(m_cmdyarinaosi, 10, 90, 80, 30, b);
    place(m_cmdclear, 10, 130, 80, 30, b);
    place(m_cmdfutosa, 10, 170, 80, 30, b);
    place(m_cmdcolor, 10, 210, 80, 30, b);

    m_lblkai->setText(kakikata::firstQuestionCaption());
    m_lblten->clear();
    m_lblmondai->clear();
    m_cmdtasikame->setText(QStringLiteral("たしかめ"));
    m_cmdrensyu->setText(QStringLiteral("れんしゅう"));
    m_cmdtugi->setText(QStringLiteral("つぎ"));
    m_cmdsen->setText(QStringLiteral("せん"));
    m_cmdkesu->setText(QStringLiteral("けしごむ"));
    m_cmdyarinaosi->setText(QStringLiteral("やりなおす"));
    m_cmdclear->setText(QStringLiteral("けす"));
    m_cmdfutosa->setText(QStringLiteral("線の太さ"));
    m_cmdcolor->setText(QStringLiteral("線の色"));

    setPointSize(m_lblkai, 30 * double(b));
    setPointSize(m_lblten, 30 * double(b));
    setPointSize(m_lblmondai, 64 * double(b));
    setPointSize(m_lblkana, 64 * double(b));
    setPointSize(m_lblkotae, 120 * double(b));
    setPointSize(m_cmdtasikame, 24 * double(b));
    setPointSize(m_cmdrensyu, 20 * double(b));
    setPointSize(m_cmdtugi, 24 * double(b));
    setPointSize(m_cmdsen, 12 * double(b));
    setPointSize(m_cmdkesu, 12 * double(b));
    setPointSize(m_cmdyarinaosi, 10 * double(b));
    setPointSize(m_cmdclear, 12 * double(b));
    setPointSize(m_cmdfutosa, 12 * double(b));
    setPointSize(m_cmdcolor, 12 * double(b));
    setPointSize(m_pickotae, 120 * double(b));
    m_pickotae->setPenWidth(kakikata::startingPenWidth(b));

    const int side = scaled(48, b);
    const qreal ratio = devicePixelRatioF();
    m_cmdmaru->setIcon(pictureIcon(QStringLiteral(":/writing/maru.svg"), side, ratio));
    m_cmdmaru->setIconSize(QSize(side, side));
    m_cmdbatu->setIcon(pictureIcon(QStringLiteral(":/writing/batu.svg"), side, ratio));
    m_cmdbatu->setIconSize(QSize(side, side));
}

void Frmkakikata::applyDisplayFont()
{
    const SharedState &state = m_context.state;
    for (QWidget *control :
         {static_cast<QWidget *>(m_lblkotae), static_cast<QWidget *>(m_pickotae),
          static_cast<QWidget *>(m_lblmondai), static_cast<QWidget *>(m_lblkana)})
        control->setFont(withDisplayFont(control->font(), state));
    // The overlay follows its text and font.
    placeKana();
}

void Frmkakikata::placeKana()
{
    const kakikata::KanaOverlay &kana = m_drill.kana();
    if (!kana.visible) {
        m_lblkana->hide();
        return;
    }
    const double points = QFontInfo(m_lblmondai->font()).pointSizeF();
    const double left = kakikata::kanaOverlayLeft(m_lblmondai->x(), points, m_drill.kanaIti());
    m_lblkana->setText(kana.text);
    m_lblkana->adjustSize();
    m_lblkana->move(roundHalfEven(left), m_lblmondai->y());
    m_lblkana->show();
    m_lblkana->stackUnder(m_pichozon);
}

void Frmkakikata::showDrill()
{
    m_lblkai->setText(m_drill.lblkai());
    m_lblten->setText(m_drill.lblten());
    m_lblmondai->setText(m_drill.lblmondai());
    m_lblkotae->setText(m_drill.lblkotae());

    const bool checkEnabled = m_drill.checkEnabled();
    m_cmdtasikame->setEnabled(checkEnabled);
    m_mnutasikame->setEnabled(checkEnabled);
    const bool gradingEnabled = m_drill.gradingEnabled();
    m_cmdmaru->setEnabled(gradingEnabled);
    m_cmdbatu->setEnabled(gradingEnabled);
    m_mnumaru->setEnabled(gradingEnabled);
    m_mnubatu->setEnabled(gradingEnabled);

    if (m_lblkotae->font().pointSizeF() != m_drill.answerLabelPointSize())
        setPointSize(m_lblkotae, m_drill.answerLabelPointSize());
    if (m_pickotae->font().pointSizeF() != m_drill.boardPointSize())
        setPointSize(m_pickotae, m_drill.boardPointSize());
    placeKana();
}

void Frmkakikata::apply(const WritingDrill::Effects &effects)
{
    if (!effects.sound.isEmpty())
        m_context.sound.play(m_context.folder.filePath(effects.sound));
    if (effects.clearBoard)
        m_pickotae->clear();
    if (effects.model)
        m_pickotae->writeModel(*effects.model);
    if (effects.saveCell) {
        m_pickotae->saveInto(*m_pichozon, *effects.saveCell, m_bairitu);
        m_pichozon->update();
    }
    if (effects.showStrip)
        m_pichozon->show();
    if (effects.askEnd) {
        const bool look =
            m_context.messages.ask(this, {WritingDrill::endPrompt(), WritingDrill::endTitle()});
        apply(m_drill.answerEnd(look));
    }
    if (effects.openScore) {
        m_context.navigator.openScore();
        close();
    }
}

void Frmkakikata::check()
{
    apply(m_drill.check());
    showDrill();
}

void Frmkakikata::right()
{
    apply(m_drill.right());
    showDrill();
}

void Frmkakikata::wrong()
{
    apply(m_drill.wrong());
    showDrill();
}

void Frmkakikata::practise()
{
    apply(m_drill.practise());
    showDrill();
}

void Frmkakikata::next()
{
    const WritingDrill::Effects effects = m_drill.next();
    // The new question's sizes come first, so the board is cleared in its new font.
    showDrill();
    apply(effects);
}

void Frmkakikata::chooseWidth()
{
    Frmfutosa dialog(m_context, this);
    dialog.exec();
    if (const auto width = kakikata::penWidth(m_context.state.futosa, m_bairitu))
        m_pickotae->setPenWidth(*width);
}

void Frmkakikata::chooseColour()
{
    // A cancelled dialog reports the colour it already held, which the pen then takes.
    if (const auto chosen = m_context.dialogs.chooseColor(this, m_cd1Colour))
        m_cd1Colour = *chosen;
    if (m_cd1Colour.isValid())
        m_pickotae->setPenColour(m_cd1Colour);
}

void Frmkakikata::showHelp()
{
    const QStringList lines{QStringLiteral("カタカナの部分を漢字になおします。"),
                            QStringLiteral("漢字をかいたら「たしかめる」をおします。"),
                            QStringLiteral("漢字が合っているかどうかは、自分でやります。")};
    m_context.messages.inform(this, {lines.join(u'\r'), QStringLiteral("このソフトの使い方")});
}

void Frmkakikata::back()
{
    m_context.navigator.openTitle();
    close();
}
