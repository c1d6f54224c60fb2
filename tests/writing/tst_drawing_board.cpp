#include "drawing_board.h"
#include "fonts.h"
#include "scaling.h"
#include "writing_rules.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

QColor hex(const QString &text)
{
    return QColor(QStringLiteral("#") + text);
}

QString hexOf(QRgb pixel)
{
    return QColor(pixel).name().mid(1);
}

bool uniform(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

bool contains(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

Qt::MouseButton buttonOf(const QString &code)
{
    return code == u"R" ? Qt::RightButton : code == u"M" ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::MouseButtons buttonsOf(const QString &codes)
{
    Qt::MouseButtons buttons;
    for (QChar code : codes)
        if (code != u'-')
            buttons |= buttonOf(QString(code));
    return buttons;
}

// A move as the system reports it while buttons are held down.
void moveWith(QWidget *widget, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A board with its undo copy, both of the layout's size at a scale factor, on screen.
struct Bench {
    explicit Bench(float bairitu) : undo(DrawingBoard::penWhite(), &window), board(undo, &window)
    {
        const QSize size(scaled(500, bairitu), scaled(380, bairitu));
        window.resize(size + QSize(20, 20));
        undo.setGeometry(QRect(QPoint(0, 0), size));
        undo.hide();
        board.setGeometry(QRect(QPoint(10, 10), size));
        board.setFont(designFont(msPMincho, 280 * double(bairitu)));
        board.setPenWidth(kakikata::startingPenWidth(bairitu));
        window.show();
    }

    void stroke(QPoint from, QPoint to)
    {
        QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, from);
        moveWith(&board, (from + to) / 2, Qt::LeftButton);
        moveWith(&board, to, Qt::LeftButton);
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, to);
    }

    QWidget window;
    PictureBox undo;
    DrawingBoard board;
};

} // namespace

class TestDrawingBoard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mouseAndTools_data();
    void mouseAndTools();
    void widthsFollowFutosaAndBairitu_data();
    void widthsFollowFutosaAndBairitu();
    void saveFillsOneCellOfTheStrip_data();
    void saveFillsOneCellOfTheStrip();
};

void TestDrawingBoard::initTestCase()
{
    installFontSubstitutions();
}

