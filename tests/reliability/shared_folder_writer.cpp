// One copy of the program on a program folder that several copies share, as the machines of a
// class do over a school's file server. It goes through the program's own save paths (the
// score screen's and the results table's logic, the learner selection's logic) round after
// round:
//   shared_folder_writer results FOLDER ID ROUNDS
//     each round records a finished run in the shared results file, whose content is
//     "よむ,ID-ROUND"; in every even round the table's OK then gives that run the name "nID"
//     and the grade "３年"
//   shared_folder_writer results FOLDER ID ROUNDS USERFOLDER
//     the same without the table's OK, keeping the runs that wait in USERFOLDER: a run still
//     waiting after the retries is reported "kept ROUND", whatever the copy was told
//   shared_folder_writer deliver FOLDER ID 0 USERFOLDER
//     saves the runs waiting in USERFOLDER, as the next start would, and reports how many are
//     left ("left N")
//   shared_folder_writer learners FOLDER ID ROUNDS
//     each round adds the learner "wIDnROUND"; each odd round then deletes the learner of the
//     round before
// It prints "ready", waits for a line on its standard input so that all copies start at once,
// prints one line a round ("saved ROUND", "full ROUND" for a run the full file refused), and
// before it "waited ROUND" for a run that was kept for later at first, and
// exits 0, or writes what it was told to standard error and exits 1 when a save failed.
#include "data_file.h"
#include "folder_store.h"
#include "learner_selection.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "recording_navigator.h"
#include "results_book.h"
#include "run_outbox.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "shared_state.h"
#include "system_clock.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// How often a save that met another copy's lock is tried again, as a person would press OK.
constexpr int tries = 20;

