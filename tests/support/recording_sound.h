#pragma once

#include "sound_service.h"

#include <QFileInfo>
#include <QStringList>

// Records the sounds played, by file name.
class RecordingSound final : public SoundService {
public:
    void play(const QString &filePath) override
    {
        paths.append(filePath);
        played.append(QFileInfo(filePath).fileName());
    }
    QStringList paths;
    QStringList played;
};
