// Anybody who can write to a shared program folder can put a link, a pipe or a device in the
// place of a data file, or of the lock beside it. Every action that reads or writes that file
// must then leave everything outside the folder as it was, leave the planted thing in its
// place, and say so, naming the file.

#include "fonts.h"
#include "frmfile.h"
#include "frmhyosi.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "kidou.h"
#include "records_driver.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// LockIsLink plants a link at the lock's path and leaves the data file as prepare wrote it; the
// other five values take the place of the data file itself.
enum class Plant { LinkToFile, DanglingLink, LinkToDevice, LinkToFolder, Pipe, LockIsLink };

const QString settingsFile = u"manasettei.dat"_s;
const QString listFile = u"k5siyou.dat"_s;
const QString sharedResults = u"kanji25.dat"_s;
const QString hanakoResults = u"k5はなこ.dat"_s;
const QString jiroResults = u"k5じろう.dat"_s;

// The first line holds the count between blanks, then comes one name a line, all with CR LF and
// encoded by cp932. Two names give " 2 " followed by two name lines.
QByteArray listOf(const QStringList &names)
{
    QString text = u" %1 \r\n"_s.arg(names.size());
    for (const QString &name : names)
        text += name + u"\r\n"_s;
    return cp932(text);
}

// What a file outside holds: something the program would gladly read and write back, had it
// followed the link.
QByteArray outsideContent(const QString &target)
{
    if (target == settingsFile)
        return "\"app_path\",\"IPAGothic\",#TRUE#,#FALSE#\r\n";
    if (target == listFile)
        return listOf({u"はなこ"_s, u"たろう"_s});
    // Every target other than the settings and the list is a results file, so this covers the
    // shared one and the learners' own.
    return records::resultsFile(records::sampleRecords(2));
}

// The test runs prepare before it plants anything and act afterwards, so prepare may write the
// very file that is then replaced.
struct Action {
    QString target;   // the data file the action reads or writes
    // This can differ from target: the results file of a new learner is made under the lock of the
    // learner list.
    QString lockedBy; // the file whose lock the action takes; empty when it takes none
    std::function<void(TestEnvironment &)> prepare;
    std::function<void(TestEnvironment &)> act;
};

// Writes a list of two learners and a results file for each. じろう is left out, so the actions that
// add him start without a k5じろう.dat.
void installLearners(TestEnvironment &env)
{
    env.writeBytes(listFile, listOf({u"はなこ"_s, u"たろう"_s}));
    for (const QString &name : {u"はなこ"_s, u"たろう"_s})
        env.writeBytes(u"k5"_s + name + u".dat"_s, records::resultsFile(records::sampleRecords(2)));
}

// Makes はなこ the current learner with personal records on, which moves the score screen and the
// results table from the shared file to k5はなこ.dat.
void asLearner(TestEnvironment &env)
{
    installLearners(env);
    env.state.kojin_kiroku = true;
    env.state.siyousya = u"はなこ"_s;
}

// The actions of a person at the screen; a step that the planted file makes impossible (no
// learner to delete when the list is not read) is simply not taken.
void addLearner(TestEnvironment &env, const QString &name)
{
    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(drive::click(&window, u"Option3"_s));
    QVERIFY(drive::type(&window, u"Text1"_s, name));
    QVERIFY(drive::click(&window, u"Command2"_s));
}

void deleteFirstLearner(TestEnvironment &env)
{
    Frmsiyousya window(env.context());
    window.show();
    auto *list = drive::find<QListWidget>(&window, u"List1"_s);
    QVERIFY(list);
    if (!list->isVisible() || list->count() == 0)
        return;
    list->setCurrentRow(0);
    // The answer has to be in place before the click, because the question comes up while the
    // click is being handled.
    env.messages.answers = {true};
    QVERIFY(drive::click(&window, u"cmddel"_s));
}

void deleteAllLearners(TestEnvironment &env)
{
    Frmsiyousya window(env.context());
    window.show();
    env.messages.answers = {true};
    // The result is left unchecked, unlike the clicks elsewhere: a menu entry that cannot be
    // chosen is a step not taken, and the test goes on to its own comparisons.
    drive::choose(&window, u"mnuallclear"_s);
}

void recordRun(TestEnvironment &env)
{
    env.loadSampleSet(false);
    env.state.seikai_su = 6;
    env.state.seiseki_siyou = true;
    Frmtokuten score(env.context());
    // What went wrong is told once the score screen is on screen.
    score.show();
    // Keeps the event loop turning until a message arrives. The window is local to this function,
    // so returning at once would destroy it before the message could come.
    QTRY_VERIFY(!env.messages.boxes.isEmpty());
}

void tableOk(TestEnvironment &env)
{
    records::OpenResultsTable open_table(env.context());
    // Only a reference into open_table, which must therefore outlive every use of the window.
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    auto *name = drive::find<QLineEdit>(&table, u"txtnamae"_s);
    QVERIFY(name);
    name->setText(u"ゆうき"_s);
    QVERIFY(drive::click(&table, u"cmdok"_s));
}

