// Every save of the program, made while its folder cannot take the file: a read-only file
// system, the target replaced by a folder, a full file system. The old files must stay whole,
// and every save whose loss the user would not notice must say so.

#include "fonts.h"
#include "frmfile.h"
#include "frmhyosi.h"
#include "frmkekka.h"
#include "frmmondai.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "records_driver.h"
#include "sjis.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The ways a save is made to fail. ReadOnly and FullDisk alter the whole mounted file system,
// while TargetIsFolder alters only the path that the save replaces. saveKeepsOldFiles brings the
// failure about between a save's prepare and its act, so the setup can still write its files.
enum class Failure { ReadOnly, TargetIsFolder, FullDisk };

const QString settingsFile = QStringLiteral("manasettei.dat");
const QString listFile = QStringLiteral("k5siyou.dat");
const QString sharedResults = QStringLiteral("kanji25.dat");
const QString oldSet = QStringLiteral("old.ka5");
// fill() writes this file to use up the space, and snapshot() skips it by this name, so the
// padding never enters the comparison of old and new files.
const QString filler = QStringLiteral("filler");

// True only if the program ended by itself within 30 seconds with exit code 0. A program that
// cannot be started makes waitForFinished return false, so a machine without the mount command
// simply reports a failed mount.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Every file under the folder with its bytes, and every folder, so that any change shows.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // The map sorts by name, so two snapshots list their keys in the same order whatever order the
    // directory was read in.
    QMap<QString, QByteArray> files;
    // Hidden and system entries are taken in as well, so a temporary file left by a failed save
    // shows up as an extra key. Subdirectories are entered, so the content of a folder put in the
    // target's place is compared too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (name == filler)
            continue;
        QFile file(path);
        // A folder gets a trailing slash and no bytes. A target that turned from a folder into a
        // file would change its key from "k5siyou.dat/" to "k5siyou.dat" and so be noticed.
        if (it.fileInfo().isDir())
            files.insert(name + u'/', QByteArray());
        else if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
        else
            files.insert(name, QByteArray("<unreadable>"));
    }
    return files;
}

// A program folder on a small file system of its own, so that it can be made read-only or
// full whatever user runs the test.
class SmallFileSystem {
public:
    // m_program is built from m_root, which works only because m_root is declared first: members
    // are initialised in the order of their declaration.
    SmallFileSystem() : m_program(m_root.filePath(QStringLiteral("program")))
    {
        QDir().mkpath(m_program);
        // If the mount is refused, m_mounted stays false and m_program is an ordinary folder on
        // the surrounding file system. Callers must therefore check mounted() before they rely on
        // makeReadOnly() or fill().
        m_mounted = run(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_program});
    }
    ~SmallFileSystem()
    {
        // This body runs before the members are destroyed, so the file system is detached before
        // m_root removes its directory tree.
        if (m_mounted) {
            // The windows make the program folder current; a lazy unmount lets that go.
            QDir::setCurrent(m_root.path());
            run(QStringLiteral("umount"), {QStringLiteral("-l"), m_program});
        }
    }
    // A copy would unmount the same folder a second time.
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString program() const { return m_program; }
    // A path next to the mount point, not in it: files placed here stay readable and writable when
    // the program folder is read-only or full.
    QString outside(const QString &name) const { return m_root.filePath(name); }

    bool makeReadOnly() const
    {
        // The remount changes the existing mount in place, so the files already written stay
        // there. It is refused while a file on it is open for writing, so prepare must have closed
        // its files.
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_program});
    }

    // Fills the file system to the last byte.
    bool fill() const
    {
        QFile file(QDir(m_program).filePath(filler));
        // Without a buffer each write goes straight to the file system, so its return value tells
        // whether the bytes really fitted. A buffered write would report success first and fail
        // only when flushed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        // Whole pages go first, at most 16 of them in 64k; the first short or failed write ends
        // that loop. Single bytes then use up whatever is left.
        const QByteArray page(4096, 'x');
        while (file.write(page) == page.size()) {
        }
        while (file.write("x", 1) == 1) {
        }
        file.close();
        // Nothing more fits: a probe file gets no byte.
        QFile probe(QDir(m_program).filePath(QStringLiteral("probe")));
        // Creating the probe may still work on a full file system, because an empty file needs no
        // data page. Only an opened probe that refuses its byte counts as full; one that cannot be
        // opened gives false.
        bool full =
            probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
        probe.close();
        // The probe must go again before the first snapshot is taken, or it would count as one of
        // the program's files.
        probe.remove();
        return full;
    }

private:
    QTemporaryDir m_root;
    QString m_program;
    bool m_mounted = false;
};

