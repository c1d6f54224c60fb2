/*
 * Forwards sounds to a player that is created from a separately loaded module on first use and
 * owned here from then on.
 */
#include "lazy_sound_service.h"

#include <QLibrary>

LazySoundService::LazySoundService(QString modulePath) : m_modulePath(std::move(modulePath)) {}

LazySoundService::~LazySoundService() = default;

SoundService *LazySoundService::player()
{
    if (!m_tried) {
        // Set before the attempt, so a module that failed to load is not searched for again at
        // every sound; player() then keeps returning null and the calls do nothing.
        m_tried = true;
        // The module stays loaded for the rest of the run: the player lives until the end.
        QLibrary module(m_modulePath);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto create = reinterpret_cast<CreateSoundServiceFunction>(
                module.resolve(createSoundServiceSymbol)))
            m_player.reset(create());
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
