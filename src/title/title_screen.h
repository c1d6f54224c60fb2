#pragma once

#include "problem_set_list.h"
#include "weak_list.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <optional>
#include <thread>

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
class TitleScreen final : public QObject {
    Q_OBJECT
public:
    // window is the title screen's window, which the results table stands over; it is only
    // handed on to the navigator.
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

    void start();             // がくしゅうをはじめる: a drill over the selected set
    void startWeakDrill();    // にがてな問題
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
    void readWeakProblems();
    void showWeakDrill();

    SharedState &m_state;
    const ProgramFolder &m_folder;
    Store &m_store;
    Navigator &m_navigator;
    Conversation &m_conversation;
    QWidget *m_window;
    TitleView m_view;
    QString m_listFolder;
    // The listing begun ahead of load(), the folder it lists and the thread that lists it.
    std::future<QList<ProblemSetEntry>> m_listing;
    QString m_listingFolder;
    std::jthread m_listingThread;
    QList<ProblemSetEntry> m_sets; // what the list shows, entry by entry
    WeakList m_weak;               // the weak problems of the chosen learner, or of everybody
    QString m_keys;                // the last letters typed
};
