#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

// How a print ended. Failed covers a printer that could not be set up or drawn on, and a
// printing part of the program that could not be loaded.
enum class PrintOutcome { Cancelled, Printed, Failed };

// Draws the pages on the device, honouring the page ranges the user chose; false when the
// device could not be drawn on.
using DrawPages = std::function<bool(QPagedPaintDevice &)>;

// The standard open, save, print, font and colour dialogs. File filters are given as
// "description|pattern|description|pattern".
class DialogService {
public:
    virtual ~DialogService() = default;
    // nullopt when the dialog was cancelled. The fonts go in and come back by the family's
    // lasting name (lastingFamily), whichever locale the dialog shows the families in.
    virtual std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // An empty string when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const QString &folder, const QString &filter) = 0;
    // Asks before an existing file is replaced; an empty string when cancelled. folder may end
    // in a file name, which the dialog offers.
    virtual QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    // Shows the print dialog for a document of that name and, unless it is cancelled, draws
    // the pages on the printer or PDF file the user chose.
    virtual PrintOutcome print(QWidget *parent, const QString &documentName,
                               const DrawPages &drawPages) = 0;
};
