#pragma once

#include "settings_store.h"

// seiseki_siyou lives in the per-user store under "kobatoapri" / "password" / "seiseki_siyou"
// as "True" or "False". Anything else, or no value, reads as false.
bool readResultsSwitch(const SettingsStore &store);

// Stores the switch; returns false when the store could not be written.
bool storeResultsSwitch(SettingsStore &store, bool on);
