/*
 * Reads and writes single strings through a QSettings object opened anew for each call.
 */
#include "qt_settings_store.h"

#include <QSettings>

QString QtSettingsStore::value(const QString &application, const QString &section,
                               const QString &key) const
{
    QSettings settings(application, application);
    settings.beginGroup(section);
    const QVariant stored = settings.value(key);
    // A key that was never stored gives a null string.
    return stored.isValid() ? stored.toString() : QString();
}

bool QtSettingsStore::setValue(const QString &application, const QString &section,
                               const QString &key, const QString &value)
{
    QSettings settings(application, application);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    // Writes at once, so that status() below can report a failure; left to the destructor, the
    // error would be lost.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
