#pragma once

#include "settings_store.h"

#include <QStringList>

// seiseki_siyou lives in the per-user store under "kobatoapri" / "password" / "seiseki_siyou"
// as "True" or "False". No value there means the account never set it, and the system-wide
// default holds; anything else reads as false.
bool readResultsSwitch(const SettingsStore &store, bool systemDefault = false);

// The default of every account that has not set the switch itself, so that a class's
// administrator switches results on for all its children at once: the key seiseki_siyou of
// "kobatoapri/manapon.conf", else the key password/seiseki_siyou of "kobatoapri/kobatoapri.conf"
// (the per-user store's own layout), in the first of configFolders that holds "True" or "False"
// there; false when none does.
bool systemResultsSwitch(const QStringList &configFolders);

// Stores the switch; returns false when the store could not be written.
bool storeResultsSwitch(SettingsStore &store, bool on);
