// Reads any bytes as the runs kept for later ("mihozon.dat"), delivers them and keeps one more.
// Never more runs than the file may hold, nor more problems in one than a drill asks. A file
// that cannot be read whole is left byte for byte by both, and nothing of it is saved. Of one
// that reads whole, a delivery saves every run of its folder once, in order (of a run kept for
// its weak problems alone only them), and leaves the others; keeping a run adds it after those
// read.
#include "data_file.h"
#include "fuzz_scratch.h"
#include "item_writer.h"
#include "run_outbox.h"
#include "weak_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

PendingRunsRead readBack(const QString &path)
{
    DataFileRead file = readDataFile(path);
    if (!file.reader)
        return {{}, file.state};
    return readPendingRuns(*file.reader);
}

// Saves every run it is given, and the weak problems of every run kept for them alone, and
// remembers them.
class RecordingStore final : public Store {
public:
    QList<PendingRun> saved;
    QList<PendingRun> weakSaved;

    RunSaving saveRun(const PendingRun &run) override
    {
        saved.append(run);
        return {DataStatus::Saved, DataStatus::Saved, DataStatus::Unchanged};
    }

    SettingsRead readDisplaySettings() override { return {}; }
    DataStatus changeDisplaySettings(const DisplaySettings &,
                                     const std::function<void(DisplaySettings &)> &) override
    {
        return DataStatus::Saved;
    }
    bool resultsSwitch() const override { return true; }
    bool setResultsSwitch(bool) override { return true; }
    LearnersRead readLearners() override { return {}; }
    LearnersChange addLearner(const QString &) override { return {}; }
    LearnersChange removeLearners(const QStringList &) override { return {}; }
    ResultsTable readResults(const LearnerChoice &) override { return {}; }
    DataStatus addRun(const LearnerChoice &, const ResultRecord &) override
    {
        std::abort(); // runs come through saveRun
    }
    DataStatus editRecord(const LearnerChoice &, const RecordEdit &) override
    {
        return DataStatus::Saved;
    }
    DataStatus clearResults(const LearnerChoice &) override { return DataStatus::Saved; }
    QString resultsName(const LearnerChoice &) const override { return {}; }
    WeakFileRead readWeakProblems(const LearnerChoice &) override { return {}; }
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &weak,
                                  const QDate &day) override
    {
        weakSaved.append({QString(), who, {}, day, weak, true, QString()});
        return DataStatus::Saved;
    }
    QString weakProblemsName(const LearnerChoice &) const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzScratchFolder("outbox") + QStringLiteral("/mihozon.dat");
    put(path, bytes);
    const PendingRunsRead read = readBack(path);
    if (read.runs.size() > RunOutbox::limit)
        std::abort();
    for (const PendingRun &run : read.runs) {
        if (run.weak.size() > WeakList::setSize || !run.day.isValid())
            std::abort();
    }
    const bool whole = read.state == DataStatus::Read;
    // Runs that read whole but hold what the file cannot hold again.
    const bool writable = pendingRunsItems(read.runs).refused().isEmpty();

    // Delivered to the folder of the first run read, or to one no run names.
    RunOutbox outbox(path);
    const QString folder =
        read.runs.isEmpty() ? QStringLiteral("/nowhere") : read.runs.first().programFolder;
    RecordingStore store;
    const QList<PendingRun> delivered = outbox.deliver(store, folder);
    QList<PendingRun> ours;
    QList<PendingRun> others;
    QList<PendingRun> oursWhole;
    QList<PendingRun> oursWeak;
    for (const PendingRun &run : read.runs) {
        (run.programFolder == folder ? ours : others).append(run);
        if (run.programFolder == folder && run.recordSaved)
            oursWeak.append({QString(), run.who, {}, run.day, run.weak, true, QString()});
        else if (run.programFolder == folder)
            oursWhole.append(run);
    }
    if (!whole || !writable || ours.isEmpty()) {
        if (!delivered.isEmpty() || !store.saved.isEmpty() || !store.weakSaved.isEmpty() ||
            fuzzFileBytes(path) != bytes)
            std::abort();
    } else {
        // A run kept for its weak problems alone saves only them, never its record again.
        const PendingRunsRead left = readBack(path);
        if (delivered != ours || store.saved != oursWhole || store.weakSaved != oursWeak ||
            left.state != DataStatus::Read || left.runs != others)
            std::abort();
    }

    // Kept on the file as it was read.
    put(path, bytes);
    const PendingRun run{
        QStringLiteral("/srv/まなぽん"),
        {true, QStringLiteral("はなこ")},
        {QStringLiteral("はなこ"), QStringLiteral("2026/12/20"), QStringLiteral("５年"),
         QStringLiteral("かく,どうぶつ"), QStringLiteral("90点")},
        QDate(2026, 12, 20),
        {{{QStringLiteral("かわであそぶ。"), QStringLiteral("川"), 1, 2, true}, false}},
        false,
        QString()};
    const DataStatus kept = outbox.keep(run);
    const bool takes = read.state == DataStatus::Short ||
                       (whole && writable && read.runs.size() < RunOutbox::limit);
    if (takes != (kept == DataStatus::Saved))
        std::abort();
    if (!takes) {
        if (fuzzFileBytes(path) != bytes)
            std::abort();
        return 0;
    }
    QList<PendingRun> expected = whole ? read.runs : QList<PendingRun>{};
    expected.append(run);
    const PendingRunsRead after = readBack(path);
    if (after.state != DataStatus::Read || after.runs != expected)
        std::abort();
    return 0;
}
