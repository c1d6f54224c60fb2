#include "frmfile.h"

#include "app_context.h"

Frmfile::Frmfile(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
