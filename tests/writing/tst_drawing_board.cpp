/*
 * Drives the drawing board with mouse events and reads its picture back pixel by pixel. Tests that
 * draw make a fresh Bench, a window holding the board and the picture box it uses as its undo
 * copy, so no drawing carries over between rows. Behaviour is tested by scripts, lists of
 * BoardStep that run() plays in order, with checks standing between the actions they check.
 * Geometry is tested by drawing a path and comparing pixels with computed distances, widths or
 * cells. As the board's green has no red and white has it full, the red channel serves as the
 * measure of ink.
 */
#include "drawing_board.h"
#include "fonts.h"
#include "scaling.h"
#include "writing_rules.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The board's empty colour and also what the eraser draws in; white is the pen's colour until
// another is chosen, and grey the practice model's. Magenta serves only as the patch under a PenIs
// stroke, so it must differ from every pen colour that a script checks.
const QColor green(0x00, 0x80, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor red(0xFF, 0x00, 0x00);
const QColor blue(0x00, 0x00, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor grey(0x80, 0x80, 0x80);
const QColor magenta(0xFF, 0x00, 0xFF);

// Building the colour from the bare RGB value makes it opaque, so it compares equal to the
// constants above, which are opaque too.
QColor colourAt(const QImage &image, QPoint point)
{
    return QColor(image.pixel(point));
}

// Stops at the first pixel that differs. An image without pixels counts as uniform, while
// contains() finds nothing in it.
bool isUniform(const QImage &image, const QColor &colour)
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

// A move as the system reports it while buttons are held down.
void moveWith(QWidget *widget, QPoint pos, Qt::MouseButtons buttons)
{
    // The changed button is NoButton because a move is caused by none; the buttons held go in the
    // other argument, which tells a drag from a hover.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    // Sent straight to the widget and handled before the call returns, so moves are neither queued
    // nor merged, and a point outside the widget still reaches it.
    QApplication::sendEvent(widget, &event);
}

// A board with its undo copy, both of the layout's size at a scale factor, on screen.
struct Bench {
    // The members are made in the order they are declared below: the window first as parent of
    // both, then the undo copy, which the board takes by reference. They go in the reverse order,
    // so both children have left the window before it is destroyed; otherwise it would try to
    // delete them itself.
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

    // Draws in two moves, so there is a joint in the middle as well as at the ends. From (20, 100)
    // to (180, 100) the joint is at x = 100, which is why the width test measures at x = 60.
    void stroke(QPoint from, QPoint to)
    {
        QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, from);
        moveWith(&board, (from + to) / 2, Qt::LeftButton);
        moveWith(&board, to, Qt::LeftButton);
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, to);
    }

    // Keep this order of declaration; the constructor and the destruction depend on it.
    QWidget window;
    PictureBox undo;
    DrawingBoard board;
};

// One thing done to the board, or one thing checked on it, in a script of the board's test.
struct BoardStep {
    // Each kind reads only the fields it needs, and the others keep their defaults. The helpers
    // below fill in the right ones.
    enum Kind {
        Press,   // button at point
        Move,    // to point with held down
        Release, // button at point
        Undo,
        Clear,
        Pen,
        Eraser,
        SetColour,      // the pen takes colour
        Model,          // text as the practice model
        PenIs,          // a short stroke over a patch of another colour draws in colour
        PixelIs,        // the board's pixel at point is colour
        Uniform,        // every pixel of the board (or of the undo copy) is colour
        Contains,       // some pixel of the board is colour
        Lacks,          // no pixel of the board is colour
        Snapshot,       // keeps a copy of the board
        SameAsSnapshot, // the board is the copy kept
        Strokes,        // the board counts count pen strokes
    };
    Kind kind = Press;
    Qt::MouseButton button = Qt::NoButton;
    // Empty by default, which means no button is held.
    Qt::MouseButtons held;
    QPoint point;
    QColor colour;
    QString text;
    // Read by Uniform alone: true checks the undo copy instead of the board.
    bool undoCopy = false;
    int count = 0;
};
using Script = QList<BoardStep>;

