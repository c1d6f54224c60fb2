/*
 * Drives a TitleScreen through its public calls, with no window, and checks the three places where
 * the outcome shows: the view it offers, the state it shares with the rest of the program, and the
 * recorded messages and opened windows. A test writes its files and presets the state first, then
 * calls load(), then gives the command under test. That order matters, because what load() finds
 * on disk and in the state decides what the view offers. Every test builds its own Title, so
 * files, state and recorded turns do not pass from one row to the next.
 */
#include "folder_choice.h"
#include "scripted_conversation.h"
#include "test_environment.h"
#include "title_screen.h"

#include <QDir>
#include <QHash>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// Makes the optional font known to Qt's meta-type system, through which choosingTheFont_data()
// carries its "chosen" column to QFETCH. The macro specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<DisplayFont>)

namespace {

// The words for the two drills: よむ goes with kaki_mode false, かく with true. They are the part of
// gakusyu_naiyou before the comma, and they also mark which drill an entry of a weak problem file
// belongs to.
const QString yomu = u"よむ"_s;
const QString kaku = u"かく"_s;
// The key under which the results switch is stored. switchingResults() looks it up after each
// command to see whether "True", "False" or nothing was kept.
constexpr const char *switchKey = "kobatoapri/password/seiseki_siyou";

// One title screen over the test's world: what it tells and asks goes through a scripted
// conversation, the windows it opens are recorded, and whether it asked its window to close
// is noted. The test prepares the world, then loads the screen.
struct Title {
    // The lambda keeps a pointer to this Title, so the object must stay where it was built. The
    // QObject member already rules out copying. The flag has its false before this body runs,
    // since member initialisers come first.
    Title()
    {
        QObject::connect(&screen, &TitleScreen::closing, &screen, [this] { closed = true; });
    }

    // Kept apart from the constructor so that a test can write files and set the state in between.
    // Files written after it are seen only by commands that read the disk again.
    void load() { screen.load(); }

    // A file of the program folder by the bytes of its name, which need not be text.
    void writeNamed(const QByteArray &name, const QByteArray &bytes) const
    {
        const QByteArray path = QFile::encodeName(env.folder.path()) + '/' + name;
        // A standard stream takes the path as raw bytes. Going through a QString would not do for
        // a name that is not valid text, since decoding and encoding it again need not give the
        // same bytes back. Binary mode keeps the \r\n of the set files as written.
        std::ofstream file(path.toStdString(), std::ios::binary);
        file.write(bytes.constData(), bytes.size());
    }

