#include "frmfile.h"

#include "accessible_names.h"
#include "app_context.h"
#include "folder_choice.h"
#include "folder_volumes.h"
#include "message_service.h"
#include "program_folder.h"
#include "scaling.h"
#include "screen_service.h"
#include "widget_style.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

const QString floppyPrompt = u"フロッピーディスクを入れてね。"_s;
const QString floppyTitle = u"フロッピーがないよ"_s;

bool canOpen(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &tip)
{
    QPushButton *button = makeCommandButton(parent, QString::fromLatin1(name), caption);
    button->setToolTip(tip);
    // Enter in the path box must not press whichever button happens to be first.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Frmfile::Frmfile(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("まなぽん"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(4050), twipsToPixels(3300));
    buildControls();
    fillDrives();

    centreOnScreen(this, m_context.screen.geometry());
    // The lists open on the current folder, normally the problem folder that the title screen
    // made current.
    const QString current = QDir::currentPath();
    const int drive = driveIndexOf(current);
    if (drive >= 0) {
        m_driveFolders.insert(m_drive1->itemData(drive).toString(), current);
        const QSignalBlocker quiet(m_drive1);
        m_drive1->setCurrentIndex(drive);
    }
    driveSteps(m_drive1->currentIndex());
    m_txthenko->setText(QDir::toNativeSeparators(m_openedFolder));
    nameControls(this);
}

void Frmfile::buildControls()
{
    m_txthenko = new QLineEdit(this);
    m_txthenko->setObjectName(QStringLiteral("txthenko"));
    m_txthenko->setAccessibleName(QStringLiteral("問題の保存場所"));
    placeInTwips(m_txthenko, 0, 120, 3855, 375);

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->setAccessibleName(QStringLiteral("ドライブ"));
    placeInTwips(m_drive1, 60, 600, 2055, 300);

    m_folders = new QFileSystemModel(this);
    m_folders->setObjectName(QStringLiteral("folders"));
    m_folders->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folders->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_folders->setRootPath(QString());

    m_dir1 = new QTreeView(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setAccessibleName(QStringLiteral("フォルダ"));
    m_dir1->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_dir1->hideColumn(column);
    m_dir1->setHeaderHidden(true);
    m_dir1->setIndentation(12);
    m_dir1->setUniformRowHeights(true);
    m_dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dir1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Deep folders scroll sideways in the narrow list instead of being cut off.
    m_dir1->header()->setStretchLastSection(false);
    m_dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    placeInTwips(m_dir1, 2280, 600, 1695, 2610);

    m_cmdhenko = makeButton(this, "cmdhenko", QStringLiteral("決定"),
                            QStringLiteral("問題の保存場所を決定します。"));
    placeInTwips(m_cmdhenko, 360, 1200, 1335, 375);
    m_cmdcancel = makeButton(this, "CMDCANCEL", QStringLiteral("やめる"),
                             QStringLiteral("やめて元にもどります。"));
    placeInTwips(m_cmdcancel, 360, 1800, 1275, 375);
    m_cmdmodoru = makeButton(this, "cmdmodoru", QStringLiteral("元に戻す"),
                             QStringLiteral("元の保存場所に戻します。"));
    placeInTwips(m_cmdmodoru, 360, 2400, 1335, 375);

    connect(m_drive1, &QComboBox::currentIndexChanged, this, &Frmfile::driveSteps);
    connect(m_dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_pointing && current.isValid())
                    folderOpened(m_folders->filePath(current));
            });
    // The list fills in the background; keep the opened folder in sight while its parents do.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        if (!volumeRootOf(m_openedFolder, {path}).isEmpty())
            m_dir1->scrollTo(m_dir1->currentIndex());
    });
    connect(m_cmdhenko, &QPushButton::clicked, this, &Frmfile::store);
    connect(m_cmdcancel, &QPushButton::clicked, this, &Frmfile::reject);
    connect(m_cmdmodoru, &QPushButton::clicked, this, &Frmfile::reset);
}

void Frmfile::fillDrives()
{
    const QSignalBlocker quiet(m_drive1);
    for (const FolderVolume &volume : folderVolumes())
        m_drive1->addItem(volume.label, volume.rootPath);
}

int Frmfile::driveIndexOf(const QString &path) const
{
    QStringList roots;
    for (int index = 0; index < m_drive1->count(); ++index)
        roots.append(m_drive1->itemData(index).toString());
    const QString root = volumeRootOf(path, roots);
    return root.isEmpty() ? -1 : int(roots.indexOf(root));
}

void Frmfile::driveSteps(int index)
{
    if (index < 0)
        return;
    const QString root = m_drive1->itemData(index).toString();
    for (;;) {
        QString folder = m_driveFolders.value(root, root);
        if (!canOpen(folder))
            folder = root; // the folder last opened there has gone since
        if (canOpen(folder) && QDir::setCurrent(folder)) {
            pointDir1(folder);
            return;
        }
        if (m_context.messages.ask(this, {floppyPrompt, floppyTitle}))
            continue;
        // Back to the program's own volume, which runs these steps again for it; when that
        // one cannot be opened either, the lists stay where they are.
        const int home = driveIndexOf(m_context.folder.path());
        if (home >= 0 && home != index)
            m_drive1->setCurrentIndex(home);
        return;
    }
}

void Frmfile::pointDir1(const QString &folder)
{
    const QModelIndex index = m_folders->index(folder);
    if (index.isValid()) {
        m_pointing = true;
        m_dir1->setCurrentIndex(index);
        m_dir1->scrollTo(index);
        m_pointing = false;
    }
    folderOpened(folder);
}

void Frmfile::folderOpened(const QString &folder)
{
    m_openedFolder = folder;
    QDir::setCurrent(folder);
    m_txthenko->setText(QDir::toNativeSeparators(folder));
    const int drive = driveIndexOf(folder);
    if (drive < 0)
        return;
    m_driveFolders.insert(m_drive1->itemData(drive).toString(), folder);
    if (drive != m_drive1->currentIndex()) {
        // Browsing onto another volume only shows it; the drive steps are for choosing one.
        const QSignalBlocker quiet(m_drive1);
        m_drive1->setCurrentIndex(drive);
    }
}

void Frmfile::store()
{
    if (const auto notice =
            storeProblemFolder(m_context.state, m_context.folder, m_txthenko->text())) {
        m_context.messages.inform(this, {notice->prompt, notice->title});
        return;
    }
    accept();
}

void Frmfile::reset()
{
    if (const auto notice = resetProblemFolder(m_context.state, m_context.folder)) {
        m_context.messages.inform(this, {notice->prompt, notice->title});
        return;
    }
    accept();
}

void Frmfile::done(int result)
{
    m_context.folder.makeCurrent();
    QDialog::done(result);
}
