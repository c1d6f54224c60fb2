/*
 * Drives the folder chooser window as a person would and checks what is left behind. A typical
 * test builds a TestEnvironment, calls prepare() to put known settings in state and file, opens
 * the window on the folder that prepare() returns, uses its controls, and compares the path box,
 * the folder list, the state and the file's bytes. prepare() also makes the root the current
 * folder, and many tests check that it still is. Messages and questions go to a test double, so no
 * real box waits for a person.
 */
#include "frmfile.h"

#include "folder_choice.h"
#include "folder_volumes.h"
#include "fonts.h"
#include "message_service.h"
#include "sjis.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace {

const QString settingsFile = QStringLiteral("manasettei.dat");

// The settings line the chooser writes for folder with the test's display font.
QByteArray settingsBytes(const QString &folder)
{
    // The flags are bold and italic in that order, matching what prepare() puts in the state, so
    // storing a folder must carry them over unchanged.
    return sjis::encode(QStringLiteral("\"%1\",\"BIZ UDGothic\",#TRUE#,#FALSE#\r\n").arg(folder))
        .value();
}

// The state as the title screen leaves it when it opens the chooser, settings read at start;
// the folder the title screen lists, which the chooser opens on. The current folder is put
// where no window would put it, to show that nothing moves it.
QString prepare(TestEnvironment &env, const QString &problemFolder = QString())
{
    env.state.mondai_folder = problemFolder.isEmpty() ? QStringLiteral("app_path") : problemFolder;
    env.state.font_name = QStringLiteral("BIZ UDGothic");
    env.state.font_bold = true;
    env.state.font_italic = false;
    // Must follow the state, whose folder it writes; it replaces the installed line, so state and
    // file agree when the window opens.
    env.writeBytes(settingsFile, settingsBytes(env.state.mondai_folder));
    QDir::setCurrent(QDir::rootPath());
    return env.folder.problemFolder(env.state.mondai_folder);
}

// Resolves links, so that a temporary folder reached through one compares equal to its real path.
// A path that does not exist gives an empty string.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

QLineEdit *txthenko(const QWidget *window)
{
    return drive::find<QLineEdit>(window, QStringLiteral("txthenko"));
}

QComboBox *drive1(const QWidget *window)
{
    return drive::find<QComboBox>(window, QStringLiteral("Drive1"));
}

QTreeView *dir1(const QWidget *window)
{
    return drive::find<QTreeView>(window, QStringLiteral("Dir1"));
}

QString shownFolder(const QWidget *window)
{
    QTreeView *view = dir1(window);
    // The cast holds as long as the view shows the file system model directly; a proxy model
    // between them would make it invalid.
    return static_cast<QFileSystemModel *>(view->model())->filePath(view->currentIndex());
}

// Opens path in the folder list the way a person does: unfold its parent, wait for the list to
// settle, scroll to it and click it.
bool openInDir1(const QWidget *window, const QString &path)
{
    QTreeView *view = dir1(window);
    auto *model = static_cast<QFileSystemModel *>(view->model());
    // The parent's row must be known before it can be unfolded; its children are read in the
    // background and arrive later.
    const QModelIndex parent = model->index(QFileInfo(path).absolutePath());
    if (!parent.isValid())
        return false;
    view->expand(parent);
    // Asked again and again while events are handled. Each try looks the index up afresh, because
    // rows move while the list fills, and indexAt() confirms that a click at the centre would meet
    // this row and not a neighbour.
    const auto inPlace = [&] {
        const QModelIndex index = model->index(path);
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
        return index.isValid() && !rect.isEmpty() && view->indexAt(rect.center()) == index;
    };
    // qWaitFor() gives up after its default timeout of five seconds, and the calling test then
    // fails on the false result.
    if (!QTest::qWaitFor(inPlace))
        return false;
    const QModelIndex index = model->index(path);
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(index).center());
    return view->currentIndex() == index;
}

// Replaces the path box's text as a person does: select all, then type.
void retype(QWidget *window, const QString &text)
{
    QLineEdit *box = txthenko(window);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selected text, but an empty string sends no key, so the selection has to
    // be deleted.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        drive::typeText(box, text);
}

