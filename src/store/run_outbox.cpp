#include "run_outbox.h"

#include "item_reader.h"
#include "item_writer.h"
#include "weak_list.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString dayFormat = u"yyyy/MM/dd"_s;
const QString writingMode = u"かく"_s;
const QString readingMode = u"よむ"_s;
// The first line of a file that holds a run whose record is in already and whose weak problems
// wait: a copy that knows only the first form of the file finds no count there, and leaves the
// file as it is instead of saving such a run's record twice.
const QString secondFormMark = u"mihozon"_s;
constexpr qint16 secondForm = 2;
// The form that also keeps each run's id, with which a class server takes a run delivered
// twice only once; the mark is the second form's.
constexpr qint16 thirdForm = 3;

std::optional<WeakOutcome> readOutcome(ItemReader &reader)
{
    const auto sentence = reader.readString();
    const auto kanji = reader.readString();
    const auto iti = readWrittenNumber(reader, true);
    const auto mojisu = readWrittenNumber(reader, true);
    const auto mode = reader.readString();
    const auto right = reader.readBoolean();
    if (!sentence || !kanji || !iti || !mojisu || !mode || !right ||
        (*mode != writingMode && *mode != readingMode))
        return std::nullopt;
    return WeakOutcome{{*sentence, *kanji, *iti, *mojisu, *mode == writingMode}, *right};
}

std::optional<PendingRun> readRun(ItemReader &reader, qint16 form)
{
    PendingRun run;
    if (form >= thirdForm) {
        const auto runId = reader.readString();
        if (!runId)
            return std::nullopt;
        run.runId = *runId;
    }
    const auto folder = reader.readString();
    const auto kojin = reader.readBoolean();
    const auto name = reader.readString();
    if (!folder || !kojin || !name)
        return std::nullopt;
    run.programFolder = *folder;
    run.who = {*kojin, *name};
    for (QString *field : {&run.record.namae, &run.record.hiduke, &run.record.gakunen,
                           &run.record.naiyou, &run.record.tokuten}) {
        const auto text = reader.readString();
        if (!text)
            return std::nullopt;
        *field = *text;
    }
    const auto day = reader.readString();
    const auto recordSaved = form >= secondForm ? reader.readBoolean() : std::optional<bool>(false);
    const auto count = readWrittenNumber(reader, false);
    if (!day || !recordSaved || !count || *count > WeakList::setSize)
        return std::nullopt;
    // Such a run is kept only for its weak problems.
    if (*recordSaved && *count == 0)
        return std::nullopt;
    run.recordSaved = *recordSaved;
    run.day = QDate::fromString(*day, dayFormat);
    if (!run.day.isValid())
        return std::nullopt;
    for (int k = 0; k < *count; ++k) {
        const auto outcome = readOutcome(reader);
        if (!outcome)
            return std::nullopt;
        run.weak.append(*outcome);
    }
    return run;
}

} // namespace

namespace {

// A weak problems' file that stays short or damaged is told at the end of the run and would
// hold every later run up at each delivery until somebody mends it: only a file that is busy
// or cannot be written now keeps them waiting.
bool weakWorthKeeping(DataStatus weak)
{
    return weak == DataStatus::Busy || weak == DataStatus::Failed ||
           weak == DataStatus::NotConnected || weak == DataStatus::Unreachable;
}

} // namespace

bool keepsWeakProblems(const PendingRun &run, const RunSaving &saving)
{
    return saving.record == DataStatus::Saved && !run.weak.isEmpty() &&
           weakWorthKeeping(saving.weak);
}

