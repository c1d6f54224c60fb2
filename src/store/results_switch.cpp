#include "results_switch.h"

namespace {
const QString application = QStringLiteral("kobatoapri");
const QString section = QStringLiteral("password");
const QString key = QStringLiteral("seiseki_siyou");
} // namespace

bool readResultsSwitch(const SettingsStore &store)
{
    return store.value(application, section, key) == QLatin1String("True");
}

bool storeResultsSwitch(SettingsStore &store, bool on)
{
    return store.setValue(application, section, key,
                          on ? QStringLiteral("True") : QStringLiteral("False"));
}
