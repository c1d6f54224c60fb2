#pragma once

#include "problem_set_list.h"
#include "store.h"
#include "weak_list.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <optional>
#include <thread>

class BackgroundWork;
class Conversation;
class Navigator;
class ProgramFolder;
class QWidget;
class Store;
struct SharedState;

inline const QString titleCaption = QStringLiteral("まなぽん。　５年　Ver 1.31");

// What the title screen shows, control by control.
struct TitleView {
    QStringList sets;          // File1: the problem sets of the listed folder, one line each
    int selectedRow = -1;      // -1: no set selected
    bool kakiMode = false;     // opkaki chosen, else opyomi
    bool startEnabled = false; // cmdok and mnugakusyu
    // cmdseiseki, cmdsiyosya and cmdnigate, and mnukurasu, are shown only with the results
    // feature on.
    bool resultsButtonsShown = false;
    // cmdseiseki, mnuseiseki, cmdsiyosya, mnugakusyusya, mnukurasu
    bool resultsCommandsEnabled = false;
    bool useResultsEnabled = true;        // mnuonsiyou
    bool stopUsingResultsEnabled = false; // mnunosiyou
    bool weakDrillEnabled = false;        // cmdnigate and mnunigate
    // A command waits for the weak problems being read, and is carried out once they are:
    // the window shows that it is busy.
    bool waiting = false;

    friend bool operator==(const TitleView &, const TitleView &) = default;
};

// The display font of the drills, as the font dialog offers and returns it.
struct DisplayFont {
    QString family;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const DisplayFont &, const DisplayFont &) = default;
};

// The rules of the title screen: the problem sets of the problem folder and the one chosen,
// the choice of drill and of sounds, the drill over the weak problems, the results feature
// switched on and off, the display font and the problem folder stored, and the way to the
// drills, the editor, the results table and the end. Commands come in as method calls and do
// nothing while the view shows them disabled; the screen answers with viewChanged, tells and
// asks the person through the conversation, and opens other windows through the navigator.
//
// The choices that need a dialog of their own are made by the window: it opens the font
// dialog and hands the outcome to chooseFont(), and opens the learner selection and the
// problem-folder chooser when chooseLearner() and chooseProblemFolder() call for them.
//
// The weak problems are read as background work, since the read may wait for another copy's
// lock, a slow share or the class server: the screen shows at once, and the weak drill is
// offered once they are in. Whatever else reads or changes the learners and their results (the
// learner selection, the results table, the class overview) waits until the read is back, so
// that the store is never used from two threads at once.
class TitleScreen final : public QObject {
    Q_OBJECT
public:
    // window is the title screen's window, which the results table stands over; it is only
    // handed on to the navigator.
    TitleScreen(SharedState &state, const ProgramFolder &folder, Store &store, Navigator &navigator,
                Conversation &conversation, BackgroundWork &work, QWidget *window = nullptr,
                QObject *parent = nullptr);
    // Reads the weak problems at once, before the command that asks for them returns.
    TitleScreen(SharedState &state, const ProgramFolder &folder, Store &store, Navigator &navigator,
                Conversation &conversation, QWidget *window = nullptr, QObject *parent = nullptr);

    // Starts listing the problem folder on a thread of its own, for load() to take: a
    // teacher's folder of thousands of sets is then read while the window builds its controls.
    void beginListing();

    // The screen opens: it lists the problem folder, with no set selected, and sets the state
    // every opening starts from: the reading drill, sounds on, no problem held.
    void load();

    const TitleView &view() const { return m_view; }
    // The folder whose problem sets the list shows.
    const QString &listFolder() const { return m_listFolder; }

    // row -1 clears the selection.
    void select(int row);
    // The writing drill when kaki_mode is true, else the reading drill.
    void chooseMode(bool kaki_mode);
    void setSound(bool on); // 音をだす, 音を出さない

    void start(); // がくしゅうをはじめる: a drill over the selected set
    // にがてな問題: the weak problems are read again, and the drill starts once they are in;
    // pressed again meanwhile, it does nothing more.
    void startWeakDrill();
    void showResults();       // 成績を見る
    void showClassOverview(); // 成績表の使用について, クラスのようす
    // 学習する人: selectLearner opens the learner selection and returns once it is closed.
    void chooseLearner(const std::function<void()> &selectLearner);
    void makeProblems(); // 問題をつくる
    void end();          // おわる

    void useResults();       // 成績表の使用について, 使用する
    void stopUsingResults(); // 成績表の使用について, 使用しない

    // 問題の保存場所について: tells how the choice works, then chooseFolder opens the
    // problem-folder chooser on the listed folder and returns once it is closed; the list then
    // shows the folder stored.
    void chooseProblemFolder(const std::function<void(const QString &)> &chooseFolder);

    // フォントの変更: the font the dialog opens on, and its outcome, nullopt when it was
    // cancelled.
    DisplayFont displayFont() const;
    void chooseFont(const std::optional<DisplayFont> &chosen);

    // A key pressed anywhere on the screen, as a Qt::Key; a word typed in secret tells who
    // made the program.
    void keyPressed(int key);

signals:
    void viewChanged();
    // A drill or the editor has been opened: the window closes.
    void closing();

private:
    void listProblemFolder();
    void showResultsFeature();
    // Hands the read of the chosen learner's weak problems (or everybody's) to the background
    // work; only the outcome of the newest read asked for is taken.
    void readWeakProblems();
    void weakProblemsRead(quint64 read, const LearnerChoice &who, const WeakFileRead &file);
    // Starts the weak drill over the weak problems just read; false when none are left.
    bool startReadWeakDrill();
    void showWeakDrill();
    void showWaiting();
    // Carries step out now, or once no read of the weak problems is out. Only the first step
    // asked for while one is out is taken.
    void whenStoreFree(std::function<void()> step);

    SharedState &m_state;
    const ProgramFolder &m_folder;
    Store &m_store;
    Navigator &m_navigator;
    Conversation &m_conversation;
    BackgroundWork &m_work;
    QWidget *m_window;
    TitleView m_view;
    QString m_listFolder;
    // The listing begun ahead of load(), the folder it lists and the thread that lists it.
    std::future<QList<ProblemSetEntry>> m_listing;
    QString m_listingFolder;
    std::jthread m_listingThread;
    QList<ProblemSetEntry> m_sets; // what the list shows, entry by entry
    WeakList m_weak;               // the weak problems of the chosen learner, or of everybody
    LearnerChoice m_weakOf;        // whose weak problems m_weak holds
    quint64 m_weakRead = 0;        // the newest read of the weak problems asked for
    int m_weakReadsOut = 0;        // reads handed to the background work and not back yet
    bool m_weakDrillAsked = false; // the weak drill starts once the newest read is back
    std::function<void()> m_afterReading;
    QString m_keys; // the last letters typed
};
