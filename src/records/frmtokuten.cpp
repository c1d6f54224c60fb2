#include "frmtokuten.h"

#include "app_context.h"

Frmtokuten::Frmtokuten(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