// The base of the other helpers; enough by itself for kinds that take no argument.
BoardStep just(BoardStep::Kind kind)
{
    BoardStep step;
    step.kind = kind;
    return step;
}
BoardStep press(Qt::MouseButton button, int x, int y)
{
    BoardStep step = just(BoardStep::Press);
    step.button = button;
    step.point = QPoint(x, y);
    return step;
}
// Takes button and point from press() and changes only the kind.
BoardStep release(Qt::MouseButton button, int x, int y)
{
    BoardStep step = press(button, x, y);
    step.kind = BoardStep::Release;
    return step;
}
BoardStep move(Qt::MouseButtons held, int x, int y)
{
    BoardStep step = just(BoardStep::Move);
    step.held = held;
    step.point = QPoint(x, y);
    return step;
}
BoardStep withColour(BoardStep::Kind kind, const QColor &colour)
{
    BoardStep step = just(kind);
    step.colour = colour;
    return step;
}
BoardStep pixelIs(int x, int y, const QColor &colour)
{
    BoardStep step = withColour(BoardStep::PixelIs, colour);
    step.point = QPoint(x, y);
    return step;
}
BoardStep uniform(const QColor &colour, bool undoCopy = false)
{
    BoardStep step = withColour(BoardStep::Uniform, colour);
    step.undoCopy = undoCopy;
    return step;
}
BoardStep model(const QString &text)
{
    BoardStep step = just(BoardStep::Model);
    step.text = text;
    return step;
}

BoardStep strokes(int count)
{
    BoardStep step = just(BoardStep::Strokes);
    step.count = count;
    return step;
}

// Ready-made steps so that scripts read like a list of actions. They are constants copied into
// each script, so one row cannot alter another's.
const BoardStep undo = just(BoardStep::Undo);
const BoardStep clear = just(BoardStep::Clear);
const BoardStep pen = just(BoardStep::Pen);
const BoardStep eraser = just(BoardStep::Eraser);
const BoardStep snapshot = just(BoardStep::Snapshot);
const BoardStep sameAsSnapshot = just(BoardStep::SameAsSnapshot);

// A stroke from (20, y) to (300, y) with the left button, and one down a column.
Script across(int y)
{
    return {press(Qt::LeftButton, 20, y), move(Qt::LeftButton, 160, y),
            move(Qt::LeftButton, 300, y), release(Qt::LeftButton, 300, y)};
}
Script down(int x)
{
    return {press(Qt::LeftButton, x, 20), move(Qt::LeftButton, x, 300),
            release(Qt::LeftButton, x, 300)};
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template. It makes the
// step known to Qt's type system, for the Script column of the data tables.
Q_DECLARE_METATYPE(BoardStep)

class TestDrawingBoard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mouseAndTools_data();
    void mouseAndTools();
    void penStrokesAreCounted_data();
    void penStrokesAreCounted();
    void widthsFollowFutosaAndBairitu_data();
    void widthsFollowFutosaAndBairitu();
    void saveFillsOneCellOfTheStrip_data();
    void saveFillsOneCellOfTheStrip();
    void eraserLeavesTheBoardColour_data();
    void eraserLeavesTheBoardColour();
    void strokeEdgeIsEven_data();
    void strokeEdgeIsEven();
    void inkFollowsTheDistanceFromTheStroke_data();
    void inkFollowsTheDistanceFromTheStroke();
    void makingABoardLeavesTheApplicationAlone();

private:
    // Shared by the two scripted tests. It is kept out of the slots, since Qt Test takes private
    // slots for test functions.
    static void run(const Script &script);
};

void TestDrawingBoard::initTestCase()
{
    // Qt Test calls this once before the first test, so the substitutions are in place before a
    // Bench asks for its font.
    installFontSubstitutions();
}

