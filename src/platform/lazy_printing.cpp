/*
 * Forwards each print to the module's printer, asking the loader for it every time and reporting
 * Failed when it gives null.
 */
#include "lazy_printing.h"

LazyPrinting::LazyPrinting(QString modulePath) : m_module(std::move(modulePath)) {}

PrintOutcome LazyPrinting::print(QWidget *parent, const QString &documentName,
                                 const DrawPages &drawPages)
{
    PrintModuleInterface *printer = m_module.get();
    if (!printer)
        return PrintOutcome::Failed;
    return printer->print(parent, documentName, drawPages);
}
