#pragma once

#include "settings_store.h"

// The store kept by QSettings in the user's configuration folder, one store per application
// name, one group per section.
class QtSettingsStore final : public SettingsStore {
public:
    QString value(const QString &application, const QString &section,
                  const QString &key) const override;
    bool setValue(const QString &application, const QString &section, const QString &key,
                  const QString &value) override;
};