bool clickName(const QWidget *window, int row)
{
    // Rows count from 0. A missing or hidden list, or a row past the last one, gives false and no
    // click.
    auto *list = drive::find<QListWidget>(window, QStringLiteral("List1"));
    if (!list || !list->isVisible() || row >= list->count())
        return false;
    // Item rectangles are in the coordinates of the viewport, so the click goes to the viewport
    // and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
    return true;
}

// One way of saving, split in two: prepare sets up the files while the folder still works, act
// drives the window once the failure is in force. Checks inside either function leave only that
// function when they fail, so the caller has to ask whether the test has failed.
struct Save {
    QString target; // the file the save replaces
    std::function<void(TestEnvironment &, SmallFileSystem &)> prepare;
    std::function<void(TestEnvironment &, SmallFileSystem &)> act;
    // The program's rules keep this failure quiet; a target that is no regular file is told
    // all the same, since nothing will ever be written there.
    bool silent = false;
    // A list that is a folder holds nobody to delete, so deleting has no folder case.
    bool targetCanBeFolder = true;
};

QByteArray learnerList(const QStringList &names)
{
    // The count stands on its own line with a space on each side. Two names give " 2 \r\n"
    // followed by two lines, each ended by "\r\n".
    QString text = QStringLiteral(" %1 \r\n").arg(names.size());
    for (const QString &name : names)
        text += name + QStringLiteral("\r\n");
    return cp932(text);
}

// Each listed learner also gets a results file with two records, so a deletion that goes only
// halfway shows either in the list or in those files.
void installLearners(TestEnvironment &env)
{
    const QStringList names{QStringLiteral("はなこ"), QStringLiteral("たろう")};
    env.writeBytes(listFile, learnerList(names));
    for (const QString &name : names)
        env.writeBytes(QStringLiteral("k5") + name + QStringLiteral(".dat"),
                       records::resultsFile(records::sampleRecords(2)));
}

void installSharedResults(TestEnvironment &env)
{
    env.writeBytes(sharedResults, records::resultsFile(records::sampleRecords(3)));
}

