/*
 * Keeps settings in a hash under one joined key, so tests can preset or read them directly and
 * nothing outlives the object.
 */
#pragma once

#include "settings_store.h"

#include <QHash>

// A settings store in memory; failWrites makes every write fail.
class MemorySettingsStore final : public SettingsStore {
public:
    QString value(const QString &application, const QString &section,
                  const QString &key) const override
    {
        // A key that was never set gives a null string.
        return values.value(application + u'/' + section + u'/' + key);
    }
    bool setValue(const QString &application, const QString &section, const QString &key,
                  const QString &value) override
    {
        // A refused write leaves the old value in place.
        if (failWrites)
            return false;
        values.insert(application + u'/' + section + u'/' + key, value);
        return true;
    }
    QHash<QString, QString> values; // "application/section/key" -> value
    bool failWrites = false;
};
