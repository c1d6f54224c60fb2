#pragma once

#include "dialog_service.h"

#include <QString>

// The entry points of the print module: the print dialog, and a PDF file printed without a
// dialog, which the module's own test uses.
extern "C" {
using PrintFunction = PrintOutcome (*)(QWidget *parent, const QString &documentName,
                                       const DrawPages &drawPages);
using PrintToPdfFunction = PrintOutcome (*)(const QString &fileName, const QString &documentName,
                                            const DrawPages &drawPages);
}
inline constexpr const char *printSymbol = "manapon_print";
inline constexpr const char *printToPdfSymbol = "manapon_print_to_pdf";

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
    QString m_modulePath;
    bool m_tried = false;
    PrintFunction m_print = nullptr;
};
