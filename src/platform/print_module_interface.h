#pragma once

#include "dialog_service.h"

#include <QtPlugin>

// What the print module offers: the print dialog and the printer, and a PDF file printed without
// a dialog, which the module's own test uses.
class PrintModuleInterface {
public:
    virtual ~PrintModuleInterface() = default;
    // Shows the print dialog and, unless it is cancelled, draws the pages on the printer or PDF
    // file the user chose.
    virtual PrintOutcome print(QWidget *parent, const QString &documentName,
                               const DrawPages &drawPages) = 0;
    virtual PrintOutcome printToPdf(const QString &fileName, const QString &documentName,
                                    const DrawPages &drawPages) = 0;
};

#define PrintModuleInterface_iid "jp.kobatoapri.manapon.Printer/1.0"
Q_DECLARE_INTERFACE(PrintModuleInterface, PrintModuleInterface_iid)
