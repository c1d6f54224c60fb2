#include "frmkakikata.h"

#include "app_context.h"

Frmkakikata::Frmkakikata(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
