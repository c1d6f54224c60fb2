#include "app_navigator.h"

#include "app_context.h"
#include "frmhyosi.h"
#include "frmkakikata.h"
#include "frmkekka.h"
#include "frmkurasu.h"
#include "frmmondai.h"
#include "frmtokuten.h"
#include "frmyomikata.h"
#include "scaling.h"
#include "shared_state.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

void showMainWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    refuseMinimising(window);
    window->show();
}

// The title screen, the drills and the score screen fill the screen.
void showFillingMainWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    showFillingScreen(window);
}

// Closes the window once the program is back in its main event loop: a window whose handler
// opened a modal window that is still unwinding must not be destroyed below that handler.
void closeInMainLoop(const QPointer<QWidget> &window)
{
    QTimer::singleShot(0, window, [window] {
        if (!window)
            return;
        if (QThread::currentThread()->loopLevel() > 1)
            closeInMainLoop(window);
        else
            window->close();
    });
}

} // namespace

void AppNavigator::openTitle()
{
    showFillingMainWindow(new Frmhyosi(*m_context));
}

void AppNavigator::openDrill(bool kaki_mode)
{
    if (kaki_mode)
        showFillingMainWindow(new Frmkakikata(*m_context));
    else
        showFillingMainWindow(new Frmyomikata(*m_context));
}

void AppNavigator::openScore()
{
    showFillingMainWindow(new Frmtokuten(*m_context));
}

void AppNavigator::openEditor()
{
    showMainWindow(new Frmmondai(*m_context));
}

void AppNavigator::showResultsTable(QWidget *parent)
{
    Frmkekka table(*m_context, parent);
    table.exec();
}

void AppNavigator::showLearnerResults(QWidget *parent, bool kojin_kiroku, const QString &siyousya)
{
    // The table reads whose results it shows from the state it is given: a state of its own,
    // so that looking at a learner's results chooses nobody for the drills.
    SharedState looked = m_context->state;
    looked.kojin_kiroku = kojin_kiroku;
    looked.siyousya = kojin_kiroku ? siyousya : QString();
    AppContext context{looked,
                       m_context->folder,
                       m_context->store,
                       m_context->messages,
                       m_context->dialogs,
                       m_context->sound,
                       m_context->random,
                       m_context->clock,
                       m_context->screen,
                       *this,
                       m_context->drillPause,
                       m_context->work};
    Frmkekka table(context, parent);
    // Its overview would start drills over that state, not over the program's.
    table.leaveOutClassOverview();
    table.exec();
}

void AppNavigator::showClassOverview(QWidget *parent)
{
    Frmkurasu overview(*m_context, parent);
    overview.exec();
}

void AppNavigator::openDrillInstead(bool kaki_mode)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    // The drill stands first, so that the program never runs out of windows on the way.
    openDrill(kaki_mode);
    QList<QPointer<QWidget>> mainWindows;
    for (QWidget *window : before) {
        if (!window->isVisible())
            continue;
        if (qobject_cast<QDialog *>(window))
            window->close(); // ends its modal loop
        else
            mainWindows.append(window);
    }
    for (const QPointer<QWidget> &window : std::as_const(mainWindows)) {
        window->hide();
        closeInMainLoop(window);
    }
}

void AppNavigator::endProgram()
{
    // Hide everything at once so that no further window event is seen, then leave the loop.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
