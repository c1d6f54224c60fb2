#pragma once

#include "sound_service.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

// Plays through QSoundEffect, one effect per file, loaded on first use.
class QtSoundService final : public QObject, public SoundService {
    Q_OBJECT
public:
    explicit QtSoundService(QObject *parent = nullptr);
    void play(const QString &filePath) override;
    void prepare(const QString &filePath) override;

private:
    QSoundEffect *effect(const QString &filePath);

    QHash<QString, QSoundEffect *> m_effects;
};
