#include "frmyomikata.h"

#include "accessible_names.h"
#include "app_context.h"
#include "clickable_label.h"
#include "fonts.h"
#include "kana_keyboard.h"
#include "navigator.h"
#include "palette16.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "shared_state.h"
#include "sound_service.h"
#include "widget_style.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The layout's numbers fill an inner area of this many pixels: the rightmost control, the
// points column, ends at 790.
constexpr int designInnerHeight = 573;
constexpr int designInnerWidth = 790;
// The sentence's design size in points, before bairitu.
constexpr double sentenceDesignPoints = 50;
// The design's fonts start their line at the top of the characters' em square, 0.88 em above
// the baseline.
constexpr double designEmAscent = 0.88;

// The drill's area in design units, with each control's text size; the kana keyboard places
// itself and its keys.
constexpr ControlPlace readingPlacement[] = {
    {"lblmondai", {100, 60, 600, 80}, sentenceDesignPoints},
    // The highlight's first place; it then sizes itself to its word and stands over it.
    {"Label1", {50, 50, 50, 50}, sentenceDesignPoints},
    {"lblhinto", {100, 200, 100, 80}, 46},
    {"txtkana", {200, 170, 400, 80}, 60},
    {"lblkai", {30, 10, 150, 30}, 20},
    {"cmdmodoru", {50, 260, 100, 50}, 16},
    {"cmdtasikame", {150, 260, 250, 50}, 16},
    {"cmdkesu", {400, 260, 100, 50}, 16},
    {"lblmaru", {300, 60, 250, 250}, 160},
    {"picten", {710, 60, 80, 250}},
    // The points column, in picten: 10 at the bottom, each further label one step higher.
    {"lblten_0", {0, 225, 80, 25}, 16},
    {"lblten_1", {0, 200, 80, 25}, 16},
    {"lblten_2", {0, 175, 80, 25}, 16},
    {"lblten_3", {0, 150, 80, 25}, 16},
    {"lblten_4", {0, 125, 80, 25}, 16},
    {"lblten_5", {0, 100, 80, 25}, 16},
    {"lblten_6", {0, 75, 80, 25}, 16},
    {"lblten_7", {0, 50, 80, 25}, 16},
    {"lblten_8", {0, 25, 80, 25}, 16},
    {"lblten_9", {0, 0, 80, 25}, 16},
};

} // namespace

Frmyomikata::Frmyomikata(AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context), m_conversation(*this, context.messages, context.dialogs),
      m_drill(context.state, context.random, m_conversation)
{
    setWindowTitle(QStringLiteral("ことぽん　５年"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(m_context.drillPause);
    m_pause.setTimerType(Qt::PreciseTimer);

    buildMenu();
    buildControls();
    connectControls();

    fillScreen(this, m_context.screen.geometry());
    // Scaled by the height alone, the layout would run off the right edge of a screen
    // narrower than 790:573 (5:4 and 4:3), so the smaller scale is taken; the drill's area
    // then keeps to the middle of the screen, across or down.
    m_bairitu =
        fittingScale(innerWidth(this), innerHeight(this), designInnerWidth, designInnerHeight);
    set_gamen();

    // Loaded now so that the first answer sounds at once.
    m_context.sound.prepare(m_context.folder.filePath(QString::fromLatin1(rightSound)));
    m_context.sound.prepare(m_context.folder.filePath(QString::fromLatin1(wrongSound)));

    m_drill.start();
    applyDisplayFont();
    nameControls(this);
}

void Frmyomikata::buildMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("えらぶ"));
    menu->setObjectName(QStringLiteral("mnufile"));
    menu->menuAction()->setObjectName(QStringLiteral("mnufile"));
    QAction *back = addMenuItem(menu, u"mnuback"_s, u"もどる"_s);
    QAction *end = addMenuItem(menu, u"mnuend"_s, u"おわり"_s);
    connect(back, &QAction::triggered, this, &Frmyomikata::backToTitle);
    connect(end, &QAction::triggered, this, &Frmyomikata::endProgram);
}

