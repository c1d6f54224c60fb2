#include "title_screen.h"

#include "background_work.h"
#include "chosen_set.h"
#include "conversation.h"
#include "data_messages.h"
#include "navigator.h"
#include "program_folder.h"
#include "settings_file.h"
#include "shared_state.h"
#include "store.h"
#include "weak_memory.h"

#include <system_error>

using namespace Qt::StringLiterals;

namespace {

const QString resultsTitle = u"成績表について"_s;
const Message settingNotKept{u"この設定をおぼえておけませんでした。"_s, resultsTitle};
const Message useResultsQuestion{u"成績表を使用するにはMsflxgrd.ocxという\r"
                                 u"ファイルがシステムに必要です。\r"
                                 u"成績表を使用しますか。"_s,
                                 resultsTitle};
const Message problemFolderNote{u"ここで保存場所を変更すると、\r"
                                u"問題を選ぶ画面では、変更した\r"
                                u"フォルダの中の問題が、自動的に\r"
                                u"表示されるようになります。"_s,
                                u"保存場所の変更について"_s};
const Message credit{u"ぴこれ　ぽこ"_s, u"制作"_s};
const QString creditWord = u"pikore"_s;

} // namespace

TitleScreen::TitleScreen(SharedState &state, const ProgramFolder &folder, Store &store,
                         Navigator &navigator, Conversation &conversation, BackgroundWork &work,
                         QWidget *window, QObject *parent)
    : QObject(parent), m_state(state), m_folder(folder), m_store(store), m_navigator(navigator),
      m_conversation(conversation), m_work(work), m_window(window)
{
}

TitleScreen::TitleScreen(SharedState &state, const ProgramFolder &folder, Store &store,
                         Navigator &navigator, Conversation &conversation, QWidget *window,
                         QObject *parent)
    : TitleScreen(state, folder, store, navigator, conversation, WorkAtOnce::instance(), window,
                  parent)
{
}

void TitleScreen::load()
{
    listProblemFolder();
    m_state.oto_ari = true;
    m_state.kaki_mode = false;
    m_view.kakiMode = false;
    m_state.mondai_saigo = 0;
    for (int k = 0; k <= 9; ++k) {
        m_state.mondai_bun[k].clear();
        m_state.kotae[k].clear();
    }
    showResultsFeature();
    emit viewChanged();
}

void TitleScreen::beginListing()
{
    m_listingFolder = m_folder.problemFolder(m_state.mondai_folder);
    std::promise<QList<ProblemSetEntry>> listed;
    std::future<QList<ProblemSetEntry>> listing = listed.get_future();
    try {
        m_listingThread =
            std::jthread([folder = m_listingFolder, listed = std::move(listed)]() mutable {
                listProblemSets(folder, [&listed](QList<ProblemSetEntry> sets) {
                    listed.set_value(std::move(sets));
                });
            });
        m_listing = std::move(listing);
    } catch (const std::system_error &) {
        // No thread to be had: load() lists the folder itself.
    }
}

void TitleScreen::listProblemFolder()
{
    m_listFolder = m_folder.problemFolder(m_state.mondai_folder);
    // A folder that is missing or unreadable simply lists no problem sets. A listing begun
    // ahead is taken only for the folder it lists, and only once.
    if (m_listing.valid()) {
        QList<ProblemSetEntry> listed = m_listing.get();
        m_sets =
            m_listingFolder == m_listFolder ? std::move(listed) : listProblemSets(m_listFolder);
    } else {
        m_sets = listProblemSets(m_listFolder);
    }
    m_view.sets.clear();
    for (const ProblemSetEntry &set : std::as_const(m_sets))
        m_view.sets.append(set.shown);
    // The list has no selection now, so there is nothing to start.
    m_view.selectedRow = -1;
    m_view.startEnabled = false;
}

void TitleScreen::showResultsFeature()
{
    const bool on = m_state.seiseki_siyou;
    m_view.useResultsEnabled = !on;
    m_view.stopUsingResultsEnabled = on;
    m_view.resultsCommandsEnabled = on;
    m_view.resultsButtonsShown = on;
    readWeakProblems();
    showWeakDrill();
}

void TitleScreen::readWeakProblems()
{
    const quint64 read = ++m_weakRead;
    const LearnerChoice who = learnerChoice(m_state);
    // Another learner's weak problems are never offered, not even while the chosen one's are
    // on their way.
    if (who != m_weakOf) {
        m_weak = WeakList();
        m_weakOf = who;
    }
    // Only the drills run with the results feature on remember weak problems; with it off the
    // file is not read at all, and the results' commands still waiting for a read are dropped.
    if (!m_state.seiseki_siyou) {
        m_weak = WeakList();
        m_weakDrillAsked = false;
        m_afterReading = nullptr;
        showWaiting();
        return;
    }
    ++m_weakReadsOut;
    m_work.run<WeakFileRead>(
        this, [&store = m_store, who] { return store.readWeakProblems(who); },
        [this, read, who](WeakFileRead file) { weakProblemsRead(read, who, file); });
}

void TitleScreen::weakProblemsRead(quint64 read, const LearnerChoice &who, const WeakFileRead &file)
{
    --m_weakReadsOut;
    // A read overtaken by a newer one is of no use any more.
    if (read == m_weakRead && who == learnerChoice(m_state) && m_state.seiseki_siyou) {
        m_weak = WeakList(file.entries);
        m_weakOf = who;
        if (std::exchange(m_weakDrillAsked, false) && startReadWeakDrill())
            return;
        showWeakDrill();
        showWaiting();
        emit viewChanged();
    }
    if (m_weakReadsOut == 0) {
        if (auto step = std::exchange(m_afterReading, nullptr)) {
            showWaiting();
            emit viewChanged();
            step();
        }
    }
}

