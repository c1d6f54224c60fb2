#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The standard open, save, print, font and colour dialogs. File filters are given as
// "description|pattern|description|pattern".
class DialogService {
public:
    virtual ~DialogService() = default;
    // nullopt when the dialog was cancelled.
    virtual std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // An empty string when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const QString &folder, const QString &filter) = 0;
    // Asks before an existing file is replaced; an empty string when cancelled. folder may end
    // in a file name, which the dialog offers.
    virtual QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    // Sets printer up as the user chooses (a printer, or a PDF file); false when cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer) = 0;
};