void Frmyomikata::buildControls()
{
    m_screen = new QWidget(this);
    m_screen->setObjectName(QStringLiteral("screen"));
    // The window's own font face, kept by the kana keys and the reading box's first look.
    m_screen->setFont(gothicFont(9));
    setCentralWidget(m_screen);
    // The drill's own area, placed in the middle of the window; every control lies in it.
    m_area = new QWidget(m_screen);
    m_area->setObjectName(QStringLiteral("area"));

    // Labels first: the highlight is then stacked above every label but below the boxes and
    // buttons, which stay on top wherever labels reach under them.
    m_lblmondai = makeLabel(m_area, u"lblmondai"_s, u"Label1"_s);
    m_lblmondai->setFont(gothicFont(9));
    setBackgroundColour(m_lblmondai, QColor(0xFF, 0xFF, 0xFF));

    m_lblkai =
        makeLabel(m_area, u"lblkai"_s, drill::questionCaption(1, drill::CaptionLook::Reading));
    m_lblkai->setFont(gothicFont(18));
    setTextColour(m_lblkai, QColor(0x00, 0x00, 0xFF));

    m_lblhinto = new ClickableLabel(hintCaption, m_area);
    m_lblhinto->setObjectName(u"lblhinto"_s);
    m_lblhinto->setTextFormat(Qt::PlainText);
    // Its caption is only "？" until it is used, so a screen reader also says what it is for.
    m_lblhinto->setAccessibleDescription(
        QStringLiteral("ヒント：おすと、こたえのはじめの字が出る"));
    m_lblhinto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblhinto->setFont(gothicFont(13.5, true));
    setTextColour(m_lblhinto, QColor(0xFF, 0x00, 0xFF));

    m_lblmaru = makeLabel(m_area, u"lblmaru"_s, rightMark);
    m_lblmaru->setFont(gothicFont(13.5));
    setTextColour(m_lblmaru, QColor(0xFF, 0x00, 0x00));
    m_lblmaru->hide();

    m_Label1 = makeLabel(m_area, u"Label1"_s, u"Label1"_s);
    m_Label1->setFont(gothicFont(9));
    setBackgroundColour(m_Label1, QColor(0x80, 0xFF, 0xFF));
    setTextColour(m_Label1, QColor(0xFF, 0x00, 0x00));

    m_txtkana = new QLineEdit(m_area);
    m_txtkana->setObjectName(QStringLiteral("txtkana"));
    m_txtkana->setAccessibleName(QStringLiteral("よみがな"));
    m_txtkana->setFrame(false);
    m_txtkana->setAttribute(Qt::WA_InputMethodEnabled);
    m_txtkana->setMaxLength(std::numeric_limits<int>::max());

    m_cmdmodoru = makeCommandButton(m_area, u"cmdmodoru"_s, u"もどる"_s, QColor(0x80, 0x80, 0xFF));
    m_cmdmodoru->setEnabled(false);
    m_cmdtasikame =
        makeCommandButton(m_area, u"cmdtasikame"_s, u"たしかめる"_s, QColor(0x00, 0xC0, 0xC0));
    m_cmdtasikame->setDefault(true);
    m_cmdkesu = makeCommandButton(m_area, u"cmdkesu"_s, u"けす"_s, QColor(0xFF, 0x80, 0x80));
    for (QPushButton *button : {m_cmdmodoru, m_cmdtasikame, m_cmdkesu})
        button->setFont(gothicFont(13.5, true));

    m_picboard = new KanaKeyboard(m_area);

    m_picten = new QWidget(m_area);
    m_picten->setObjectName(QStringLiteral("picten"));
    m_picten->setAccessibleName(QStringLiteral("とくてん"));
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QStringLiteral("Label1"), m_picten);
        label->setObjectName(QStringLiteral("lblten_%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setFont(gothicFont(13.5, true));
        label->hide();
        m_lblten[i] = label;
    }
}

void Frmyomikata::connectControls()
{
    connect(&m_drill, &ReadingDrill::viewChanged, this, &Frmyomikata::showView);
    connect(&m_drill, &ReadingDrill::readingFocusRequested, this,
            [this] { m_txtkana->setFocus(Qt::OtherFocusReason); });
    connect(&m_drill, &ReadingDrill::soundRequested, this, &Frmyomikata::playSound);
    connect(&m_drill, &ReadingDrill::pauseStarted, this, [this] { m_pause.start(); });
    connect(&m_drill, &ReadingDrill::ended, this, &Frmyomikata::owari);
    connect(&m_pause, &QTimer::timeout, &m_drill, &ReadingDrill::endPause);

    connect(m_cmdtasikame, &QPushButton::clicked, &m_drill, &ReadingDrill::check);
    connect(m_cmdmodoru, &QPushButton::clicked, &m_drill, &ReadingDrill::redo);
    connect(m_cmdkesu, &QPushButton::clicked, &m_drill, &ReadingDrill::clear);
    connect(m_lblhinto, &ClickableLabel::clicked, &m_drill, &ReadingDrill::hint);
    connect(m_picboard, &KanaKeyboard::kanaPressed, &m_drill, &ReadingDrill::pressKey);
    connect(m_txtkana, &QLineEdit::textChanged, &m_drill, &ReadingDrill::setReading);
}

void Frmyomikata::set_gamen()
{
    const PlacementRule rule = PlacementRule::scaledBy(m_bairitu);
    // The area is placed by the window's size: the design's size, centred, within the window.
    const int areaWidth = qMin(innerWidth(this), rule.toPixels(designInnerWidth));
    const int areaHeight = qMin(innerHeight(this), rule.toPixels(designInnerHeight));
    m_area->setGeometry((innerWidth(this) - areaWidth) / 2, (innerHeight(this) - areaHeight) / 2,
                        areaWidth, areaHeight);
    applyPlacement(m_area, readingPlacement, rule);
    m_picboard->place(m_bairitu);
    m_picboard->setFontSizes(m_bairitu);
    for (int i = 0; i < 10; ++i) {
        setBackgroundColour(m_lblten[i], QColor::fromRgb(standardPalette[5 + i]));
        m_lblten[i]->setText(QString::number(i * 10 + 10));
    }
}