// Answers the questions by running a step first, as a person who inserts the disk and then
// presses Yes.
class InsertingMessages final : public MessageService {
public:
    void inform(QWidget *, const Message &) override { ++informed; }
    // The step has to make the drive's folder openable: this double says Yes to every question,
    // and the window asks again as long as the folder cannot be opened. beforeYes must be set,
    // since calling an empty std::function throws.
    bool ask(QWidget *, const Message &message) override
    {
        asked.append(message.title + u'|' + message.prompt);
        beforeYes();
        return true;
    }
    std::function<void()> beforeYes;
    QStringList asked;
    int informed = 0;
};

} // namespace

class TestFrmfile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void looksAsDesigned_data();
    void looksAsDesigned();
    void opensOnStartFolder_data();
    void opensOnStartFolder();
    void openingFolderShowsItsPath();
    void storesFolder_data();
    void storesFolder();
    void refusesFolder_data();
    void refusesFolder();
    void resetsToProgramFolder();
    void leavesSettingsAlone_data();
    void leavesSettingsAlone();
    void asksForMissingDisk_data();
    void asksForMissingDisk();
    void opensDiskInsertedAfterQuestion();
    void keepsOldSettingsWhenWriteFails_data();
    void keepsOldSettingsWhenWriteFails();
};

void TestFrmfile::initTestCase()
{
    // Done before the first window is built, so that each one finds the substitutions in place.
    installFontSubstitutions();
}

void TestFrmfile::cleanup()
{
    // Never leave a test's current folder pointing into a removed temporary folder.
    QDir::setCurrent(QDir::tempPath());
}

// One row for each control. The caption is compared for push buttons only, so the other rows leave
// it empty.
void TestFrmfile::looksAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("place"); // pixels: twips / 15
    QTest::newRow("txthenko") << "txthenko"
                              << ""
                              << "" << QRect(0, 8, 257, 25);
    QTest::newRow("Drive1") << "Drive1"
                            << ""
                            << "" << QRect(4, 40, 137, 20);
    QTest::newRow("Dir1") << "Dir1"
                          << ""
                          << "" << QRect(152, 40, 113, 174);
    QTest::newRow("cmdhenko") << "cmdhenko"
                              << "決定"
                              << "問題の保存場所を決定します。" << QRect(24, 80, 89, 25);
    QTest::newRow("CMDCANCEL") << "CMDCANCEL"
                               << "やめる"
                               << "やめて元にもどります。" << QRect(24, 120, 85, 25);
    QTest::newRow("cmdmodoru") << "cmdmodoru"
                               << "元に戻す"
                               << "元の保存場所に戻します。" << QRect(24, 160, 89, 25);
}

void TestFrmfile::looksAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QRect, place);
    TestEnvironment env;
    const QString start = prepare(env);
    // The window works out its place when it is built, so the screen size has to be set first: on
    // 1280 by 800 the 270 by 220 window stands at 505, 290.
    env.screen.rect = QRect(0, 0, 1280, 800);
    Frmfile window(env.context(), start);
    QCOMPARE(window.windowTitle(), QStringLiteral("まなぽん"));
    QVERIFY(window.isModal());
    QCOMPARE(window.size(), QSize(270, 220));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.pos(), QPoint((1280 - 270) / 2, (800 - 220) / 2));
    // Looked up as a plain QWidget so that one test serves line edit, combo box, tree and buttons.
    auto *control = drive::find<QWidget>(&window, name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->toolTip(), tip);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
}

void TestFrmfile::opensOnStartFolder_data()
{
    QTest::addColumn<QString>("problemFolder"); // %1 for the program folder; empty for app_path
    QTest::addColumn<QString>("made");          // made below the program folder first
    QTest::addColumn<QString>("opened");        // below the program folder
    QTest::newRow("program folder") << QString() << QString() << QString();
    QTest::newRow("chosen problem folder")
        << QStringLiteral("%1/もんだい") << QStringLiteral("もんだい")
        << QStringLiteral("もんだい");
    // The path box shows the resolved path: %1/./sets/ appears with sets directly below the
    // program folder and nothing after it.
    QTest::newRow("stored with dots and a trailing separator")
        << QStringLiteral("%1/./sets/") << QStringLiteral("sets") << QStringLiteral("sets");
    // A stored folder that is gone or is a file leads back to the program folder, without a
    // message.
    QTest::newRow("problem folder gone") << QStringLiteral("%1/もんだい") << QString() << QString();
    QTest::newRow("problem folder is a file")
        << QStringLiteral("%1/manasettei.dat") << QString() << QString();
}

