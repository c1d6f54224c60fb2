#include "app_context.h"
#include "app_navigator.h"
#include "fonts.h"
#include "kidou.h"
#include "lazy_sound_service.h"
#include "program_folder.h"
#include "qt_dialog_service.h"
#include "qt_message_service.h"
#include "qt_screen_service.h"
#include "qt_settings_store.h"
#include "shared_state.h"
#include "system_clock.h"
#include "system_random_source.h"

#ifdef MANAPON_FIRST_PAINT_PROBE
#include "first_paint_probe.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef MANAPON_FIRST_PAINT_PROBE
    FirstPaintProbe probe;
#endif
    QApplication::setApplicationName(QStringLiteral("manapon"));
    // The desktop entry gives every window the program's name and icon in the desktop's menus
    // and task lists.
    QGuiApplication::setDesktopFileName(QStringLiteral(MANAPON_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/manapon.svg")));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The standard buttons and dialogs speak Japanese like the rest of the program.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    installFontSubstitutions();

    SharedState state;
    const ProgramFolder folder(QApplication::applicationDirPath());
    QtMessageService messages;
    QtDialogService dialogs;
    LazySoundService sound(folder.filePath(QStringLiteral("libmanapon_sound.so")));
    QtSettingsStore settings;
    SystemRandomSource random;
    SystemClock clock;
    QtScreenService screen;
    AppNavigator navigator;
    AppContext context{state, folder, messages, dialogs, sound, settings, random, clock, screen,
                       navigator};
    navigator.setContext(&context);

    kidou(context);
    const int result = QApplication::exec();

    // Windows still open when the program was ended at once go before the services they use.
    QList<QPointer<QWidget>> remaining;
    for (QWidget *window : QApplication::topLevelWidgets())
        remaining.append(window);
    for (const QPointer<QWidget> &window : remaining)
        delete window.data();
    return result;
}
