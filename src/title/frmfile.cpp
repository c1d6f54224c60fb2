#include "frmfile.h"

#include "accessible_names.h"
#include "app_context.h"
#include "folder_choice.h"
#include "folder_volumes.h"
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

// The window is described in twips: 4050 by 3300.
constexpr PlacementRule placement = PlacementRule::inTwips();
constexpr ControlPlace chooserPlacement[] = {
    {"txthenko", {0, 120, 3855, 375}},     {"Drive1", {60, 600, 2055, 300}},
    {"Dir1", {2280, 600, 1695, 2610}},     {"cmdhenko", {360, 1200, 1335, 375}},
    {"CMDCANCEL", {360, 1800, 1275, 375}}, {"cmdmodoru", {360, 2400, 1335, 375}},
};

bool canOpen(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

Frmfile::Frmfile(AppContext &context, const QString &startFolder, QWidget *parent)
    : QDialog(parent), m_context(context), m_conversation(*this, context.messages, context.dialogs)
{
    setWindowTitle(u"まなぽん"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(placement.toPixels(4050), placement.toPixels(3300));
    refuseMinimising(this);
    buildControls();
    fillDrives();

    centreOnScreen(this, m_context.screen.geometry());
    // The lists open on the start folder by its real path, with "." and ".." and links
    // resolved. A start folder that cannot be entered at all, a problem folder that has gone,
    // gives way to the program folder, the one folder the program always has; one that can be
    // entered but not read is kept, and the drive steps then fall back to its volume's root as
    // for any folder they cannot open.
    const QFileInfo given(startFolder);
    const bool enterable = given.isDir() && given.isExecutable();
    const QString start =
        QFileInfo(enterable ? startFolder : m_context.folder.path()).canonicalFilePath();
    const int drive = driveIndexOf(start);
    if (drive >= 0) {
        m_driveFolders.insert(m_drive1->itemData(drive).toString(), start);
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
    m_txthenko->setObjectName(u"txthenko"_s);
    m_txthenko->setAccessibleName(u"問題の保存場所"_s);

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(u"Drive1"_s);
    m_drive1->setAccessibleName(u"ドライブ"_s);

    m_folders = new QFileSystemModel(this);
    m_folders->setObjectName(u"folders"_s);
    m_folders->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folders->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_folders->setRootPath(QString());

    m_dir1 = new QTreeView(this);
    m_dir1->setObjectName(u"Dir1"_s);
    m_dir1->setAccessibleName(u"フォルダ"_s);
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

    m_cmdhenko = makeCommandButton(this, u"cmdhenko"_s, u"決定"_s, QColor(),
                                   u"問題の保存場所を決定します。"_s);
    m_cmdcancel =
        makeCommandButton(this, u"CMDCANCEL"_s, u"やめる"_s, QColor(), u"やめて元にもどります。"_s);
    m_cmdmodoru = makeCommandButton(this, u"cmdmodoru"_s, u"元に戻す"_s, QColor(),
                                    u"元の保存場所に戻します。"_s);
    // Enter in the path box must not press whichever button happens to be first.
    for (QPushButton *button : {m_cmdhenko, m_cmdcancel, m_cmdmodoru})
        button->setAutoDefault(false);
    applyPlacement(this, chooserPlacement, placement);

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
        if (canOpen(folder)) {
            pointDir1(folder);
            return;
        }
        if (m_conversation.ask(insertDiskQuestion()))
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
    if (storeProblemFolder(m_context.state, m_context.store, m_conversation, m_txthenko->text()))
        accept();
}

void Frmfile::reset()
{
    if (resetProblemFolder(m_context.state, m_context.store, m_conversation))
        accept();
}