QMap<QString, Save> saves()
{
    // Entries that leave out the last members take the defaults: not silent, and with a folder
    // case. Only "font" is silent; the two deletions pass false, false to drop the folder case.
    QMap<QString, Save> all;
    all.insert(QStringLiteral("font"),
               {settingsFile, [](TestEnvironment &, SmallFileSystem &) {},
                [](TestEnvironment &env, SmallFileSystem &) {
                    Frmhyosi title(env.context());
                    title.show();
                    env.dialogs.fonts = {QFont(QStringLiteral("IPAGothic"))};
                    QVERIFY(drive::choose(&title, QStringLiteral("mnufont")));
                    // The choice lives on in memory for this run.
                    QCOMPARE(env.state.font_name, QStringLiteral("IPAGothic"));
                },
                true});
    all.insert(QStringLiteral("folder chooser store"),
               {settingsFile,
                [](TestEnvironment &, SmallFileSystem &fs) {
                    // The new folder really exists and lies outside the small file system, so only
                    // the writing of the settings file can fail.
                    QDir().mkpath(fs.outside(QStringLiteral("sets")));
                },
                [](TestEnvironment &env, SmallFileSystem &fs) {
                    Frmfile chooser(env.context(),
                                    env.folder.problemFolder(env.state.mondai_folder));
                    chooser.show();
                    auto *box = drive::find<QLineEdit>(&chooser, QStringLiteral("txthenko"));
                    QVERIFY(box);
                    box->setText(fs.outside(QStringLiteral("sets")));
                    QVERIFY(drive::click(&chooser, QStringLiteral("cmdhenko")));
                    // prepare left this state alone, so the value from before the click must still
                    // be there, and the chooser must stay open for another try.
                    QCOMPARE(env.state.mondai_folder, QStringLiteral("app_path"));
                    QVERIFY(chooser.isVisible());
                }});
    all.insert(QStringLiteral("folder chooser reset"),
               {settingsFile,
                [](TestEnvironment &env, SmallFileSystem &fs) {
                    const QString sets = fs.outside(QStringLiteral("sets"));
                    QDir().mkpath(sets);
                    // File and state name the same folder beforehand, so the reset has a setting
                    // to undo in both.
                    env.writeBytes(settingsFile, cp932(QStringLiteral("\"%1\",\"Klee One\","
                                                                      "#FALSE#,#FALSE#\r\n")
                                                           .arg(sets)));
                    env.state.mondai_folder = sets;
                },
                [](TestEnvironment &env, SmallFileSystem &fs) {
                    Frmfile chooser(env.context(),
                                    env.folder.problemFolder(env.state.mondai_folder));
                    chooser.show();
                    QVERIFY(drive::click(&chooser, QStringLiteral("cmdmodoru")));
                    // The reset could not be written, so the state must go on agreeing with the
                    // old file.
                    QCOMPARE(env.state.mondai_folder, fs.outside(QStringLiteral("sets")));
                }});
    all.insert(QStringLiteral("new learner"),
               {listFile, [](TestEnvironment &env, SmallFileSystem &) { installLearners(env); },
                [](TestEnvironment &env, SmallFileSystem &) {
                    Frmsiyousya window(env.context());
                    window.show();
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    QVERIFY(drive::click(&window, QStringLiteral("Option3")));
                    QVERIFY(
                        drive::type(&window, QStringLiteral("Text1"), QStringLiteral("じろう")));
                    QVERIFY(drive::click(&window, QStringLiteral("Command2")));
                    // A learner who could not be put on the list must not become the current one
                    // either.
                    QVERIFY(env.state.siyousya.isEmpty());
                }});
    all.insert(QStringLiteral("delete learner"),
               {listFile, [](TestEnvironment &env, SmallFileSystem &) { installLearners(env); },
                [](TestEnvironment &env, SmallFileSystem &) {
                    Frmsiyousya window(env.context());
                    window.show();
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    QVERIFY(clickName(&window, 0));
                    // The answer is laid ready before the click, because the question comes up
                    // while the click is being handled.
                    env.messages.answers = {true};
                    QVERIFY(drive::click(&window, QStringLiteral("cmddel")));
                    // Both installed names must still be shown, since the file still lists both.
                    QCOMPARE(drive::find<QListWidget>(&window, QStringLiteral("List1"))->count(),
                             2);
                },
                false, false});
    all.insert(QStringLiteral("delete all learners"),
               {listFile, [](TestEnvironment &env, SmallFileSystem &) { installLearners(env); },
                [](TestEnvironment &env, SmallFileSystem &) {
                    Frmsiyousya window(env.context());
                    window.show();
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    env.messages.answers = {true};
                    QVERIFY(drive::choose(&window, QStringLiteral("mnuallclear")));
                },
                false, false});
    all.insert(QStringLiteral("score screen records the run"),
               {sharedResults,
                [](TestEnvironment &env, SmallFileSystem &) {
                    installSharedResults(env);
                    env.loadSampleSet(false);
                    // The state of a finished drill with seven right answers; seiseki_siyou is on
                    // so that the score screen has a run to record.
                    env.state.seikai_su = 7;
                    env.state.seiseki_siyou = true;
                },
                [](TestEnvironment &env, SmallFileSystem &) {
                    Frmtokuten score(env.context());
                    // What went wrong is told once the score screen is on screen.
                    score.show();
                    // The save may come only after show() has returned, so this runs the event
                    // loop until the message is there.
                    QTRY_COMPARE(env.messages.boxes.size(), 1);
                    // The run is tried once: a table loaded afterwards tries no save of its own.
                    records::OpenResultsTable open_later(env.context());
                    open_later.load();
                    QCOMPARE(env.messages.boxes.size(), 1);
                }});
    all.insert(QStringLiteral("results table OK"),
               {sharedResults,
                [](TestEnvironment &env, SmallFileSystem &) { installSharedResults(env); },
                [](TestEnvironment &env, SmallFileSystem &) {
                    records::OpenResultsTable open_table(env.context());
                    Frmkekka &table = open_table.table;
                    open_table.load();
                    table.show();
                    auto *name = drive::find<QLineEdit>(&table, QStringLiteral("txtnamae"));
                    QVERIFY(name);
                    // setText needs no keyboard focus, so this case does not wait for the window
                    // to become active.
                    name->setText(QStringLiteral("ゆうき"));
                    QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
                }});
    all.insert(QStringLiteral("results table clear"),
               {sharedResults,
                [](TestEnvironment &env, SmallFileSystem &) { installSharedResults(env); },
                [](TestEnvironment &env, SmallFileSystem &) {
                    records::OpenResultsTable open_table(env.context());
                    Frmkekka &table = open_table.table;
                    open_table.load();
                    table.show();
                    env.messages.answers = {true};
                    QVERIFY(drive::click(&table, QStringLiteral("cmdkesu")));
                }});
    all.insert(
        QStringLiteral("editor save"),
        {oldSet,
         [](TestEnvironment &env, SmallFileSystem &fs) {
             env.writeBytes(oldSet, sampleProblemSetBytes());
             QFile source(fs.outside(QStringLiteral("other.ka5")));
             QVERIFY(source.open(QIODevice::WriteOnly));
             QByteArray other = sampleProblemSetBytes();
             // One word makes the two sets differ, so a changed old.ka5 shows in the snapshot, and
             // the editor's text tells which set it holds.
             other.replace(cp932(QStringLiteral("川")), cp932(QStringLiteral("河")));
             source.write(other);
         },
         [](TestEnvironment &env, SmallFileSystem &fs) {
             Frmmondai editor(env.context());
             editor.show();
             // The names answer two file dialogs in turn: cmdyomikomu reads other.ka5, then
             // cmdhozon is pointed at old.ka5.
             env.dialogs.fileNames = {fs.outside(QStringLiteral("other.ka5")), env.path(oldSet)};
             QVERIFY(drive::click(&editor, QStringLiteral("cmdyomikomu")));
             // Loading must pass without a message, so that a box found at the end can only come
             // from the save.
             QVERIFY(env.messages.boxes.isEmpty());
             QVERIFY(drive::click(&editor, QStringLiteral("cmdhozon")));
             // The ten problems stay in the editor for another try.
             QCOMPARE(drive::textOf(&editor, QStringLiteral("Text2")), QStringLiteral("河"));
         }});
    return all;
}

