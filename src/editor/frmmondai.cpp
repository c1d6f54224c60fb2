#include "frmmondai.h"

#include "app_context.h"

Frmmondai::Frmmondai(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    Q_UNUSED(m_context);
}