void TitleScreen::whenStoreFree(std::function<void()> step)
{
    if (m_weakReadsOut == 0) {
        step();
        return;
    }
    if (m_afterReading)
        return;
    m_afterReading = std::move(step);
    showWaiting();
    emit viewChanged();
}

void TitleScreen::showWaiting()
{
    m_view.waiting = m_weakDrillAsked || m_afterReading;
}

void TitleScreen::showWeakDrill()
{
    // The weak problems are part of the results feature, and those offered are the ones of
    // the drill chosen.
    m_view.weakDrillEnabled = m_state.seiseki_siyou && m_weak.hasWeak(m_state.kaki_mode);
}

void TitleScreen::select(int row)
{
    m_view.selectedRow = row >= 0 && row < m_sets.size() ? row : -1;
    m_view.startEnabled = m_view.selectedRow >= 0;
    emit viewChanged();
}

void TitleScreen::chooseMode(bool kaki_mode)
{
    m_state.kaki_mode = kaki_mode;
    m_view.kakiMode = kaki_mode;
    showWeakDrill();
    emit viewChanged();
}

void TitleScreen::setSound(bool on)
{
    m_state.oto_ari = on;
}

void TitleScreen::start()
{
    if (!m_view.startEnabled)
        return;
    const ProblemSetEntry &set = m_sets.at(m_view.selectedRow);
    if (set.refusal) {
        m_conversation.inform(*set.refusal);
        return;
    }
    if (const auto message = loadChosenSet(m_state, m_listFolder, set.fileName)) {
        m_conversation.inform(*message);
        return;
    }
    m_navigator.openDrill(m_state.kaki_mode);
    emit closing();
}

void TitleScreen::startWeakDrill()
{
    if (!m_view.weakDrillEnabled || m_weakDrillAsked)
        return;
    // Read again: another copy of the program may have changed the file since the load.
    m_weakDrillAsked = true;
    showWaiting();
    emit viewChanged();
    readWeakProblems();
}

bool TitleScreen::startReadWeakDrill()
{
    if (!loadWeakSet(m_state, m_weak))
        return false;
    showWaiting();
    m_navigator.openDrill(m_state.kaki_mode);
    emit closing();
    return true;
}

void TitleScreen::showResults()
{
    if (m_view.resultsCommandsEnabled)
        whenStoreFree([this] { m_navigator.showResultsTable(m_window); });
}

void TitleScreen::showClassOverview()
{
    if (!m_view.resultsCommandsEnabled)
        return;
    whenStoreFree([this] { m_navigator.showClassOverview(m_window); });
}

void TitleScreen::chooseLearner(const std::function<void()> &selectLearner)
{
    if (!m_view.resultsCommandsEnabled)
        return;
    whenStoreFree([this, selectLearner] {
        selectLearner();
        // The weak problems offered are the chosen learner's.
        readWeakProblems();
        showWeakDrill();
        emit viewChanged();
    });
}

void TitleScreen::makeProblems()
{
    m_navigator.openEditor();
    emit closing();
}

void TitleScreen::end()
{
    m_navigator.endProgram();
}

void TitleScreen::useResults()
{
    if (!m_view.useResultsEnabled || !m_conversation.ask(useResultsQuestion))
        return;
    m_state.seiseki_siyou = true;
    showResultsFeature();
    emit viewChanged();
    if (!m_store.setResultsSwitch(true))
        m_conversation.inform(settingNotKept);
}

void TitleScreen::stopUsingResults()
{
    if (!m_view.stopUsingResultsEnabled)
        return;
    m_state.seiseki_siyou = false;
    showResultsFeature();
    emit viewChanged();
    if (!m_store.setResultsSwitch(false))
        m_conversation.inform(settingNotKept);
}

void TitleScreen::chooseProblemFolder(const std::function<void(const QString &)> &chooseFolder)
{
    m_conversation.inform(problemFolderNote);
    chooseFolder(m_listFolder);
    listProblemFolder();
    emit viewChanged();
}

DisplayFont TitleScreen::displayFont() const
{
    return {m_state.font_name, m_state.font_bold, m_state.font_italic};
}

void TitleScreen::chooseFont(const std::optional<DisplayFont> &chosen)
{
    if (chosen) {
        m_state.font_name = chosen->family;
        m_state.font_bold = chosen->bold;
        m_state.font_italic = chosen->italic;
    }
    // A cancelled dialog still rewrites the file, with the values unchanged; only the font
    // changes in it, so that a problem folder another copy stored meanwhile stays. A write
    // that fails is not reported and keeps the values in memory; a file another copy keeps
    // locked, or a link in its place, is told.
    const DisplayFont font = displayFont();
    const DataStatus result =
        m_store.changeDisplaySettings(displaySettings(m_state), [&font](DisplaySettings &settings) {
            settings.font_name = font.family;
            settings.font_bold = font.bold;
            settings.font_italic = font.italic;
        });
    if (const auto message = dataMessage(DataSubject::FontSetting, result, settingsFileName))
        m_conversation.inform(*message);
}

void TitleScreen::keyPressed(int key)
{
    const QChar letter =
        (key >= Qt::Key_A && key <= Qt::Key_Z) ? QChar(u'a' + (key - Qt::Key_A)) : QChar();
    if (!letter.isNull() && creditWord.contains(letter))
        m_keys += letter;
    else
        m_keys.clear();
    if (m_keys.size() > creditWord.size())
        m_keys = m_keys.right(creditWord.size());
    if (m_keys == creditWord)
        m_conversation.inform(credit);
}