    // The order of these members is a rule: the screen is built from the environment's parts and
    // the conversation, so both must be declared before it. Members are destroyed in reverse, so
    // the screen also goes before the objects it was given.
    TestEnvironment env;
    ScriptedConversation conversation;
    TitleScreen screen{env.state, env.folder, env.store, env.navigator, conversation};
    bool closed = false;
};

// Gives the program folder three sets that are listed and one file that is not. The tests that
// call this count on three rows, 0 to 2, so another .ka5 file here would shift what
// selectingEnablesTheStart() expects.
void addSets(const TestEnvironment &env)
{
    env.writeBytes(u"どうぶつ.ka5"_s, sampleProblemSetBytes());
    env.writeBytes(u"あさ.ka5"_s, sampleProblemSetBytes());
    // The first line says 9, but a single record follows. Such a file still gets its row in the
    // list; startingASet() shows with the same bytes that it is refused only when it is started.
    env.writeBytes(u"こわれた.ka5"_s, QByteArray("9\r\n\"only one\",\"x\",1,1\r\n"));
    env.writeBytes(u"notes.txt"_s, "not a set");
}

// Takes its list by value, so the caller's list keeps its order. Used on both sides of a
// comparison, it checks which names are listed without fixing the order the screen lists them in.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs that
// one once for each row of the table. Renaming one of a pair without the other would leave the
// test without its rows, and its QFETCH calls without their columns.
class TestTitleScreen : public QObject {
    Q_OBJECT
private slots:
    void loadStartsEveryOpeningAfresh();
    void listsTheProblemFolder_data();
    void listsTheProblemFolder();
    void listingBegunAhead_data();
    void listingBegunAhead();
    void selectingEnablesTheStart_data();
    void selectingEnablesTheStart();
    void startingASet_data();
    void startingASet();
    void resultsFeatureView_data();
    void resultsFeatureView();
    void switchingResults_data();
    void switchingResults();
    void weakDrill_data();
    void weakDrill();
    void otherWindows_data();
    void otherWindows();
    void choosingALearner_data();
    void choosingALearner();
    void choosingTheProblemFolder_data();
    void choosingTheProblemFolder();
    void choosingTheFont_data();
    void choosingTheFont();
    void secretWord_data();
    void secretWord();
};

void TestTitleScreen::loadStartsEveryOpeningAfresh()
{
    // The state is filled with leftovers before load(): a whole set, the sounds off and a typed
    // answer. Without them the checks below would pass on a state that had never been touched.
    Title title;
    addSets(title.env);
    title.env.loadSampleSet(true);
    title.env.state.oto_ari = false;
    title.env.state.kotae[3] = u"x"_s;
    title.load();
    // The drill and sounds chosen last time are forgotten, and so are the problems held.
    QCOMPARE(title.env.state.oto_ari, true);
    QCOMPARE(title.env.state.kaki_mode, false);
    QCOMPARE(title.env.state.mondai_saigo, qint16(0));
    // Both ends count: the indexes 0 to 10 are eleven entries in each array, and the answer
    // planted at index 3 is among them.
    for (int k = 0; k <= 10; ++k) {
        QCOMPARE(title.env.state.mondai_bun[k], QString());
        QCOMPARE(title.env.state.kotae[k], QString());
    }
    // The previous set's positions stay until the next set is read.
    QCOMPARE(title.env.state.iti[2], qint16(sampleProblems().at(2).position));
    const TitleView &view = title.screen.view();
    QCOMPARE(view.kakiMode, false);
    QCOMPARE(view.selectedRow, -1);
    QCOMPARE(view.startEnabled, false);
    // sample.ka5 is the set loadSampleSet wrote.
    QCOMPARE(sorted(view.sets),
             sorted({u"あさ.ka5"_s, u"こわれた.ka5"_s, u"どうぶつ.ka5"_s, u"sample.ka5"_s}));

    // Sounds and drill chosen now last until the next opening.
    title.screen.setSound(false);
    // The choice has to reach both the shared state, which is checked first, and the view. The
    // second load() then has to undo it in both.
    title.screen.chooseMode(true);
    QCOMPARE(title.env.state.oto_ari, false);
    QCOMPARE(title.env.state.kaki_mode, true);
    QCOMPARE(title.screen.view().kakiMode, true);
    title.load();
    QCOMPARE(title.env.state.oto_ari, true);
    QCOMPARE(title.screen.view().kakiMode, false);
    QVERIFY(title.conversation.turns.isEmpty());
    QVERIFY(title.env.navigator.opened.isEmpty());
}

void TestTitleScreen::listsTheProblemFolder_data()
{
    // The column holds the setting as it would be stored. A row can't know the path of the test's
    // own folder, so it writes %1 and the test puts the path in.
    QTest::addColumn<QString>("mondai_folder"); // %1 stands for the program folder
    QTest::addColumn<QString>("listed");        // below the program folder; empty for itself
    QTest::addColumn<QStringList>("sets");
    QTest::newRow("the program folder") << u"app_path"_s << QString() << QStringList{u"あさ.ka5"_s};
    QTest::newRow("a full path") << u"%1/もんだい"_s << u"もんだい"_s << QStringList{u"べつ.ka5"_s};
    QTest::newRow("relative, below the program folder")
        << u"もんだい"_s << u"もんだい"_s << QStringList{u"べつ.ka5"_s};
    QTest::newRow("missing") << u"%1/ない"_s << u"ない"_s << QStringList();
}

void TestTitleScreen::listsTheProblemFolder()
{
    QFETCH(QString, mondai_folder);
    QFETCH(QString, listed);
    QFETCH(QStringList, sets);
    Title title;
    QVERIFY(QDir(title.env.folder.path()).mkpath(u"もんだい"_s));
    title.env.writeBytes(u"もんだい/べつ.ka5"_s, sampleProblemSetBytes());
    title.env.writeBytes(u"あさ.ka5"_s, sampleProblemSetBytes());
    // Only the rows with a placeholder go through arg(), which warns when there is nothing to
    // replace. So "%1/もんだい" becomes a full path, while "app_path" and the relative "もんだい" reach
    // the screen as they stand.
    title.env.state.mondai_folder =
        mondai_folder.contains(u"%1") ? mondai_folder.arg(title.env.folder.path()) : mondai_folder;
    // A relative folder is below the program folder, wherever the current folder is.
    QDir::setCurrent(QDir::rootPath());
    // The current folder is the root by now, so the relative "もんだい" can only be found if the
    // screen resolves it against the program folder. Resolved against the current folder it would
    // be /もんだい, and べつ.ka5 would not be listed.
    title.load();
    const QString folder = listed.isEmpty() ? title.env.folder.path() : title.env.path(listed);
    QCOMPARE(title.screen.listFolder(), folder);
    QCOMPARE(title.screen.view().sets, sets);
    // The current folder belongs to the whole process, so the screen may not change it in order to
    // resolve a relative path.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

void TestTitleScreen::listingBegunAhead_data()
{
    QTest::addColumn<QString>("openedOn"); // the problem folder when the screen opens
    QTest::addColumn<QStringList>("sets");
    QTest::newRow("the folder it began on") << u"app_path"_s << QStringList{u"あさ.ka5"_s};
    QTest::newRow("another folder by the time the screen opens")
        << u"もんだい"_s << QStringList{u"べつ.ka5"_s};
}

void TestTitleScreen::listingBegunAhead()
{
    QFETCH(QString, openedOn);
    QFETCH(QStringList, sets);
    Title title;
    QVERIFY(QDir(title.env.folder.path()).mkpath(u"もんだい"_s));
    title.env.writeBytes(u"もんだい/べつ.ka5"_s, sampleProblemSetBytes());
    title.env.writeBytes(u"あさ.ka5"_s, sampleProblemSetBytes());
    // The listing always begins on the program folder, which holds あさ.ka5. In the second row the
    // setting then changes before load(), and the names gathered ahead must give way to those of
    // もんだい, which holds only べつ.ka5.
    title.env.state.mondai_folder = u"app_path"_s;
    title.screen.beginListing();
    title.env.state.mondai_folder = openedOn;
    title.load();
    QCOMPARE(title.screen.view().sets, sets);
    // Listed again later, the folder is read as it is then.
    title.env.writeBytes(u"もんだい/つぎ.ka5"_s, sampleProblemSetBytes());
    title.env.writeBytes(u"つぎ.ka5"_s, sampleProblemSetBytes());
    // The chooser does nothing, so the folder stays the same and is merely listed again. A new
    // file went into both folders, which is why the list grows by exactly one in either row, here
    // from 1 name to 2.
    title.screen.chooseProblemFolder([](const QString &) {});
    QCOMPARE(title.screen.view().sets.size(), sets.size() + 1);
}

void TestTitleScreen::selectingEnablesTheStart_data()
{
    QTest::addColumn<int>("row"); // of the three sets
    QTest::addColumn<int>("selected");
    QTest::newRow("the first") << 0 << 0;
    QTest::newRow("the last") << 2 << 2;
    QTest::newRow("none") << -1 << -1;
    // The three sets have the rows 0 to 2, so 3 is the first one past the end. Every row outside
    // the list must come back as -1, the value for no selection, and not be kept or moved to the
    // nearest set.
    QTest::newRow("past the end") << 3 << -1;
    QTest::newRow("before the start") << -2 << -1;
}

void TestTitleScreen::selectingEnablesTheStart()
{
    QFETCH(int, row);
    QFETCH(int, selected);
    Title title;
    addSets(title.env);
    title.load();
    // Begins from a valid selection, so that the rows expecting -1 show the selection being taken
    // away and not merely never made.
    title.screen.select(1);
    QVERIFY(title.screen.view().startEnabled);
    title.screen.select(row);
    QCOMPARE(title.screen.view().selectedRow, selected);
    QCOMPARE(title.screen.view().startEnabled, selected >= 0);
    // Nothing selected, nothing to start.
    title.screen.start();
    // Rows 0 and 2 must be sets that can be read, since start() is expected to open a window for
    // them. That holds while the broken set lies between the other two: あさ, こわれた, どうぶつ. A new set
    // in addSets() that moved it to either end would fail this check.
    QCOMPARE(title.env.navigator.opened.isEmpty(), selected < 0);
    QCOMPARE(title.closed, selected >= 0);
}

void TestTitleScreen::startingASet_data()
{
    QTest::addColumn<QByteArray>("name"); // the set file's name, in the file system's bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<QString>("told"); // what the start says; empty when the set starts
    const QString rename = u"ファイルの名前を変えてから、えらんでください。"_s;
    const QByteArray broken("9\r\n\"only one\",\"x\",1,1\r\n");
    QTest::newRow("reading") << u"どうぶつ.ka5"_s.toUtf8() << sampleProblemSetBytes() << false
                             << QString();
    QTest::newRow("writing") << u"どうぶつ.ka5"_s.toUtf8() << sampleProblemSetBytes() << true
                             << QString();
    QTest::newRow("capital extension")
        << QByteArray("BIG.KA5") << sampleProblemSetBytes() << false << QString();
    QTest::newRow("unreadable") << u"こわれた.ka5"_s.toUtf8() << broken << false
                                << u"この問題は読み込めません。"_s;
    // The character that can't be written occurs twice in the name, but the message is expected to
    // show it once.
    QTest::newRow("a name no record can hold")
        << u"한한.ka5"_s.toUtf8() << sampleProblemSetBytes() << false
        << u"このファイルの名前には、成績に書けない文字「한」が入っています。\r"_s + rename;
    // The byte 0x82 can't begin a character in UTF-8, so this name does not decode to text. It is
    // given as bytes and written by writeNamed() for that reason.
    QTest::newRow("a name that is no text")
        << QByteArray("\x82\xa0\x82\xb3.ka5") << sampleProblemSetBytes() << true
        << u"このファイルの名前には、読めない文字が入っています。\r"_s + rename;
}

void TestTitleScreen::startingASet()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kaki_mode);
    QFETCH(QString, told);
    Title title;
    title.writeNamed(name, bytes);
    // Stands for the content of an earlier drill. A start that succeeds has to replace it, and one
    // that is refused has to leave it, so both outcomes can be told apart.
    title.env.state.gakusyu_naiyou = u"よむ,まえ"_s;
    title.load();
    // One row for every case, also for the capital extension and for the names that will be
    // refused. The listing shows them all, and it is start() that looks at the name and the
    // content.
    QCOMPARE(title.screen.view().sets.size(), 1);
    title.screen.chooseMode(kaki_mode);
    title.screen.select(0);
    // A copy, not a reference: it is compared with the view after a refused start, and a reference
    // would only compare the view with itself.
    const TitleView before = title.screen.view();

