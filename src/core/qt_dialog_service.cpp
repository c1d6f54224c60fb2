/*
 * Shows Qt's font, colour and file dialogs and turns their results into plain values. A cancelled
 * font or colour dialog gives nullopt, a cancelled file dialog an empty string. Both file dialogs
 * pass their filter through qtNameFilters first.
 */
#include "qt_dialog_service.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so a last label without a pattern is dropped: "a|*.x|b" gives just
    // "a (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (") + parts.at(i + 1) + u')';
    return filters.join(QStringLiteral(";;"));
}

std::optional<QFont> QtDialogService::chooseFont(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // On cancel getFont still returns a font, so only ok tells the two cases apart.
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogService::chooseColor(QWidget *parent, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

QString QtDialogService::openFileName(QWidget *parent, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, qtNameFilters(filter));
}

QString QtDialogService::saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                                      const QString &defaultSuffix)
{
    // Built by hand because the static getSaveFileName takes no default suffix, which is added to
    // a typed name that has none.
    QFileDialog dialog(parent, QString(), folder, qtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
