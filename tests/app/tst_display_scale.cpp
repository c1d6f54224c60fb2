/*
 * Checks, at the device pixel ratio the process was started with, that captions fit their controls
 * and that pictures hold one image pixel per device pixel. The caption check opens a window for a
 * given screen rectangle, compares the pixels a text needs with the pixels the control leaves, and
 * collects Overflow records; a record fails the row unless the reviewed list gives a reason for
 * it. The picture checks compare image sizes, ratios or pixel colours with values worked out from
 * a widget's size and that ratio. Fonts and style are set once in initTestCase because the text
 * measurements depend on them.
 */
#include "drawing_board.h"
#include "em_box.h"
#include "em_box_label.h"
#include "every_window.h"
#include "fonts.h"
#include "picture_box.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

// An accepted overflow. Window, control and screen have to match together, and the entry then
// covers sideways as well as upright overflows of that control.
struct Reviewed {
    const char *window;
    const char *control; // a trailing * stands for any element of a control array
    const char *screen;  // the screens where it was seen, or nullptr for every screen
    const char *reason;
};

// Captions that do not fit because of the place and size the window's design gives the control,
// not because of a font, style or padding the program chose. Each was looked at on screen.
const QList<Reviewed> reviewed = {
    {"Frmyomikata", "lbl1_*", "800x600",
     "a kana key is 40 px square here with its design font of 28 pt (37 px); the marks of a few "
     "voiced kana (ぱ ば ず ぼ ぞ) reach 1 px into the key's 2 px bevel, never past the key"},
};

// Returns the reason of the first matching entry. An empty string means nobody has accepted the
// overflow, so an entry needs a non-empty reason to have any effect.
QString reasonFor(const QString &window, const QString &control, const QString &screen)
{
    for (const Reviewed &entry : reviewed) {
        const QString name = QString::fromUtf8(entry.control);
        // The star is cut off and the rest is used as a prefix: "lbl1_*" becomes "lbl1_", which
        // matches "lbl1_89" but not "lbl1". Without a star the name has to be equal.
        const bool named =
            name.endsWith(u'*') ? control.startsWith(name.chopped(1)) : control == name;
        if (window == QLatin1String(entry.window) && named &&
            (!entry.screen || screen == QLatin1String(entry.screen)))
            return QString::fromUtf8(entry.reason);
    }
    return QString();
}

// One caption that does not fit. For a width, needed and room are the two widths; for a
// word-wrapped label they are heights, still with upright false.
struct Overflow {
    QString control;
    QString text;
    int needed;
    int room;
    // When true, needed holds the excess itself, the pixels of ink outside the limits, and room is
    // a meaningless 0.
    bool upright = false;
};

// Gives the caption as it is painted. A doubled ampersand is parked as \x01 first, otherwise
// removing the single ones would delete it too: "A&&B &C" becomes "A&B C". The text is taken by
// value, so the caller's string stays as it was.
QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// The width a push button's style leaves for its caption and picture, inside its frame.
int buttonRoom(QPushButton *button)
{
    // Filled by hand because the button's own initStyleOption is protected.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // A style may keep extra frame space for default and auto-default buttons, which narrows the
    // contents, so both flags have to reach it.
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

// Width of caption and icon side by side, with a 4 px gap when both are there. A 32 px icon and a
// 50 px caption need 86 px; the icon alone needs 32.
int buttonNeeds(QPushButton *button)
{
    int needed = button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text()));
    if (!button->icon().isNull())
        needed += button->iconSize().width() + (button->text().isEmpty() ? 0 : 4);
    return needed;
}

// The margin lies on both sides, the indent on one. QLabel's default indent is -1, and qMax keeps
// that from adding a pixel of room: width 100 with margin 2 leaves 96.
int labelRoom(QLabel *label)
{
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
}

// The widest line decides, since explicit line breaks are kept when the label does not wrap.
int labelNeeds(QLabel *label)
{
    int widest = 0;
    for (const QString &line : label->text().split(u'\n'))
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
    return widest;
}