    title.screen.start();

    if (told.isEmpty()) {
        QVERIFY(title.conversation.turns.isEmpty());
        QCOMPARE(title.env.navigator.opened, QStringList{kaki_mode ? u"writing"_s : u"reading"_s});
        QVERIFY(title.closed);
        // Drops the four characters of ".ka5" or ".KA5". BIG.KA5 started in the reading drill
        // therefore gives "よむ,BIG", and どうぶつ.ka5 in the writing drill "かく,どうぶつ".
        const QString setName = QFile::decodeName(name).chopped(4);
        QCOMPARE(title.env.state.gakusyu_naiyou, (kaki_mode ? kaku : yomu) + u',' + setName);
        QCOMPARE(title.env.state.mondai_saigo, qint16(9));
        QCOMPARE(title.env.state.mondai_bun[0], sampleProblems().at(0).sentence);
        // The two drills keep the kanji of a problem in different arrays: writing has it in kotae,
        // as the answer to give, and reading in kanji_kotae.
        QCOMPARE(kaki_mode ? title.env.state.kotae[0] : title.env.state.kanji_kotae[0],
                 sampleProblems().at(0).kanji);
        return;
    }
    // The parentheses around the list are needed, because the preprocessor doesn't see braces as
    // grouping and would take the comma inside them as the start of another macro argument.
    QCOMPARE(title.conversation.told(), (QList<Message>{{told, u"エラー"_s}}));
    QCOMPARE(title.conversation.turns.size(), 1);
    QVERIFY(title.env.navigator.opened.isEmpty());
    QVERIFY(!title.closed);
    // The screen stays as it was, ready to try again; the learned content is the drill's before.
    QCOMPARE(title.screen.view(), before);
    QCOMPARE(title.env.state.gakusyu_naiyou, u"よむ,まえ"_s);
    title.screen.start();
    QCOMPARE(title.conversation.told().size(), 2);
}

