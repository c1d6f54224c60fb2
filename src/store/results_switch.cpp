/*
 * Decides whether results are switched on. The account's own stored value comes first; only when
 * there is none does the default count, which systemResultsSwitch finds by searching the
 * configuration folders in order.
 */
#include "results_switch.h"

#include "program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace {
const QString application = QStringLiteral("kobatoapri");
const QString section = QStringLiteral("password");
const QString key = QStringLiteral("seiseki_siyou");

// The match is exact, case included: "true" or "1" gives nullopt, just as a missing key does.
std::optional<bool> switchText(const QString &text)
{
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    return std::nullopt;
}

std::optional<bool> fileSwitch(const QString &file, const QString &name)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    return switchText(settings.value(name).toString());
}

} // namespace

bool readResultsSwitch(const SettingsStore &store, bool systemDefault)
{
    const QString stored = store.value(application, section, key);
    if (stored.isNull())
        return systemDefault;
    // Text that is stored but unreadable means off; it does not fall back to systemDefault.
    return switchText(stored).value_or(false);
}

bool systemResultsSwitch(const QStringList &configFolders)
{
    for (const QString &folder : configFolders) {
        const QDir dir(folder);
        // The condition tests whether a value was found, not what it is: a "False" here ends the
        // search too, and later folders cannot switch results on.
        if (const auto on = fileSwitch(dir.filePath(QLatin1StringView(systemSettingFile)), key))
            return *on;
        if (const auto on =
                fileSwitch(dir.filePath(application + u'/' + application + QStringLiteral(".conf")),
                           section + u'/' + key))
            return *on;
    }
    return false;
}

bool storeResultsSwitch(SettingsStore &store, bool on)
{
    return store.setValue(application, section, key,
                          on ? QStringLiteral("True") : QStringLiteral("False"));
}
