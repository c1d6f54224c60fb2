#include "frmkekka.h"

#include "app_context.h"

Frmkekka::Frmkekka(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
