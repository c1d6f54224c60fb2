#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The volumes the folder chooser's drive list offers: on a system with drive letters its
// drives, elsewhere the mounted file systems that hold folders, the root first.
struct FolderVolume {
    QString rootPath; // with '/' separators
    QString label;    // what the drive list shows
};

QList<FolderVolume> folderVolumes();

// The root among roots of the volume that holds path: the longest root that is path itself or
// one of its parents. Empty when none is.
QString volumeRootOf(const QString &path, const QStringList &roots);
