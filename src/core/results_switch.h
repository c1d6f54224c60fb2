#pragma once

#include "settings_store.h"
#include "shared_state.h"

// seiseki_siyou lives in the per-user store under "kobatoapri" / "password" / "seiseki_siyou"
// as "True" or "False". Anything else, or no value, reads as false.
void get_settei(SharedState &state, const SettingsStore &store);

// Stores seiseki_siyou; returns false when the store could not be written.
bool save_settei(const SharedState &state, SettingsStore &store);
