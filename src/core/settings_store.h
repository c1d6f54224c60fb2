#pragma once

#include <QString>

// The platform's per-user store of text values, addressed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A null string when the key holds no value.
    virtual QString value(const QString &application, const QString &section,
                          const QString &key) const = 0;
    // Returns false when the value could not be stored.
    virtual bool setValue(const QString &application, const QString &section, const QString &key,
                          const QString &value) = 0;
};