void TestFrmfile::opensOnStartFolder()
{
    QFETCH(QString, problemFolder);
    QFETCH(QString, made);
    QFETCH(QString, opened);
    TestEnvironment env;
    if (!made.isEmpty())
        QVERIFY(QDir(env.folder.path()).mkpath(made));
    const QString start =
        prepare(env, problemFolder.isEmpty() ? QString() : problemFolder.arg(env.folder.path()));
    const QString current = opened.isEmpty() ? env.folder.path() : env.path(opened);
    // Read after prepare(), which rewrites the file; the comparison at the end shows that opening
    // the window stores nothing.
    const QByteArray settingsBefore = env.readBytes(settingsFile);

    Frmfile window(env.context(), start);
    window.show();
    QCOMPARE(txthenko(&window)->text(), QDir::toNativeSeparators(canonical(current)));
    QCOMPARE(canonical(shownFolder(&window)), canonical(current));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QStringList roots;
    // Each entry carries its root path as item data, so the expected volume is worked out from the
    // entries themselves.
    for (int k = 0; k < drive1(&window)->count(); ++k)
        roots.append(drive1(&window)->itemData(k).toString());
    QVERIFY(roots.contains(QDir::cleanPath(QDir::rootPath())));
    QCOMPARE(drive1(&window)->currentData().toString(), volumeRootOf(current, roots));
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(env.readBytes(settingsFile), settingsBefore);
}

void TestFrmfile::openingFolderShowsItsPath()
{
    TestEnvironment env;
    const QString start = prepare(env);
    const QString first = env.path(QStringLiteral("もんだい"));
    const QString second = env.path(QStringLiteral("sets"));
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    const QByteArray settingsBefore = env.readBytes(settingsFile);

    Frmfile window(env.context(), start);
    window.show();
    // Two folders in turn show that the path box follows the list and does not keep the first
    // choice.
    for (const QString &folder : {first, second}) {
        QVERIFY(openInDir1(&window, folder));
        QCOMPARE(txthenko(&window)->text(), QDir::toNativeSeparators(folder));
        QCOMPARE(QDir::currentPath(), QDir::rootPath());
    }
    QCOMPARE(env.readBytes(settingsFile), settingsBefore);
    QCOMPARE(env.state.mondai_folder, QStringLiteral("app_path"));

    // The opened folder is what 決定 stores.
    QVERIFY(drive::click(&window, QStringLiteral("cmdhenko")));
    QVERIFY(!window.isVisible());
    QCOMPARE(env.state.mondai_folder, QDir::toNativeSeparators(second));
    QCOMPARE(env.readBytes(settingsFile), settingsBytes(QDir::toNativeSeparators(second)));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

void TestFrmfile::storesFolder_data()
{
    QTest::addColumn<QString>("folder"); // below the program folder
    QTest::addColumn<QString>("typed");  // %1 stands for the program folder
    QTest::newRow("kanji folder") << QStringLiteral("先生/もんだい")
                                  << QStringLiteral("%1/先生/もんだい");
    // The text is stored as typed, without tidying: %1/sets/ keeps its separator and %1/./sets its
    // dot.
    QTest::newRow("trailing separator kept")
        << QStringLiteral("sets") << QStringLiteral("%1/sets/");
    QTest::newRow("comma and blanks") << QStringLiteral("a, b c") << QStringLiteral("%1/a, b c");
    QTest::newRow("dots kept as typed") << QStringLiteral("sets") << QStringLiteral("%1/./sets");
}

void TestFrmfile::storesFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    TestEnvironment env;
    const QString start = prepare(env);
    QVERIFY(QDir(env.folder.path()).mkpath(folder));
    const QString text = typed.arg(env.folder.path());

    Frmfile window(env.context(), start);
    window.show();
    retype(&window, text);
    QCOMPARE(txthenko(&window)->text(), text);
    QVERIFY(drive::click(&window, QStringLiteral("cmdhenko")));

    QVERIFY(env.messages.boxes.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(env.state.mondai_folder, text);
    QCOMPARE(env.readBytes(settingsFile), settingsBytes(text));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

void TestFrmfile::refusesFolder_data()
{
    QTest::addColumn<QString>("folder"); // made below the program folder first; empty for none
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no such folder") << QString() << QStringLiteral("%1/nothing");
    QTest::newRow("a file") << QString() << QStringLiteral("%1/manasettei.dat");
    QTest::newRow("relative") << QStringLiteral("sets") << QStringLiteral("sets");
    QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("%1/a\"b");
}

// A refusal keeps the window open with the typed text still in the box, so it can be corrected,
// and leaves state and file alone.
void TestFrmfile::refusesFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    TestEnvironment env;
    const QString start = prepare(env);
    if (!folder.isEmpty())
        QVERIFY(QDir(env.folder.path()).mkpath(folder));
    const QString text = typed.contains(u"%1") ? typed.arg(env.folder.path()) : typed;
    const QByteArray settingsBefore = env.readBytes(settingsFile);

    Frmfile window(env.context(), start);
    window.show();
    retype(&window, text);
    QCOMPARE(txthenko(&window)->text(), text);
    QVERIFY(drive::click(&window, QStringLiteral("cmdhenko")));

    QVERIFY(window.isVisible());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().question, false);
    // The message is the one problemFolderProblem() gives for the same text, so the wording has a
    // single source.
    QCOMPARE(env.messages.boxes.first().prompt, problemFolderProblem(text).value());
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("エラー"));
    QCOMPARE(env.state.mondai_folder, QStringLiteral("app_path"));
    QCOMPARE(env.readBytes(settingsFile), settingsBefore);
    QCOMPARE(txthenko(&window)->text(), text);
}

