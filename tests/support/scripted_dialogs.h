#pragma once

#include "dialog_service.h"

#include <QList>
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

    QList<std::optional<QFont>> fonts;
    QList<std::optional<QColor>> colours;
    QStringList fileNames; // an empty entry answers as a cancelled dialog
    QList<QFont> fontsOffered;
    QList<QColor> coloursOffered;
    QList<FileDialog> fileDialogs;
};
