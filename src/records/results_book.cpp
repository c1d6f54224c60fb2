/*
 * Keeps the records, the run just finished and the name and grade being edited, and moves them to
 * and from the results file. load() comes first, as it sets the file name the other calls rely on.
 * A save takes the file's lock, reads the file again, applies its change to that fresh copy and
 * writes it back, so records added by other copies of the program survive. The window is reached
 * through signals alone: m_view is brought up to date and then announced, and results become
 * messages in report().
 */
#include "results_book.h"

#include "clock.h"
#include "data_file.h"
#include "item_writer.h"
#include "program_folder.h"
#include "shared_state.h"

using namespace Qt::StringLiterals;

namespace {

const QString fileTitle = u"成績のファイル"_s;

} // namespace

// The first grade stands until load() finds a record or a button is clicked, so a run recorded
// into an empty file carries it.
ResultsBook::ResultsBook(const SharedState &state, const ProgramFolder &folder, const Clock &clock,
                         QObject *parent)
    : QObject(parent), m_state(state), m_folder(folder), m_clock(clock),
      m_gakunen(gradeCaptions().at(0))
{
}

// Callers make sure that m_fileName is set before they use the path.
QString ResultsBook::path() const
{
    return m_folder.filePath(m_fileName.value_or(QString()));
}

// Reads without taking the lock, as nothing is written. Without a file name the table stays empty.
// The last record supplies the name and grade to edit.
void ResultsBook::load()
{
    m_fileName = resultsFileName(m_state.kojin_kiroku, m_state.siyousya);
    m_table = m_fileName ? kiroku_yomu(path()) : ResultsTable();
    if (const ResultRecord *last = m_table.lastRecord()) {
        m_view.name = last->namae;
        m_gakunen = last->gakunen;
        m_view.grade = gradeIndex(m_gakunen);
        // Row and content are both remembered, because the row may have shifted by the time
        // finish() looks for the record. With 12 records the row is 11.
        m_edited = Edited{m_table.kiroku_su() - 1, *last};
    }
    // Comes after the last record's name so that it wins over it.
    if (m_state.kojin_kiroku)
        m_view.name = m_state.siyousya;
    showRecords();
    emit viewChanged();
}

// The run is marked Unsaved before the attempt, since storeLocked() appends it only in that state.
// The view is renewed before the report, so a message meets a table that already shows the run.
void ResultsBook::recordRun()
{
    const QString hiduke = recordDate(m_clock.now().date());
    m_run = runRecord(m_state, hiduke, m_gakunen);
    m_runState = RunState::Unsaved;
    const WriteResult result = storeRun();
    showRecords();
    emit viewChanged();
    report(result);
}

WriteResult ResultsBook::storeRun()
{
    if (!m_fileName)
        return m_runResult = WriteResult::NoFile;
    const DataFileLock lock(path());
    // The lock lives until the return, so reading, changing and writing happen under it as one
    // step. The empty function means that no record is edited besides.
    return m_runResult = lock.held() ? storeLocked({}) : fromSaveResult(lock.failure());
}

// The caller must hold the lock. Appends a waiting run, then applies edit, then writes. A run is
// marked Saved only after a successful write, so a failed one is tried again by the next call and
// a saved one is not added twice.
WriteResult ResultsBook::storeLocked(const std::function<void(ResultsTable &)> &edit)
{
    const ResultsTable read = kiroku_yomu(path());
    ResultsTable changed = read;
    bool runAdded = false;
    // At 99 stored records the run becomes the hundredth, on row 99; at 100 it is dropped and
    // nothing is written.
    if (m_runState == RunState::Unsaved) {
        // The 100-record rule holds for the file as it is now, whatever the table showed.
        if (read.kiroku_su() >= ResultsTable::storedLimit) {
            m_runState = RunState::Dropped;
        } else {
            changed.kiroku_tuika(m_run);
            runAdded = true;
            // From now on the name box and the grade buttons edit this run's record.
            m_edited = Edited{changed.kiroku_su() - 1, m_run};
        }
    }
    // Runs after the append, so the name and grade from "OK" also reach a run that is only now
    // entering the file.
    if (edit)
        edit(changed);
    const WriteResult result =
        m_runState == RunState::Dropped ? WriteResult::TooMany : kiroku_kaku(path(), changed);
    if (result == WriteResult::Saved) {
        m_table = changed;
        if (runAdded)
            m_runState = RunState::Saved;
    } else {
        // The table falls back to what was just read, so it does not show changes that were not
        // written.
        m_table = read;
    }
    return result;
}

