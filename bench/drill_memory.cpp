// A scripted writing drill with the program's real windows and services, for the peak memory
// of a whole run: the title screen opens as at start-up, the first problem set is chosen for
// writing, and nine questions are each written, checked, marked right, practised over the
// grey model and left for the next; then the strip of answers is shown and the program ends.
#include "fonts.h"
#include "kidou.h"
#include "program_world.h"
#include "widget_driver.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// Only a visible window counts, so one that is hidden but not yet destroyed is passed over; null
// when none matches.
QWidget *window(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible())
            return top;
    return nullptr;
}

// Takes three rounds, because handling one event may post others, such as the repaint that follows
// an update.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    const QPointF local(at);
    QMouseEvent event(type, local, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Each coordinate follows a sine between a tenth and nine tenths of the board's size, so the
// stroke stays inside it: on a board 400 wide, x keeps between 40 and 360. Raising phase by one
// starts the same curve one step further on.
void writeStroke(QWidget *board, int phase)
{
    const QSize size = board->size();
    const auto at = [&](int i) {
        const double t = (i + phase) * 0.05;
        return QPoint(int(size.width() * (0.5 + 0.4 * std::sin(t * 1.3))),
                      int(size.height() * (0.5 + 0.4 * std::sin(t * 2.1))));
    };
    sendMouse(board, QEvent::MouseButtonPress, at(0), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 150; ++i) {
        sendMouse(board, QEvent::MouseMove, at(i), Qt::NoButton, Qt::LeftButton);
        // Repaints are let through every tenth move, 15 times a stroke, so the moves between share
        // one.
        if (i % 10 == 0)
            settle();
    }
    sendMouse(board, QEvent::MouseButtonRelease, at(150), Qt::LeftButton, Qt::NoButton);
    settle();
}

// Ends the event loop with status 1 and returns false, so that a failed step can report and leave
// runDrill in one statement.
bool fail(const char *what)
{
    std::fprintf(stderr, "drill script: %s\n", what);
    QCoreApplication::exit(1);
    return false;
}

bool runDrill()
{
    QWidget *title = window(QStringLiteral("frmhyosi"));
    if (!title)
        return fail("no title screen");
    auto *sets = title->findChild<QListWidget *>(QStringLiteral("File1"));
    if (!sets || sets->count() == 0)
        return fail("no problem set listed");
    sets->setCurrentRow(0);
    if (!drive::click(title, QStringLiteral("opkaki")) ||
        !drive::click(title, QStringLiteral("cmdok")))
        return fail("the writing drill could not be started");
    settle();
    QWidget *drill = window(QStringLiteral("frmkakikata"));
    if (!drill)
        return fail("no writing drill");
    auto *board = drill->findChild<QWidget *>(QStringLiteral("pickotae"));
    if (!board)
        return fail("no drawing board");
    // The phases are 0, 1 and 2 for the first question and 24, 25 and 26 for the ninth; the third
    // is the practice stroke.
    for (int question = 0; question < 9; ++question) {
        writeStroke(board, question * 3);
        writeStroke(board, question * 3 + 1);
        if (!drive::click(drill, QStringLiteral("cmdtasikame")) ||
            !drive::click(drill, QStringLiteral("cmdmaru")))
            return fail("a question could not be checked");
        settle();
        // Practice is the one optional step: if the click does not succeed, the script goes on to
        // the next question without failing.
        if (drive::click(drill, QStringLiteral("cmdrensyu"))) {
            settle();
            writeStroke(board, question * 3 + 2);
        }
        if (!drive::click(drill, QStringLiteral("cmdtugi")))
            return fail("no next question");
        settle();
    }
    if (!drive::choose(drill, QStringLiteral("mnudasu")))
        return fail("the saved answers could not be shown");
    settle();
    std::fprintf(stderr, "drill done\n");
    QCoreApplication::exit(0);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("manapon"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutions();

    ProgramWorld world;
    kidou(world.context());
    // The script must start inside the event loop, since QCoreApplication::exit has no effect
    // before exec runs. The status given there becomes the program's own.
    QTimer::singleShot(0, [] { runDrill(); });
    return QApplication::exec();
}