void TestDrawingBoard::mouseAndTools_data()
{
    // A whole script is one column. The brackets around each script are needed: without them every
    // step would be streamed into the row as a value of its own. Within them + binds tighter than
    // <<, so strokes are joined first and the checks appended after.
    QTest::addColumn<Script>("script");
    using enum BoardStep::Kind;
    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;
    const auto M = Qt::MiddleButton;

    QTest::newRow("a stroke is drawn in white")
        << (across(100) << pixelIs(100, 100, white) << pixelIs(100, 150, green));
    // The undo copy starts out white, so finding it green shows that the press alone copied the
    // empty board into it.
    QTest::newRow("a click without moving leaves no mark but renews the undo copy")
        << Script{press(L, 60, 60), release(L, 60, 60), uniform(green), uniform(green, true)};
    // The final undo is the real check: the copy must still be the empty board from before the
    // left stroke. Had the right press renewed it, the white line would come back.
    QTest::newRow("a right press draws nothing and keeps the undo copy")
        << (across(100) << press(R, 100, 200) << move(R, 250, 200) << release(R, 250, 200)
                        << pixelIs(100, 100, white) << pixelIs(275, 150, green)
                        << pixelIs(250, 200, green) << undo << uniform(green));
    // The undo copy still has its first white, so the press did not renew it either.
    QTest::newRow("a middle press draws nothing either")
        << Script{press(M, 50, 50), move(M, 250, 250), release(M, 250, 250), uniform(green),
                  uniform(white, true)};
    QTest::newRow("left with right held draws nothing") << Script{
        press(R, 20, 100),    press(L, 20, 100),    move(L | R, 200, 100), move(L | R, 200, 300),
        release(L, 200, 300), release(R, 200, 300), uniform(green)};
    QTest::newRow("a move with no button held draws nothing")
        << Script{move(Qt::NoButton, 20, 20), move(Qt::NoButton, 300, 300), uniform(green)};
    // Had the second segment started at the press, it would run from (50, 50) to (150, 200) and
    // pass (100, 125), inking the pixel (100, 120) that must stay green.
    QTest::newRow("each segment starts where the last one ended")
        << Script{press(L, 50, 50),       move(L, 150, 50),         move(L, 150, 200),
                  release(L, 150, 200),   pixelIs(150, 120, white), pixelIs(100, 120, green),
                  pixelIs(100, 50, white)};
    // The board is 500 wide, so x = 700 lies outside. The pixel at (470, 300) is white only if the
    // last segment really comes in from (700, 300) on its way to (450, 300); the stroke itself
    // ends short of it.
    QTest::newRow("strokes leaving the board are clipped and go on outside")
        << Script{press(L, 400, 100),       move(L, 700, 100),       move(L, 700, 300),
                  move(L, 450, 300),        release(L, 450, 300),    pixelIs(499, 100, white),
                  pixelIs(470, 300, white), pixelIs(470, 200, green)};
    QTest::newRow("undo before any press gives the white first content")
        << Script{undo, uniform(white)};
    // The copy dates from the press of the second stroke, when only the first was on the board.
    QTest::newRow("undo brings back the board as it was at the latest press")
        << (across(50) + across(150)
            << undo << pixelIs(100, 50, white) << pixelIs(100, 150, green));
    // As the corner was the current point of the old program's picture after a clear.
    QTest::newRow("after clear a move still held draws from the corner")
        << Script{press(Qt::LeftButton, 200, 200), move(Qt::LeftButton, 220, 200), clear,
                  move(Qt::LeftButton, 60, 20), pixelIs(30, 10, white)};
    // Clearing must not renew the undo copy. It still dates from the second press, so the first
    // stroke returns and the second does not.
    QTest::newRow("clear empties the board, then undo brings back the earlier strokes")
        << (across(50) + across(150) << clear << uniform(green) << undo << pixelIs(100, 50, white)
                                     << pixelIs(100, 150, green));
    // Undo restores from the copy without exchanging the two, so a second undo finds the same copy
    // and is no redo.
    QTest::newRow("undo twice gives the same board as undo once")
        << (across(50) + across(150)
            << undo << snapshot << undo << sameAsSnapshot << pixelIs(100, 50, white));
    // PenIs comes between the strokes, after the eraser is chosen. The strokes cross at (100,
    // 100), which must turn green, while (50, 100) lies off the eraser's way and stays red.
    QTest::newRow("the eraser draws in 008000")
        << (Script{withColour(SetColour, red)} + across(100) +
                Script{eraser, withColour(PenIs, green)} + down(100)
            << pixelIs(100, 100, green) << pixelIs(50, 100, red) << pixelIs(100, 50, green));
    // The copy is taken at the eraser's press, so undo takes away only the erasing and the
    // crossing point is white again.
    QTest::newRow("the eraser renews the undo copy like the pen")
        << (across(100) + Script{eraser} + down(100) << undo << pixelIs(100, 100, white));
    QTest::newRow("the pen after a colour is white again")
        << (Script{withColour(SetColour, red), pen, withColour(PenIs, white)} + across(100)
            << pixelIs(100, 100, white));
    // The pixels 4 and 7 below the line bracket the pen's edge: a 10 px pen covers the first
    // wholly and does not touch the second. Passing through the eraser and two colours must leave
    // that unchanged.
    QTest::newRow("a chosen colour draws in that colour, the width stays")
        << (Script{withColour(SetColour, blue), eraser, withColour(SetColour, yellow)} + across(100)
            << pixelIs(100, 100, yellow) << pixelIs(100, 104, yellow) << pixelIs(100, 107, green));
    // Lacks white shows that the earlier stroke was cleared away. It has to come before PenIs,
    // whose own stroke puts white on the board, and so does the check of the undo copy, which that
    // stroke's press renews.
    QTest::newRow("the practice model is grey on an empty board and the pen white again")
        << (across(300) << model(u"川"_s) << withColour(Contains, grey) << withColour(Lacks, white)
                        << uniform(green, true) << withColour(PenIs, white));
}

void TestDrawingBoard::mouseAndTools()
{
    QFETCH(Script, script);
    run(script);
}

