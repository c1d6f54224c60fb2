// The sound module, loaded by LazySoundService when the first sound is needed.
#include "qt_sound_service.h"
#include "sound_module_interface.h"

#include <QObject>

class SoundModule final : public QObject, public SoundModuleInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundModuleInterface_iid)
    Q_INTERFACES(SoundModuleInterface)
public:
    std::unique_ptr<SoundService> createPlayer() override
    {
        return std::make_unique<QtSoundService>();
    }
};

#include "sound_module.moc"