void say(const QString &line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

void complain(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
}

// How many runs wait in the outbox.
qsizetype runsWaiting(const RunOutbox &outbox)
{
    DataFileRead file = readDataFile(outbox.path());
    return file.reader ? readPendingRuns(*file.reader).runs.size() : 0;
}

bool recordRuns(const ProgramFolder &folder, int id, int rounds, const QString &userFolder)
{
    const SystemClock clock;
    MemorySettingsStore settings;
    FolderStore folderStore(folder, settings);
    // This copy's user keeps the runs that wait in a folder of its own.
    const QTemporaryDir user;
    const bool keeps = !userFolder.isEmpty();
    RunOutbox outbox((keeps ? userFolder : user.path()) + u"/mihozon.dat"_s);
    KeptRunsStore store(folderStore, outbox, folder.path());
    RecordingNavigator navigator;
    for (int round = 0; round < rounds; ++round) {
        SharedState state;
        state.gakusyu_naiyou = u"よむ,%1-%2"_s.arg(id).arg(round);
        state.seikai_su = qint16(round % 11);
        state.seiseki_siyou = true;
        QStringList told;
        ScriptedConversation talk;
        talk.onTurn = [&told](const ScriptedConversation::Turn &turn) {
            told << turn.message.prompt;
        };
        ScoreScreen score(state, store, clock, navigator, talk);
        ResultsBook &book = score.book();
        score.load();
        score.shown();
        // A run that had to wait is told, so that the retries can be counted.
        if (runsWaiting(outbox) > 0)
            say(u"waited %1"_s.arg(round));
        // A run kept for later is saved by a later save, as the next start would.
        for (int t = 0; t < tries && runsWaiting(outbox) > 0; ++t) {
            told.clear();
            store.saveWaitingRuns();
        }
        if (keeps) {
            say(u"%1 %2"_s.arg(runsWaiting(outbox) > 0 ? u"kept"_s : u"saved"_s).arg(round));
            continue;
        }
        if (runsWaiting(outbox) > 0)
            told << u"the run was never saved"_s;
        book.tableShown();
        const bool full =
            told.contains(u"これ以上成績を保存できません。\r今までの成績を消してね。"_s);
        if (round % 2 == 0 && !full) {
            book.chooseGrade(2);
            book.setName(u"n%1"_s.arg(id));
            bool done = false;
            QObject::connect(&book, &ResultsBook::done, [&done] { done = true; });
            for (int t = 0; t < tries && !done; ++t) {
                told.clear();
                book.finish();
            }
            if (!done)
                told << u"OK never closed the table"_s;
        }
        told.removeAll(u"これ以上成績を保存できません。\r今までの成績を消してね。"_s);
        if (!told.isEmpty()) {
            complain(u"round %1: %2"_s.arg(round).arg(told.join(u" / "_s)));
            return false;
        }
        say(u"%1 %2"_s.arg(full ? u"full"_s : u"saved"_s).arg(round));
    }
    return true;
}

bool deliverRuns(const ProgramFolder &folder, const QString &userFolder)
{
    MemorySettingsStore settings;
    FolderStore folderStore(folder, settings);
    RunOutbox outbox(userFolder + u"/mihozon.dat"_s);
    KeptRunsStore store(folderStore, outbox, folder.path());
    for (int t = 0; t < tries && runsWaiting(outbox) > 0; ++t)
        store.saveWaitingRuns();
    say(u"left %1"_s.arg(runsWaiting(outbox)));
    return true;
}

// Runs one step of the learner selection as a person would: again after a message that
// another copy holds the list, at most a few times.
template <typename Step>
bool learnerStep(const ProgramFolder &folder, const QString &what, Step step)
{
    QStringList told;
    for (int t = 0; t < tries; ++t) {
        SharedState state;
        MemorySettingsStore settings;
        FolderStore store(folder, settings);
        // Every question is answered Yes; only what is told counts.
        ScriptedConversation talk;
        talk.onTurn = [&told, &talk](const ScriptedConversation::Turn &turn) {
            if (turn.kind == ScriptedConversation::Turn::Told)
                told << turn.message.prompt;
            else
                talk.answers << true;
        };
        LearnerSelection selection(state, store, talk);
        bool decided = false;
        told.clear();
        QObject::connect(&selection, &LearnerSelection::decided, [&decided] { decided = true; });
        selection.load();
        if (step(selection, decided) && told.isEmpty())
            return true;
        if (!told.join(QString()).contains(u"ほかのコンピュータ"_s))
            break;
    }
    complain(what + u": "_s + told.join(u" / "_s));
    return false;
}

bool addAndDeleteLearners(const ProgramFolder &folder, int id, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        const QString name = u"w%1n%2"_s.arg(id).arg(round);
        const bool added =
            learnerStep(folder, u"adding "_s + name, [&name](LearnerSelection &s, bool &decided) {
                s.choose(LearnerSelection::Option::NewLearner);
                s.setNewName(name);
                s.decide();
                return decided;
            });
        if (!added)
            return false;
        if (round % 2 == 1) {
            const QString gone = u"w%1n%2"_s.arg(id).arg(round - 1);
            const bool deleted =
                learnerStep(folder, u"deleting "_s + gone, [&gone](LearnerSelection &s, bool &) {
                    const int row = int(s.view().names.indexOf(gone));
                    if (row < 0)
                        return false;
                    s.select(row);
                    s.deleteSelected();
                    return !s.view().names.contains(gone);
                });
            if (!deleted)
                return false;
        }
        say(u"saved %1"_s.arg(round));
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    // As a class folder an administrator named: a folder that lost its share is not written.
    const ProgramFolder folder(QString::fromLocal8Bit(argv[2]),
                               ProgramFolder::Presence::NamedClassFolder);
    const int id = QString::fromLocal8Bit(argv[3]).toInt();
    const int rounds = QString::fromLocal8Bit(argv[4]).toInt();
    const QString userFolder = argc == 6 ? QString::fromLocal8Bit(argv[5]) : QString();
    say(u"ready"_s);
    std::string go;
    std::getline(std::cin, go);
    bool ok = false;
    if (kind == u"results")
        ok = recordRuns(folder, id, rounds, userFolder);
    else if (kind == u"deliver")
        ok = deliverRuns(folder, userFolder);
    else if (kind == u"learners")
        ok = addAndDeleteLearners(folder, id, rounds);
    return ok ? 0 : 1;
}