void TestFrmfile::resetsToProgramFolder()
{
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    QVERIFY(QDir().mkpath(chosen));
    // Starts from a chosen folder, since a reset from app_path would show no change.
    const QString start = prepare(env, chosen);

    Frmfile window(env.context(), start);
    window.show();
    QCOMPARE(txthenko(&window)->text(), QDir::toNativeSeparators(canonical(chosen)));
    QVERIFY(drive::click(&window, QStringLiteral("cmdmodoru")));
    QVERIFY(env.messages.boxes.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(env.state.mondai_folder, QStringLiteral("app_path"));
    // The file gets the word app_path and not the path it stands for; the font fields stay.
    QCOMPARE(env.readBytes(settingsFile), settingsBytes(QStringLiteral("app_path")));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

void TestFrmfile::leavesSettingsAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("やめる") << "CMDCANCEL";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "Escape";
}

void TestFrmfile::leavesSettingsAlone()
{
    QFETCH(QString, how);
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    const QString other = env.path(QStringLiteral("sets"));
    QVERIFY(QDir().mkpath(chosen));
    QVERIFY(QDir().mkpath(other));
    const QString start = prepare(env, chosen);
    const QByteArray settingsBefore = env.readBytes(settingsFile);

    Frmfile window(env.context(), start);
    window.show();
    // The list and the path box are both changed first, so there is a choice to throw away. The
    // typed folder is a valid one, so a wrongly stored choice would show in state and file.
    QVERIFY(openInDir1(&window, other));
    retype(&window, env.folder.path());
    // The three ways out are the window's close, the Escape key sent to the line edit, which
    // leaves it to the dialog, and the button named in the row.
    if (how == u"close")
        QVERIFY(window.close());
    else if (how == u"Escape")
        QTest::keyClick(txthenko(&window), Qt::Key_Escape);
    else
        QVERIFY(drive::click(&window, how));

    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(env.state.mondai_folder, chosen);
    QCOMPARE(env.readBytes(settingsFile), settingsBefore);
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

void TestFrmfile::asksForMissingDisk_data()
{
    // Each Yes makes the window try the drive again, which fails, and a No ends it. The number of
    // answers is thus the number of boxes: Yes, Yes, No gives three.
    QTest::addColumn<QList<bool>>("answers");
    QTest::newRow("No") << QList<bool>{false};
    QTest::newRow("Yes, then No") << QList<bool>{true, false};
    QTest::newRow("Yes twice, then No") << QList<bool>{true, true, false};
}

void TestFrmfile::asksForMissingDisk()
{
    QFETCH(QList<bool>, answers);
    TestEnvironment env;
    const QString start = prepare(env);
    const QByteArray settingsBefore = env.readBytes(settingsFile);

    Frmfile window(env.context(), start);
    window.show();
    const int home = drive1(&window)->currentIndex();
    // A drive whose disk is out: listed, but its folder cannot be opened.
    drive1(&window)->addItem(QStringLiteral("A:"), env.path(QStringLiteral("nodisk")));
    // Must be set before the index changes: the questions are asked within setCurrentIndex(), and
    // one without an answer would count as unscripted.
    env.messages.answers = answers;
    drive1(&window)->setCurrentIndex(drive1(&window)->count() - 1);

    QCOMPARE(env.messages.boxes.size(), answers.size());
    for (const ScriptedMessages::Box &box : std::as_const(env.messages.boxes)) {
        QCOMPARE(box.question, true);
        QCOMPARE(box.prompt, QStringLiteral("フロッピーディスクを入れてね。"));
        QCOMPARE(box.title, QStringLiteral("フロッピーがないよ"));
    }
    QCOMPARE(env.messages.unscripted, 0);
    QCOMPARE(drive1(&window)->currentIndex(), home);
    QCOMPARE(txthenko(&window)->text(), QDir::toNativeSeparators(env.folder.path()));
    QCOMPARE(canonical(shownFolder(&window)), canonical(env.folder.path()));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QVERIFY(window.isVisible());
    QCOMPARE(env.readBytes(settingsFile), settingsBefore);
}

void TestFrmfile::opensDiskInsertedAfterQuestion()
{
    TestEnvironment env;
    const QString start = prepare(env);
    const QString disk = env.path(QStringLiteral("disk"));
    InsertingMessages messages;
    // Stands for putting the disk in: the folder behind the new entry appears only once the
    // question is being answered.
    messages.beforeYes = [&] { QDir().mkpath(disk); };
    // The context is put together by hand to exchange the message service; the other services are
    // those of env. It is declared before the window, so it outlives it.
    AppContext context{env.state, env.folder, env.store, messages,   env.dialogs,
                       env.sound, env.random, env.clock, env.screen, env.navigator};

    Frmfile window(context, start);
    window.show();
    drive1(&window)->addItem(QStringLiteral("A:"), disk);
    drive1(&window)->setCurrentIndex(drive1(&window)->count() - 1);

    // One question only: the retry after Yes finds the folder.
    QCOMPARE(messages.asked,
             QStringList{QStringLiteral("フロッピーがないよ|フロッピーディスクを入れてね。")});
    QCOMPARE(drive1(&window)->currentIndex(), drive1(&window)->count() - 1);
    QCOMPARE(txthenko(&window)->text(), QDir::toNativeSeparators(disk));
    QCOMPARE(canonical(shownFolder(&window)), canonical(disk));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());

    QVERIFY(drive::click(&window, QStringLiteral("CMDCANCEL")));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(messages.informed, 0);
}

void TestFrmfile::keepsOldSettingsWhenWriteFails_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("決定") << "cmdhenko";
    QTest::newRow("元に戻す") << "cmdmodoru";
}

