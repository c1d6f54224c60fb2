/*
 * Tests what the environment offers for reaching a session bus and, when that test fails,
 * overwrites this process's own bus address.
 */
#include "session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool sessionBusReachable(const QByteArray &address, const QString &runtimeFolder,
                         bool autolaunchHelper)
{
    if (!address.isEmpty() || autolaunchHelper)
        return true;
    // An empty folder is ruled out first, because QDir would take it for the current directory.
    return !runtimeFolder.isEmpty() &&
           QFileInfo::exists(QDir(runtimeFolder).filePath(QStringLiteral("bus")));
}

void leaveOutUnreachableSessionBus()
{
    const bool helper = !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
    if (!sessionBusReachable(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                             qEnvironmentVariable("XDG_RUNTIME_DIR"), helper))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