void makeFolder(const QString &path)
{
    // The file has to go first, because a folder cannot be made under a name that is taken.
    QFile::remove(path);
    QDir().mkpath(path);
    // With a file in it the folder can neither be removed as an empty one nor be replaced by a
    // rename, and the snapshot shows whether its content was kept.
    QFile inside(QDir(path).filePath(QStringLiteral("inside")));
    if (inside.open(QIODevice::WriteOnly))
        inside.write("kept");
}

} // namespace

// Lets the enum travel in a QVariant, which the data column and QFETCH need. The macro specialises
// a template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class TestWriteFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveKeepsOldFiles_data();
    void saveKeepsOldFiles();
};

void TestWriteFailures::initTestCase()
{
    installFontSubstitutions();
    // Tries one mount before any test. A skip here skips every test function of the class.
    SmallFileSystem probe;
    if (!probe.mounted())
        QSKIP("a small file system cannot be mounted here (the test needs root and mount): "
              "write failures are not tested");
}

void TestWriteFailures::saveKeepsOldFiles_data()
{
    // A row carries only the name of the save and the kind of failure; the test looks the
    // functions up again in saves() by that name.
    QTest::addColumn<QString>("save");
    QTest::addColumn<Failure>("failure");
    const QList<QPair<const char *, Failure>> failures{
        {"read-only", Failure::ReadOnly},
        {"target is a folder", Failure::TargetIsFolder},
        {"full disk", Failure::FullDisk}};
    const QStringList names = saves().keys();
    const QMap<QString, Save> all = saves();
    for (const QString &name : names) {
        // Ten saves with three failures each make 30 rows, less the folder case of the two
        // deletions: 28. A row is called, for example, "font, full disk".
        for (const auto &[label, failure] : failures)
            if (failure != Failure::TargetIsFolder || all.value(name).targetCanBeFolder)
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QString::fromLatin1(label)))
                    << name << failure;
    }
}

void TestWriteFailures::saveKeepsOldFiles()
{
    QFETCH(QString, save);
    QFETCH(Failure, failure);
    const Save s = saves().value(save);
    // Declared before env, so it is destroyed after it: the environment is gone by the time the
    // folder is unmounted.
    SmallFileSystem fs;
    QVERIFY(fs.mounted());
    TestEnvironment env(fs.program());
    s.prepare(env, fs);
    switch (failure) {
    case Failure::ReadOnly:
        QVERIFY(fs.makeReadOnly());
        break;
    case Failure::TargetIsFolder:
        makeFolder(env.path(s.target));
        break;
    case Failure::FullDisk:
        QVERIFY(fs.fill());
        break;
    }
    // Taken after the failure was set up, so the folder in the target's place belongs to the
    // expected state.
    const QMap<QString, QByteArray> before = snapshot(fs.program());
    // Without a target there would be no old file to keep and the comparison would prove nothing.
    // For the editor this asks for "old.ka5", or "old.ka5/" in the folder case.
    QVERIFY(before.contains(failure == Failure::TargetIsFolder ? s.target + u'/' : s.target));

    s.act(env, fs);
    // A failed check inside act has returned from act only, so the test must stop here by itself.
    if (QTest::currentTestFailed())
        return;

    const QMap<QString, QByteArray> after = snapshot(fs.program());
    // The names come first: an added or vanished file fails here, so the loop below only has to
    // compare contents.
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(" now holds ") +
                            QString::fromLatin1(after.value(it.key()).toPercentEncoding())));
    // A silent save must show no box on a read-only or full file system, but it must speak when
    // its target is a folder.
    if (s.silent && failure != Failure::TargetIsFolder) {
        QVERIFY(env.messages.boxes.isEmpty());
    } else {
        QVERIFY(!env.messages.boxes.isEmpty());
        // Every failure is told as one: the last box names what could not be done.
        const QString prompt = env.messages.boxes.last().prompt;
        QVERIFY2(prompt.contains(QStringLiteral("でした")) ||
                     prompt.contains(QStringLiteral("できません")),
                 qPrintable(prompt));
    }
}

QTEST_MAIN(TestWriteFailures)
#include "tst_write_failures.moc"