// How many pixels of the text's ink stand above top or below bottom when its first line's
// baseline is at baseline.
int inkBeyond(const QFontMetrics &metrics, const QString &text, int baseline, int top, int bottom)
{
    // The first line decides how far ink rises and the last how far it falls; lines in between are
    // not measured.
    const QStringList lines = text.split(u'\n');
    // Tight rectangles are relative to the baseline, so top() is negative for ink above it.
    const QRect first = metrics.tightBoundingRect(lines.constFirst());
    const QRect last = metrics.tightBoundingRect(lines.constLast());
    const int lastBaseline = baseline + int(lines.size() - 1) * metrics.lineSpacing();
    // A positive result is the number of pixels outside; zero or less means the ink fits. bottom
    // is exclusive while QRect::bottom() is the last row inside, hence the + 1. With baseline 30,
    // limits 0 and 32, and ink from -28 to 3, the top gives -2 and the bottom 34 - 32, so the
    // result is 2.
    return qMax(top - (baseline + first.top()), (lastBaseline + last.bottom() + 1) - bottom);
}

// The baseline of the first line of text laid out in rect with the given vertical alignment.
int baselineIn(const QFontMetrics &metrics, const QString &text, const QRect &rect,
               Qt::Alignment alignment)
{
    // Line spacing counts once per line break, and the last line adds its plain height without
    // leading.
    const int height = int(text.count(u'\n')) * metrics.lineSpacing() + metrics.height();
    if (alignment & Qt::AlignTop)
        return rect.top() + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        return rect.bottom() + 1 - height + metrics.ascent();
    // Centring is also the fallback when neither flag is set. A 20 px text with ascent 16 in a 40
    // px rectangle starting at 0 gets baseline 10 + 16 = 26. A text taller than the rectangle
    // starts above it, which inkBeyond then reports.
    return rect.top() + (rect.height() - height) / 2 + metrics.ascent();
}

// Works out where the label's first baseline falls, by em square or by alignment, and passes it on
// to inkBeyond.
int labelInkBeyond(QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    // A label drawn by the em square puts the square's top at its own top.
    const int baseline = qobject_cast<EmBoxLabel *>(label)
                             ? qRound(emBoxAscent * emPixels(label->font(), label))
                             : baselineIn(metrics, text, label->contentsRect(), label->alignment());
    // The limits are the label's full height, not its contents rectangle, because painting is cut
    // off at the widget's edge.
    return inkBeyond(metrics, text, baseline, 0, label->height());
}

// The limits here are the contents inside the frame, so ink that touches the bevel counts although
// it is still within the button. That is the case the reviewed kana keys describe.
int buttonInkBeyond(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QString text = withoutMnemonic(button->text());
    const QFontMetrics metrics = button->fontMetrics();
    return inkBeyond(metrics, text, baselineIn(metrics, text, room, Qt::AlignVCenter), room.top(),
                     room.bottom() + 1);
}