PendingRunsRead readPendingRuns(ItemReader &reader)
{
    PendingRunsRead read;
    if (reader.atEnd()) {
        read.state = DataStatus::Short;
        return read;
    }
    // A count that is no number is damage: read as none, the runs after it would be written
    // over by the next one kept. So is a form this program does not know.
    const auto first = reader.readString();
    const bool secondFormRead = first && *first == secondFormMark;
    const auto form = secondFormRead ? readWrittenNumber(reader, false) : std::optional<qint16>(1);
    if (secondFormRead && form != secondForm && form != thirdForm) {
        read.state = DataStatus::Damaged;
        return read;
    }
    const auto count = secondFormRead      ? readWrittenNumber(reader, false)
                       : first.has_value() ? parseWrittenNumber(*first, false)
                                           : std::nullopt;
    if (!count || *count > RunOutbox::limit) {
        read.state = DataStatus::Damaged;
        return read;
    }
    for (int k = 0; k < *count; ++k) {
        const auto run = reader.atEnd() ? std::nullopt : readRun(reader, *form);
        if (!run) {
            read.state = DataStatus::Damaged;
            return read;
        }
        read.runs.append(*run);
    }
    read.state = DataStatus::Read;
    return read;
}

ItemWriter pendingRunsItems(const QList<PendingRun> &runs)
{
    ItemWriter writer;
    // The first form as long as it can hold every run, so that a copy that knows only it
    // reads the file; else the third, which holds what the second does and the runs' ids.
    const bool markedForm = std::any_of(runs.cbegin(), runs.cend(), [](const PendingRun &run) {
        return run.recordSaved || !run.runId.isEmpty();
    });
    if (markedForm)
        writer.string(secondFormMark).integer(thirdForm).endLine();
    writer.integer(int(runs.size())).endLine();
    for (const PendingRun &run : runs) {
        if (markedForm)
            writer.string(run.runId);
        writer.string(run.programFolder).boolean(run.who.kojin_kiroku).string(run.who.siyousya);
        for (const QString *field : {&run.record.namae, &run.record.hiduke, &run.record.gakunen,
                                     &run.record.naiyou, &run.record.tokuten})
            writer.string(*field);
        writer.string(run.day.toString(dayFormat));
        if (markedForm)
            writer.boolean(run.recordSaved);
        writer.integer(int(run.weak.size())).endLine();
        for (const WeakOutcome &outcome : run.weak) {
            writer.string(outcome.problem.mondai_bun)
                .string(outcome.problem.kanji)
                .integer(outcome.problem.iti)
                .integer(outcome.problem.mojisu)
                .string(outcome.problem.kaki ? writingMode : readingMode)
                .boolean(outcome.right)
                .endLine();
        }
    }
    return writer;
}

RunOutbox::RunOutbox(QString path, std::chrono::milliseconds lockWait)
    : m_path(std::move(path)), m_lockWait(lockWait)
{
}

DataStatus RunOutbox::keep(const PendingRun &run)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return changeDataFile(m_path, m_lockWait, [&run](DataFileRead &file, ItemWriter &out) {
        PendingRunsRead read;
        if (file.reader)
            read = readPendingRuns(*file.reader);
        else
            read.state = file.state;
        // Runs kept earlier are never written over by what could not be read of them.
        if (read.state == DataStatus::Damaged)
            return DataStatus::Damaged;
        if (read.runs.size() >= limit)
            return DataStatus::Full;
        read.runs.append(run);
        out = pendingRunsItems(read.runs);
        return DataStatus::Saved;
    });
}