void TestDrawingBoard::mouseAndTools_data()
{
    QTest::addColumn<QStringList>("script");

    // A stroke from (20, y) to (300, y) with the left button, and one down a column.
    const auto across = [](int y) {
        return QStringList{
            QStringLiteral("press L 20 %1").arg(y), QStringLiteral("move L 160 %1").arg(y),
            QStringLiteral("move L 300 %1").arg(y), QStringLiteral("release L 300 %1").arg(y)};
    };
    const auto down = [](int x) {
        return QStringList{QStringLiteral("press L %1 20").arg(x),
                           QStringLiteral("move L %1 300").arg(x),
                           QStringLiteral("release L %1 300").arg(x)};
    };

    QTest::newRow("a stroke is drawn in white") << (across(100) << "expect 100 100 ffffff"
                                                                << "expect 100 150 008000");
    QTest::newRow("a click without moving leaves no mark but renews the undo copy") << QStringList{
        "press L 60 60", "release L 60 60", "uniform board 008000", "uniform undo 008000"};
    QTest::newRow("a right press draws nothing and keeps the undo copy")
        << (across(100) << "press R 100 200"
                        << "move R 250 200"
                        << "release R 250 200"
                        << "expect 100 100 ffffff"
                        << "expect 275 150 008000"
                        << "expect 250 200 008000"
                        << "undo"
                        << "uniform board 008000");
    QTest::newRow("a middle press draws nothing either")
        << QStringList{"press M 50 50", "move M 250 250", "release M 250 250",
                       "uniform board 008000", "uniform undo ffffff"};
    QTest::newRow("left with right held draws nothing") << QStringList{
        "press R 20 100",    "press L 20 100",    "move LR 200 100",     "move LR 200 300",
        "release L 200 300", "release R 200 300", "uniform board 008000"};
    QTest::newRow("a move with no button held draws nothing")
        << QStringList{"move - 20 20", "move - 300 300", "uniform board 008000"};
    QTest::newRow("each segment starts where the last one ended")
        << QStringList{"press L 50 50",       "move L 150 50",         "move L 150 200",
                       "release L 150 200",   "expect 150 120 ffffff", "expect 100 120 008000",
                       "expect 100 50 ffffff"};
    QTest::newRow("strokes leaving the board are clipped and go on outside")
        << QStringList{"press L 400 100",       "move L 700 100",       "move L 700 300",
                       "move L 450 300",        "release L 450 300",    "expect 499 100 ffffff",
                       "expect 470 300 ffffff", "expect 470 200 008000"};
    QTest::newRow("undo before any press gives the white first content")
        << QStringList{"undo", "uniform board ffffff"};
    QTest::newRow("undo brings back the board as it was at the latest press")
        << (across(50) + across(150) << "undo"
                                     << "expect 100 50 ffffff"
                                     << "expect 100 150 008000");
    QTest::newRow("clear empties the board, then undo brings back the earlier strokes")
        << (across(50) + across(150) << "clear"
                                     << "uniform board 008000"
                                     << "undo"
                                     << "expect 100 50 ffffff"
                                     << "expect 100 150 008000");
    QTest::newRow("undo twice gives the same board as undo once")
        << (across(50) + across(150) << "undo"
                                     << "snapshot"
                                     << "undo"
                                     << "same as snapshot"
                                     << "expect 100 50 ffffff");
    QTest::newRow("the eraser draws in 008000")
        << (QStringList{"colour ff0000"} + across(100) + QStringList{"eraser", "pencolour 008000"} +
                down(100)
            << "expect 100 100 008000"
            << "expect 50 100 ff0000"
            << "expect 100 50 008000");
    QTest::newRow("the eraser renews the undo copy like the pen")
        << (across(100) + QStringList{"eraser"} + down(100) << "undo"
                                                            << "expect 100 100 ffffff");
    QTest::newRow("the pen after a colour is white again")
        << (QStringList{"colour ff0000", "pen", "pencolour ffffff"} + across(100)
            << "expect 100 100 ffffff");
    QTest::newRow("a chosen colour draws in that colour, the width stays")
        << (QStringList{"colour 0000ff", "eraser", "colour ffff00"} + across(100)
            << "expect 100 100 ffff00"
            << "expect 100 104 ffff00"
            << "expect 100 107 008000");
    QTest::newRow("the practice model is grey on an empty board and the pen white again")
        << (across(300) << "model 川"
                        << "contains board 808080"
                        << "lacks board ffffff"
                        << "pencolour ffffff"
                        << "uniform undo 008000");
}