void TestDrawingBoard::penStrokesAreCounted_data()
{
    QTest::addColumn<Script>("script");
    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;

    QTest::newRow("nothing drawn") << Script{strokes(0)};
    QTest::newRow("one pen stroke") << (across(100) << strokes(1));
    QTest::newRow("three pen strokes") << (across(50) + across(150) + down(100) << strokes(3));
    // The first count is checked while the button is still down; the second move must then extend
    // the same stroke and not add another.
    QTest::newRow("a stroke counts from its first move, before its release")
        << Script{press(L, 20, 50),  move(L, 200, 50),     strokes(1),
                  move(L, 200, 250), release(L, 200, 250), strokes(1)};
    QTest::newRow("a click without moving is no stroke")
        << (across(100) << press(L, 60, 60) << release(L, 60, 60) << strokes(1));
    QTest::newRow("a move back to the pressed point is no stroke")
        << Script{press(L, 60, 60), move(L, 60, 60), release(L, 60, 60), strokes(0)};
    QTest::newRow("an eraser stroke is no stroke")
        << (across(100) + Script{eraser} + down(100) << strokes(1));
    // The pen stroke at x = 400 lies clear of the erased one, so a count of 1 means that the old
    // stroke was dropped and the new one counted.
    QTest::newRow("a stroke the eraser takes away whole no longer counts")
        << (across(100) + Script{eraser} + across(100) + Script{pen} + down(400) << strokes(1));
    // The two pieces overlap between x = 150 and 160, and the second starts at x = 10, before the
    // stroke's own start at 20. Neither covers the stroke alone; the count must reach 0 from both
    // together.
    QTest::newRow("a stroke erased whole in several pieces no longer counts")
        << (across(100) +
                Script{eraser, press(L, 300, 100), move(L, 150, 100), release(L, 150, 100),
                       press(L, 10, 100), move(L, 160, 100), release(L, 160, 100), strokes(0),
                       pen} +
                down(400)
            << strokes(1));
    QTest::newRow("a stroke the eraser only cuts still counts")
        << (across(100) + Script{eraser} + down(100) + Script{pen} + down(400) << strokes(2));
    // The eraser runs along the whole first stroke but only crosses the second at (150, 100), so
    // the second is cut and still counts.
    QTest::newRow("a stroke erased whole under one kept stroke leaves that one")
        << (across(100) + down(150) + Script{eraser} + across(100) << strokes(1));
    // The count has to go back with the picture, to what it was at the eraser's press.
    QTest::newRow("undo after erasing a stroke whole brings it back")
        << (across(100) + Script{eraser} + across(100) << strokes(0) << undo << strokes(1));
    QTest::newRow("the pen again after the eraser counts")
        << (Script{eraser} + down(100) + Script{pen} + across(100) << strokes(1));
    QTest::newRow("a stroke in a chosen colour counts")
        << (Script{withColour(BoardStep::SetColour, red)} + across(100) << strokes(1));
    QTest::newRow("a right-button drag is no stroke")
        << Script{press(R, 20, 100), move(R, 300, 100), release(R, 300, 100), strokes(0)};
    QTest::newRow("a left drag with the right button held is no stroke")
        << Script{press(R, 20, 100),    press(L, 20, 100),    move(L | R, 200, 100),
                  release(L, 200, 100), release(R, 200, 100), strokes(0)};
    QTest::newRow("a stroke that leaves the board and comes back is one stroke")
        << Script{press(L, 400, 100), move(L, 700, 100),    move(L, 700, 300),
                  move(L, 450, 300),  release(L, 450, 300), strokes(1)};
    QTest::newRow("a stroke let go outside the board is one stroke")
        << Script{press(L, 400, 100), move(L, 700, 100), release(L, 700, 100), strokes(1)};
    QTest::newRow("undo takes away the latest stroke")
        << (across(50) + across(150) << undo << strokes(1));
    // The copy from the third press holds two strokes, and no older one is kept for the second
    // undo to reach.
    QTest::newRow("undo twice is undo once")
        << (across(50) + across(150) + across(250) << undo << undo << strokes(2));
    // The click draws nothing but renews the copy, with the first stroke already in it, so undo
    // has nothing to take away.
    QTest::newRow("undo after a click takes nothing away")
        << (across(50) << press(L, 60, 60) << release(L, 60, 60) << undo << strokes(1));
    QTest::newRow("undo after an eraser stroke gives the pen strokes before it")
        << (across(50) + across(150) + Script{eraser} + down(100) << undo << strokes(2));
    QTest::newRow("undo before any press leaves no stroke")
        << (Script{undo, strokes(0)} + across(50) << strokes(1));
    QTest::newRow("clear leaves no stroke") << (across(50) + across(150) << clear << strokes(0));
    // Clear leaves the copy from the third press alone, and that one holds the first two strokes.
    QTest::newRow("clear, then undo brings back all strokes but the last")
        << (across(50) + across(150) + across(250) << clear << undo << strokes(2));
    // The second part needs brackets of its own, since + would otherwise take hold of the
    // strokes(0) before it.
    QTest::newRow("strokes after clear count from nothing")
        << (across(50) + across(150) << clear << strokes(0)) + (across(250) << strokes(1));
    QTest::newRow("the practice model is no stroke and clears the board")
        << (across(50) << model(u"川"_s) << strokes(0)) + (across(300) << strokes(1));
}

