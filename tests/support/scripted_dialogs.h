#pragma once

#include "dialog_service.h"

#include <QList>
#include <QPdfWriter>
#include <QStringList>

// Answers the standard dialogs from a script and records how each was opened. An empty
// script answers as a cancelled dialog.
class ScriptedDialogs final : public DialogService {
public:
    struct FileDialog {
        bool save = false;
        QString folder;
        QString filter;
        QString defaultSuffix;
    };

    std::optional<QFont> chooseFont(QWidget *, const QFont &initial) override
    {
        fontsOffered.append(initial);
        if (fonts.isEmpty())
            return std::nullopt;
        return fonts.takeFirst();
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override
    {
        coloursOffered.append(initial);
        if (colours.isEmpty())
            return std::nullopt;
        return colours.takeFirst();
    }
    QString openFileName(QWidget *, const QString &folder, const QString &filter) override
    {
        fileDialogs.append({false, folder, filter, QString()});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &folder, const QString &filter,
                         const QString &defaultSuffix) override
    {
        fileDialogs.append({true, folder, filter, defaultSuffix});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    // A print dialog answered with a file name prints to that PDF file.
    PrintOutcome print(QWidget *, const QString &documentName, const DrawPages &drawPages) override
    {
        printDocuments.append(documentName);
        const QString file = printFiles.isEmpty() ? QString() : printFiles.takeFirst();
        if (file.isEmpty())
            return PrintOutcome::Cancelled;
        QPdfWriter writer(file);
        writer.setTitle(documentName);
        return drawPages(writer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }

    QList<std::optional<QFont>> fonts;
    QList<std::optional<QColor>> colours;
    QStringList fileNames; // an empty entry answers as a cancelled dialog
    QList<QFont> fontsOffered;
    QList<QColor> coloursOffered;
    QList<FileDialog> fileDialogs;
    QStringList printFiles;     // an empty entry answers as a cancelled dialog
    QStringList printDocuments; // the document name of every print dialog opened
};
