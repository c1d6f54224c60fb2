/*
 * Carries drill results from SharedState into the learner's file, and a weak-problem set back into
 * SharedState. Recording takes the lock, reads the file, updates a WeakList and saves it; every
 * way out but a completed save yields a message. Offering a drill runs readWeakList first, then
 * loadWeakSet on its result, and writes nothing to disk.
 */
#include "weak_memory.h"

#include "data_file.h"
#include "program_folder.h"
#include "shared_state.h"

namespace {

const QString title = u"にがてな問題"_s;

Message problemMessage(SaveResult result, const QString &fileName)
{
    const QString told = dataFileProblem(result, fileName);
    if (!told.isEmpty())
        return {told, title};
    if (result == SaveResult::Unstorable)
        return {u"おぼえておけない文字があるので、にがてな問題をおぼえておけません。"_s, title};
    return {u"にがてな問題をおぼえておけませんでした。\r「%1」に書きこめません。"_s.arg(fileName),
            title};
}

} // namespace

std::optional<Message> recordWeakProblems(const SharedState &state, const ProgramFolder &folder,
                                          const QDate &today)
{
    const auto fileName = weakFileName(state.kojin_kiroku, state.siyousya);
    if (!fileName)
        return Message{
            u"この名前では、にがてな問題をおぼえておけません。\r「%1」"_s.arg(state.siyousya),
            title};
    const QString path = folder.filePath(*fileName);
    // Taken before the read and kept until the function returns, so that another copy's save
    // cannot fall between this read and this save and be lost.
    const DataFileLock lock(path);
    if (!lock.held())
        return problemMessage(lock.failure(), *fileName);
    const WeakFileRead read = readWeakFile(path);
    switch (read.state) {
    case WeakReadState::Damaged:
        return Message{
            u"にがてな問題のファイル「%1」の一部が読めないので、"
            u"にがてな問題をおぼえておけません。\rファイルは、そのままにしてあります。"_s.arg(
                *fileName),
            title};
    case WeakReadState::Refused:
        return problemMessage(SaveResult::Refused, *fileName);
    case WeakReadState::Unreadable:
        return problemMessage(SaveResult::Unreadable, *fileName);
    // These three go on: a missing file starts an empty list, and a short one keeps its entries
    // and is rewritten with a matching count.
    case WeakReadState::Whole:
    case WeakReadState::Missing:
    case WeakReadState::Short:
        break;
    }
    WeakList list(read.entries);
    for (int k = 0; k < WeakList::setSize; ++k) {
        if (state.mondai_bun[k].isEmpty())
            continue;
        // The answer array depends on the drill kind, and loadWeakSet fills the same one. That
        // keeps a repeated problem equal to its stored entry, so its counts go on instead of a
        // second entry appearing.
        const WeakProblem problem{state.mondai_bun[k],
                                  state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k],
                                  state.iti[k], state.mojisu[k], state.kaki_mode};
        list.record(problem, state.seikai_mondai[k], today);
    }
    const SaveResult saved = saveDataItems(path, weakFileItems(list.entries()));
    if (saved == SaveResult::Saved)
        return std::nullopt;
    return problemMessage(saved, *fileName);
}

WeakList readWeakList(const SharedState &state, const ProgramFolder &folder)
{
    const auto fileName = weakFileName(state.kojin_kiroku, state.siyousya);
    if (!fileName)
        return WeakList();
    // The read state is ignored, since nothing is saved from here: even a damaged file offers the
    // entries before the damage.
    return WeakList(readWeakFile(folder.filePath(*fileName)).entries);
}

bool loadWeakSet(SharedState &state, const WeakList &list)
{
    const QList<WeakProblem> set = list.drillSet(state.kaki_mode);
    // drillSet gives ten problems or none, so this catches the empty set before state is touched.
    if (set.size() != WeakList::setSize)
        return false;
    state.mondai_saigo = qint16(set.size() - 1);
    for (int k = 0; k < WeakList::setSize; ++k) {
        const WeakProblem &problem = set.at(k);
        state.mondai_bun[k] = problem.mondai_bun;
        (state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k]) = problem.kanji;
        state.iti[k] = problem.iti;
        state.mojisu[k] = problem.mojisu;
    }
    state.gakusyu_naiyou = (state.kaki_mode ? u"かく,"_s : u"よむ,"_s) + weakSetName;
    return true;
}
