#pragma once

#include <QByteArray>
#include <QString>

// Whether libdbus could find a session bus, or start one, from what the environment holds: an
// address given, a bus in the user's runtime folder, or its helper for starting one (on X11).
bool sessionBusReachable(const QByteArray &address, const QString &runtimeFolder,
                         bool autolaunchHelper);

// With no session bus to be had, libdbus would still try to start one (its autolaunch) the
// first time anything asks for it, which the accessibility bridge does as the first window is
// built: it forks a helper from the running program and waits for its answer, and a start was
// seen held for good when that forked helper never ended. Where no bus can be reached, the
// address is set to one that fails at once. Called before the application is made.
void leaveOutUnreachableSessionBus();
