/*
 * Carries the seiseki_siyou flag between the shared state and the settings store as text.
 */
#include "results_switch.h"

namespace {
const QString application = QStringLiteral("kobatoapri");
const QString section = QStringLiteral("password");
const QString key = QStringLiteral("seiseki_siyou");
} // namespace

void get_settei(SharedState &state, const SettingsStore &store)
{
    // The comparison is case-sensitive: "true" reads as false, so save_settei must write exactly
    // "True".
    state.seiseki_siyou = store.value(application, section, key) == QLatin1String("True");
}

bool save_settei(const SharedState &state, SettingsStore &store)
{
    return store.setValue(application, section, key,
                          state.seiseki_siyou ? QStringLiteral("True") : QStringLiteral("False"));
}
