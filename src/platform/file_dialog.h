#pragma once

#include <QFileDialog>
#include <QString>

// Qt's own file dialog as the program shows it: in Japanese whatever the system's locale, the
// sizes and dates of the files included, with columns wide enough for what they show. Qt's
// model of the folder words sizes and dates in the system's locale and sizes its columns for
// short Latin text; the dialog rewords them and widens the columns each time a folder has
// been read.
class FileDialog final : public QFileDialog {
    Q_OBJECT
public:
    FileDialog(QWidget *parent, const QString &folder, const QString &nameFilters);

    // The file chosen once the dialog was accepted. A name typed into a save dialog with a
    // double quote in it is taken whole: Qt would read it as a list of quoted names and
    // choose another file, so that the caller could not refuse the name.
    QString chosenFile() const;

    void accept() override;

private:
    void widenColumns();

    QString m_typedWhole;
};
