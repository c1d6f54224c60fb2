#include "frmhyosi.h"

#include "app_context.h"

Frmhyosi::Frmhyosi(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("まなぽん。　５年　Ver 1.31"));
}
