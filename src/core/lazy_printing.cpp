#include "lazy_printing.h"

#include <QLibrary>

LazyPrinting::LazyPrinting(QString modulePath) : m_modulePath(std::move(modulePath)) {}

PrintOutcome LazyPrinting::print(QWidget *parent, const QString &documentName,
                                 const DrawPages &drawPages)
{
    if (!m_tried) {
        m_tried = true;
        // The module stays loaded for the rest of the run, as the print libraries keep state of
        // their own (the printers found, the print plug-ins).
        QLibrary module(m_modulePath);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        m_print = reinterpret_cast<PrintFunction>(module.resolve(printSymbol));
    }
    if (!m_print)
        return PrintOutcome::Failed;
    return m_print(parent, documentName, drawPages);
}
