#pragma once

#include "dialog_service.h"
#include "lazy_module.h"
#include "print_module_interface.h"

#include <QString>

// The print dialog and the printer, loaded from the print module the first time something is
// printed. The print libraries are not needed until then, so the program starts without them.
// A module that is missing or cannot be loaded makes every print fail, as a printer that fails
// does.
class LazyPrinting {
public:
    // modulePath: the print module installed with the program.
    explicit LazyPrinting(QString modulePath);

    PrintOutcome print(QWidget *parent, const QString &documentName, const DrawPages &drawPages);

private:
    LazyModule<PrintModuleInterface> m_module;
};
