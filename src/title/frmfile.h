#pragma once

#include "window_conversation.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;
struct AppContext;

// The problem-folder chooser: browse volumes and folders or type a path, then store it, go
// back to the program folder, or give up. Modal over the title screen, whose listed folder it
// opens on.
class Frmfile final : public QDialog {
    Q_OBJECT
public:
    Frmfile(AppContext &context, const QString &startFolder, QWidget *parent = nullptr);

private:
    void buildControls();
    void fillDrives();
    int driveIndexOf(const QString &path) const;

    void driveSteps(int index);
    void pointDir1(const QString &folder);
    void folderOpened(const QString &folder);
    void store();
    void reset();

    AppContext &m_context;
    WindowConversation m_conversation;
    QLineEdit *m_txthenko = nullptr;
    QComboBox *m_drive1 = nullptr;
    QTreeView *m_dir1 = nullptr;
    QFileSystemModel *m_folders = nullptr;
    QPushButton *m_cmdhenko = nullptr;
    QPushButton *m_cmdcancel = nullptr;
    QPushButton *m_cmdmodoru = nullptr;

    // The folder last opened on each volume, by root: a volume chosen again opens there.
    QHash<QString, QString> m_driveFolders;
    QString m_openedFolder;
    bool m_pointing = false;
};
