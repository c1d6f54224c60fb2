// The board on a real X server: pointer moves that queue up while the program is busy.
#include "drawing_board.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Notes the positions of the moves that reach the board with the left button held, and the
// release.
class MoveLog final : public QObject {
public:
    explicit MoveLog(QWidget *watched) { watched->installEventFilter(this); }
    QList<QPoint> moves;
    bool pressed = false;
    bool released = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            released = true;
        } else if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::LeftButton)
                moves.append(mouse->position().toPoint());
        }
        return false;
    }
};

// Runs xdotool with the arguments and waits for it; meanwhile the program handles nothing.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TestPointerMoves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void queuedMovesAllReachTheBoard_data();
    void queuedMovesAllReachTheBoard();
};

void TestPointerMoves::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // As the program's main does: the X11 back end switched the merging of moves on as the
    // application started.
    QVERIFY(QGuiApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
    QGuiApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
}

void TestPointerMoves::queuedMovesAllReachTheBoard_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("radius");
    QTest::newRow("an octagon") << 8 << 120;
    QTest::newRow("twenty small steps round a circle") << 20 << 60;
}

void TestPointerMoves::queuedMovesAllReachTheBoard()
{
    QFETCH(int, corners);
    QFETCH(int, radius);
    QWidget window;
    window.setGeometry(0, 0, 560, 440);
    PictureBox undo(DrawingBoard::penWhite(), &window);
    undo.setGeometry(30, 30, 500, 380);
    undo.hide();
    DrawingBoard board(undo, &window);
    board.setGeometry(30, 30, 500, 380);
    board.setPenWidth(6);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MoveLog log(&board);

    QList<QPoint> path;
    for (int i = 0; i <= corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        path.append(QPoint(250 + int(std::lround(radius * std::cos(angle))),
                           190 + int(std::lround(radius * std::sin(angle)))));
    }
    const auto screen = [&](QPoint p) {
        const QPoint at = board.mapToGlobal(p);
        return QStringList{QStringLiteral("mousemove"), QString::number(at.x()),
                           QString::number(at.y())};
    };
    QVERIFY(xdotool(screen(path.first()) + QStringList{QStringLiteral("mousedown"), "1"}));
    QTRY_VERIFY(log.pressed);

    // The whole stroke is sent while the program is busy, as a child draws quickly on a slow
    // machine; the moves wait in the queue until the program looks again.
    QStringList burst;
    for (qsizetype i = 1; i < path.size(); ++i)
        burst += screen(path.at(i));
    burst += QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    QVERIFY(xdotool(burst));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QTRY_VERIFY(log.released);

    QCOMPARE(log.moves, path.mid(1));
    // Every corner is drawn: a lost one would be cut off by a straight line past it.
    for (const QPoint &corner : path)
        QCOMPARE(board.image().pixelColor(corner), DrawingBoard::penWhite());
}

QTEST_MAIN(TestPointerMoves)
#include "tst_pointer_moves.moc"