// Measures push buttons, labels and header views; other kinds of control are passed over. One
// control can add two records, one for its width and one for its ink.
QList<Overflow> overflowsOf(QWidget *window)
{
    QList<Overflow> found;
    for (QWidget *control : windows::controlsOf(window)) {
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            if (button->text().isEmpty() && button->icon().isNull())
                continue;
            const int needed = buttonNeeds(button);
            const int room = buttonRoom(button);
            if (needed > room)
                found.append({control->objectName(), button->text(), needed, room});
            // A button with an icon alone has no text ink to measure.
            if (!button->text().isEmpty()) {
                const int beyond = buttonInkBeyond(button);
                if (beyond > 0)
                    found.append({control->objectName(), button->text(), beyond, 0, true});
            }
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->text().trimmed().isEmpty())
                continue;
            // Wrapping folds the text to the given width, so the height is what can overflow. The
            // returned rectangle may be taller than the one passed in, and that difference is the
            // test. The single-line checks below do not apply.
            if (label->wordWrap()) {
                const QRect rect = label->contentsRect();
                const QRect text = label->fontMetrics().boundingRect(
                    rect, int(label->alignment()) | Qt::TextWordWrap, label->text());
                if (text.height() > rect.height())
                    found.append(
                        {control->objectName(), label->text(), text.height(), rect.height()});
                continue;
            }
            const int needed = labelNeeds(label);
            const int room = labelRoom(label);
            if (needed > room)
                found.append({control->objectName(), label->text(), needed, room});
            const int beyond = labelInkBeyond(label);
            if (beyond > 0)
                found.append({control->objectName(), label->text(), beyond, 0, true});
        } else if (auto *header = qobject_cast<QHeaderView *>(control)) {
            // The model is needed for the section texts, so a header without one is left out.
            if (header->isHidden() || !header->model())
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString text =
                    header->model()->headerData(section, header->orientation()).toString();
                // The section's own padding and line are part of its width.
                const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * 3 + 1;
                // In a vertical header a section's size is its height, so the room for the text is
                // the width of the whole header.
                const int room = header->orientation() == Qt::Horizontal
                                     ? header->sectionSize(section)
                                     : header->width();
                // The record is named after the header's parent plus the section index, such as
                // "table[2]" for a parent called table. An entry in the reviewed list has to use
                // that spelling.
                if (needed > room)
                    found.append(
                        {u"%1[%2]"_qs.arg(header->parentWidget()->objectName()).arg(section), text,
                         needed, room});
            }
        }
    }
    return found;
}

// These rectangles are put into TestEnvironment, so the real display need not have these sizes. A
// further entry adds one row for each window to captionsFit and one to each board and grading
// test.
const QList<QRect> screens = {QRect(0, 0, 800, 600),   QRect(0, 0, 1024, 768),
                              QRect(0, 0, 1280, 1024), QRect(0, 0, 1366, 768),
                              QRect(0, 0, 1920, 1080), QRect(0, 0, 2560, 1600),
                              QRect(0, 0, 3840, 2160)};

// Makes the "800x600" form that Reviewed::screen is compared with. Changing the format here would
// silently stop the entries for a given screen from matching.
QString screenTag(const QRect &screen)
{
    return u"%1x%2"_qs.arg(screen.width()).arg(screen.height());
}

} // namespace

// A process has one scale factor, so covering several scales means running this program once for
// each QT_SCALE_FACTOR. QtTest pairs a test with the slot of the same name ending in _data.
class TestDisplayScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsFit_data();
    void captionsFit();
    void boardAtDeviceResolution_data();
    void boardAtDeviceResolution();
    void gradingPicturesAtDeviceResolution_data();
    void gradingPicturesAtDeviceResolution();
    void picturesDrawnAtDeviceResolution_data();
    void picturesDrawnAtDeviceResolution();
};

void TestDisplayScale::initTestCase()
{
    // Has to happen before any window is measured, since font and style decide text widths and
    // frame sizes. Fusion is chosen by name so that the platform's default style does not change
    // the results.
    installFontSubstitutions();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The run stands for the display scale it was started with.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    // Logged so that the output of runs at different scales can be told apart.
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void TestDisplayScale::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("screen");
    for (const QString &window : windows::names())
        for (const QRect &screen : screens)
            QTest::newRow(qPrintable(window + u' ' + screenTag(screen))) << window << screen;
}

void TestDisplayScale::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(QRect, screen);
    TestEnvironment env;
    // Set before open, which is handed this environment.
    env.screen.rect = screen;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    // The window is measured without being shown. Polishing applies the style's final fonts to it
    // and its children, which showing would otherwise do.
    shown->ensurePolished();
    // Failures are gathered instead of stopping at the first, so one run names every unexplained
    // caption of the window.
    QStringList unexplained;
    for (const Overflow &o : overflowsOf(shown.get())) {
        const QString line =
            o.upright ? u"%1 \"%2\" stands %3 px out above or below"_qs.arg(o.control, o.text)
                            .arg(o.needed)
                      : u"%1 \"%2\" needs %3 px, has %4"_qs.arg(o.control, o.text)
                            .arg(o.needed)
                            .arg(o.room);
        // A reviewed overflow is still logged, which keeps it visible in the output.
        const QString reason = reasonFor(window, o.control, screenTag(screen));
        if (reason.isEmpty())
            unexplained.append(line);
        else
            qInfo("%s (reviewed: %s)", qPrintable(line), qPrintable(reason));
    }
    QVERIFY2(unexplained.isEmpty(), qPrintable(u"clipped: "_qs + unexplained.join(u"; ")));
}