QList<PendingRun> RunOutbox::deliver(Store &store, const QString &programFolder)
{
    QList<PendingRun> saved;
    // Under the file's lock, so that another copy of the program delivering at the same moment
    // finds the runs already gone.
    const DataFileLock lock(m_path, m_lockWait);
    if (!lock.held())
        return saved;
    DataFileRead file = readDataFileUnderLock(m_path);
    if (!file.reader)
        return saved;
    const PendingRunsRead read = readPendingRuns(*file.reader);
    if (read.state != DataStatus::Read ||
        std::none_of(read.runs.cbegin(), read.runs.cend(),
                     [&](const PendingRun &run) { return run.programFolder == programFolder; }))
        return saved;
    // The file is written before any run is saved: were it one that cannot be written now (its
    // folder taken away, a full disk, a run it cannot hold again), every run saved from it would
    // stay listed and be saved again at every later chance.
    if (saveDataItems(m_path, pendingRunsItems(read.runs)) != DataStatus::Saved)
        return saved;
    QList<PendingRun> remaining;
    bool blocked = false;
    // Whether each learner of the runs still has results, asked once a delivery.
    QHash<QString, std::optional<bool>> kept;
    for (const PendingRun &run : read.runs) {
        // One that cannot be saved now keeps the later runs of its file behind it, so that the
        // runs of one file reach it in the order they ended.
        if (run.programFolder != programFolder || blocked) {
            remaining.append(run);
            continue;
        }
        if (run.who.kojin_kiroku) {
            auto known = kept.constFind(run.who.siyousya);
            if (known == kept.cend())
                known = kept.insert(run.who.siyousya, store.keepsResultsOf(run.who));
            if (!known->has_value()) {
                remaining.append(run);
                blocked = true;
                continue;
            }
            // A learner removed since the run ended: the run leaves with the learner's results,
            // as the class server refuses it.
            if (!**known)
                continue;
        }
        if (run.recordSaved) {
            const DataStatus weak = store.recordWeakProblems(run.who, run.weak, run.day);
            if (weak == DataStatus::Saved) {
                saved.append(run);
            } else if (weakWorthKeeping(weak)) {
                remaining.append(run);
                blocked = true;
            }
            continue;
        }
        const RunSaving delivery = store.saveRun(run);
        if (delivery.record == DataStatus::Saved) {
            saved.append(run);
            // Its weak problems wait alone, the record is in.
            if (keepsWeakProblems(run, delivery)) {
                PendingRun weakOnly = run;
                weakOnly.recordSaved = true;
                remaining.append(weakOnly);
                blocked = true;
            }
        } else if (waitsForDelivery(delivery.record)) {
            remaining.append(run);
            blocked = true;
        }
    }
    if (remaining != read.runs)
        saveDataItems(m_path, pendingRunsItems(remaining));
    return saved;
}

KeptRunsStore::KeptRunsStore(Store &inner, RunOutbox &outbox, QString place)
    : StoreDecorator(inner), m_outbox(outbox), m_place(std::move(place))
{
}

void KeptRunsStore::deliverKept()
{
    m_outbox.deliver(m_inner, m_place);
}

LearnersChange KeptRunsStore::addLearner(const QString &name)
{
    deliverKept();
    return m_inner.addLearner(name);
}

LearnersChange KeptRunsStore::removeLearners(const QStringList &names)
{
    // The runs a learner left waiting go in before the learner's files go.
    deliverKept();
    return m_inner.removeLearners(names);
}

DataStatus KeptRunsStore::addRun(const LearnerChoice &who, const ResultRecord &record)
{
    deliverKept();
    return m_inner.addRun(who, record);
}

DataStatus KeptRunsStore::editRecord(const LearnerChoice &who, const RecordEdit &edit)
{
    deliverKept();
    return m_inner.editRecord(who, edit);
}

DataStatus KeptRunsStore::clearResults(const LearnerChoice &who)
{
    deliverKept();
    return m_inner.clearResults(who);
}

DataStatus KeptRunsStore::recordWeakProblems(const LearnerChoice &who,
                                             const QList<WeakOutcome> &outcomes, const QDate &today)
{
    deliverKept();
    return m_inner.recordWeakProblems(who, outcomes, today);
}

RunSaving KeptRunsStore::saveRun(const PendingRun &run)
{
    // Runs that ended earlier go first, so that the file holds them in the order they ended.
    deliverKept();
    PendingRun placed = run;
    placed.programFolder = m_place;
    RunSaving saving = m_inner.saveRun(placed);
    if (worthKeeping(saving.record)) {
        saving.kept = m_outbox.keep(placed);
    } else if (keepsWeakProblems(placed, saving)) {
        placed.recordSaved = true;
        saving.kept = m_outbox.keep(placed);
    }
    return saving;
}
