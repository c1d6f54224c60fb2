/*
 * Lists the volumes a folder can be chosen from and finds the one a path lies on. folderVolumes
 * filters and sorts the mounted volumes behind the system root; volumeRootOf picks the longest
 * fitting root from the caller's list. Both compare paths through pathCase().
 */
#include "folder_volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

Qt::CaseSensitivity pathCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// The prefix ends in a slash, so "/media/usb2" does not count as inside "/media/usb". A root such
// as "/" already has its slash and gets no second one.
bool holds(const QString &root, const QString &path)
{
    if (path.compare(root, pathCase()) == 0)
        return true;
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix, pathCase());
}

// Read-only images mounted by package systems (snaps and the like) hold no problem sets.
bool isPackageImage(const QStorageInfo &volume)
{
    const QByteArray type = volume.fileSystemType();
    return type == "squashfs" || type == "erofs";
}

} // namespace

QList<FolderVolume> folderVolumes()
{
    QList<FolderVolume> volumes;
    const QString rootOfRoots = QDir::cleanPath(QStorageInfo::root().rootPath());
    volumes.append({rootOfRoots, QDir::toNativeSeparators(rootOfRoots)});
    // Collected apart from the system root, so that sorting cannot move it from first place.
    QList<FolderVolume> others;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isPackageImage(volume))
            continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        // Single files mounted into place (a container's /etc/hosts) are no volume.
        if (root.compare(rootOfRoots, pathCase()) == 0 || !QFileInfo(root).isDir())
            continue;
        // A root path mounted more than once is listed once, with the name met first.
        const bool known = std::any_of(others.cbegin(), others.cend(), [&](const FolderVolume &v) {
            return v.rootPath.compare(root, pathCase()) == 0;
        });
        if (known)
            continue;
        QString label = QDir::toNativeSeparators(root);
        const QString name = volume.name();
        if (!name.isEmpty())
            label += QStringLiteral(" [%1]").arg(name);
        others.append({root, label});
    }
    std::sort(others.begin(), others.end(), [](const FolderVolume &a, const FolderVolume &b) {
        return a.rootPath.compare(b.rootPath, pathCase()) < 0;
    });
    volumes.append(others);
    return volumes;
}

QString volumeRootOf(const QString &path, const QStringList &roots)
{
    // Resolves "." and ".." in the text only; links are not followed.
    const QString cleanPath = QDir::cleanPath(QDir::fromNativeSeparators(path));
    QString best;
    qsizetype bestLength = -1;
    for (const QString &root : roots) {
        const QString cleanRoot = QDir::cleanPath(QDir::fromNativeSeparators(root));
        // For "/home/a" both "/" and "/home" fit, and the longer wins; of equal ones the first
        // stays.
        if (holds(cleanRoot, cleanPath) && cleanRoot.size() > bestLength) {
            // Keeps the caller's own spelling rather than the cleaned one, so the result can be
            // looked up in roots.
            best = root;
            bestLength = cleanRoot.size();
        }
    }
    return best;
}