void TestDisplayScale::boardAtDeviceResolution_data()
{
    QTest::addColumn<QRect>("screen");
    for (const QRect &screen : screens)
        QTest::newRow(qPrintable(screenTag(screen))) << screen;
}

void TestDisplayScale::boardAtDeviceResolution()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    env.screen.rect = screen;
    const std::unique_ptr<QWidget> drill = windows::open(QStringLiteral("Frmkakikata"), env);
    QVERIFY(drill);
    drill->show();
    QVERIFY(QTest::qWaitForWindowExposed(drill.get()));
    // Read once the window is exposed, because the ratio can depend on the screen it appears on.
    const qreal ratio = drill->devicePixelRatioF();
    // The board, the strip of saved answers and the board's undo copy.
    for (const char *name : {"pickotae", "pichozon", "picback"}) {
        auto *surface = drill->findChild<PictureBox *>(QString::fromLatin1(name));
        QVERIFY2(surface, name);
        const QImage &image = surface->image();
        QCOMPARE(image.devicePixelRatio(), ratio);
        // The image size is the widget size times the ratio, rounded: a width of 301 at 1.5 gives
        // 452 pixels. Dividing back gives 301.33, which rounds to 301 as the next check expects.
        QCOMPARE(image.size(), (QSizeF(surface->size()) * ratio).toSize());
        QCOMPARE(image.deviceIndependentSize().toSize(), surface->size());
    }
    // A stroke is shown pixel for pixel as the board keeps it.
    auto *board = drill->findChild<DrawingBoard *>(QStringLiteral("pickotae"));
    QVERIFY(board);
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    for (const QPoint &to : {QPoint(120, 60), QPoint(200, 160), QPoint(90, 220)}) {
        // Built by hand so that the move carries the held left button, as a real drag does.
        // sendEvent delivers it at once, so the stroke is complete when the image is read.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), board->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(board, &move);
    }
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(90, 220));
    const QImage kept = board->image().convertToFormat(QImage::Format_RGB32);
    // Proves that the stroke left a mark at a point it passes through; without this, an empty
    // board would pass the comparison below. At ratio 1.5 the point (120, 60) is pixel (180, 90).
    QVERIFY(kept.pixelColor((QPointF(120, 60) * ratio).toPoint()) != DrawingBoard::boardColour());
    // Both sides are brought to one format so that the comparison is about pixels alone.
    QCOMPARE(board->grab().toImage().convertToFormat(QImage::Format_RGB32), kept);
}

void TestDisplayScale::gradingPicturesAtDeviceResolution_data()
{
    // QtTest collects rows for the test being prepared, so calling the other slot gives this test
    // the same screens.
    boardAtDeviceResolution_data();
}

void TestDisplayScale::gradingPicturesAtDeviceResolution()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    env.screen.rect = screen;
    const std::unique_ptr<QWidget> drill = windows::open(QStringLiteral("Frmkakikata"), env);
    QVERIFY(drill);
    const qreal ratio = drill->devicePixelRatioF();
    for (const char *name : {"cmdmaru", "cmdbatu"}) {
        auto *button = drill->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        // The picture was drawn for exactly the pixels it covers, never stretched from another
        // size.
        const QSize device = (QSizeF(button->iconSize()) * ratio).toSize();
        // The icon has to hold this exact pixel size: an icon size of 32 by 32 at ratio 1.5 calls
        // for a 48 by 48 picture.
        QVERIFY2(button->icon().availableSizes().contains(device), name);
        // The ratio is checked as well as the size, because the right number of pixels tagged with
        // ratio 1 would be drawn too large.
        const QPixmap pixmap = button->icon().pixmap(button->iconSize(), ratio);
        QCOMPARE(pixmap.size(), device);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
    }
}