void TestTitleScreen::resultsFeatureView_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<QString>("learner"); // empty: everybody
    QTest::addColumn<QByteArray>("sharedFile");
    QTest::addColumn<QByteArray>("learnerFile");
    QTest::addColumn<bool>("reading"); // the weak drill can be started in the reading mode
    QTest::addColumn<bool>("writing");
    // An entry gives the problem, the drill, how often it was missed and how often it was right
    // since. Here problem 3 was missed once and not yet right again. The next one was missed twice
    // and right twice, which still counts as weak; the rows below show that three times right ends
    // it.
    const QByteArray readingWeak = sampleWeakFileBytes({{3, yomu, 1, 0}});
    const QByteArray writingWeak = sampleWeakFileBytes({{3, kaku, 2, 2}});
    QTest::newRow("off") << false << QString() << readingWeak << QByteArray() << false << false;
    QTest::newRow("on, nothing remembered")
        << true << QString() << QByteArray() << QByteArray() << false << false;
    QTest::newRow("on, nothing missed")
        << true << QString() << sampleWeakFileBytes({{3, yomu, 0, 4}}) << QByteArray() << false
        << false;
    QTest::newRow("on, reading") << true << QString() << readingWeak << QByteArray() << true
                                 << false;
    QTest::newRow("on, writing") << true << QString() << writingWeak << QByteArray() << false
                                 << true;
    QTest::newRow("on, right three times since")
        << true << QString() << sampleWeakFileBytes({{3, yomu, 5, 3}, {4, kaku, 1, 3}})
        << QByteArray() << false << false;
    QTest::newRow("a learner's own")
        << true << u"たろう"_s << QByteArray() << readingWeak << true << false;
    QTest::newRow("a learner, only everybody's missed")
        << true << u"たろう"_s << readingWeak << QByteArray() << false << false;
    // Both files hold a weak reading problem, so a drill on offer would mean that one of them had
    // been used. Such a name must lead neither to the learner's file nor back to everybody's.
    QTest::newRow("a name that names no file")
        << true << u"/../k5たろう"_s << readingWeak << readingWeak << false << false;
}

