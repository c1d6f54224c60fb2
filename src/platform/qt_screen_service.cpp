/*
 * Reports the primary screen's rectangle, or 800 by 600 without one.
 */
#include "qt_screen_service.h"

#include <QGuiApplication>
#include <QScreen>

QRect QtScreenService::geometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}
