#include "fixed_clock.h"
#include "program_folder.h"
#include "results_book.h"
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
    const ProgramFolder folder(arguments.at(1));
    const FixedClock clock;
    ResultsBook book(state, folder, clock);
    bool told = false;
    QObject::connect(&book, &ResultsBook::informed, [&told] { told = true; });
    book.load();
    book.recordRun();
    QTextStream(stdout) << QLocale::system().name() << Qt::endl;
    return told ? 1 : 0;
}
