// The sound module, loaded by LazySoundService when the first sound is needed.
#include "lazy_sound_service.h"
#include "qt_sound_service.h"

extern "C" Q_DECL_EXPORT SoundService *manapon_create_sound_service()
{
    return new QtSoundService();
}
