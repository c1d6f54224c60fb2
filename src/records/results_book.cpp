#include "results_book.h"

#include "background_work.h"
#include "conversation.h"
#include "item_writer.h"
#include "results_csv.h"
#include "shared_state.h"

using namespace Qt::StringLiterals;

// What the work of OK hands back: how the edit went, and the record it was made on.
struct ResultsBook::Edited {
    DataStatus status = DataStatus::Failed;
    // The run shown below the records, found among them once it went in.
    std::optional<RecordEdit> keptRunFound;
};

ResultsBook::ResultsBook(const SharedState &state, Store &store, Conversation &conversation,
                         BackgroundWork &work, QObject *parent)
    : QObject(parent), m_state(state), m_store(store), m_conversation(conversation), m_work(work),
      m_gakunen(gradeCaptions().at(0))
{
}

ResultsBook::ResultsBook(const SharedState &state, Store &store, Conversation &conversation)
    : ResultsBook(state, store, conversation, WorkAtOnce::instance())
{
}

void ResultsBook::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged();
}

void ResultsBook::load()
{
    load(m_store.readResults(learnerChoice(m_state)));
}

void ResultsBook::read(const std::function<void()> &done)
{
    m_work.run<ResultsTable>(
        this, [&store = m_store, who = learnerChoice(m_state)] { return store.readResults(who); },
        [this, done](ResultsTable records) {
            load(records);
            done();
        });
}

void ResultsBook::load(const ResultsTable &records)
{
    m_who = learnerChoice(m_state);
    m_table = records;
    m_edited.reset();
    // A run shown below the records that has been saved since is one of them now.
    if (m_unsavedRun && m_table.records().contains(*m_unsavedRun))
        m_unsavedRun.reset();
    if (const ResultRecord *last = m_table.lastRecord()) {
        m_view.name = last->namae;
        m_gakunen = last->gakunen;
        m_view.grade = gradeIndex(m_gakunen);
        m_edited = RecordEdit{m_table.kiroku_su() - 1, *last, QString(), QString()};
    }
    if (m_state.kojin_kiroku)
        m_view.name = m_state.siyousya;
    showRecords();
    emit viewChanged();
}

void ResultsBook::showRun(const ResultRecord &run, DataStatus recorded, const ResultsTable &now)
{
    const bool saved = recorded == DataStatus::Saved;
    if (recorded == DataStatus::Refused || recorded == DataStatus::Unreadable)
        m_readProblemTold = true;
    // The records as they are now, the run among them; the name box and the grade buttons
    // keep what the load gave them.
    m_table = now;
    m_unsavedRun.reset();
    if (saved) {
        // Other copies may have added records after it since: it is found where it stands.
        const qsizetype row = m_table.records().lastIndexOf(run);
        m_edited = RecordEdit{row < 0 ? m_table.kiroku_su() : row, run, QString(), QString()};
    } else {
        m_unsavedRun = run;
        m_edited.reset();
    }
    showRecords();
    emit viewChanged();
}

void ResultsBook::showRecords()
{
    QList<ResultRecord> records = m_table.records();
    // A run that is not kept with them is still shown, below them.
    if (m_unsavedRun && records.size() < ResultsTable::labelledRows)
        records.append(*m_unsavedRun);
    m_view.records = records;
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

void ResultsBook::tell(DataSubject subject, DataStatus status)
{
    if (status == DataStatus::Refused || status == DataStatus::Unreadable)
        m_readProblemTold = true;
    if (const auto message =
            dataMessage(subject, status, m_store.resultsName(m_who), m_state.siyousya))
        m_conversation.inform(*message);
}

void ResultsBook::finish()
{
    if (m_busy)
        return;
    const QString unstorable = unstorableCharacter(m_view.name);
    if (!unstorable.isEmpty()) {
        // The table stays open with the name as typed, so nothing is lost.
        m_conversation.inform({u"名前に「%1」は使えません。\r別の文字にしてね。"_s.arg(unstorable),
                               u"あなたの名前"_s});
        emit nameFocusRequested();
        return;
    }
    RecordEdit edit = m_edited.value_or(RecordEdit{-1, ResultRecord(), QString(), QString()});
    edit.namae = m_view.name;
    edit.gakunen = m_gakunen;
    setBusy(true);
    m_work.run<Edited>(
        this,
        [&store = m_store, who = m_who, keptRun = m_unsavedRun, edit]() mutable {
            Edited outcome;
            if (keptRun) {
                // A run kept for later goes in first, when it can now, and takes the name and
                // grade.
                store.saveWaitingRuns();
                const qsizetype row = store.readResults(who).records().lastIndexOf(*keptRun);
                if (row >= 0) {
                    outcome.keptRunFound = RecordEdit{row, *keptRun, QString(), QString()};
                    edit.row = row;
                    edit.asRead = *keptRun;
                }
            }
            outcome.status = store.editRecord(who, edit);
            return outcome;
        },
        [this](Edited outcome) { edited(outcome); });
}

void ResultsBook::edited(const Edited &outcome)
{
    setBusy(false);
    if (outcome.keptRunFound)
        m_edited = outcome.keptRunFound;
    if (outcome.status == DataStatus::Busy) {
        // The table stays open as it is, so that OK can be pressed again.
        tell(DataSubject::RecordEdit, outcome.status);
        return;
    }
    emit leaving();
    tell(DataSubject::RecordEdit, outcome.status);
    emit done();
}

void ResultsBook::clear()
{
    if (m_busy)
        return;
    if (!m_conversation.ask({u"成績を消していいですか。"_s, u"ふでぽん"_s}))
        return;
    setBusy(true);
    m_work.run<DataStatus>(
        this, [&store = m_store, who = m_who] { return store.clearResults(who); },
        [this](DataStatus status) { cleared(status); });
}

void ResultsBook::cleared(DataStatus status)
{
    setBusy(false);
    if (status == DataStatus::Busy) {
        tell(DataSubject::ResultsClear, status);
        return;
    }
    if (status == DataStatus::Saved) {
        m_table.clear();
        m_unsavedRun.reset();
        m_edited.reset();
    } else {
        tell(DataSubject::ResultsClear, status);
    }
    emit done();
}

void ResultsBook::help()
{
    m_conversation.inform(
        {u"成績は１００回まで記録できます\r成績を部分的に消すことはできません。"_s,
         u"成績について"_s});
}

void ResultsBook::exportRecords()
{
    // A teacher's documents; the program folder holds the program's own files only.
    const QString offered = offeredExportPath(resultsCaption(m_state) + u".csv"_s);
    const QString path = m_conversation.chooseFileToSave(offered, csvFilter, csvSuffix);
    if (path.isEmpty())
        return;
    m_conversation.inform(exportMessage(saveResultsCsv(path, m_view.records), path));
}

void ResultsBook::tableShown()
{
    if (ResultsTable::overStoredLimit(m_view.records.size()))
        m_conversation.inform(
            {u"これ以上成績を保存できません。\r今までの成績を消してね。"_s, u"いっぱいだよ"_s});
    if (!m_readProblemTold)
        tell(DataSubject::ResultsShown, m_table.readState());
}
