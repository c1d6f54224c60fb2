// The print module, loaded by LazyPrinting when the first page is printed.
#include "print_module_interface.h"
#include "qt_dialog_service.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The callback's bool is the one sign of success: false becomes Failed, whichever of the two print
// methods called.
PrintOutcome drawOn(QPrinter &printer, const DrawPages &drawPages)
{
    return drawPages(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace

class PrintModule final : public QObject, public PrintModuleInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrintModuleInterface_iid)
    Q_INTERFACES(PrintModuleInterface)
public:
    PrintOutcome print(QWidget *parent, const QString &documentName,
                       const DrawPages &drawPages) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        // The dialog works on this same printer, so the choices made in it already hold when the
        // pages are drawn. On a cancel the method returns before drawPages is called.
        QPrintDialog dialog(&printer, parent);
        dialog.setLocale(japaneseLocale());
        if (dialog.exec() != QDialog::Accepted)
            return PrintOutcome::Cancelled;
        return drawOn(printer, drawPages);
    }

    PrintOutcome printToPdf(const QString &fileName, const QString &documentName,
                            const DrawPages &drawPages) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        // Set explicitly, so that a file name without a .pdf ending still gives a PDF. No dialog
        // is shown on this path, so the outcome is never Cancelled.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        return drawOn(printer, drawPages);
    }
};

#include "print_module.moc"