void ResultsBook::showRecords()
{
    QList<ResultRecord> records = m_table.records();
    // A run not in the file is still shown, below what the file holds.
    if ((m_runState == RunState::Unsaved || m_runState == RunState::Dropped) &&
        records.size() < ResultsTable::labelledRows)
        records.append(m_run);
    // A run dropped at 100 stored records makes 101 here where the table has a row for it, and
    // tableShown() takes that as the sign of a full file.
    m_view.records = records;
}

void ResultsBook::saveUnsavedRun()
{
    if (!holdsUnsavedRun())
        return;
    const WriteResult result = storeRun();
    showRecords();
    emit viewChanged();
    // report() would advise pressing "OK" later, but the score screen calls this just before it
    // deletes the table, so a busy file is told as final.
    if (result == WriteResult::Busy)
        emit informed({u"ほかのコンピュータが成績のファイルを使っていたので、"
                       u"成績を保存できませんでした。"_s,
                       fileTitle});
    else
        report(result);
}

void ResultsBook::chooseGrade(int index)
{
    // value() gives an empty string for an index out of range instead of failing. Nothing is
    // written before finish().
    m_gakunen = gradeCaptions().value(index);
    m_view.grade = index;
    emit viewChanged();
}

void ResultsBook::setName(const QString &name)
{
    // No viewChanged here: the name comes from the name box, which already shows it.
    m_view.name = name;
}

// Anything that should keep the table open is checked before leaving is emitted. From there on the
// function runs through to done, whatever the write gives.
void ResultsBook::finish()
{
    const QString unstorable = unstorableCharacter(m_view.name);
    if (!unstorable.isEmpty()) {
        // The table stays open with the name as typed, so nothing is lost.
        emit informed({u"名前に「%1」は使えません。\r別の文字にしてね。"_s.arg(unstorable),
                       u"あなたの名前"_s});
        emit nameFocusRequested();
        return;
    }
    // Optional because without a file name there is nothing to lock; declared out here so that the
    // lock lasts through the write.
    std::optional<DataFileLock> lock;
    if (m_fileName) {
        lock.emplace(path());
        if (lock->failure() == SaveResult::Busy) {
            // The table stays open as it is, so that OK can be pressed again.
            emit informed({u"ほかのコンピュータが成績のファイルを使っているので、"
                           u"まだ保存できません。\rもういちど「OK」をおしてね。"_s,
                           fileTitle});
            return;
        }
    }
    emit leaving();
    WriteResult result = WriteResult::NoFile;
    if (lock && !lock->held()) {
        result = fromSaveResult(lock->failure());
    } else if (lock) {
        // Only the record this table edits takes the name and the grade: records that other
        // copies added since the table was read stay as they are.
        result = storeLocked([this](ResultsTable &now) {
            if (!m_edited)
                return;
            const QList<ResultRecord> &records = now.records();
            qsizetype row = m_edited->row;
            // The remembered row counts only if the same record is still there. Otherwise the
            // newest equal one is sought: a record read at row 11 may now be at row 3 if the file
            // was emptied and refilled meanwhile. With no equal record left, row is -1.
            if (row >= records.size() || records.at(row) != m_edited->record)
                row = records.lastIndexOf(m_edited->record);
            now.editRecord(row, m_view.name, m_gakunen);
        });
    }
    // A run still Unsaved after the attempt keeps the newest reason for it.
    if (m_runState == RunState::Unsaved)
        m_runResult = result;
    report(result);
    emit done();
}

void ResultsBook::clear()
{
    // Only asks; the file is touched in answerClear(), once the window brings the answer.
    emit questionAsked({u"成績を消していいですか。"_s, u"ふでぽん"_s});
}

