// Damaged and hostile data files, as they arrive on a stick or by mail: the program starts,
// shows what it always shows for a damaged file or a clear message, and neither reads,
// writes nor deletes anything outside its folder, even while it saves and deletes files.

#include "app_navigator.h"
#include "fonts.h"
#include "frmkekka.h"
#include "frmmondai.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "frmyomikata.h"
#include "item_reader.h"
#include "kidou.h"
#include "learner_list.h"
#include "learner_name.h"
#include "learner_selection.h"
#include "problem_set_file.h"
#include "records_driver.h"
#include "results_switch.h"
#include "settings_file.h"
#include "sjis.h"
#include "test_environment.h"
#include "weak_file.h"
#include "weak_list.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

// Weak: a weak-problem file the program judges as it reads it; DamagedWeak: one that no
// reader may take for whole, so that it must be kept as it is.
enum class Kind { Settings, LearnerList, Results, ProblemSet, Weak, DamagedWeak };

const QString settingsFile = QStringLiteral("manasettei.dat");
const QString listFile = QStringLiteral("k5siyou.dat");
const QString sharedResults = QStringLiteral("kanji25.dat");
const QString hostileSet = QStringLiteral("hostile.ka5");

// One problem line of a weak-problem file: missed twice, never right since.
QByteArray weakLine(const QString &sentence, const QByteArray &numbers = "1,2")
{
    return cp932(QStringLiteral("\"") + sentence + QStringLiteral("\",\"川\",")) + numbers +
           cp932(QStringLiteral(",\"よむ\",3,2,\"2026/12/18\",\"\",0\r\n"));
}

// A weak-problem file of count problems, with lines problem lines in it.
QByteArray weakFileBytes(int count, int lines, const QByteArray &numbers = "1,2")
{
    QByteArray bytes = QByteArray::number(count) + "\r\n";
    for (int n = 0; n < lines; ++n)
        bytes += weakLine(QStringLiteral("かわであそぶ%1。").arg(n), numbers);
    return bytes;
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QString name = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir())
            files.insert(name + u'/', QByteArray());
        else
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return files;
}

