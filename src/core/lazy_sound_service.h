#pragma once

#include "sound_service.h"

#include <QString>

#include <memory>

// The sound player, loaded the first time a sound is prepared or played. The multimedia
// libraries are large; the title screen needs none of them, so the program starts without
// them. A player that cannot be loaded plays nothing and says nothing.
class LazySoundService final : public SoundService {
public:
    // modulePath: the sound module installed with the program.
    explicit LazySoundService(QString modulePath);
    ~LazySoundService() override;

    void play(const QString &filePath) override;
    void prepare(const QString &filePath) override;

private:
    SoundService *player();

    QString m_modulePath;
    bool m_tried = false;
    std::unique_ptr<SoundService> m_player;
};

// The entry point of the sound module.
extern "C" {
using CreateSoundServiceFunction = SoundService *(*)();
}
inline constexpr const char *createSoundServiceSymbol = "manapon_create_sound_service";