void ResultsBook::answerClear(bool yes)
{
    if (!yes)
        return;
    if (!m_fileName) {
        report(WriteResult::NoFile);
        emit done();
        return;
    }
    WriteResult result = WriteResult::Failed;
    {
        // The inner block releases the lock before the outcome is told, so other copies do not
        // wait while a message stands open.
        const DataFileLock lock(path());
        if (lock.failure() == SaveResult::Busy) {
            emit informed({u"ほかのコンピュータが成績のファイルを使っているので、"
                           u"いまは消せません。\rしばらくしてから、もういちどしてね。"_s,
                           fileTitle});
            // Returns without done, so the table stays open for another try.
            return;
        }
        if (!lock.held()) {
            result = fromSaveResult(lock.failure());
        } else {
            // A file that cannot be read is not replaced: its records may well be whole.
            const ReadState state = kiroku_yomu(path()).readState();
            result = state == ReadState::Refused      ? WriteResult::Refused
                     : state == ReadState::Unreadable ? WriteResult::Unreadable
                                                      : kiroku_kesu(path());
        }
    }
    if (result == WriteResult::Saved) {
        m_table.clear();
        // A waiting run is forgotten too; left Unsaved, it would be appended by the next save.
        m_runState = RunState::None;
    } else if (result == WriteResult::Refused || result == WriteResult::Unreadable) {
        // These two have fitting words in report(); for the other failures its text speaks of
        // saving, so clearing has its own.
        report(result);
    } else {
        emit informed({u"成績を消せませんでした。\r「%1」に書きこめません。"_s.arg(
                           m_fileName.value_or(QString())),
                       fileTitle});
    }
    emit done();
}

void ResultsBook::help()
{
    emit informed({u"成績は１００回まで記録できます\r成績を部分的に消すことはできません。"_s,
                   u"成績について"_s});
}

void ResultsBook::tableShown()
{
    if (m_view.records.size() > ResultsTable::storedLimit)
        emit informed(
            {u"これ以上成績を保存できません。\r今までの成績を消してね。"_s, u"いっぱいだよ"_s});
    const ReadState state = m_table.readState();
    // Told once: if recordRun() has already reported the unreadable file, opening the table does
    // not repeat it.
    if (!m_readProblemTold && (state == ReadState::Refused || state == ReadState::Unreadable))
        report(state == ReadState::Refused ? WriteResult::Refused : WriteResult::Unreadable);
}

// Turns a result into one message. Saved and TooMany return without one, so silence does not by
// itself mean that the run was stored.
void ResultsBook::report(WriteResult result)
{
    QString prompt;
    switch (result) {
    case WriteResult::Saved:
    case WriteResult::TooMany: // the "full" warning tells the user when the table is shown
        return;
    case WriteResult::KeptDamaged:
        prompt = u"成績のファイルの一部が読めないので、成績を保存できません。\r"
                 u"今までの成績を消してね。"_s;
        break;
    case WriteResult::NoFile:
        prompt = u"この名前では成績を保存できません。\r「%1」"_s.arg(m_state.siyousya);
        break;
    case WriteResult::Unstorable:
        prompt = u"成績に保存できない文字があるので、成績を保存できません。"_s;
        break;
    case WriteResult::Failed:
        prompt = u"成績を保存できませんでした。\r「%1」に書きこめません。"_s.arg(
            m_fileName.value_or(QString()));
        break;
    // Meant for recordRun(), after which "OK" can still save the run; finish(), saveUnsavedRun()
    // and answerClear() tell a taken lock in words of their own.
    case WriteResult::Busy:
        prompt = u"ほかのコンピュータが成績のファイルを使っているので、まだ保存できません。\r"
                 u"「せいせきを見る」で「OK」をおすと、もういちど保存します。"_s;
        break;
    case WriteResult::Refused:
    case WriteResult::Unreadable:
        // Nothing is said about clearing: the records in the file may well be whole.
        m_readProblemTold = true;
        prompt = dataFileProblem(result == WriteResult::Refused ? SaveResult::Refused
                                                                : SaveResult::Unreadable,
                                 m_fileName.value_or(QString()));
        break;
    }
    emit informed({prompt, fileTitle});
}