void TestDrawingBoard::penStrokesAreCounted()
{
    QFETCH(Script, script);
    run(script);
}

// Plays the script on a new board at scale 1. A failed check leaves only this function, so callers
// should do nothing after it that relies on its success.
void TestDrawingBoard::run(const Script &script)
{
    Bench bench(1.0f);
    DrawingBoard &board = bench.board;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    // Null until a Snapshot step fills it, so a script must take one before SameAsSnapshot.
    QImage kept;

    for (qsizetype i = 0; i < script.size(); ++i) {
        const BoardStep &step = script.at(i);
        // Names the failing step, counted from 0 in the whole script, including the steps that
        // across() and down() put in.
        const QByteArray where = "step " + QByteArray::number(i);
        switch (step.kind) {
        case BoardStep::Press:
            QTest::mousePress(&board, step.button, Qt::NoModifier, step.point);
            break;
        case BoardStep::Release:
            QTest::mouseRelease(&board, step.button, Qt::NoModifier, step.point);
            break;
        case BoardStep::Move:
            moveWith(&board, step.point, step.held);
            break;
        case BoardStep::Undo:
            board.undo();
            break;
        case BoardStep::Clear:
            board.clear();
            break;
        case BoardStep::Pen:
            board.usePen();
            break;
        case BoardStep::Eraser:
            board.useEraser();
            break;
        case BoardStep::SetColour:
            board.setPenColour(step.colour);
            break;
        case BoardStep::Model:
            board.writeModel(step.text);
            break;
        // Finds the pen's colour by drawing, and so changes the board: it leaves a patch and a
        // stroke behind, counts as a pen stroke unless the eraser is in use, and its press renews
        // the undo copy. Checks of the whole board, the count or undo belong before it.
        case BoardStep::PenIs: {
            // In the board's far corner, clear of every script's strokes.
            const QPoint at(470, 350);
            QPainter patch(&board.image());
            // Covers (460, 340) to (480, 360). On magenta even the eraser's green shows, which
            // would be invisible on the empty board.
            patch.fillRect(QRect(at - QPoint(10, 10), QSize(21, 21)), magenta);
            // The painter must let go of the image before the board draws on it, as an image takes
            // one painter at a time.
            patch.end();
            bench.stroke(at - QPoint(6, 0), at + QPoint(6, 0));
            QVERIFY2(colourAt(board.image(), at) == step.colour, where.constData());
            break;
        }
        case BoardStep::PixelIs:
            QCOMPARE(colourAt(board.image(), step.point), step.colour);
            break;
        case BoardStep::Uniform:
            QVERIFY2(isUniform(step.undoCopy ? bench.undo.image() : board.image(), step.colour),
                     where.constData());
            break;
        case BoardStep::Contains:
            QVERIFY2(contains(board.image(), step.colour), where.constData());
            break;
        case BoardStep::Lacks:
            QVERIFY2(!contains(board.image(), step.colour), where.constData());
            break;
        case BoardStep::Snapshot:
            // A deep copy, so later drawing on the board cannot reach it.
            kept = board.image().copy();
            break;
        case BoardStep::SameAsSnapshot:
            QCOMPARE(board.image(), kept);
            break;
        case BoardStep::Strokes:
            QVERIFY2(board.strokes().count() == step.count,
                     qPrintable(u"%1: %2 strokes counted"_s.arg(QString::fromLatin1(where))
                                    .arg(board.strokes().count())));
            break;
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
    // Halves go to the even neighbour: 15 * 0.5 = 7.5 becomes 8, but 6 * 0.75 = 4.5 in the next
    // row becomes 4. Rounding halves up would give 5 there.
    QTest::newRow("ふとい at 0.5 rounds 7.5 to 8") << 3 << 0.5f << 8;
    QTest::newRow("ほそい at 0.75 rounds 4.5 to 4") << 1 << 0.75f << 4;
    // 20 * 1920 / 1016 is about 37.8, hence 38.
    QTest::newRow("もっとふとい on 1920") << 4 << (1920.0f / 1016.0f) << 38;
}

namespace {

using Path = QList<QPoint>;

// A stroke through every point of path with the left button, one move to each.
void strokeAlong(QWidget *board, const Path &path)
{
    // The path must have at least one point; with just one this is a click without a move.
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        moveWith(board, path.at(i), Qt::LeftButton);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, path.last());
}

// The points from a to b in n equal steps, a slow hand's moves along a straight line.
Path line(QPoint a, QPoint b, int n)
{
    Path path;
    // Multiplies before dividing, so each point is rounded by itself and errors do not add up.
    // Gives n + 1 points with both ends exact; n must not be 0. From (40, 40) to (330, 290) in 7
    // steps the second point is (81, 76).
    for (int i = 0; i <= n; ++i)
        path.append(a + (b - a) * i / n);
    return path;
}

// The first pixel that is not colour, as text, or nothing when every pixel is colour.
QString firstOther(const QImage &image, const QColor &colour)
{
    // Searches row by row from the top, so a failure names the topmost remaining pixel and its
    // colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return QStringLiteral("(%1, %2) is %3")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixelColor(x, y).name());
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Path)

void TestDrawingBoard::eraserLeavesTheBoardColour_data()
{
    QTest::addColumn<int>("futosa");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<Path>("path");
    // A slow straight stroke, a quick slanting one, and one that turns sharply and crosses
    // itself.
    const Path paths[] = {
        line(QPoint(30, 100), QPoint(300, 100), 90),
        line(QPoint(40, 40), QPoint(330, 290), 7),
        Path{{60, 60}, {300, 80}, {120, 200}, {130, 40}, {260, 300}, {250, 299}, {70, 280}},
    };
    const char *names[] = {"slow line", "quick slant", "sharp turns"};
    const float scales[] = {1.0f, 1920.0f / 1016.0f};
    // Five widths, two scales and three paths give 30 rows. The paths are not scaled; they fit the
    // smaller board and so the larger one too.
    for (int futosa = 0; futosa <= 4; ++futosa)
        for (float bairitu : scales)
            for (int i = 0; i < 3; ++i)
                QTest::newRow(qPrintable(QStringLiteral("futosa %1 at %2, %3")
                                             .arg(futosa)
                                             .arg(double(bairitu), 0, 'f', 2)
                                             .arg(QString::fromLatin1(names[i]))))
                    << futosa << bairitu << paths[i];
}

// Draws a path and erases it with the same width along the same points; not one pixel may differ
// from the board's green. The soft edges make this hard: a half-covered pixel simply blended half
// with green would keep a quarter of the white and leave a pale outline.
void TestDrawingBoard::eraserLeavesTheBoardColour()
{
    QFETCH(int, futosa);
    QFETCH(float, bairitu);
    QFETCH(Path, path);
    Bench bench(bairitu);
    DrawingBoard &board = bench.board;
    // Read without a check because futosa runs from 0 to 4 here, the values the width test shows
    // to have a width.
    board.setPenWidth(*kakikata::penWidth(qint16(futosa), bairitu));

    strokeAlong(&board, path);
    // Without this the test would also pass if nothing had been drawn at all.
    QVERIFY(contains(board.image(), white));
    board.useEraser();
    strokeAlong(&board, path);
    const QString left = firstOther(board.image(), green);
    QVERIFY2(left.isEmpty(), qPrintable(left));

    // What goes into the strip of saved answers is the board's colour too.
    PictureBox strip(DrawingBoard::boardColour());
    strip.resize(scaled(1000, bairitu), scaled(400, bairitu));
    board.saveInto(strip, 7, bairitu);
    const QString saved = firstOther(strip.image(), green);
    QVERIFY2(saved.isEmpty(), qPrintable(saved));
}

void TestDrawingBoard::strokeEdgeIsEven_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("step");
    // With 90 moves the longest strokes here are 270 px and the shortest, at 1 px a move, 90 px.
    // All stay on the 500 by 380 board.
    for (int width : {3, 6, 10, 15, 20, 38}) {
        const QString w = QString::number(width) + QStringLiteral(" px, ");
        QTest::newRow(qPrintable(w + "across, 1 px a move"))
            << width << QPoint(30, 150) << QPoint(1, 0);
        QTest::newRow(qPrintable(w + "across, 3 px a move"))
            << width << QPoint(30, 150) << QPoint(3, 0);
        QTest::newRow(qPrintable(w + "down, 2 px a move"))
            << width << QPoint(200, 30) << QPoint(0, 2);
        QTest::newRow(qPrintable(w + "slanting down, 2 px a move"))
            << width << QPoint(30, 30) << QPoint(2, 2);
        QTest::newRow(qPrintable(w + "slanting up, 3 px a move"))
            << width << QPoint(30, 330) << QPoint(3, -3);
    }
}

// Looks for beads or notches where the segments of a slowly drawn stroke join. It walks along the
// stroke at each offset from its centre line and compares the lightest and darkest shade met
// there.
void TestDrawingBoard::strokeEdgeIsEven()
{
    QFETCH(int, width);
    QFETCH(QPoint, from);
    QFETCH(QPoint, step);
    Bench bench(1.0f);
    DrawingBoard &board = bench.board;
    board.setPenWidth(width);
    const int moves = 90;
    strokeAlong(&board, line(from, from + step * moves, moves));

    // Every pixel at the same offset from the line lies at the same distance from it, so along
    // the stroke, away from its ends, each such row of pixels has one shade.
    const QImage &image = board.image();
    // One pixel's step along the stroke: (3, -3) becomes (1, -1). It works only for steps that are
    // level, upright or at 45 degrees, as the rows have.
    const QPoint along(qBound(-1, step.x(), 1), qBound(-1, step.y(), 1));
    // Offsets go down for a level stroke and sideways for the others. On a slant an offset of k is
    // only about 0.71 k from the line, so the edge lies at a larger offset there.
    const QPoint side = step.y() == 0 ? QPoint(0, 1) : QPoint(1, 0);
    const int reach = width + 2; // past the edge, also on a slant
    const int length = qMax(qAbs(step.x()), qAbs(step.y())) * moves;
    bool soft = false;
    for (int offset = -reach; offset <= reach; ++offset) {
        int lowest = 255, highest = 0;
        // Leaves out the rounded ends. For 38 px the reach is 40, so i runs from 42 to 48 on the
        // 90 px stroke. Above 41 px that stroke would leave no pixels to compare, and the check
        // below would pass without testing anything.
        for (int i = reach + 2; i <= length - reach - 2; ++i) {
            const int shade = QColor(image.pixel(from + along * i + side * offset)).red();
            lowest = qMin(lowest, shade);
            highest = qMax(highest, shade);
        }
        // Some shade between the board's and full white has been seen, so the edge is blended.
        soft = soft || (lowest > 0 && lowest < 255);
        QVERIFY2(highest - lowest <= 3, qPrintable(QStringLiteral("at %1 from the line: %2 to %3")
                                                       .arg(offset)
                                                       .arg(lowest)
                                                       .arg(highest)));
    }
    // The edge is soft where the line slants.
    if (along.x() != 0 && along.y() != 0)
        QVERIFY(soft);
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

    // Fits the smallest board used here too, which is 250 px wide at 0.5.
    bench.stroke(QPoint(20, 100), QPoint(180, 100));
    // Summed over a column away from the joints, the white's share of each pixel gives the stroke's
    // width.
    const QImage &image = bench.board.image();
    double covered = 0;
    // For a 10 px pen the centre row and four on each side are full and the next on each side half
    // covered: 9 + 2 * 0.5 = 10.
    for (int y = 0; y < image.height(); ++y)
        covered += QColor(image.pixel(60, y)).redF();
    QVERIFY2(qAbs(covered - width) < 0.5, qPrintable(QString::number(covered)));
    QCOMPARE(colourAt(image, QPoint(60, 100)), white);
}

void TestDrawingBoard::saveFillsOneCellOfTheStrip_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<QRect>("cell");
    // Cells are numbered along rows of five: cell 7 is the third in the second row, so at scale 1
    // it starts at (400, 200).
    QTest::newRow("cell 7 at 1") << 7 << 1.0f << QRect(400, 200, 200, 200);
    // At this scale 400 becomes 403 and 200 becomes 202. The cell's rows are 202 to 403, while the
    // strip is 403 high and ends at row 402.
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
    // Runs from the first column to the last at half height, so the saved copy shows whether the
    // board's full width fills the cell.
    bench.stroke(QPoint(0, size.height() / 2), QPoint(size.width() - 1, size.height() / 2));
    bench.board.saveInto(strip, p, bairitu);

    const QImage &image = strip.image();
    const QColor green = DrawingBoard::boardColour();
    // The strip starts out in the board's colour, so any other colour outside the cell was put
    // there by the save.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!cell.contains(x, y) && image.pixelColor(x, y) != green)
                QFAIL(
                    qPrintable(QStringLiteral("(%1, %2) outside the cell changed").arg(x).arg(y)));
    // The line runs across the middle of the cell, from its left edge to its right.
    const int middle = cell.center().y();
    // Two columns at each side are left out and 200 is enough, which gives room for softening when
    // the picture is shrunk. With the board's 380 rows fitted to 200, the 40 px line is still
    // about 21 px high, so the middle row lies well inside it.
    for (int x = cell.left() + 2; x <= cell.right() - 2; ++x)
        QVERIFY2(QColor(image.pixel(x, middle)).red() > 200, qPrintable(QString::number(x)));
    // The cell's corners hold the board's empty corners; the last row of cells may run one
    // pixel past the strip, which each rounds on its own.
    const QRect inside = cell.intersected(image.rect());
    QCOMPARE(image.pixelColor(inside.topLeft()), green);
    QCOMPARE(image.pixelColor(inside.bottomRight()), green);
}