void TestTitleScreen::resultsFeatureView()
{
    QFETCH(bool, resultsOn);
    QFETCH(QString, learner);
    QFETCH(QByteArray, sharedFile);
    QFETCH(QByteArray, learnerFile);
    QFETCH(bool, reading);
    QFETCH(bool, writing);
    Title title;
    title.env.state.seiseki_siyou = resultsOn;
    title.env.state.kojin_kiroku = !learner.isEmpty();
    title.env.state.siyousya = learner;
    // An empty column means that the file does not exist at all, not that it exists without
    // content.
    if (!sharedFile.isEmpty())
        title.env.writeBytes(u"kanji25.nig"_s, sharedFile);
    if (!learnerFile.isEmpty())
        title.env.writeBytes(u"k5たろう.nig"_s, learnerFile);
    // With a folder "k5", the name "/../k5たろう" would name "k5たろう.nig" through it.
    QVERIFY(QDir(title.env.folder.path()).mkdir(u"k5"_s));
    title.load();
    // Bound by reference on purpose. The checks after chooseMode() read the same variable again
    // and rely on view() giving access to the screen's current view; a copy would still show the
    // drill offered before the change.
    const TitleView &view = title.screen.view();
    QCOMPARE(view.resultsButtonsShown, resultsOn);
    QCOMPARE(view.resultsCommandsEnabled, resultsOn);
    QCOMPARE(view.useResultsEnabled, !resultsOn);
    QCOMPARE(view.stopUsingResultsEnabled, resultsOn);
    QCOMPARE(view.weakDrillEnabled, reading);
    title.screen.chooseMode(true);
    QCOMPARE(view.weakDrillEnabled, writing);
    title.screen.chooseMode(false);
    QCOMPARE(view.weakDrillEnabled, reading);
    QVERIFY(title.conversation.turns.isEmpty());
}

void TestTitleScreen::switchingResults_data()
{
    QTest::addColumn<bool>("on");      // the feature at the start
    QTest::addColumn<bool>("use");     // 使用する, else 使用しない
    QTest::addColumn<bool>("answer");  // to the question, when it is asked
    QTest::addColumn<bool>("failing"); // the switch cannot be kept
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("kept"); // what the store holds afterwards; empty for nothing
    QTest::newRow("use, no") << false << true << false << false << true << false << QString();
    QTest::newRow("use, yes") << false << true << true << false << true << true << u"True"_s;
    // The store refuses the write, yet the feature is on afterwards: the switch holds for this run
    // and the user is told that it will not be remembered.
    QTest::newRow("use, yes, not kept")
        << false << true << true << true << true << true << QString();
    QTest::newRow("use while in use")
        << true << true << true << false << false << true << QString();
    QTest::newRow("stop") << true << false << false << false << false << false << u"False"_s;
    QTest::newRow("stop, not kept")
        << true << false << false << true << false << false << QString();
    QTest::newRow("stop while not in use")
        << false << false << false << false << false << false << QString();
}

void TestTitleScreen::switchingResults()
{
    QFETCH(bool, on);
    QFETCH(bool, use);
    QFETCH(bool, answer);
    QFETCH(bool, failing);
    QFETCH(bool, asked);
    QFETCH(bool, after);
    QFETCH(QString, kept);
    Title title;
    title.env.state.seiseki_siyou = on;
    title.env.state.kojin_kiroku = true;
    title.env.state.siyousya = u"たろう"_s;
    title.env.settings.failWrites = failing;
    // The learner's weak problems, offered while the feature is in use.
    title.env.writeBytes(u"k5たろう.nig"_s, sampleWeakFileBytes({{1, yomu, 1, 0}}));
    title.load();
    // Set for every row, also where no question is expected. In "use while in use" the answer
    // stays unused, and the empty list of turns shows that nothing was asked.
    title.conversation.answers = {answer};

    if (use)
        title.screen.useResults();
    else
        title.screen.stopUsingResults();

    const QString resultsTitle = u"成績表について"_s;
    QList<ScriptedConversation::Turn> turns;
    if (asked)
        turns.append({ScriptedConversation::Turn::Asked,
                      {u"成績表を使用するにはMsflxgrd.ocxという\r"
                       u"ファイルがシステムに必要です。\r成績表を使用しますか。"_s,
                       resultsTitle},
                      {},
                      {},
                      {}});
    // A message about the failing store is due only when something really changed. "use, no"
    // compares false with false and expects none. "use, yes, not kept" goes from false to true and
    // expects two turns, the question first and the message after it.
    const bool switched = after != on;
    if (switched && failing)
        turns.append({ScriptedConversation::Turn::Told,
                      {u"この設定をおぼえておけませんでした。"_s, resultsTitle},
                      {},
                      {},
                      {}});
    QCOMPARE(title.conversation.turns, turns);
    QCOMPARE(title.env.state.seiseki_siyou, after);
    // A key that was never written reads as an empty string, which is how the table notes that
    // nothing was kept. "use, no" must leave it that way, not store "False".
    QCOMPARE(title.env.settings.values.value(QLatin1String(switchKey)), kept);
    const TitleView &view = title.screen.view();
    QCOMPARE(view.resultsButtonsShown, after);
    QCOMPARE(view.resultsCommandsEnabled, after);
    QCOMPARE(view.useResultsEnabled, !after);
    QCOMPARE(view.stopUsingResultsEnabled, after);
    // The learner has a weak reading problem on disk, so the drill's button follows the switch
    // alone. It has to change with the command itself, as load() is not called again.
    QCOMPARE(view.weakDrillEnabled, after);
    // The learner chosen stays chosen either way.
    QCOMPARE(title.env.state.siyousya, u"たろう"_s);
    QVERIFY(title.env.navigator.opened.isEmpty());
}