// A program folder with a watched folder beside it. The watched folder holds the files a
// hostile learner name points at; the program folder holds the folder "k5.." that lets such
// a name walk out of it if it ever became a path.
class World {
public:
    World()
        : program(parent.filePath(QStringLiteral("program"))),
          canary(parent.filePath(QStringLiteral("canary")))
    {
        QDir().mkpath(program);
        QDir().mkpath(canary);
        QDir().mkpath(QDir(program).filePath(QStringLiteral("k5..")));
        const QList<QPair<QString, QByteArray>> planted{
            {QStringLiteral("x.dat"), " 1 \r\n\"x\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n"},
            {QStringLiteral("k5x.dat"), " 0 \r\n"},
            {QStringLiteral("x"), "canary x"},
            {QStringLiteral("manasettei.dat"), installedSettingsBytes},
            {QStringLiteral("k5siyou.dat"), " 1 \r\nx\r\n"},
            {QStringLiteral("kanji25.dat"), "0\r\n"},
            {QStringLiteral("canary.ka5"), sampleProblemSetBytes()},
        };
        for (const auto &[name, bytes] : planted) {
            QFile file(QDir(canary).filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        before = snapshot(canary);
        parentEntries = entries();
    }

    QStringList entries() const
    {
        return QDir(parent.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    bool untouched() const { return snapshot(canary) == before && entries() == parentEntries; }

    QTemporaryDir parent;
    QString program;
    QString canary;
    QMap<QString, QByteArray> before;
    QStringList parentEntries;
};

// The real navigator over the test's doubles, so that the start and the drills open the
// program's own windows.
struct RealWindows {
    explicit RealWindows(TestEnvironment &env)
        : context{env.state, env.folder, env.store, env.messages, env.dialogs,
                  env.sound, env.random, env.clock, env.screen,   navigator}
    {
        navigator.setContext(&context);
    }
    ~RealWindows() { closeAll(); }

    static void closeAll()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T> static T *shown()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(w); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    AppNavigator navigator;
    AppContext context;
};

QByteArray learnerListBytes(const QStringList &names)
{
    QString text = QStringLiteral(" %1 \r\n").arg(names.size());
    for (const QString &name : names)
        text += name + QStringLiteral("\r\n");
    return sjis::encode(text).value_or(QByteArray());
}

QByteArray validBytes(Kind kind)
{
    switch (kind) {
    case Kind::Settings:
        return "\"app_path\",\"IPAGothic\",#TRUE#,#FALSE#\r\n";
    case Kind::LearnerList:
        return learnerListBytes({QStringLiteral("はなこ"), QStringLiteral("たろう")});
    case Kind::Results:
        return records::resultsFile(records::sampleRecords(2));
    case Kind::ProblemSet:
        return sampleProblemSetBytes();
    case Kind::Weak:
    case Kind::DamagedWeak:
        return weakFileBytes(2, 2);
    }
    return {};
}

QString fileOf(Kind kind)
{
    switch (kind) {
    case Kind::Settings:
        return settingsFile;
    case Kind::LearnerList:
        return listFile;
    case Kind::Results:
        return sharedResults;
    case Kind::ProblemSet:
        return hostileSet;
    case Kind::Weak:
    case Kind::DamagedWeak:
        return sharedWeakFileName;
    }
    return {};
}

bool clickName(const QWidget *window, int row)
{
    auto *list = drive::find<QListWidget>(window, QStringLiteral("List1"));
    if (!list || !list->isVisible() || row >= list->count())
        return false;
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
    return true;
}

int listedNames(const QWidget *window)
{
    auto *list = drive::find<QListWidget>(window, QStringLiteral("List1"));
    return list && list->isVisible() ? list->count() : 0;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void staysInItsFolder_data();
    void staysInItsFolder();
    void deletingNeverDeletesTheList_data();
    void deletingNeverDeletesTheList();
    void longNamesAreShownShortened_data();
    void longNamesAreShownShortened();

private:
    void exerciseSettings(TestEnvironment &env, const World &world, const QByteArray &bytes);
    void exerciseLearnerList(TestEnvironment &env, const World &world);
    void exerciseResults(TestEnvironment &env, const World &world);
    void exerciseProblemSet(TestEnvironment &env, const World &world);
    void exerciseWeakFile(TestEnvironment &env, const World &world, const QByteArray &bytes,
                          bool damaged);
};

void TestHostileFiles::initTestCase()
{
    installFontSubstitutions();
}

void TestHostileFiles::cleanup()
{
    RealWindows::closeAll();
}

void TestHostileFiles::staysInItsFolder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    const QList<QPair<const char *, Kind>> kinds{{"settings", Kind::Settings},
                                                 {"learner list", Kind::LearnerList},
                                                 {"results", Kind::Results},
                                                 {"problem set", Kind::ProblemSet},
                                                 {"weak file", Kind::Weak}};
    // A fixed seed, so that a failing row can be run again as it was.
    QRandomGenerator random(20261220);
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'a');
    for (const auto &[label, kind] : kinds) {
        const QByteArray valid = validBytes(kind);
        // What every weak-problem file reader must find damaged.
        const Kind damaged = kind == Kind::Weak ? Kind::DamagedWeak : kind;
        for (int cut = 0; cut < valid.size(); ++cut)
            QTest::addRow("%s cut at %d", label, cut) << kind << valid.left(cut);
        for (int n = 0; n < 3; ++n) {
            QByteArray noise(int(random.bounded(1, 4096)), Qt::Uninitialized);
            for (char &c : noise)
                c = char(random.bounded(256));
            QTest::addRow("%s random bytes %d", label, n) << kind << noise;
            QByteArray flipped = valid;
            for (int k = 0; k < 4; ++k)
                flipped[int(random.bounded(int(flipped.size())))] = char(random.bounded(256));
            QTest::addRow("%s bytes changed %d", label, n) << kind << flipped;
        }
        QTest::addRow("%s NUL bytes", label) << damaged << QByteArray(1000, '\0');
        QByteArray nulInside = valid;
        nulInside[nulInside.size() / 2] = '\0';
        QTest::addRow("%s NUL inside", label) << kind << nulInside;
        QTest::addRow("%s invalid Shift_JIS", label)
            << damaged << QByteArray(" 1 \r\n\"\x81\x20\xff\xfe\xa0\x80\x85\"\r\n\"\x82\"\r\n");
        QTest::addRow("%s 10 MB line", label) << damaged << (" 1 \r\n\"" + tenMegabytes + "\"\r\n");
        QTest::addRow("%s 10 MB unquoted line", label) << damaged << tenMegabytes;
        for (const char *count : {"32767", "-1", "32768", "70000", "-40000", "99999999999999"})
            QTest::addRow("%s count %s", label, count) << damaged << (QByteArray(count) + "\r\n");
        QTest::addRow("%s count 32767 with one item", label)
            << damaged << QByteArray("32767\r\n\"x\",\"y\",1,1\r\n");
        QTest::addRow("%s one line, no end", label) << damaged << QByteArray("\"");
    }
    // Problems whose numbers do not fit the places they stand for.
    for (const char *numbers : {"70000,1", "1,70000", "-40000,2", "0,0", "-1,-1", "11,1", "1,32767",
                                "32767,32767", "1e9,1", "2.5,1"}) {
        QByteArray set = "9\r\n";
        for (int k = 0; k < 10; ++k)
            set += "\"" + cp932(QStringLiteral("かわであそぶ。")) + "\",\"" +
                   cp932(QStringLiteral("川")) + "\"," + numbers + "\r\n";
        QTest::addRow("problem set numbers %s", numbers) << Kind::ProblemSet << set;
    }
    // Weak-problem files that promise more problems than any writer writes: kept, however
    // whole the problems after the count are.
    QTest::newRow("weak file of 201 problems") << Kind::DamagedWeak << weakFileBytes(201, 201);
    QTest::newRow("weak file count 201, 200 problems")
        << Kind::DamagedWeak << weakFileBytes(201, 200);
    QTest::newRow("weak file count 32767, one problem")
        << Kind::DamagedWeak << weakFileBytes(32767, 1);
    QTest::newRow("weak file count 32767, blank lines")
        << Kind::DamagedWeak << weakFileBytes(32767, 1) + QByteArray(1024 * 1024, '\n');
    QTest::newRow("weak file count of a million digits")
        << Kind::DamagedWeak
        << QByteArray(1024 * 1024, '9') + "\r\n" + weakLine(QStringLiteral("かわ"));
    QTest::newRow("weak file numbers 70000,1")
        << Kind::DamagedWeak << weakFileBytes(1, 1, "70000,1");
    // Weak problems whose numbers do not fit their sentence, and one huge sentence, start a
    // drill as a set with them would.
    for (const char *numbers :
         {"0,0", "-1,-1", "11,1", "1,32767", "32767,32767", "-32768,-32768", "-5,3"})
        QTest::addRow("weak file numbers %s", numbers)
            << Kind::Weak << weakFileBytes(10, 10, numbers);
    QTest::newRow("weak file, 1 MB sentence")
        << Kind::Weak << QByteArray("1\r\n") + weakLine(QString(1024 * 1024, u'a'));
    // Names in the learner list that must never become paths.
    const QStringList hostileNames{QStringLiteral("../x"),   QStringLiteral("../../canary/x"),
                                   QStringLiteral("/tmp/x"), QStringLiteral("a\\b"),
                                   QStringLiteral("con"),    QStringLiteral(".."),
                                   QStringLiteral("."),      QStringLiteral(""),
                                   QStringLiteral("x\r\ny"), QStringLiteral("siyou"),
                                   QString(300, u'あ'),      QString(300, u'x')};
    for (const QString &name : hostileNames) {
        QString label = name.left(20);
        label.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
        QTest::addRow("learner named \"%s\"", qPrintable(label))
            << Kind::LearnerList << learnerListBytes({name, QStringLiteral("はなこ")});
    }
    QTest::addRow("every hostile learner") << Kind::LearnerList << learnerListBytes(hostileNames);
}

void TestHostileFiles::staysInItsFolder()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    World world;
    QVERIFY(world.untouched());
    TestEnvironment env(world.program);
    env.writeBytes(fileOf(kind), bytes);
    switch (kind) {
    case Kind::Settings:
        exerciseSettings(env, world, bytes);
        break;
    case Kind::LearnerList:
        exerciseLearnerList(env, world);
        break;
    case Kind::Results:
        exerciseResults(env, world);
        break;
    case Kind::ProblemSet:
        exerciseProblemSet(env, world);
        break;
    case Kind::Weak:
    case Kind::DamagedWeak:
        exerciseWeakFile(env, world, bytes, kind == Kind::DamagedWeak);
        break;
    }
    QVERIFY(world.untouched());
}

void TestHostileFiles::exerciseSettings(TestEnvironment &env, const World &world,
                                        const QByteArray &bytes)
{
    RealWindows real(env);
    env.state = SharedState();
    kidou(real.context);
    QVERIFY(RealWindows::shown<QMainWindow>());
    // A damaged file starts with the installed defaults; a whole one with its values.
    const DisplaySettings expected =
        readSettingsFileState(env.path(settingsFile)).settings.value_or(DisplaySettings());
    QCOMPARE(env.state.mondai_folder, expected.mondai_folder);
    QCOMPARE(env.state.font_name, expected.font_name);
    QCOMPARE(env.readBytes(settingsFile), bytes);
    QVERIFY(world.untouched());

    // Closing the font dialog rewrites the file whole from the values in use.
    QVERIFY(drive::choose(RealWindows::shown<QMainWindow>(), QStringLiteral("mnufont")));
    QVERIFY(readSettingsFileState(env.path(settingsFile)).settings.has_value());
    QVERIFY(world.untouched());
}

void TestHostileFiles::exerciseLearnerList(TestEnvironment &env, const World &world)
{
    env.state.seiseki_siyou = true;
    const int names = [&] {
        Frmsiyousya window(env.context());
        window.show();
        return listedNames(&window);
    }();
    QVERIFY(world.untouched());

    // Choosing each listed learner either takes the name or says why it cannot be used.
    for (int row = 0; row < qMin(names, 20); ++row) {
        env.state.siyousya.clear();
        env.messages.boxes.clear();
        Frmsiyousya window(env.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(clickName(&window, row));
        if (!drive::click(&window, QStringLiteral("Command2")))
            continue;
        const QString listed =
            drive::find<QListWidget>(&window, QStringLiteral("List1"))->item(row)->text();
        if (env.state.siyousya.isEmpty() && listed.isEmpty()) {
            // A blank line names nobody: the choice waits for a name.
            QVERIFY(window.isVisible());
        } else if (env.state.siyousya.isEmpty()) {
            QVERIFY(!env.messages.boxes.isEmpty());
            QCOMPARE(env.messages.boxes.last().title, changeNameTitle);
        } else {
            QVERIFY(isUsableLearnerName(env.state.siyousya));
        }
        QVERIFY(world.untouched());
    }

    {
        Frmsiyousya window(env.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(drive::click(&window, QStringLiteral("Option3")));
        QVERIFY(drive::type(&window, QStringLiteral("Text1"), QStringLiteral("じろう")));
        QVERIFY(drive::click(&window, QStringLiteral("Command2")));
        QVERIFY(world.untouched());
    }
    {
        Frmsiyousya window(env.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (clickName(&window, 0)) {
            env.messages.answers = {true};
            QVERIFY(drive::click(&window, QStringLiteral("cmddel")));
            // The list stays, one name shorter, whatever the deleted name was.
            QCOMPARE(env.readBytes(listFile).isEmpty(), false);
        }
        QVERIFY(world.untouched());
    }
    {
        Frmsiyousya window(env.context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        env.messages.answers = {true};
        const QByteArray before = env.readBytes(listFile);
        if (drive::choose(&window, QStringLiteral("mnuallclear"))) {
            // A list that ends before its count, or that cannot be read whole, is never
            // written back: the names not in sight would go. Every other list is emptied.
            ItemReader reader(before);
            const DataStatus state = readLearnerListItems(reader).state;
            if (state == DataStatus::Short || state == DataStatus::Damaged)
                QCOMPARE(env.readBytes(listFile), before);
            else
                QCOMPARE(env.readBytes(listFile), installedLearnerListBytes);
        }
        QVERIFY(world.untouched());
    }
}

void TestHostileFiles::exerciseResults(TestEnvironment &env, const World &world)
{
    env.loadSampleSet(false);
    env.state.seikai_su = 6;
    env.state.seiseki_siyou = true;
    {
        // The score screen reads the file and records the run in its hidden table.
        Frmtokuten score(env.context());
        QVERIFY(world.untouched());
    }
    {
        records::OpenResultsTable open_table(env.context());
        Frmkekka &table = open_table.table;
        open_table.load();
        table.show();
        QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
        QVERIFY(world.untouched());
    }
    {
        records::OpenResultsTable open_table(env.context());
        Frmkekka &table = open_table.table;
        open_table.load();
        table.show();
        env.messages.answers = {true};
        QVERIFY(drive::click(&table, QStringLiteral("cmdkesu")));
        // Clearing always leaves an empty, whole file, however damaged the old one was.
        QCOMPARE(env.readBytes(sharedResults), installedSharedResultsBytes);
        QVERIFY(world.untouched());
    }
}

void TestHostileFiles::exerciseProblemSet(TestEnvironment &env, const World &world)
{
    {
        RealWindows real(env);
        kidou(real.context);
        QMainWindow *title = RealWindows::shown<QMainWindow>();
        QVERIFY(title);
        auto *list = drive::find<QListWidget>(title, QStringLiteral("File1"));
        QVERIFY(list);
        const auto found = list->findItems(hostileSet, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(found.first()).center());
        env.messages.boxes.clear();
        QVERIFY(drive::click(title, QStringLiteral("cmdok")));
        // Either the drill starts or the set is refused with the message for a damaged set.
        const bool drill = RealWindows::shown<Frmyomikata>() != nullptr;
        if (!drill) {
            QCOMPARE(env.messages.boxes.size(), 1);
            QCOMPARE(env.messages.boxes.first().prompt, unreadableProblemSetMessage().prompt);
        }
        QVERIFY(world.untouched());
    }
    RealWindows::closeAll();
    {
        Frmmondai editor(env.context());
        editor.show();
        env.messages.boxes.clear();
        env.dialogs.fileNames = {env.path(hostileSet), env.path(QStringLiteral("saved.ka5"))};
        QVERIFY(drive::click(&editor, QStringLiteral("cmdyomikomu")));
        QVERIFY(drive::click(&editor, QStringLiteral("cmdhozon")));
        // What is saved is a whole set the program reads back.
        if (env.exists(QStringLiteral("saved.ka5"))) {
            SharedState check;
            QVERIFY(mondai_yomikomi(check, env.path(QStringLiteral("saved.ka5")), false));
        } else {
            QVERIFY(!env.messages.boxes.isEmpty());
        }
        QVERIFY(world.untouched());
    }
}

void TestHostileFiles::exerciseWeakFile(TestEnvironment &env, const World &world,
                                        const QByteArray &bytes, bool damaged)
{
    const QString path = env.path(sharedWeakFileName);
    const WeakFileRead read = readWeakFile(path);
    // The drill must not replace what it cannot read whole.
    const bool kept = damaged || read.state == DataStatus::Damaged;
    env.writeBytes(sharedResults, records::resultsFile(records::sampleRecords(2)));
    env.state.seiseki_siyou = true;
    QVERIFY(env.store.setResultsSwitch(true));

    // The title screen offers the weak problems it could read, and the command starts a
    // reading drill over them.
    const auto titleOffers = [&](bool weak) {
        RealWindows real(env);
        kidou(real.context);
        QMainWindow *title = RealWindows::shown<QMainWindow>();
        QVERIFY(title);
        QVERIFY(env.messages.boxes.isEmpty());
        auto *command = drive::find<QPushButton>(title, QStringLiteral("cmdnigate"));
        QVERIFY(command && command->isVisible());
        QCOMPARE(command->isEnabled(), weak);
        if (weak) {
            QVERIFY(drive::click(title, QStringLiteral("cmdnigate")));
            QVERIFY(RealWindows::shown<Frmyomikata>());
            QCOMPARE(env.state.gakusyu_naiyou, QStringLiteral("よむ,にがて"));
            // A problem whose numbers do not fit its sentence is refused as in any set.
            for (const auto &box : std::as_const(env.messages.boxes))
                QCOMPARE(box.title, QStringLiteral("問題の変更"));
            env.messages.boxes.clear();
        }
        QVERIFY(world.untouched());
    };
    titleOffers(WeakList(read.entries).hasWeak(false));
    if (QTest::currentTestFailed())
        return;
    RealWindows::closeAll();
    QCOMPARE(env.readBytes(sharedWeakFileName), bytes);

    // The score screen of a reading drill with the last four problems missed.
    env.loadSampleSet(false);
    env.state.seikai_su = 6;
    for (int k = 0; k < 10; ++k)
        env.state.seikai_mondai[std::size_t(k)] = k < 6;
    {
        Frmtokuten score(env.context());
        score.show();
        QVERIFY(QTest::qWaitForWindowExposed(&score));
        if (kept) {
            QTRY_COMPARE(env.messages.boxes.size(), 1);
            QCOMPARE(env.messages.boxes.first().title, QStringLiteral("にがてな問題"));
            QCOMPARE(env.messages.boxes.first().prompt,
                     QStringLiteral("にがてな問題のファイル「kanji25.nig」の一部が読めないので、"
                                    "にがてな問題をおぼえておけません。\r"
                                    "ファイルは、そのままにしてあります。"));
            QCOMPARE(env.readBytes(sharedWeakFileName), bytes);
        } else {
            QCoreApplication::processEvents();
            if (env.messages.boxes.isEmpty()) {
                // The file now holds the drill's problems, asked last.
                const WeakFileRead after = readWeakFile(path);
                QCOMPARE(after.state, DataStatus::Read);
                QVERIFY(after.entries.size() >= 10);
                QCOMPARE(after.entries.last().problem.mondai_bun,
                         env.state.mondai_bun[std::size_t(env.state.mondai_jyun[9])]);
            } else {
                // What was read holds text the file cannot keep: told, and the file kept.
                QCOMPARE(env.messages.boxes.size(), 1);
                QCOMPARE(env.messages.boxes.first().title, QStringLiteral("にがてな問題"));
                QCOMPARE(env.readBytes(sharedWeakFileName), bytes);
            }
        }
        QVERIFY(world.untouched());
    }
    env.messages.boxes.clear();

    // Back at the title screen the command offers what the file holds now.
    const WeakFileRead now = readWeakFile(path);
    QCOMPARE(now.state == DataStatus::Damaged, kept);
    titleOffers(WeakList(now.entries).hasWeak(false));
}

void TestHostileFiles::deletingNeverDeletesTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("all");
    // A learner "siyou" once had the learner list as results file, and deleting it
    // deleted the list.
    QTest::newRow("siyou, delete one") << QStringLiteral("siyou") << false;
    QTest::newRow("siyou, delete all") << QStringLiteral("siyou") << true;
    QTest::newRow("SIYOU, delete one") << QStringLiteral("SIYOU") << false;
    QTest::newRow("siyouX, delete one") << QStringLiteral("siyouX") << false;
}

void TestHostileFiles::deletingNeverDeletesTheList()
{
    QFETCH(QString, name);
    QFETCH(bool, all);
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    env.writeBytes(listFile, learnerListBytes({name, QStringLiteral("はなこ")}));
    QCOMPARE(isUsableLearnerName(name), name == u"siyouX");
    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    env.messages.answers = {true};
    if (all) {
        QVERIFY(drive::choose(&window, QStringLiteral("mnuallclear")));
        QCOMPARE(env.readBytes(listFile), installedLearnerListBytes);
    } else {
        QVERIFY(clickName(&window, 0));
        QVERIFY(drive::click(&window, QStringLiteral("cmddel")));
        QCOMPARE(env.readBytes(listFile), learnerListBytes({QStringLiteral("はなこ")}));
    }
}

void TestHostileFiles::longNamesAreShownShortened_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown");
    QTest::newRow("usable length") << 20 << 20;
    QTest::newRow("at the bound") << 256 << 256;
    // Laying out a line this long once took minutes and left the window dead.
    QTest::newRow("10 MB name") << 10 * 1024 * 1024 << 257;
}

void TestHostileFiles::longNamesAreShownShortened()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    env.writeBytes(listFile, learnerListBytes({QString(length, u'x'), QStringLiteral("はなこ")}));
    Frmsiyousya window(env.context());
    window.show();
    auto *list = drive::find<QListWidget>(&window, QStringLiteral("List1"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text().size(), shown);
    QCOMPARE(list->item(1)->text(), QStringLiteral("はなこ"));
    // The whole name is still what the choice judges.
    QVERIFY(clickName(&window, 0));
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    QCOMPARE(env.state.siyousya.size(), length > 200 ? 0 : length);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
