#include "results_book.h"

#include "clock.h"
#include "item_writer.h"
#include "program_folder.h"
#include "shared_state.h"

using namespace Qt::StringLiterals;

namespace {

const QString fileTitle = u"成績のファイル"_s;

} // namespace

ResultsBook::ResultsBook(const SharedState &state, const ProgramFolder &folder, const Clock &clock,
                         QObject *parent)
    : QObject(parent), m_state(state), m_folder(folder), m_clock(clock),
      m_gakunen(gradeCaptions().at(0))
{
}

QString ResultsBook::path() const
{
    return m_folder.filePath(m_fileName.value_or(QString()));
}

void ResultsBook::load()
{
    m_fileName = resultsFileName(m_state.kojin_kiroku, m_state.siyousya);
    m_table = m_fileName ? kiroku_yomu(path()) : ResultsTable();
    if (const ResultRecord *last = m_table.lastRecord()) {
        m_view.name = last->namae;
        m_gakunen = last->gakunen;
        m_view.grade = gradeIndex(m_gakunen);
    }
    if (m_state.kojin_kiroku)
        m_view.name = m_state.siyousya;
    m_view.records = m_table.records();
    emit viewChanged();
}

void ResultsBook::recordRun()
{
    const QString hiduke = recordDate(m_clock.now().date());
    m_table.kiroku_tuika(runRecord(m_state, hiduke, m_gakunen));
    m_view.records = m_table.records();
    emit viewChanged();
    save();
}

void ResultsBook::chooseGrade(int index)
{
    m_gakunen = gradeCaptions().value(index);
    m_view.grade = index;
    emit viewChanged();
}

void ResultsBook::setName(const QString &name)
{
    m_view.name = name;
}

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
    emit leaving();
    if (m_table.kiroku_su() != 0)
        m_table.editLast(m_view.name, m_gakunen);
    save();
    emit done();
}

void ResultsBook::clear()
{
    emit questionAsked({u"成績を消していいですか。"_s, u"ふでぽん"_s});
}

void ResultsBook::answerClear(bool yes)
{
    if (!yes)
        return;
    m_table.clear();
    const WriteResult result = m_fileName ? kiroku_kesu(path()) : WriteResult::NoFile;
    if (result == WriteResult::NoFile)
        report(result);
    else if (result != WriteResult::Saved)
        emit informed({u"成績を消せませんでした。\r「%1」に書きこめません。"_s.arg(
                           m_fileName.value_or(QString())),
                       fileTitle});
    emit done();
}

void ResultsBook::help()
{
    emit informed({u"成績は１００回まで記録できます\r成績を部分的に消すことはできません。"_s,
                   u"成績について"_s});
}

void ResultsBook::tableShown()
{
    if (m_table.isFull())
        emit informed(
            {u"これ以上成績を保存できません。\r今までの成績を消してね。"_s, u"いっぱいだよ"_s});
}

void ResultsBook::save()
{
    report(m_fileName ? kiroku_kaku(path(), m_table) : WriteResult::NoFile);
}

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
    }
    emit informed({prompt, fileTitle});
}