void TestTitleScreen::weakDrill_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<bool>("clearedSince"); // another copy cleared the weak problems since
    QTest::addColumn<bool>("started");
    QTest::newRow("reading") << true << false << false << true;
    QTest::newRow("writing") << true << true << false << true;
    QTest::newRow("right since in another copy") << true << false << true << false;
    QTest::newRow("results off") << false << false << false << false;
}

void TestTitleScreen::weakDrill()
{
    QFETCH(bool, resultsOn);
    QFETCH(bool, kaki_mode);
    QFETCH(bool, clearedSince);
    QFETCH(bool, started);
    Title title;
    addSets(title.env);
    title.env.state.seiseki_siyou = resultsOn;
    // Problem 0 has the most misses, four, but in the other drill. If the entries were not
    // separated by drill it would come first, ahead of problem 6 with three.
    const QString mode = kaki_mode ? kaku : yomu;
    const QString other = kaki_mode ? yomu : kaku;
    // Problem 6 missed three times, problem 2 once; problem 0 only in the other drill.
    title.env.writeBytes(u"kanji25.nig"_s,
                         sampleWeakFileBytes({{2, mode, 1, 0}, {0, other, 4, 0}, {6, mode, 3, 1}}));
    title.load();
    title.screen.chooseMode(kaki_mode);
    // Checked before the file is changed. In the row with the other copy the drill is therefore on
    // offer here, and it is startWeakDrill() that must read the file again and find both problems
    // right three times.
    QCOMPARE(title.screen.view().weakDrillEnabled, resultsOn);
    if (clearedSince)
        title.env.writeBytes(u"kanji25.nig"_s,
                             sampleWeakFileBytes({{2, mode, 1, 3}, {6, mode, 3, 3}}));

    title.screen.startWeakDrill();

    QCOMPARE(title.closed, started);
    QVERIFY(title.conversation.turns.isEmpty());
    if (!started) {
        QVERIFY(title.env.navigator.opened.isEmpty());
        QCOMPARE(title.env.state.gakusyu_naiyou, QString());
        // Nothing is left to drill.
        QVERIFY(!title.screen.view().weakDrillEnabled);
        return;
    }
    QCOMPARE(title.env.navigator.opened, QStringList{kaki_mode ? u"writing"_s : u"reading"_s});
    QCOMPARE(title.env.state.gakusyu_naiyou, mode + u",にがて"_s);
    // The most often missed first.
    QCOMPARE(title.env.state.mondai_bun[0], sampleProblems().at(6).sentence);
    // Problem 6 was missed three times and problem 2 once, so the drill's order differs from both
    // the order in the file and the order of the numbers.
    QCOMPARE(title.env.state.mondai_bun[1], sampleProblems().at(2).sentence);
}

void TestTitleScreen::otherWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("closed");
    QTest::newRow("成績を見る") << u"results"_s << true << QStringList{u"results"_s} << false;
    QTest::newRow("成績を見る, results off") << u"results"_s << false << QStringList() << false;
    // Making problems is the one command here that closes the title screen. Ending goes through
    // the navigator and leaves closed at false, so the two must not be treated alike.
    QTest::newRow("問題をつくる") << u"editor"_s << false << QStringList{u"editor"_s} << true;
    QTest::newRow("おわる") << u"end"_s << true << QStringList{u"end"_s} << false;
}

void TestTitleScreen::otherWindows()
{
    QFETCH(QString, command);
    QFETCH(bool, resultsOn);
    QFETCH(QStringList, opened);
    QFETCH(bool, closed);
    Title title;
    title.env.state.seiseki_siyou = resultsOn;
    title.load();
    const QHash<QString, std::function<void()>> commands{
        {u"results"_s, [&] { title.screen.showResults(); }},
        {u"editor"_s, [&] { title.screen.makeProblems(); }},
        {u"end"_s, [&] { title.screen.end(); }},
    };
    // The names in the table have to match the keys above: an unknown one would yield an empty
    // std::function, and calling that throws.
    commands.value(command)();
    QCOMPARE(title.env.navigator.opened, opened);
    QCOMPARE(title.closed, closed);
    QVERIFY(title.conversation.turns.isEmpty());
}

