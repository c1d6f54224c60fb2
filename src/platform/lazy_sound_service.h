#pragma once

#include "lazy_module.h"
#include "sound_module_interface.h"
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

    void play(const QString &filePath) override;
    void prepare(const QString &filePath) override;

private:
    SoundService *player();

    LazyModule<SoundModuleInterface> m_module;
    std::unique_ptr<SoundService> m_player;
};
