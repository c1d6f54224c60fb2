#pragma once

#include "sound_service.h"

#include <QtPlugin>

#include <memory>

// What the sound module offers: a sound player. The player is its caller's to keep, so that it
// goes, with the sounds it holds, while the application still runs.
class SoundModuleInterface {
public:
    virtual ~SoundModuleInterface() = default;
    virtual std::unique_ptr<SoundService> createPlayer() = 0;
};

#define SoundModuleInterface_iid "jp.kobatoapri.manapon.SoundPlayer/1.0"
Q_DECLARE_INTERFACE(SoundModuleInterface, SoundModuleInterface_iid)