void TestTitleScreen::choosingALearner_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<QString>("chosen"); // who the learner selection decides on; empty: everybody
    QTest::addColumn<bool>("weak");      // the weak drill can be started afterwards
    QTest::newRow("a learner with weak problems") << true << u"たろう"_s << true;
    QTest::newRow("a learner without") << true << u"はなこ"_s << false;
    QTest::newRow("everybody, who has none") << true << QString() << false;
    QTest::newRow("results off") << false << u"たろう"_s << false;
}

void TestTitleScreen::choosingALearner()
{
    QFETCH(bool, resultsOn);
    QFETCH(QString, chosen);
    QFETCH(bool, weak);
    Title title;
    title.env.state.seiseki_siyou = resultsOn;
    title.env.writeBytes(u"k5たろう.nig"_s, sampleWeakFileBytes({{1, yomu, 1, 0}}));
    title.load();
    // At this point nobody is chosen and everybody's file does not exist. The weak problems of たろう
    // must not be offered yet, so a drill on offer below comes from the choice.
    QVERIFY(!title.screen.view().weakDrillEnabled);
    bool selectionOpened = false;
    // The callback plays the learner selection and changes the state only. The screen has to work
    // out its view again once the callback returns, and with the results off it must not call it
    // at all, which the flag shows. The locals are captured by reference, so the call has to
    // happen before chooseLearner() returns.
    title.screen.chooseLearner([&] {
        selectionOpened = true;
        title.env.state.kojin_kiroku = !chosen.isEmpty();
        title.env.state.siyousya = chosen;
    });
    QCOMPARE(selectionOpened, resultsOn);
    QCOMPARE(title.screen.view().weakDrillEnabled, weak);
    QVERIFY(title.conversation.turns.isEmpty());
    QVERIFY(title.env.navigator.opened.isEmpty());
}

void TestTitleScreen::choosingTheProblemFolder_data()
{
    QTest::addColumn<QString>("listed"); // below the program folder; empty for app_path
    QTest::addColumn<bool>("stored");    // the chooser stores another folder
    QTest::newRow("program folder") << QString() << false;
    QTest::newRow("chosen problem folder") << u"もんだい"_s << false;
    QTest::newRow("then another is stored") << u"もんだい"_s << true;
    QTest::newRow("another is stored over the program folder") << QString() << true;
}

void TestTitleScreen::choosingTheProblemFolder()
{
    QFETCH(QString, listed);
    QFETCH(bool, stored);
    Title title;
    addSets(title.env);
    const QString folder = listed.isEmpty() ? title.env.folder.path() : title.env.path(listed);
    QVERIFY(QDir().mkpath(folder));
    if (!listed.isEmpty())
        title.env.writeBytes(listed + u"/あさ.ka5"_s, sampleProblemSetBytes());
    const QString other = title.env.path(u"べつ"_s);
    QVERIFY(QDir().mkpath(other));
    title.env.writeBytes(u"べつ/べつ.ka5"_s, sampleProblemSetBytes());
    if (!listed.isEmpty())
        title.env.state.mondai_folder = folder;
    title.load();
    // Gives the list a selection to lose. The row is expected to be cleared even when the folder
    // stays the same, since the list is read again either way.
    title.screen.select(0);
    const QStringList before = title.screen.view().sets;

    QString offered;
    // Starts at a number no list can have as its size. If the chooser never opened, the check for
    // 1 below would fail, whereas 0 would look like a chooser opened before the message.
    qsizetype toldBefore = -1;
    // Separate from the screen's conversation, so that whatever storing the folder tells or asks
    // does not count among the screen's own messages, of which exactly one is expected.
    ScriptedConversation chooser; // the chooser's own
    title.screen.chooseProblemFolder([&](const QString &start) {
        offered = start;
        toldBefore = title.conversation.turns.size();
        if (stored)
            QVERIFY(storeProblemFolder(title.env.state, title.env.store, chooser, other));
    });

    // How the choice works is told before the chooser opens, on the folder listed.
    QCOMPARE(toldBefore, 1);
    QCOMPARE(title.conversation.told(),
             (QList<Message>{{u"ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                              u"フォルダの中の問題が、自動的に\r表示されるようになります。"_s,
                              u"保存場所の変更について"_s}}));
    QCOMPARE(offered, folder);
    // The list shows the folder stored, or the one it showed, with nothing selected.
    QCOMPARE(title.screen.listFolder(), stored ? other : folder);
    QCOMPARE(title.screen.view().sets, stored ? QStringList{u"べつ.ka5"_s} : before);
    QCOMPARE(title.screen.view().selectedRow, -1);
    QVERIFY(!title.screen.view().startEnabled);
}

