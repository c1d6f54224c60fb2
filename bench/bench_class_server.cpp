// The class server against the folder: saving a run on a PostgreSQL server of the benchmark's
// own on this machine against appending it to the results file on the local disk, and a whole
// class (35 programs) finishing its drills at the same moment. Prints rows of the benchmark
// table; prints a note and nothing else where PostgreSQL is not installed.
//   bench_class_server RUNS
//   bench_class_server --writer CONNECTION LEARNER START_MS   (one program of the class)
#include "postgres_server.h"
#include "server_store.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

PendingRun sampleRun(const LearnerChoice &who)
{
    PendingRun run;
    run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.who = who;
    run.record = {who.siyousya, u"2027/01/03"_s, u"５年"_s, u"よむ,5年の漢字"_s, u"70点"_s};
    run.day = QDate(2027, 1, 3);
    for (int k = 0; k < 10; ++k)
        run.weak.append({{u"かわであそぶ%1。"_s.arg(k), u"川"_s, 1, 1, false}, k % 3 == 0});
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return 0;
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(share * values.size())));
}

// Milliseconds for one save, the median of count saves made one after another.
template <typename Save> double saveMs(int count, Save save)
{
    QList<double> times;
    for (int k = 0; k < count; ++k) {
        QElapsedTimer timer;
        timer.start();
        save(k);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// One program of the class: connected before the moment (as the title screen connects), it
// saves its learner's run when the moment comes and prints how long the child waited.
int writer(const QStringList &arguments)
{
    TestEnvironment env;
    ServerStore store(arguments.at(2), env.folderStore, u"bench"_s);
    const LearnerChoice who{true, arguments.at(3)};
    if (store.addLearner(who.siyousya).status != DataStatus::Saved)
        return 1;
    const qint64 start = arguments.at(4).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::usleep(200);
    QElapsedTimer timer;
    timer.start();
    const RunSaving saving = store.saveRun(sampleRun(who));
    const double waited = timer.nsecsElapsed() / 1e6;
    if (saving.record != DataStatus::Saved || saving.weak != DataStatus::Saved)
        return 1;
    std::printf("%.3f\n", waited);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--writer")
        return writer(arguments);
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 11;

    PostgresServer server;
    if (!server.problem().isEmpty()) {
        std::printf("| class server | (not measured: %s) | | | |\n",
                    qPrintable(server.problem().left(80)));
        return 0;
    }
    server.psql(u"CREATE DATABASE bench"_s);
    const QString connection = server.connection(u"postgres"_s, u"bench"_s);

    // Saving one run, side by side: on the server (connected) and in the folder's results file.
    TestEnvironment env;
    ServerStore store(connection, env.folderStore, u"bench"_s);
    const LearnerChoice everybody{false, QString()};
    store.readLearners(); // connects and makes the tables
    QList<double> onServer;
    QList<double> inFolder;
    constexpr int savesPerRun = 50;
    for (int r = 0; r < runs; ++r) {
        onServer.append(saveMs(savesPerRun, [&](int) { store.saveRun(sampleRun(everybody)); }));
        // The file holds at most 100 records: it is emptied, unmeasured, before it is full.
        env.folderStore.clearResults(everybody);
        inFolder.append(
            saveMs(savesPerRun, [&](int) { env.folderStore.saveRun(sampleRun(everybody)); }));
    }
    const double serverMs = median(onServer);
    const double folderMs = median(inFolder);
    std::printf("| class server: saving a run with its weak problems, local PostgreSQL vs the "
                "results file on a local disk (median of %d × %d) | %.2f ms | %.2f ms | %.3f | "
                "a child waits < 1 s |\n",
                runs, savesPerRun, serverMs, folderMs, folderMs > 0 ? serverMs / folderMs : 0.0);

    // A whole class finishing together: 35 programs, each connected, save at one moment.
    constexpr int programs = 35;
    QList<double> waits;
    int saved = 0;
    const qint64 moment = QDateTime::currentMSecsSinceEpoch() + 3000;
    QList<QProcess *> writers;
    for (int k = 0; k < programs; ++k) {
        auto *process = new QProcess;
        process->start(QCoreApplication::applicationFilePath(),
                       {u"--writer"_s, connection, u"child%1"_s.arg(k), QString::number(moment)});
        writers.append(process);
    }
    for (QProcess *process : std::as_const(writers)) {
        process->waitForFinished(120000);
        bool ok = false;
        const double waited = QString::fromLatin1(process->readAllStandardOutput()).toDouble(&ok);
        if (process->exitCode() == 0 && ok) {
            waits.append(waited);
            ++saved;
        }
        delete process;
    }
    std::printf("| class server: %d programs finishing at one moment, every run saved: %d of %d; "
                "save time median / 95th percentile / longest | %.1f / %.1f / %.1f ms | | | "
                "a child waits < 1 s |\n",
                programs, saved, programs, median(waits), percentile(waits, 0.95),
                waits.isEmpty() ? 0.0 : *std::max_element(waits.begin(), waits.end()));
    return saved == programs ? 0 : 1;
}