void tableClear(TestEnvironment &env)
{
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    env.messages.answers = {true};
    QVERIFY(drive::click(&table, u"cmdkesu"_s));
}

// The keys are the labels stored in the data rows, and the test function builds the map again to
// look its action up by label. QMap keeps them sorted, so rows run in key order, not in the order
// of insertion here.
QMap<QString, Action> actions()
{
    const auto none = [](TestEnvironment &) {};
    QMap<QString, Action> all;
    // The start takes no lock, so lockedBy is empty and the lock plant is left out for it.
    all.insert(u"start"_s, {settingsFile, QString(), none, [](TestEnvironment &env) {
                                // Clears what the environment had set up, so that the font
                                // compared below comes from the start itself. The outside file
                                // names IPAGothic; a followed link would show up as that name
                                // instead of Klee One.
                                env.state = SharedState();
                                kidou(env.context());
                                // The file is not read: the start goes on with the defaults.
                                QCOMPARE(env.state.font_name, u"Klee One"_s);
                            }});
    all.insert(u"font"_s, {settingsFile, settingsFile, none, [](TestEnvironment &env) {
                               Frmhyosi title(env.context());
                               title.show();
                               env.dialogs.fonts = {QFont(u"IPAGothic"_s)};
                               QVERIFY(drive::choose(&title, u"mnufont"_s));
                           }});
    // The folder is made beforehand so that the new choice is a real one and the planted settings
    // file is what stands in the way. As the choice cannot be stored, the state must keep
    // "app_path".
    all.insert(u"folder chooser store"_s,
               {settingsFile, settingsFile,
                [](TestEnvironment &env) { QDir().mkpath(env.path(u"sets"_s)); },
                [](TestEnvironment &env) {
                    Frmfile chooser(env.context(),
                                    env.folder.problemFolder(env.state.mondai_folder));
                    chooser.show();
                    auto *box = drive::find<QLineEdit>(&chooser, u"txthenko"_s);
                    QVERIFY(box);
                    box->setText(env.path(u"sets"_s));
                    QVERIFY(drive::click(&chooser, u"cmdhenko"_s));
                    QCOMPARE(env.state.mondai_folder, u"app_path"_s);
                }});
    // Begins with a folder other than "app_path", so that going back would be a visible change;
    // the state must still hold the old folder when the settings cannot be written.
    all.insert(u"folder chooser reset"_s,
               {settingsFile, settingsFile,
                [](TestEnvironment &env) { env.state.mondai_folder = env.folder.path(); },
                [](TestEnvironment &env) {
                    Frmfile chooser(env.context(),
                                    env.folder.problemFolder(env.state.mondai_folder));
                    chooser.show();
                    QVERIFY(drive::click(&chooser, u"cmdmodoru"_s));
                    QCOMPARE(env.state.mondai_folder, env.folder.path());
                }});
    all.insert(u"new learner"_s, {listFile, listFile, installLearners,
                                  [](TestEnvironment &env) { addLearner(env, u"じろう"_s); }});
    all.insert(u"delete learner"_s, {listFile, listFile, installLearners, deleteFirstLearner});
    all.insert(u"delete all learners"_s, {listFile, listFile, installLearners, deleteAllLearners});
    // Target and lock belong to different files here. With the lock planted, the link is
    // k5siyou.dat.lock and the message must name k5siyou.dat; with the other plants it must name
    // k5じろう.dat.
    all.insert(u"new learner's results file"_s,
               {jiroResults, listFile, installLearners, [](TestEnvironment &env) {
                    addLearner(env, u"じろう"_s);
                    // The learner is not added without a results file of its own.
                    QCOMPARE(env.readBytes(listFile), listOf({u"はなこ"_s, u"たろう"_s}));
                }});
    all.insert(u"score screen records the run"_s, {sharedResults, sharedResults, none, recordRun});
    all.insert(u"score screen records a learner's run"_s,
               {hanakoResults, hanakoResults, asLearner, recordRun});
    all.insert(u"results table OK"_s, {sharedResults, sharedResults, none, tableOk});
    all.insert(u"learner's results table OK"_s, {hanakoResults, hanakoResults, asLearner, tableOk});
    all.insert(u"results table clear"_s, {sharedResults, sharedResults, none, tableClear});
    all.insert(u"learner's results table clear"_s,
               {hanakoResults, hanakoResults, asLearner, tableClear});
    return all;
}

// Everything in a folder with its kind and bytes, links not followed, so that any change shows.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    // System is needed for pipes, devices and dangling links to be listed at all. Without
    // FollowSymlinks the iterator does not go down into a linked folder, so the contents of box
    // are not counted as part of the program folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        // lstat describes the link itself, where stat would describe what it points to. An entry
        // that vanishes after being listed is kept as "gone", so it still shows as a difference.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            entries.insert(QDir(folder).relativeFilePath(path), "gone");
            continue;
        }
        // The octal mode holds both kind and permissions, so a plain file with mode 0644 begins
        // with "100644". The device number tells one device node from another.
        QByteArray what =
            QByteArray::number(info.st_mode, 8) + ' ' + QByteArray::number(quint64(info.st_rdev));
        // Only regular files are opened: opening a pipe for reading would wait for a writer that
        // never comes.
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            what += ' ' + (file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable");
        } else if (S_ISLNK(info.st_mode)) {
            what += " -> " + QFile::encodeName(QFile::symLinkTarget(path));
        }
        entries.insert(QDir(folder).relativeFilePath(path), what);
    }
    return entries;
}

} // namespace