void TestTitleScreen::choosingTheFont_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("locked"); // another copy of the program holds the file's lock
    QTest::addColumn<std::optional<DisplayFont>>("chosen");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told"); // empty for no message
    const DisplayFont gothic{u"IPAGothic"_s, true, true};
    const QByteArray gothicBytes("\"app_path\",\"IPAGothic\",#TRUE#,#TRUE#\r\n");
    // A file that differs from the values in memory shows that it is rewritten.
    QTest::newRow("cancelled") << QByteArray("junk") << false << std::optional<DisplayFont>()
                               << installedSettingsBytes << QString();
    // The chosen values replace the font's three fields, while the folder before them is not the
    // font's to change. The row after this one shows it: "/srv/sets" comes from the file as it is
    // then, not from the value in memory.
    QTest::newRow("bold italic font")
        << QByteArray("junk") << false << std::optional<DisplayFont>(gothic) << gothicBytes
        << QString();
    // Another copy chose a problem folder after this one read the file: it stays.
    const QByteArray otherFolder = "\"/srv/sets\",\"Klee One\",#FALSE#,#FALSE#\r\n";
    QTest::newRow("font after another copy chose a folder")
        << otherFolder << false << std::optional<DisplayFont>(gothic)
        << QByteArray("\"/srv/sets\",\"IPAGothic\",#TRUE#,#TRUE#\r\n") << QString();
    QTest::newRow("another copy holds the file")
        << installedSettingsBytes << true << std::optional<DisplayFont>(gothic)
        << installedSettingsBytes
        << u"ほかのコンピュータが「manasettei.dat」を使っているので、いまは書きこめません。\r"
           u"しばらくしてから、もういちどしてください。"_s;
}

void TestTitleScreen::choosingTheFont()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, locked);
    QFETCH(std::optional<DisplayFont>, chosen);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    Title title;
    title.env.writeBytes(u"manasettei.dat"_s, before);
    // Creating the object does not take the lock; only tryLock() does, and with 0 it does not
    // wait. The name has to be the one the program locks for this file. Declared after the Title,
    // it lets go of the lock before the test's folder is cleared away.
    QLockFile other(title.env.path(u"manasettei.dat.lock"_s));
    if (locked)
        QVERIFY(other.tryLock(0));
    title.load();
    // The dialog opens on the font in use.
    const DisplayFont inUse{u"Klee One"_s, false, false};
    QCOMPARE(title.screen.displayFont(), inUse);

    title.screen.chooseFont(chosen);

    QCOMPARE(title.env.readBytes(u"manasettei.dat"_s), bytes);
    // The choice is kept for this run whatever happened to the file.
    const DisplayFont now = chosen.value_or(inUse);
    QCOMPARE(title.screen.displayFont(), now);
    QCOMPARE(title.env.state.font_name, now.family);
    QCOMPARE(title.env.state.font_bold, now.bold);
    QCOMPARE(title.env.state.font_italic, now.italic);
    QCOMPARE(title.conversation.told().size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(title.conversation.told().first().prompt, told);
}

void TestTitleScreen::secretWord_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("told"); // how often who made the program is told
    const int P = Qt::Key_P, I = Qt::Key_I, K = Qt::Key_K, O = Qt::Key_O, R = Qt::Key_R,
              E = Qt::Key_E, X = Qt::Key_X;
    // The word counts when its six keys come directly after one another. Keys before it do no
    // harm, even an E, and the extra E at the end of "pikoree" does not tell it again. Any key in
    // between breaks it, also Shift, a digit or Return, which add no letter.
    QTest::newRow("pikore") << QList<int>{P, I, K, O, R, E} << 1;
    QTest::newRow("xpikore") << QList<int>{X, P, I, K, O, R, E} << 1;
    QTest::newRow("epikore") << QList<int>{E, P, I, K, O, R, E} << 1;
    QTest::newRow("pikoree") << QList<int>{P, I, K, O, R, E, E} << 1;
    QTest::newRow("pikorepikore") << QList<int>{P, I, K, O, R, E, P, I, K, O, R, E} << 2;
    QTest::newRow("pikxore") << QList<int>{P, I, K, X, O, R, E} << 0;
    QTest::newRow("pikor shift e") << QList<int>{P, I, K, O, R, Qt::Key_Shift, E} << 0;
    QTest::newRow("pikor 1 e") << QList<int>{P, I, K, O, R, Qt::Key_1, E} << 0;
    QTest::newRow("pikor return e") << QList<int>{P, I, K, O, R, Qt::Key_Return, E} << 0;
}

void TestTitleScreen::secretWord()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, told);
    Title title;
    title.load();
    for (int key : keys)
        title.screen.keyPressed(key);
    // Builds a list with the message repeated as often as expected: an empty one for 0, two equal
    // entries for "pikorepikore". The size check after it rules out turns of another kind, such as
    // a question.
    QCOMPARE(title.conversation.told(), QList<Message>(told, {u"ぴこれ　ぽこ"_s, u"制作"_s}));
    QCOMPARE(title.conversation.turns.size(), told);
}

// Runs on a QCoreApplication, without a graphical session. That suffices because the screen is
// driven by calls and its windows are only recorded; a test that showed a real widget would need
// another main macro.
QTEST_GUILESS_MAIN(TestTitleScreen)
#include "tst_title_screen.moc"
