// The print module, loaded by LazyPrinting when the first page is printed.
#include "lazy_printing.h"
#include "qt_dialog_service.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintOutcome drawOn(QPrinter &printer, const DrawPages &drawPages)
{
    return drawPages(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace

extern "C" Q_DECL_EXPORT PrintOutcome manapon_print(QWidget *parent, const QString &documentName,
                                                    const DrawPages &drawPages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setLocale(japaneseLocale());
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return drawOn(printer, drawPages);
}

extern "C" Q_DECL_EXPORT PrintOutcome manapon_print_to_pdf(const QString &fileName,
                                                           const QString &documentName,
                                                           const DrawPages &drawPages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return drawOn(printer, drawPages);
}
