#include "app_navigator.h"

#include "app_context.h"
#include "frmhyosi.h"
#include "frmkakikata.h"
#include "frmkekka.h"
#include "frmmondai.h"
#include "frmtokuten.h"
#include "frmyomikata.h"
#include "scaling.h"

#include <QApplication>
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

void AppNavigator::endProgram()
{
    // Hide everything at once so that no further window event is seen, then leave the loop.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
