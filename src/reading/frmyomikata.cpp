#include "frmyomikata.h"

#include "app_context.h"

Frmyomikata::Frmyomikata(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