void TestDrawingBoard::inkFollowsTheDistanceFromTheStroke_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Path>("path");
    for (int width : {1, 3, 10, 15, 38}) {
        const QString w = QString::number(width) + QStringLiteral(" px, ");
        QTest::newRow(qPrintable(w + "steep")) << width << Path{{100, 20}, {130, 340}};
        QTest::newRow(qPrintable(w + "shallow")) << width << Path{{20, 200}, {470, 170}};
        QTest::newRow(qPrintable(w + "a corner")) << width << Path{{50, 50}, {300, 120}, {90, 300}};
        // Pressing and moving to the same point must leave a round dot, though such a move is not
        // counted as a stroke and a click without a move leaves no mark.
        QTest::newRow(qPrintable(w + "a dot")) << width << Path{{250, 190}, {250, 190}};
        QTest::newRow(qPrintable(w + "off the board"))
            << width << Path{{-40, 350}, {200, 400}, {540, 100}};
    }
}

// Checks every pixel of the board against a picture computed from geometry alone, so caps, corners
// and clipped parts all follow one rule.
void TestDrawingBoard::inkFollowsTheDistanceFromTheStroke()
{
    QFETCH(int, width);
    QFETCH(Path, path);
    Bench bench(1.0f);
    DrawingBoard &board = bench.board;
    board.setPenWidth(width);
    strokeAlong(&board, path);

    // Each pixel's share of white is its centre's distance inside the edge of a line of the pen's
    // width around the stroke's centre line, which runs through the centres of its pixels.
    const auto distance = [&](QPointF p) {
        // Keeps the distance to the nearest segment. Where segments meet or overlap, the ink is
        // therefore that of the closer one and not the sum of both.
        double nearest = 1e9;
        for (qsizetype i = 1; i < path.size(); ++i) {
            const QPointF a = QPointF(path[i - 1]) + QPointF(0.5, 0.5);
            const QPointF d = QPointF(path[i]) + QPointF(0.5, 0.5) - a;
            // The squared length, which is what the projection below divides by.
            const double length = QPointF::dotProduct(d, d);
            // How far along the segment the nearest point lies, held between 0 and 1 so that
            // distances past an end are measured to the end itself; this makes ends and corners
            // round. A segment without length, as in a dot, takes its start and avoids dividing by
            // zero.
            const double t =
                length > 0 ? qBound(0.0, QPointF::dotProduct(p - a, d) / length, 1.0) : 0.0;
            const QPointF e = p - a - t * d;
            nearest = qMin(nearest, std::sqrt(QPointF::dotProduct(e, e)));
        }
        return nearest;
    };
    const QImage &image = board.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // For a 10 px pen a pixel 4 from the line gets 1.5, held to 1; one 5 away gets 0.5 and
            // one 6 away 0.
            const double share = qBound(0.0, width / 2.0 + 0.5 - distance({x + 0.5, y + 0.5}), 1.0);
            const QColor shown = image.pixelColor(x, y);
            // Mixes the board's (0, 128, 0) with white: a share of 0.5 gives (128, 192, 128).
            const QColor expected(qRound(255 * share), qRound(128 + 127 * share),
                                  qRound(255 * share));
            // One step of difference is allowed for rounding.
            if (qAbs(shown.red() - expected.red()) > 1 ||
                qAbs(shown.green() - expected.green()) > 1)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.name(), expected.name())));
        }
    }
}

void TestDrawingBoard::makingABoardLeavesTheApplicationAlone()
{
    // Whether queued moves are merged is the application's to say (the program's main switches
    // the merging off); a board made anywhere changes nothing outside itself.
    const bool before = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    // Switched on first, so that a board switching it off would be noticed whatever the setting
    // was before.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    {
        // Both are gone again at the end of this block, so making and destroying a board are
        // covered alike.
        PictureBox undo(DrawingBoard::penWhite());
        DrawingBoard board(undo);
    }
    const bool merging = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    // Put back before the check, because a failing QVERIFY returns at once and would leave the
    // changed setting to whatever runs next.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, before);
    QVERIFY(merging);
}

QTEST_MAIN(TestDrawingBoard)
#include "tst_drawing_board.moc"