namespace {

// The share of pixels of two images of one size whose colours differ noticeably.
double differingShare(const QImage &a, const QImage &b)
{
    // The loops run over the first image's size, so both images must have the same size. Alpha is
    // not compared.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QColor p = x.pixelColor(column, row);
            const QColor q = y.pixelColor(column, row);
            // A channel may be off by up to 24 before the pixel counts, which lets small
            // antialiasing differences pass.
            if (qAbs(p.red() - q.red()) > 24 || qAbs(p.green() - q.green()) > 24 ||
                qAbs(p.blue() - q.blue()) > 24)
                ++differing;
        }
    }
    // qMax avoids dividing by zero for an empty image, which gives a share of 0. 40 differing
    // pixels in a 100 by 50 image give 0.008.
    return double(differing) / double(qMax(1, x.width() * x.height()));
}

// The picture as a vector drawing of the given size over what lies behind it, at that
// background's ratio.
QImage rendered(const QString &svg, const QSize &size, QImage background)
{
    // background is the function's own copy, so the caller's image is untouched. The painter works
    // in logical units because the image carries its ratio, so size is in widget pixels.
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(svg).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter has to let go of the image before it is returned.
    painter.end();
    return background;
}

} // namespace

void TestDisplayScale::picturesDrawnAtDeviceResolution_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("svg");
    QTest::newRow("title picture") << u"Frmhyosi"_qs << u"imghyosi"_qs << u"hyosi.svg"_qs;
    QTest::newRow("score background") << u"Frmtokuten"_qs << u"picture"_qs << u"tokuten.svg"_qs;
}

void TestDisplayScale::picturesDrawnAtDeviceResolution()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, svg);
    TestEnvironment env;
    // The picture files have to be in place before the window is opened.
    windows::installPictures(env);
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    auto *widget = shown->findChild<QWidget *>(picture);
    QVERIFY(widget);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Child widgets would appear in the grab but not in the SVG, and would count as differences.
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const qreal ratio = shown->devicePixelRatioF();
    // Seen in its place, over what lies behind it.
    const QImage grabbed = widget->parentWidget()->grab(widget->geometry()).toImage();
    QCOMPARE(grabbed.devicePixelRatio(), ratio);
    widget->hide();
    // Grabbed with the picture hidden, so the drawing is laid over the same backdrop, transparent
    // parts included.
    QImage behind = widget->parentWidget()
                        ->grab(widget->geometry())
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    widget->show();
    // The title picture is stretched over its place; the score background keeps its own size.
    QSvgRenderer renderer(env.path(svg));
    QVERIFY(renderer.isValid());
    const QSize size = picture == u"imghyosi" ? widget->size() : renderer.defaultSize();
    const QImage crisp = rendered(env.path(svg), size, behind);
    const double share = differingShare(grabbed, crisp);
    // Fewer than one pixel in a hundred may differ.
    QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
    // At ratio 1 a coarse and a crisp drawing are the same, so there is nothing to tell apart.
    if (ratio > 1) {
        // The same measure tells a picture drawn at one pixel per point and stretched.
        QImage plain =
            behind.scaled(widget->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // scaled() keeps the ratio of its source; resetting it to 1 makes the SVG land on one
        // pixel per logical pixel before it is enlarged to the crisp size.
        plain.setDevicePixelRatio(1);
        const QImage coarse =
            rendered(env.path(svg), size, plain)
                .scaled(crisp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Shows that the measure can detect stretching: with a share of 0.004 the coarse picture
        // has to exceed 0.008.
        QVERIFY(differingShare(coarse, crisp) > 2 * share);
    }
}

QTEST_MAIN(TestDisplayScale)
#include "tst_display_scale.moc"