void Frmyomikata::applyDisplayFont()
{
    const std::array<QWidget *, 3> chosen = {m_Label1, m_lblmondai, m_txtkana};
    for (QWidget *widget : chosen)
        widget->setFont(withDisplayFont(widget->font(), m_context.state));
    fitSentence();
    // The highlight sizes itself to its caption in whatever font it has, and stands where
    // the sentence's size in that font puts its word.
    showView();
}

void Frmyomikata::fitSentence()
{
    // The label holds nine full-width characters at the design size: a longer sentence is
    // drawn just small enough to show whole, and its highlight, which must cover its word,
    // takes the same size.
    QFont font = m_lblmondai->font();
    const double points =
        fittingPointSize(font, m_lblmondai->text(), sentenceDesignPoints * double(m_bairitu),
                         m_lblmondai->width(), m_lblmondai);
    for (QLabel *label : {m_lblmondai, m_Label1})
        sizeText(label, points);
}

void Frmyomikata::sizeText(QLabel *label, double points)
{
    // A display font whose line starts higher above its characters than the design's fonts did
    // (Klee One's) would push the sentence's characters out at the bottom of its place; the
    // sentence and its highlight draw their text that much higher, alike, so the characters
    // stand where the design's fonts put them.
    QFont font = label->font();
    setPointSize(font, points);
    const QFontMetricsF metrics(font, label);
    const int rise = qMax(0, qRound(metrics.ascent() - designEmAscent * emPixels(points)));
    label->setFont(font);
    // A margin that reaches outside the label would otherwise be taken as none.
    label->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    label->setContentsMargins(0, -rise, 0, 0);
}

double Frmyomikata::emPixels(double points) const
{
    return points * m_lblmondai->logicalDpiY() / 72.0;
}

void Frmyomikata::placeHighlight(const ReadingView &view)
{
    // The highlight takes its caption's size and stands over its word in the sentence, in the
    // sentence's size. After the check it holds the reading, which a set made by hand may make
    // far longer than its word: the reading then moves left, as far as the sentence's start,
    // to end within the sentence's place, and is drawn as the sentence is, just small enough
    // to fit it, its characters centred on the sentence's line.
    const double sentencePoints = m_lblmondai->font().pointSizeF();
    const bool reading = !view.sentenceShown;
    const double points = reading ? fittingPointSize(m_Label1->font(), view.highlight,
                                                     sentencePoints, m_lblmondai->width(), m_Label1)
                                  : sentencePoints;
    if (m_Label1->font().pointSizeF() != points)
        sizeText(m_Label1, points);
    m_Label1->setText(view.highlight);
    m_Label1->adjustSize();
    if (!view.highlightPlaced)
        return;
    int left =
        drill::wordLeft(m_lblmondai->x(), m_lblmondai->font().pointSizeF(), view.highlightIti);
    int top = m_lblmondai->y();
    if (reading) {
        const int right = m_lblmondai->x() + m_lblmondai->width();
        if (left + m_Label1->width() > right)
            left = qMax(m_lblmondai->x(), right - m_Label1->width());
        top += qRound((emPixels(sentencePoints) - emPixels(points)) / 2);
    }
    m_Label1->move(left, top);
    m_Label1->stackUnder(m_txtkana);
}

void Frmyomikata::showView()
{
    const ReadingView &view = m_drill.view();
    m_lblkai->setText(view.question);
    if (m_lblmondai->text() != view.sentence) {
        m_lblmondai->setText(view.sentence);
        fitSentence();
    }
    m_lblmondai->setVisible(view.sentenceShown);
    if (m_txtkana->text() != view.reading)
        m_txtkana->setText(view.reading);
    m_txtkana->setVisible(view.sentenceShown);

    placeHighlight(view);
    m_Label1->setVisible(view.highlightShown);

    m_lblmaru->setText(view.mark);
    m_lblmaru->setVisible(view.markShown);
    m_lblhinto->setText(view.hint);
    m_cmdmodoru->setEnabled(view.redoEnabled);
    for (int i = 0; i < 10; ++i)
        m_lblten[i]->setVisible(i < view.pointsShown);
}

void Frmyomikata::playSound(const QString &fileName)
{
    m_context.sound.play(m_context.folder.filePath(fileName));
}

void Frmyomikata::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_drill.check();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Frmyomikata::closeEvent(QCloseEvent *event)
{
    // Whatever way the window goes, a check still waiting for its pause must not come back.
    m_pause.stop();
    QMainWindow::closeEvent(event);
}

void Frmyomikata::backToTitle()
{
    m_pause.stop();
    m_context.navigator.openTitle();
    close();
}

void Frmyomikata::endProgram()
{
    m_pause.stop();
    m_context.navigator.endProgram();
}

void Frmyomikata::owari()
{
    m_context.navigator.openScore();
    close();
}