void TestDrawingBoard::mouseAndTools()
{
    QFETCH(QStringList, script);
    Bench bench(1.0f);
    DrawingBoard &board = bench.board;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    QImage snapshot;

    for (const QString &step : script) {
        const QStringList words = step.split(u' ');
        const QString &verb = words.at(0);
        const auto point = [&](int i) {
            return QPoint(words.at(i).toInt(), words.at(i + 1).toInt());
        };
        if (verb == u"press") {
            QTest::mousePress(&board, buttonOf(words.at(1)), Qt::NoModifier, point(2));
        } else if (verb == u"release") {
            QTest::mouseRelease(&board, buttonOf(words.at(1)), Qt::NoModifier, point(2));
        } else if (verb == u"move") {
            moveWith(&board, point(2), buttonsOf(words.at(1)));
        } else if (verb == u"undo") {
            board.undo();
        } else if (verb == u"clear") {
            board.clear();
            QCOMPARE(board.currentPoint(), QPoint(0, 0));
        } else if (verb == u"pen") {
            board.usePen();
        } else if (verb == u"eraser") {
            board.useEraser();
        } else if (verb == u"colour") {
            board.setPenColour(hex(words.at(1)));
        } else if (verb == u"model") {
            board.writeModel(words.at(1));
        } else if (verb == u"pencolour") {
            QCOMPARE(board.penColour().name().mid(1), words.at(1));
        } else if (verb == u"expect") {
            QCOMPARE(hexOf(board.image().pixel(point(1))), words.at(3));
        } else if (verb == u"uniform") {
            const QImage &image = words.at(1) == u"undo" ? bench.undo.image() : board.image();
            QVERIFY2(uniform(image, hex(words.at(2))), qPrintable(step));
        } else if (verb == u"contains") {
            QVERIFY2(contains(board.image(), hex(words.at(2))), qPrintable(step));
        } else if (verb == u"lacks") {
            QVERIFY2(!contains(board.image(), hex(words.at(2))), qPrintable(step));
        } else if (verb == u"snapshot") {
            snapshot = board.image().copy();
        } else if (step == u"same as snapshot") {
            QCOMPARE(board.image(), snapshot);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

void TestDrawingBoard::widthsFollowFutosaAndBairitu_data()
{
    QTest::addColumn<int>("futosa");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<int>("width");
    QTest::newRow("もっとほそい") << 0 << 1.0f << 3;
    QTest::newRow("ほそい") << 1 << 1.0f << 6;
    QTest::newRow("ふつう") << 2 << 1.0f << 10;
    QTest::newRow("ふとい") << 3 << 1.0f << 15;
    QTest::newRow("もっとふとい") << 4 << 1.0f << 20;
    QTest::newRow("ふとい at 0.5 rounds 7.5 to 8") << 3 << 0.5f << 8;
    QTest::newRow("ほそい at 0.75 rounds 4.5 to 4") << 1 << 0.75f << 4;
    QTest::newRow("もっとふとい on 1920") << 4 << (1920.0f / 1016.0f) << 38;
}

void TestDrawingBoard::widthsFollowFutosaAndBairitu()
{
    QFETCH(int, futosa);
    QFETCH(float, bairitu);
    QFETCH(int, width);
    Bench bench(bairitu);
    const std::optional<qint16> chosen = kakikata::penWidth(qint16(futosa), bairitu);
    QVERIFY(chosen);
    bench.board.setPenWidth(*chosen);
    QCOMPARE(bench.board.penWidth(), width);

    bench.stroke(QPoint(20, 100), QPoint(180, 100));
    // Summed over a column away from the joints, the white's share of each pixel gives the stroke's
    // width.
    const QImage &image = bench.board.image();
    double covered = 0;
    for (int y = 0; y < image.height(); ++y)
        covered += QColor(image.pixel(60, y)).redF();
    QVERIFY2(qAbs(covered - width) < 0.5, qPrintable(QString::number(covered)));
    QCOMPARE(hexOf(image.pixel(60, 100)), QStringLiteral("ffffff"));
}

void TestDrawingBoard::saveFillsOneCellOfTheStrip_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<QRect>("cell");
    QTest::newRow("cell 7 at 1") << 7 << 1.0f << QRect(400, 200, 200, 200);
    QTest::newRow("cell 7 on 1024") << 7 << (1024.0f / 1016.0f) << QRect(403, 202, 202, 202);
    QTest::newRow("cell 7 at 0.5") << 7 << 0.5f << QRect(200, 100, 100, 100);
    QTest::newRow("cell 0 at 1") << 0 << 1.0f << QRect(0, 0, 200, 200);
    QTest::newRow("cell 4 at 1") << 4 << 1.0f << QRect(800, 0, 200, 200);
}

void TestDrawingBoard::saveFillsOneCellOfTheStrip()
{
    QFETCH(int, p);
    QFETCH(float, bairitu);
    QFETCH(QRect, cell);
    Bench bench(bairitu);
    PictureBox strip(DrawingBoard::boardColour());
    strip.resize(scaled(1000, bairitu), scaled(400, bairitu));

    // A thick line across the middle of the whole board.
    bench.board.setPenWidth(scaled(40, bairitu));
    const QSize size = bench.board.size();
    bench.stroke(QPoint(0, size.height() / 2), QPoint(size.width() - 1, size.height() / 2));
    bench.board.saveInto(strip, p, bairitu);

    const QImage &image = strip.image();
    const QColor green = DrawingBoard::boardColour();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!cell.contains(x, y) && image.pixelColor(x, y) != green)
                QFAIL(
                    qPrintable(QStringLiteral("(%1, %2) outside the cell changed").arg(x).arg(y)));
    // The line runs across the middle of the cell, from its left edge to its right.
    const int middle = cell.center().y();
    for (int x = cell.left() + 2; x <= cell.right() - 2; ++x)
        QVERIFY2(QColor(image.pixel(x, middle)).red() > 200, qPrintable(QString::number(x)));
    // The cell's corners hold the board's empty corners; the last row of cells may run one
    // pixel past the strip, which each rounds on its own.
    const QRect inside = cell.intersected(image.rect());
    QCOMPARE(image.pixelColor(inside.topLeft()), green);
    QCOMPARE(image.pixelColor(inside.bottomRight()), green);
}

QTEST_MAIN(TestDrawingBoard)
#include "tst_drawing_board.moc"
