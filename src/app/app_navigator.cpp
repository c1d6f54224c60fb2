#include "app_navigator.h"

#include "app_context.h"
#include "frmhyosi.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

void showMainWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace

void AppNavigator::openTitle()
{
    showMainWindow(new Frmhyosi(*m_context));
}

void AppNavigator::openDrill(bool kaki_mode)
{
    Q_UNUSED(kaki_mode);
}

void AppNavigator::openScore() {}

void AppNavigator::openEditor() {}

void AppNavigator::showResultsTable(QWidget *parent)
{
    Q_UNUSED(parent);
}

void AppNavigator::endProgram()
{
    // Hide everything at once so that no further window event is seen, then leave the loop.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
