#include "fixed_clock.h"
#include "folder_store.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "recording_navigator.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "shared_state.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

// Records one finished reading drill, dated by the tests' fixed clock, into the shared results
// file of the given program folder, as the score screen does when a run ends. Prints the
// name of the system locale the process runs under.
//   record_one_run PROGRAM_FOLDER
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    SharedState state;
    state.gakusyu_naiyou = QStringLiteral("よむ,sample");
    state.seikai_su = 7;
    state.seiseki_siyou = true;
    const ProgramFolder folder(arguments.at(1));
    const FixedClock clock;
    MemorySettingsStore settings;
    FolderStore store(folder, settings);
    // The score screen records the run before any way on is taken.
    RecordingNavigator navigator;
    ScriptedConversation talk;
    ScoreScreen score(state, store, clock, navigator, talk);
    score.load();
    score.shown();
    QTextStream(stdout) << QLocale::system().name() << Qt::endl;
    return talk.turns.isEmpty() ? 0 : 1;
}
