#pragma once

#include "dialog_service.h"
#include "lazy_printing.h"

#include <QLocale>

class QtDialogService final : public DialogService {
public:
    // printModulePath: the print module installed with the program, loaded on the first print.
    explicit QtDialogService(QString printModulePath);

    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    QString openFileName(QWidget *parent, const QString &folder, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                         const QString &defaultSuffix) override;
    PrintOutcome print(QWidget *parent, const QString &documentName,
                       const DrawPages &drawPages) override;

private:
    LazyPrinting m_printing;
};

// "a|*.x|b|*.y" as the file dialogs want it: "a (*.x);;b (*.y)".
QString qtNameFilters(const QString &filter);

// The locale of the program's own words. Qt's dialogs take it whatever the system's locale is,
// so that they speak Japanese like the rest of the program.
QLocale japaneseLocale();
