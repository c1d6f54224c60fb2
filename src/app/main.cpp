#include "after_first_frame.h"
#include "fonts.h"
#include "import_command.h"
#include "kidou.h"
#include "program_world.h"
#include "qt_dialog_service.h"
#include "session_bus.h"

#ifdef MANAPON_FIRST_PAINT_PROBE
#include "first_paint_probe.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // A teacher's command that copies a class folder into the class server opens no window.
    if (const auto folder = importFolderArgument(argc, argv))
        return runImportCommand(argc, argv, *folder);

    std::thread fontConfiguration = readFontConfigurationAside();
    leaveOutUnreachableSessionBus();
    QApplication app(argc, argv);
    // The writing drill's pen must see every mouse move: Qt's X11 back end merges pointer moves
    // that queue up while the program is busy, which would cut the corners of a stroke drawn
    // quickly. The back end switches the merging on as the application starts, so it is
    // switched off here, once the application exists.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication::setApplicationName(QStringLiteral("manapon"));
    // The desktop entry gives every window the program's name and icon in the desktop's menus
    // and task lists.
    QGuiApplication::setDesktopFileName(QStringLiteral(MANAPON_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The standard buttons and dialogs speak Japanese like the rest of the program, in words,
    // numbers and dates, whatever the system's locale.
    QLocale::setDefault(japaneseLocale());
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    fontConfiguration.join();
    installFontSubstitutions();
    QApplication::setFont(applicationFont());

    // The icon is drawn from its picture for the window manager, which the first frame does
    // not wait for.
    AfterFirstFrame icon(
        [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/manapon.svg"))); });
    // Application-wide, since the first frame may be painted by whichever window opens first.
    app.installEventFilter(&icon);

#ifdef MANAPON_FIRST_PAINT_PROBE
    // Watching after the work deferred above, it reports the frame before that work runs.
    FirstPaintProbe probe;
#endif
    ProgramWorld world;
    kidou(world.context());
    return QApplication::exec();
}
