/*
 * Both calls go through player(), which creates the player on first need and keeps it; without one
 * they do nothing.
 */
#include "lazy_sound_service.h"

LazySoundService::LazySoundService(QString modulePath) : m_module(std::move(modulePath)) {}

SoundService *LazySoundService::player()
{
    // A failed attempt leaves m_player null, so the next call asks the module again.
    if (!m_player) {
        if (SoundModuleInterface *module = m_module.get())
            m_player = module->createPlayer();
    }
    return m_player.get();
}

void LazySoundService::play(const QString &filePath)
{
    if (SoundService *sound = player())
        sound->play(filePath);
}

void LazySoundService::prepare(const QString &filePath)
{
    if (SoundService *sound = player())
        sound->prepare(filePath);
}
