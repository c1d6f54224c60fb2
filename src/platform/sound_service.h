#pragma once

#include <QString>
#include <QtGlobal>

// Plays a WAV file without waiting for it; a new sound cuts off one still playing. A missing
// file or a missing audio device is never reported.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void play(const QString &filePath) = 0;
    // Loads a sound ahead of its first play, so that play starts without delay.
    virtual void prepare(const QString &filePath) { Q_UNUSED(filePath); }
};
