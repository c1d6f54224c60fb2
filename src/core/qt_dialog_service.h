#pragma once

#include "dialog_service.h"

#include <QLocale>

class QtDialogService final : public DialogService {
public:
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    QString openFileName(QWidget *parent, const QString &folder, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                         const QString &defaultSuffix) override;
    bool choosePrinter(QWidget *parent, QPrinter &printer) override;
};

// "a|*.x|b|*.y" as the file dialogs want it: "a (*.x);;b (*.y)".
QString qtNameFilters(const QString &filter);

// The locale of the program's own words. Qt's dialogs take it whatever the system's locale is,
// so that they speak Japanese like the rest of the program.
QLocale japaneseLocale();
