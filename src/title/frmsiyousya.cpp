#include "frmsiyousya.h"

#include "app_context.h"

Frmsiyousya::Frmsiyousya(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