void TestFrmfile::keepsOldSettingsWhenWriteFails()
{
    QFETCH(QString, button);
    TestEnvironment env;
    const QString chosen = env.path(QStringLiteral("もんだい"));
    QVERIFY(QDir().mkpath(chosen));
    const QString start = prepare(env, chosen);
    // A folder in the settings file's place makes every write of it fail.
    QFile::remove(env.path(settingsFile));
    QVERIFY(QDir(env.folder.path()).mkdir(settingsFile));
    // Taken after the folder is put in the file's place, and with hidden entries, so that a
    // temporary or lock file left behind by the failed write shows up as a difference.
    const QStringList before =
        QDir(env.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    Frmfile window(env.context(), start);
    window.show();
    // A usable folder other than the stored one, so that 決定 gets as far as writing and a state
    // changed too early would be noticed.
    retype(&window, env.folder.path());
    QVERIFY(drive::click(&window, button));

    QVERIFY(window.isVisible());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("エラー"));
    QVERIFY(env.messages.boxes.first().prompt.contains(QStringLiteral("書きこめませんでした")));
    QCOMPARE(env.state.mondai_folder, chosen);
    QCOMPARE(
        QDir(env.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        before);
    // The folder in the file's place must still be there: the failed write may not clear it away.
    QVERIFY(QFileInfo(env.path(settingsFile)).isDir());
}

// The windows need a full QApplication, which QTEST_MAIN creates before it runs the slots.
QTEST_MAIN(TestFrmfile)
#include "tst_frmfile.moc"
