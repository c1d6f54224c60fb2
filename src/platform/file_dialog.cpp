#include "file_dialog.h"

#include "qt_dialog_service.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns of Qt's file dialog in its detail view.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

// The folder's files with their sizes and dates in Japanese.
class JapaneseDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != sizeColumn && index.column() != dateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == sizeColumn)
            return files->isDir(source) ? QString()
                                        : m_japanese.formattedDataSize(files->size(source));
        return m_japanese.toString(files->lastModified(source), QLocale::ShortFormat);
    }

private:
    QLocale m_japanese = japaneseLocale();
};

} // namespace

FileDialog::FileDialog(QWidget *parent, const QString &folder, const QString &nameFilters)
    : QFileDialog(parent, QString(), folder, nameFilters)
{
    // The platform's own dialog would speak the system's language and keep its own columns.
    setOption(QFileDialog::DontUseNativeDialog);
    setLocale(japaneseLocale());
    auto *details = new JapaneseDetails(this);
    setProxyModel(details);
    if (const auto *files = qobject_cast<const QFileSystemModel *>(details->sourceModel())) {
        // The view takes in the folder's rows before it is told the folder was read.
        connect(files, &QFileSystemModel::directoryLoaded, this,
                [this] { QTimer::singleShot(0, this, &FileDialog::widenColumns); });
    }
    widenColumns();
}

void FileDialog::widenColumns()
{
    auto *tree = findChild<QTreeView *>(u"treeView"_s);
    if (!tree)
        return;
    QHeaderView *header = tree->header();
    const QAbstractItemView *view = tree;
    // The name column keeps its width and its scroll bar; the others show all they hold.
    for (int column = 1; column < header->count(); ++column) {
        const int needed =
            std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

void FileDialog::accept()
{
    const auto *name = findChild<QLineEdit *>(u"fileNameEdit"_s);
    if (acceptMode() == QFileDialog::AcceptSave && name && name->text().contains(u'"')) {
        m_typedWhole = directory().absoluteFilePath(name->text());
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

QString FileDialog::chosenFile() const
{
    if (!m_typedWhole.isEmpty())
        return m_typedWhole;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}
