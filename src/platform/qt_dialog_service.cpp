/*
 * Runs Qt's font, colour and file dialogs modally and turns their outcome into plain values, with
 * nullopt or an empty string for a cancelled dialog. Filters and the font's family name are
 * translated on the way in, and the family name again on the way out. Printing is handed on to the
 * lazily loaded module.
 */
#include "qt_dialog_service.h"

#include "file_dialog.h"
#include "fonts.h"

#include <QColorDialog>
#include <QFontDialog>

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs, label then pattern; a last label without a pattern is dropped, so
    // "a|*.x|b" gives only "a (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (") + parts.at(i + 1) + u')';
    return filters.join(QStringLiteral(";;"));
}

QLocale japaneseLocale()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QtDialogService::QtDialogService(QString printModulePath) : m_printing(std::move(printModulePath))
{
}

std::optional<QFont> QtDialogService::chooseFont(QWidget *parent, const QFont &initial)
{
    // The dialog lists the families by the names of the running locale and finds the font it
    // opens on only by such a name; the font chosen goes back by its lasting name.
    QFont shown = initial;
    shown.setFamily(listedFamily(initial.family()));
    QFontDialog dialog(shown, parent);
    dialog.setLocale(japaneseLocale());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont chosen = dialog.selectedFont();
    chosen.setFamily(lastingFamily(chosen.family()));
    return chosen;
}

std::optional<QColor> QtDialogService::chooseColor(QWidget *parent, const QColor &initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setLocale(japaneseLocale());
    // An invalid colour counts as a cancelled dialog, so a caller that gets a value can use it
    // unchecked.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

QString QtDialogService::openFileName(QWidget *parent, const QString &folder, const QString &filter)
{
    FileDialog dialog(parent, folder, qtNameFilters(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.chosenFile();
}

QString QtDialogService::saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                                      const QString &defaultSuffix)
{
    FileDialog dialog(parent, folder, qtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that no file has yet, which ExistingFile, used for opening, would
    // refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.chosenFile();
}

PrintOutcome QtDialogService::print(QWidget *parent, const QString &documentName,
                                    const DrawPages &drawPages)
{
    return m_printing.print(parent, documentName, drawPages);
}
