// One program of a class finishing drills against the class server: it adds its learner,
// then saves runs for everybody (each missing the same problem) and for its learner, as fast
// as it can. Exit status 0 when every change was kept.
#include "folder_store.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "server_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    MemorySettingsStore settings;
    FolderStore local(folder, settings);
    ServerStore store(arguments.at(1), local, u"writer"_s);
    const QString learner = arguments.at(2);
    QTextStream err(stderr);
    if (store.addLearner(learner).status != DataStatus::Saved) {
        err << "learner not added: " << store.lastError() << Qt::endl;
        return 1;
    }
    const WeakOutcome missed{{u"かわであそぶ。"_s, u"川"_s, 1, 1, false}, false};
    for (int k = 0; k < arguments.at(3).toInt(); ++k) {
        for (const LearnerChoice &who :
             {LearnerChoice{false, QString()}, LearnerChoice{true, learner}}) {
            PendingRun run;
            run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            run.who = who;
            run.record = {who.siyousya, u"2027/01/03"_s, u"５年"_s, u"よむ,5年の漢字"_s, u"0点"_s};
            run.day = QDate(2027, 1, 3);
            if (!who.kojin_kiroku)
                run.weak = {missed};
            const RunSaving saving = store.saveRun(run);
            if (saving.record != DataStatus::Saved ||
                (!who.kojin_kiroku && saving.weak != DataStatus::Saved)) {
                err << "run not saved: " << store.lastError() << Qt::endl;
                return 1;
            }
        }
    }
    return 0;
}