// Lets a Plant travel through the QVariant-based data table, for addColumn and QFETCH. The macro
// has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Plant)

class TestPlantedLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingOutsideChanges_data();
    void nothingOutsideChanges();
};

void TestPlantedLinks::initTestCase()
{
    installFontSubstitutions();
}

void TestPlantedLinks::nothingOutsideChanges_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Plant>("plant");
    const QList<QPair<const char *, Plant>> plants{{"link to a file outside", Plant::LinkToFile},
                                                   {"dangling link", Plant::DanglingLink},
                                                   {"link to a device", Plant::LinkToDevice},
                                                   {"link to a folder", Plant::LinkToFolder},
                                                   {"pipe", Plant::Pipe},
                                                   {"lock is a link", Plant::LockIsLink}};
    const QMap<QString, Action> all = actions();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        for (const auto &[label, plant] : plants) {
            // Of the 14 actions only "start" takes no lock, so the table has 14 × 6 − 1 = 83 rows.
            if (plant == Plant::LockIsLink && it->lockedBy.isEmpty())
                continue;
            QTest::newRow(qPrintable(it.key() + u", "_s + QString::fromLatin1(label)))
                << it.key() << plant;
        }
    }
}

void TestPlantedLinks::nothingOutsideChanges()
{
    QFETCH(QString, action);
    QFETCH(Plant, plant);
    const Action a = actions().value(action);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString diary = outside.filePath(u"diary.txt"_s);
    {
        // The inner block closes the file, so its bytes are on disk before the snapshot reads
        // them.
        QFile file(diary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outsideContent(a.target));
    }
    // The folder that LinkToFolder points to. It holds a file of its own, so that a change made
    // through the link shows inside it as well.
    QVERIFY(QDir().mkpath(outside.filePath(u"box"_s)));
    {
        QFile file(outside.filePath(u"box/inside"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outsideContent(a.target));
    }
    const QString device = outside.filePath(u"device"_s);
    // Only the device rows make a node, so the other rows run without the privilege it needs, and
    // QSKIP gives up just the current row. The node lies in the outside folder, where the snapshot
    // records its kind and number.
    if (plant == Plant::LinkToDevice &&
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("a device node cannot be made here (it needs root)");

    TestEnvironment env;
    // Must come before planting: written afterwards, the prepared files would go through the link
    // and change the outside folder.
    a.prepare(env);
    const QString planted =
        env.path(plant == Plant::LockIsLink ? a.lockedBy + u".lock"_s : a.target);
    // Neither QFile::link nor mkfifo replaces an existing entry, so a file that prepare wrote has
    // to go first. The result is ignored because often there is nothing to remove.
    QFile::remove(planted);
    switch (plant) {
    case Plant::LinkToFile:
    case Plant::LockIsLink:
        QVERIFY(QFile::link(diary, planted));
        break;
    case Plant::DanglingLink:
        // absent.txt is never made, so a write that went through the link would create it and add
        // an entry to the outside snapshot.
        QVERIFY(QFile::link(outside.filePath(u"absent.txt"_s), planted));
        break;
    case Plant::LinkToDevice:
        QVERIFY(QFile::link(device, planted));
        break;
    case Plant::LinkToFolder:
        QVERIFY(QFile::link(outside.filePath(u"box"_s), planted));
        break;
    case Plant::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0666), 0);
        break;
    }
    // Both snapshots are taken after planting and right before the action, so the test's own
    // preparations do not count as changes.
    const QMap<QString, QByteArray> outsideBefore = snapshot(outside.path());
    const QMap<QString, QByteArray> plantedBefore = snapshot(env.folder.path());

    a.act(env);
    // A failed QVERIFY inside act returns only from that helper or lambda, so the failure has to
    // be asked for here to end the row.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(snapshot(outside.path()), outsideBefore);
    const QString plantedName = QFileInfo(planted).fileName();
    // Only the planted entry is compared, since an action may rightly touch other files in the
    // program folder. Had it been removed, value() would give empty bytes, which differ from the
    // recorded mode.
    QCOMPARE(snapshot(env.folder.path()).value(plantedName), plantedBefore.value(plantedName));
    // Told, with the file's name.
    const QString named = plant == Plant::LockIsLink ? a.lockedBy : a.target;
    bool told = false;
    // Questions do not count: being asked to confirm a deletion is not being told that it failed.
    for (const ScriptedMessages::Box &box : std::as_const(env.messages.boxes))
        told = told || (!box.question && box.prompt.contains(named));
    QVERIFY2(told, qPrintable(u"no message names "_s + named));
}

// The actions show real widgets, so the test needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestPlantedLinks)
#include "tst_planted_links.moc"
