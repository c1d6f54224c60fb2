/*
 * Drives the learner selection window, Frmsiyousya, through its visible controls and checks the
 * outcome in three places: the widgets, the shared state in env.state, and the files of the
 * program folder. A test builds its own TestEnvironment, puts the list and results files in place
 * before the window is constructed, then clicks, types and answers scripted message boxes.
 * Snapshots of the folder and the list taken beforehand show whether anything was written that
 * should not be. Two tests hand the window a WorkThread and a store that waits, so they poll with
 * the QTRY macros, while the others check right after the click.
 */
#include "background_work.h"
#include "design_font.h"
#include "frmsiyousya.h"
#include "held_store.h"

#include "fonts.h"
#include "learner_name.h"
#include "sjis.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The list shares the k5 prefix and .dat ending with the results files, so resultsFile would give
// this same name for a learner called siyou. No test may use that as a learner's name.
const QString listFile = QStringLiteral("k5siyou.dat");

// The bytes of a learner list holding names, as the program writes it.
QByteArray listBytes(const QStringList &names)
{
    // The count comes first, between two blanks: two names give " 2 \r\n", and a list of nobody is
    // " 0 \r\n" rather than an empty file.
    QString text = QStringLiteral(" %1 \r\n").arg(names.size());
    for (const QString &name : names)
        text += name + QStringLiteral("\r\n");
    // The tests compare bytes, not text, so a list written in another encoding or with bare line
    // feeds counts as different.
    return cp932(text);
}

// Joins the name in unchecked, so a name with path parts yields a path: "../victim" becomes
// "k5../victim.dat". The tampered list test depends on this.
QString resultsFile(const QString &name)
{
    return QStringLiteral("k5") + name + QStringLiteral(".dat");
}

// Every file and folder in the program folder, so that a test sees anything written.
QStringList folderContents(const TestEnvironment &env)
{
    // Names alone are listed, sorted, and subfolders are not entered. A file rewritten in place
    // does not show here, so tests that care about content read the bytes as well.
    return QDir(env.folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A learner list of names, each with a results file holding one row, so that a replaced or
// deleted results file shows.
void installLearners(TestEnvironment &env, const QStringList &names)
{
    env.writeBytes(listFile, listBytes(names));
    // The one row makes these files start with " 1 ", while a results file made for a new learner
    // is " 0 \r\n". Looking at the first bytes is therefore enough to tell whether an existing
    // file was replaced.
    for (const QString &name : names)
        env.writeBytes(resultsFile(name),
                       cp932(QStringLiteral(" 1 \r\n\"") + name + u'"' +
                             QStringLiteral(",\"2024/01/01\",\"５年\",\"よむ,sample\",80\r\n")));
}

// Finds the button by object name. chosen and many checks dereference the result at once, so the
// name must be that of a push button in the window; the three options are checkable push buttons
// too.
QPushButton *button(const QWidget *window, const char *name)
{
    return drive::find<QPushButton>(window, QString::fromLatin1(name));
}

QListWidget *list1(const QWidget *window)
{
    return drive::find<QListWidget>(window, QStringLiteral("List1"));
}

QLineEdit *text1(const QWidget *window)
{
    return drive::find<QLineEdit>(window, QStringLiteral("Text1"));
}

// Clicks the name in the visible list as a person would.
bool clickName(const QWidget *window, int row)
{
    // A missing or hidden list, or a row past its end, gives false instead of a click, so the
    // QVERIFY round the call reports the failure in the test that made it.
    QListWidget *list = list1(window);
    if (!list || !list->isVisible() || row >= list->count())
        return false;
    // A row outside the visible part has a rectangle outside the viewport, and a click there would
    // miss it, so the row is scrolled into view before its rectangle is asked for.
    list->scrollToItem(list->item(row));
    // visualItemRect answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
    return true;
}

// Types the name into the visible Text1.
bool typeName(QWidget *window, const QString &text)
{
    QLineEdit *box = text1(window);
    if (!box || !box->isVisible())
        return false;
    // With this focus reason QLineEdit keeps its text unselected. A focus by Tab would select the
    // text, and typing would then replace it instead of adding to it.
    box->setFocus(Qt::OtherFocusReason);
    // Text already in the box is kept, and the typed text must follow it complete. If the box
    // drops or refuses a character, the comparison below gives false.
    const QString before = box->text();
    drive::typeText(box, text);
    return box->text() == before + text;
}

bool chosen(const QWidget *window, const char *option)
{
    return button(window, option)->isChecked();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and takes a slot ending in _data
// as the table of rows for the slot it is named after, so the two names must change together. The
// class has no fields: what a test needs lives on its own stack, and no test relies on what an
// earlier one left behind.
class TestFrmsiyousya : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void looksAsDesigned_data();
    void looksAsDesigned();
    void opensByList_data();
    void opensByList();
    void addsNewLearner_data();
    void addsNewLearner();
    void aSlowReadShowsTheWindowAtOnce();
    void aChangeThatWaitsHoldsTheWindow_data();
    void aChangeThatWaitsHoldsTheWindow();
    void refusesNames_data();
    void refusesNames();
    void refusesSameName();
    void staysOpenWithoutName();
    void choosesListedLearner_data();
    void choosesListedLearner();
    void learnsTogether();
    void deletesOne_data();
    void deletesOne();
    void deletesAll_data();
    void deletesAll();
    void closeBoxLeavesSharedResults_data();
    void closeBoxLeavesSharedResults();
    void tamperedListStaysHarmless_data();
    void tamperedListStaysHarmless();
    void failedWritesChangeNothing_data();
    void failedWritesChangeNothing();
    void endsProgram();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void focusFrameIsPlain_data();
    void focusFrameIsPlain();
};

// Runs once before the first test, ahead of any window, because looksAsDesigned compares the font
// families that the controls end up with.
void TestFrmsiyousya::initTestCase()
{
    installFontSubstitutions();
}

// Runs after each data row, also after one that failed. That matters because a failing QCOMPARE
// returns from the test at once, so a test cannot be trusted to restore the current folder itself.
void TestFrmsiyousya::cleanup()
{
    // Never leave a test's current folder pointing into a removed temporary folder.
    QDir::setCurrent(QDir::tempPath());
}

// One row for each control, giving its place within the surface. At 15 twips to the pixel, the 137
// by 33 pixels of an option button stand for 2055 by 495 twips.
void TestFrmsiyousya::looksAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("place"); // pixels: twips / 15
    QTest::addColumn<QColor>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    const QColor cyan(0x00, 0xFF, 0xFF);
    QTest::newRow("Option1") << "Option1"
                             << "みんなで学習する"
                             << "いろいろな人が自由にするとき" << QRect(16, 8, 137, 33) << cyan
                             << 12.0 << false;
    QTest::newRow("Option2") << "Option2"
                             << "学習者をえらぶ"
                             << "自分だけの学習の記録をつけるとき" << QRect(160, 8, 137, 33) << cyan
                             << 12.0 << false;
    QTest::newRow("Option3") << "Option3"
                             << "新しい学習者"
                             << "学習者が新しくなるとき" << QRect(304, 8, 137, 33) << cyan << 12.0
                             << false;
    QTest::newRow("cmddel") << "cmddel"
                            << "学習者を消す"
                            << "学習者を消します。" << QRect(304, 48, 137, 33)
                            << QColor(0xFF, 0x00, 0xFF) << 12.0 << false;
    QTest::newRow("Command2") << "Command2"
                              << "決定"
                              << "学習を始めます。" << QRect(264, 104, 153, 105)
                              << QColor(0x00, 0xFF, 0x00) << 20.25 << true;
    // Text1 and List1 have no caption or face of their own. The empty text and the invalid QColor
    // are fillers, which looksAsDesigned does not read for a control that is no push button.
    QTest::newRow("Text1") << "Text1"
                           << ""
                           << "" << QRect(16, 48, 217, 33) << QColor() << 15.75 << false;
    QTest::newRow("List1") << "List1"
                           << ""
                           << "" << QRect(32, 88, 169, 130) << QColor() << 15.75 << false;
}

void TestFrmsiyousya::looksAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QRect, place);
    QFETCH(QColor, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    TestEnvironment env;
    Frmsiyousya window(env.context());
    QCOMPARE(window.windowTitle(), QStringLiteral("学習者を決めよう"));
    QVERIFY(window.isModal());
    // The expected place centres the window on a screen of 1024 by 768, whatever the real screen
    // measures. A window 456 pixels wide would stand at x = (1024 - 456) / 2 = 284.
    QCOMPARE(window.pos(), QPoint((1024 - window.width()) / 2, (768 - window.height()) / 2));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // places of the controls keep fitting.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    auto *surface = drive::find<QWidget>(&window, QStringLiteral("surface"));
    QVERIFY(surface);
    QCOMPARE(surface->size(), QSize(456, 246));
    QCOMPARE(surface->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(surface->font().pointSizeF(), 9.0);
    QVERIFY2(isDesignFamily(surface->font().family(), msMincho),
             qPrintable(surface->font().family()));

    auto *control = drive::find<QWidget>(&window, name);
    QVERIFY(control);
    // The control must be a direct child of the surface, because geometry() is relative to the
    // parent and the expected places are counted from the surface's corner, below the menu bar.
    QCOMPARE(control->parentWidget(), surface);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    QVERIFY2(isDesignFamily(control->font().family(), msMincho),
             qPrintable(control->font().family()));
    QCOMPARE(control->toolTip(), tip);
    // Captions, face colours and checkability are compared for push buttons alone. Of these, the
    // ones whose names start with Option must be checkable, while cmddel and Command2 must not.
    if (auto *push = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(push->text(), caption);
        QCOMPARE(push->palette().color(QPalette::Button), face);
        QCOMPARE(push->isCheckable(), name.startsWith(u"Option"));
    } else {
        // The boxes keep white faces on the coloured window.
        QCOMPARE(control->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }
    auto *bar = window.findChild<QMenuBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().first()->text(), QStringLiteral("えらぶ"));
    QStringList items;
    // Each entry becomes one text, either "-" for a separator or object name, equals sign and
    // caption. A single comparison then covers order, names, captions and separators together.
    for (QAction *item : bar->actions().first()->menu()->actions())
        items.append(item->isSeparator() ? QStringLiteral("-")
                                         : item->objectName() + u'=' + item->text());
    QCOMPARE(items, (QStringList{QStringLiteral("mnuallclear=学習者をすべて消す"),
                                 QStringLiteral("-"), QStringLiteral("mnugakusyu=学習をする"),
                                 QStringLiteral("-"), QStringLiteral("mnuend=おわり")}));
}

void TestFrmsiyousya::opensByList_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("names");
    // A missing list must open just like an empty one. The comparison of the folder contents also
    // shows that opening does not create the file.
    QTest::newRow("no list file") << false << QStringList();
    QTest::newRow("installed empty list") << true << QStringList();
    QTest::newRow("one learner") << true << QStringList{QStringLiteral("たろう")};
    QTest::newRow("three learners")
        << true
        << QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("Ken")};
}

void TestFrmsiyousya::opensByList()
{
    QFETCH(bool, present);
    QFETCH(QStringList, names);
    TestEnvironment env;
    if (present)
        installLearners(env, names);
    else
        QFile::remove(env.path(listFile));
    const QStringList before = folderContents(env);
    // Values as an earlier learner would leave them. The window must replace both: kojin_kiroku
    // becomes false when nobody is listed, and siyousya is emptied in each case, since nobody has
    // been decided on yet.
    env.state.kojin_kiroku = true;
    env.state.siyousya = QStringLiteral("前の人");
    // The root is a folder that neither the test nor the window works in, so any change of the
    // current folder shows in the comparison after opening.
    QDir::setCurrent(QDir::rootPath());

    Frmsiyousya window(env.context());
    window.show();
    const bool anybody = !names.isEmpty();
    // Nothing the window does moves the process's current folder.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(chosen(&window, "Option1"), !anybody);
    QCOMPARE(chosen(&window, "Option2"), anybody);
    QCOMPARE(button(&window, "Option1")->isVisible(), true);
    QCOMPARE(button(&window, "Option2")->isVisible(), anybody);
    QCOMPARE(button(&window, "Option3")->isVisible(), true);
    QCOMPARE(button(&window, "cmddel")->isVisible(), anybody);
    QCOMPARE(button(&window, "cmddel")->isEnabled(), anybody);
    QCOMPARE(button(&window, "Command2")->isEnabled(), true);
    QCOMPARE(drive::action(&window, QStringLiteral("mnugakusyu"))->isEnabled(), true);
    QCOMPARE(drive::action(&window, QStringLiteral("mnuallclear"))->isEnabled(), anybody);
    QCOMPARE(text1(&window)->isVisible(), false);
    QCOMPARE(list1(&window)->isVisible(), anybody);
    QStringList shown;
    for (int row = 0; row < list1(&window)->count(); ++row)
        shown.append(list1(&window)->item(row)->text());
    QCOMPARE(shown, names);
    // With names listed the first is selected from the start, so a decision is possible without a
    // click. An empty list has no current row, which Qt reports as -1.
    QCOMPARE(list1(&window)->currentRow(), anybody ? 0 : -1);
    // The focus frame stands on the chosen option, not on another one.
    QApplication::setActiveWindow(&window);
    // focusWidget() names a widget only while a window of the program is active, so the check of
    // the focus has to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), button(&window, anybody ? "Option2" : "Option1"));
    QCOMPARE(env.state.kojin_kiroku, anybody);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(folderContents(env), before);
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmsiyousya::addsNewLearner_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::newRow("たろう to an empty list") << QStringList() << QStringLiteral("たろう");
    QTest::newRow("to the end of two")
        << QStringList{QStringLiteral("はなこ"), QStringLiteral("Ken")} << QStringLiteral("じろう");
    // Names are compared with regard to case, so Taro is a new learner beside taro and is not
    // refused as the same name.
    QTest::newRow("letter case makes another name")
        << QStringList{QStringLiteral("taro")} << QStringLiteral("Taro");
    // A blank inside a name is allowed, as are full-width and ASCII digits. Blanks at either end
    // are refused, as the rows of refusesNames show.
    QTest::newRow("inner blanks and digits")
        << QStringList{QStringLiteral("a")} << QStringLiteral("山田 ５年1組");
}

void TestFrmsiyousya::addsNewLearner()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    TestEnvironment env;
    installLearners(env, names);
    const QStringList before = folderContents(env);

    Frmsiyousya window(env.context());
    window.show();
    // The hasFocus() check further down can hold only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    QVERIFY(chosen(&window, "Option3"));
    QVERIFY(text1(&window)->isVisible());
    QVERIFY(text1(&window)->hasFocus());
    QCOMPARE(list1(&window)->isVisible(), !names.isEmpty());
    // With the name box still empty neither the button nor the menu item may decide. Typing
    // enables both, which is checked again after typeName.
    QVERIFY(!button(&window, "Command2")->isEnabled());
    QVERIFY(!drive::action(&window, QStringLiteral("mnugakusyu"))->isEnabled());
    QCOMPARE(env.state.kojin_kiroku, true);

    QVERIFY(typeName(&window, typed));
    QVERIFY(button(&window, "Command2")->isEnabled());
    QVERIFY(drive::action(&window, QStringLiteral("mnugakusyu"))->isEnabled());
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));

    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(env.state.kojin_kiroku, true);
    QCOMPARE(env.state.siyousya, typed);
    // A new learner starts with a results file that holds no rows, just the count of zero. The
    // name itself goes to the end of the list, after the names already there.
    QCOMPARE(env.readBytes(resultsFile(typed)), QByteArray(" 0 \r\n"));
    QCOMPARE(env.readBytes(listFile), listBytes(names + QStringList{typed}));
    // The new file is appended to the old contents, so both lists are sorted again by the same
    // QString order. The order QDir used for its listing then plays no part in the comparison.
    QStringList expected = before + QStringList{resultsFile(typed)};
    expected.sort();
    QStringList after = folderContents(env);
    after.sort();
    QCOMPARE(after, expected);
    // The other learners' results are untouched.
    for (const QString &name : names)
        QVERIFY(env.readBytes(resultsFile(name)).startsWith(" 1 \r\n"));
}

void TestFrmsiyousya::aSlowReadShowsTheWindowAtOnce()
{
    TestEnvironment env;
    installLearners(env, {u"はなこ"_s, u"Ken"_s});
    // This store wraps the environment's own and holds back reads until letReadsThrough is called,
    // so the test decides how long the window has to wait for its list.
    HeldStore held(env.store);
    WorkThread work;
    AppContext context = env.contextWith(held, work);
    // A failing QVERIFY leaves the function at once, and the held read must be let go then too.
    // The guard is declared after work and so runs before work is destroyed, which keeps the
    // thread from ending with a read still held.
    const auto letThrough = qScopeGuard([&held] { held.letReadsThrough(); });
    Frmsiyousya window(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *notice = window.findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    // The notice appears only after some time in the event loop, so it is polled for rather than
    // checked once.
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"学習者の一覧を読みこんでいます。しばらくまってね。"_s);
    // The label must be wide enough for the whole sentence on one line; otherwise its end would be
    // cut off.
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    // Before the list is read there is nobody to decide on. The click must not close the window or
    // start learning with an unset choice.
    QVERIFY(drive::click(&window, u"Command2"_s));
    QVERIFY(window.isVisible());

    held.letReadsThrough();
    // Read, it opens as it always does: the first learner chosen, the focus on its option.
    QTRY_COMPARE(list1(&window)->count(), 2);
    QVERIFY(!notice->isVisible());
    QVERIFY(chosen(&window, "Option2"));
    QVERIFY(button(&window, "Option2")->hasFocus());
    QCOMPARE(list1(&window)->currentRow(), 0);
    QVERIFY(window.isVisible());
}

void TestFrmsiyousya::aChangeThatWaitsHoldsTheWindow_data()
{
    // The change column picks the branch in the test, and after holds the names expected in the
    // list file once the change has gone through. Deleting one removes row 0, はなこ, so Ken remains.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("a new learner") << u"add"_s << QStringList{u"はなこ"_s, u"Ken"_s, u"じろう"_s};
    QTest::newRow("one deleted") << u"delete"_s << QStringList{u"Ken"_s};
    QTest::newRow("all deleted") << u"delete all"_s << QStringList{};
}

void TestFrmsiyousya::aChangeThatWaitsHoldsTheWindow()
{
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    TestEnvironment env;
    installLearners(env, {u"はなこ"_s, u"Ken"_s});
    const QByteArray before = env.readBytes(listFile);
    // Another copy holds the list while it is changed here, and the store waits for it
    // longer than the notice takes to show.
    FolderStore patient(env.folder, env.settings, std::chrono::seconds(20));
    // The store, the thread and the context are declared before the window, so they are destroyed
    // after it and outlive the work it has started.
    WorkThread work;
    AppContext context = env.contextWith(patient, work);
    // The lock file carries the list's name with .lock added. While the test holds it the store
    // cannot rewrite the list; tryLock(0) takes it at once or fails without waiting.
    QLockFile other(env.path(listFile + u".lock"_s));
    QVERIFY(other.tryLock(0));
    Frmsiyousya window(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The list is read as work too; the change is made once it is shown.
    QTRY_COMPARE(list1(&window)->count(), 2);
    // The answer must be ready before the click, because the question is asked and answered while
    // the click is handled. Only the two deletions use it, as adding a learner asks nothing.
    env.messages.answers = {true};
    if (change == u"add") {
        QVERIFY(drive::click(&window, u"Option3"_s));
        QVERIFY(typeName(&window, u"じろう"_s));
        QVERIFY(drive::click(&window, u"Command2"_s));
    } else if (change == u"delete") {
        QVERIFY(clickName(&window, 0));
        QVERIFY(drive::click(&window, u"cmddel"_s));
    } else {
        QVERIFY(drive::choose(&window, u"mnuallclear"_s));
    }

    // The window waits, says so, and takes nothing meanwhile.
    auto *notice = window.findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"学習者の一覧を書きかえています。しばらくまってね。"_s);
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    // The bottom right corner is mapped into the window's coordinates to show that the notice does
    // not reach past the window's edge.
    QVERIFY(window.rect().contains(notice->mapTo(&window, notice->rect().bottomRight())));
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    // Counts the boxes shown so far: none for the new learner, one question for a deletion. The
    // number must not grow, neither through the attempts below nor once the change has been
    // written.
    const qsizetype asked = env.messages.boxes.size();
    // Tries another option, the Escape key and the close box in turn. The window must ignore all
    // three, because leaving or switching modes now would part it from a change that is still
    // under way.
    QVERIFY(drive::click(&window, u"Option1"_s));
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    QVERIFY(window.isVisible());
    QVERIFY(!button(&window, "Option1")->isChecked());
    QCOMPARE(env.messages.boxes.size(), asked);
    // Nothing may reach the list file while another holder has the lock, not even in part.
    QCOMPARE(env.readBytes(listFile), before);

    // Releasing the lock lets the waiting change finish. It does so away from this thread, so the
    // file and then the notice are polled for.
    other.unlock();
    QTRY_COMPARE(env.readBytes(listFile), listBytes(after));
    QTRY_VERIFY(!notice->isVisible());
    // A new learner is also the decision, so that window closes. After a deletion the user still
    // has to choose, so the window stays open.
    QCOMPARE(window.isVisible(), change != u"add");
    if (change == u"add")
        QCOMPARE(env.state.siyousya, u"じろう"_s);
    QCOMPARE(env.messages.boxes.size(), asked);
}

// Each row must be refused without a trace in the folder. The rows cover path parts, characters
// that do not fit the list or a file name, blanks at the ends, names that code page 932 cannot
// hold, and length.
void TestFrmsiyousya::refusesNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("parent folder") << QStringLiteral("../x");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/x");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("colon") << QStringLiteral("a:b");
    QTest::newRow("leading double quote") << QStringLiteral("\"a");
    QTest::newRow("leading blank") << QStringLiteral(" a");
    QTest::newRow("trailing ideographic blank") << QStringLiteral("a　");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("no code page 932 form") << QStringLiteral("a😀");
    // Each あ takes two bytes in code page 932, so this name has 400 bytes there, twice its number
    // of characters.
    QTest::newRow("too long") << QString(200, u'あ');
}

void TestFrmsiyousya::refusesNames()
{
    QFETCH(QString, typed);
    TestEnvironment env;
    installLearners(env, {QStringLiteral("たろう")});
    const QStringList before = folderContents(env);
    const QByteArray listBefore = env.readBytes(listFile);

    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    QVERIFY(typeName(&window, typed));
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));

    QVERIFY(window.isVisible());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().question, false);
    // The window must show the very text that learnerNameProblem gives for the name, so the
    // wording is kept in one place. Each row needs a name with a problem, because value() is taken
    // without asking first.
    QCOMPARE(env.messages.boxes.first().prompt, learnerNameProblem(typed).value());
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("名前を変える。"));
    // The refused text stays in the box to be corrected. A name already on the list is treated
    // differently: refusesSameName expects the box to be emptied.
    QCOMPARE(text1(&window)->text(), typed);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(folderContents(env), before);
    QCOMPARE(env.readBytes(listFile), listBefore);

    // Opening with a listed learner had set kojin_kiroku to true. Closing without a decision must
    // take that back, so that no results are kept for a learner who was never chosen.
    window.close();
    QCOMPARE(env.state.kojin_kiroku, false);
    QCOMPARE(env.state.siyousya, QString());
}

void TestFrmsiyousya::refusesSameName()
{
    TestEnvironment env;
    const QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ")};
    installLearners(env, names);
    const QByteArray resultsBefore = env.readBytes(resultsFile(names.at(1)));
    const QStringList before = folderContents(env);

    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    QVERIFY(typeName(&window, names.at(1)));
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));

    QVERIFY(window.isVisible());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().prompt, QStringLiteral("同じ名前はだめです。"));
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("名前を変える。"));
    // The window empties the box and puts the focus back in it, so the next name can be typed at
    // once. As the box is empty again, the button and the menu item must be disabled again.
    QCOMPARE(text1(&window)->text(), QString());
    QVERIFY(text1(&window)->hasFocus());
    QVERIFY(!button(&window, "Command2")->isEnabled());
    QVERIFY(!drive::action(&window, QStringLiteral("mnugakusyu"))->isEnabled());
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(env.readBytes(listFile), listBytes(names));
    // The learner who already has this name keeps the results. Creating a new, empty file before
    // looking for duplicates would wipe them, and this comparison would show it.
    QCOMPARE(env.readBytes(resultsFile(names.at(1))), resultsBefore);
    QCOMPARE(folderContents(env), before);

    // A different name is taken at once after the refusal.
    QVERIFY(typeName(&window, QStringLiteral("はなこ2")));
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    QVERIFY(!window.isVisible());
    QCOMPARE(env.state.siyousya, QStringLiteral("はなこ2"));
    QCOMPARE(env.readBytes(listFile), listBytes(names + QStringList{QStringLiteral("はなこ2")}));
}

void TestFrmsiyousya::staysOpenWithoutName()
{
    TestEnvironment env;
    // No learners are installed here: the environment brings an empty list of its own, and the
    // last comparison expects it unchanged as " 0 \r\n".
    const QStringList before = folderContents(env);
    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    // Typing and then erasing the name enables the button over an empty box.
    QVERIFY(typeName(&window, QStringLiteral("a")));
    QTest::keyClick(text1(&window), Qt::Key_Backspace);
    QCOMPARE(text1(&window)->text(), QString());
    // The button can be pressed now, so the window itself has to notice the empty name. It stays
    // open silently, without a message and without making a file named k5.dat.
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    QVERIFY(window.isVisible());
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(folderContents(env), before);
    QCOMPARE(env.readBytes(listFile), QByteArray(" 0 \r\n"));
}

void TestFrmsiyousya::choosesListedLearner_data()
{
    QTest::addColumn<int>("row"); // -1: keep the first name the window selects
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("first, as opened") << -1 << false;
    QTest::newRow("third, clicked") << 2 << false;
    QTest::newRow("second, by the menu") << 1 << true;
}

void TestFrmsiyousya::choosesListedLearner()
{
    QFETCH(int, row);
    QFETCH(bool, byMenu);
    TestEnvironment env;
    const QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ"),
                            QStringLiteral("Ken")};
    installLearners(env, names);
    const QStringList before = folderContents(env);
    const QByteArray listBefore = env.readBytes(listFile);

    Frmsiyousya window(env.context());
    window.show();
    if (row >= 0)
        QVERIFY(clickName(&window, row));
    // qMax turns the -1 of the row without a click into 0, the row that the window selects by
    // itself; 2 and 1 stay as they are.
    QCOMPARE(list1(&window)->currentRow(), qMax(row, 0));
    // The menu item and the button must lead to the same result, so the checks below do not ask
    // which of them was used.
    if (byMenu)
        QVERIFY(drive::choose(&window, QStringLiteral("mnugakusyu")));
    else
        QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    QVERIFY(!window.isVisible());
    QCOMPARE(env.state.kojin_kiroku, true);
    QCOMPARE(env.state.siyousya, names.at(qMax(row, 0)));
    // Choosing a listed learner only reads. The results file, the list and the set of files all
    // stay as they were.
    QCOMPARE(folderContents(env), before);
    QCOMPARE(env.readBytes(listFile), listBefore);
}

void TestFrmsiyousya::learnsTogether()
{
    TestEnvironment env;
    installLearners(env, {QStringLiteral("たろう")});
    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(drive::click(&window, QStringLiteral("Option1")));
    QVERIFY(chosen(&window, "Option1"));
    QVERIFY(!list1(&window)->isVisible());
    QVERIFY(!text1(&window)->isVisible());
    // With no list on show there is no selected name to delete, so the button must not be usable.
    // Option2 stays visible as the way back to the list.
    QVERIFY(!button(&window, "cmddel")->isEnabled());
    QVERIFY(button(&window, "Option2")->isVisible());
    // The state follows the option as soon as it is clicked, before the decision. The same value
    // is checked again after the window has closed.
    QCOMPARE(env.state.kojin_kiroku, false);
    QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    QVERIFY(!window.isVisible());
    QCOMPARE(env.state.kojin_kiroku, false);
    QCOMPARE(env.state.siyousya, QString());
}

void TestFrmsiyousya::deletesOne_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("resultsPresent"); // the deleted learner's results file
    QTest::addColumn<QStringList>("remaining");
    const QStringList three{QStringLiteral("たろう"), QStringLiteral("はなこ"),
                            QStringLiteral("Ken")};
    QTest::newRow("second of three")
        << three << 1 << true << true << QStringList{three.at(0), three.at(2)};
    QTest::newRow("first of three")
        << three << 0 << true << true << QStringList{three.at(1), three.at(2)};
    QTest::newRow("last remaining learner")
        << QStringList{QStringLiteral("たろう")} << 0 << true << true << QStringList();
    // A learner whose results file is missing must still be removed from the list, without an
    // error message.
    QTest::newRow("results file already gone")
        << three << 2 << true << false << QStringList{three.at(0), three.at(1)};
    QTest::newRow("answer No") << three << 1 << false << true << three;
}

// Deletes the learner in one row of the list, or answers No, and then compares the list file, the
// results files and the window with the names that should remain.
void TestFrmsiyousya::deletesOne()
{
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(bool, resultsPresent);
    QFETCH(QStringList, remaining);
    TestEnvironment env;
    installLearners(env, names);
    const QString deleted = names.at(row);
    if (!resultsPresent)
        QFile::remove(env.path(resultsFile(deleted)));
    const QByteArray listBefore = env.readBytes(listFile);

    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(clickName(&window, row));
    QVERIFY(button(&window, "cmddel")->isEnabled());
    // Set after the window has opened, so this covers the deletion alone; opensByList covers the
    // opening.
    QDir::setCurrent(QDir::rootPath());
    env.messages.answers = {yes};
    QVERIFY(drive::click(&window, QStringLiteral("cmddel")));

    // Nothing the window does moves the process's current folder.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().question, true);
    QCOMPARE(env.messages.boxes.first().prompt, QStringLiteral("消していいですか。"));
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("学習者の削除"));
    QVERIFY(window.isVisible());
    QCOMPARE(env.readBytes(listFile), yes ? listBytes(remaining) : listBefore);
    // The file is there afterwards only if it was there before and the answer was No. In the row
    // where it is already gone, the expected value is false for that reason alone.
    QCOMPARE(env.exists(resultsFile(deleted)), resultsPresent && !yes);
    for (const QString &name : remaining)
        QVERIFY(env.exists(resultsFile(name)));
    // This file belongs to no single learner; deletesAll compares it with the installed shared
    // results. Deleting a learner must leave it in place.
    QVERIFY(env.exists(QStringLiteral("kanji25.dat")));

    QStringList shown;
    for (int k = 0; k < list1(&window)->count(); ++k)
        shown.append(list1(&window)->item(k)->text());
    QCOMPARE(shown, remaining);
    // Without names there is nothing to choose from, so the window falls back to learning
    // together, hides the list and Option2, and clears kojin_kiroku.
    if (remaining.isEmpty()) {
        QVERIFY(!list1(&window)->isVisible());
        QVERIFY(!button(&window, "Option2")->isVisible());
        QVERIFY(chosen(&window, "Option1"));
        QVERIFY(drive::action(&window, QStringLiteral("mnuallclear"))->isEnabled());
        QCOMPARE(env.state.kojin_kiroku, false);
    } else {
        QVERIFY(list1(&window)->isVisible());
        QVERIFY(chosen(&window, "Option2"));
        // After a deletion the last name is the selected one; a No leaves the choice alone.
        QCOMPARE(list1(&window)->currentRow(), yes ? int(remaining.size()) - 1 : row);
        QVERIFY(button(&window, "cmddel")->isEnabled());
    }
}

void TestFrmsiyousya::deletesAll_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("newMode"); // open the new-learner box first
    QTest::newRow("Yes") << true << false;
    // In this mode the name box is open and still empty, so the decision is disabled when the
    // deletion starts. The window has to leave the mode as well as empty the list.
    QTest::newRow("Yes while adding a learner") << true << true;
    QTest::newRow("No") << false << false;
}

void TestFrmsiyousya::deletesAll()
{
    QFETCH(bool, yes);
    QFETCH(bool, newMode);
    TestEnvironment env;
    const QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ"),
                            QStringLiteral("Ken")};
    installLearners(env, names);
    // A results file of nobody on the list is no business of the learner selection.
    env.writeBytes(resultsFile(QStringLiteral("よその人")), " 0 \r\n");
    const QStringList before = folderContents(env);

    Frmsiyousya window(env.context());
    window.show();
    if (newMode)
        QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    QDir::setCurrent(QDir::rootPath());
    env.messages.answers = {yes};
    QVERIFY(drive::choose(&window, QStringLiteral("mnuallclear")));

    // Nothing the window does moves the process's current folder.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().question, true);
    QCOMPARE(env.messages.boxes.first().prompt, QStringLiteral("消していいですか。"));
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("学習者をすべて削除"));
    QVERIFY(window.isVisible());
    // After a No the folder, the list file and the list on show must be as before. The checks that
    // follow apply to a Yes only, hence the early return.
    if (!yes) {
        QCOMPARE(folderContents(env), before);
        QCOMPARE(env.readBytes(listFile), listBytes(names));
        QCOMPARE(list1(&window)->count(), names.size());
        QVERIFY(drive::action(&window, QStringLiteral("mnuallclear"))->isEnabled());
        return;
    }
    QCOMPARE(env.readBytes(listFile), QByteArray(" 0 \r\n"));
    // The files to delete are those of the listed names, not whatever matches k5*.dat. Such a
    // pattern would also take the file of よその人, which has to survive.
    for (const QString &name : names)
        QVERIFY(!env.exists(resultsFile(name)));
    QVERIFY(env.exists(resultsFile(QStringLiteral("よその人"))));
    QCOMPARE(env.readBytes(QStringLiteral("kanji25.dat")), installedSharedResultsBytes);
    QCOMPARE(list1(&window)->count(), 0);
    QVERIFY(!list1(&window)->isVisible());
    QVERIFY(!text1(&window)->isVisible());
    QVERIFY(chosen(&window, "Option1"));
    QVERIFY(!button(&window, "Option2")->isVisible());
    QVERIFY(!drive::action(&window, QStringLiteral("mnuallclear"))->isEnabled());
    // Learning together needs no name, so the decision must be possible again, also when the empty
    // name box had disabled it before.
    QVERIFY(button(&window, "Command2")->isEnabled());
    QCOMPARE(env.state.kojin_kiroku, false);
}

void TestFrmsiyousya::closeBoxLeavesSharedResults_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("step"); // what the user did before closing
    QTest::newRow("choose mode") << QStringList{QStringLiteral("たろう")} << QString();
    QTest::newRow("choose mode, another name clicked")
        << QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")} << "click second";
    QTest::newRow("new name typed, not decided")
        << QStringList{QStringLiteral("たろう")} << "type new";
    // With nobody listed kojin_kiroku is false from the start, so this row shows that closing does
    // not turn it on.
    QTest::newRow("everyone mode") << QStringList() << QString();
}

void TestFrmsiyousya::closeBoxLeavesSharedResults()
{
    QFETCH(QStringList, names);
    QFETCH(QString, step);
    TestEnvironment env;
    installLearners(env, names);
    const QStringList before = folderContents(env);
    const QByteArray listBefore = env.readBytes(listFile);
    Frmsiyousya window(env.context());
    window.show();
    if (step == u"type new") {
        QVERIFY(drive::click(&window, QStringLiteral("Option3")));
        QVERIFY(typeName(&window, QStringLiteral("じろう")));
    } else if (step == u"click second") {
        QVERIFY(clickName(&window, 1));
    }
    // Confirms the state before closing. Wherever names are listed it is true here, so the false
    // expected afterwards must come from the closing itself.
    QCOMPARE(env.state.kojin_kiroku, !names.isEmpty());
    // Closing has to count as Rejected and leave nobody chosen, even after a name was clicked or
    // typed. The typed じろう must appear neither in the list nor as a results file.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(env.state.kojin_kiroku, false);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(folderContents(env), before);
    QCOMPARE(env.readBytes(listFile), listBefore);
}

void TestFrmsiyousya::tamperedListStaysHarmless_data()
{
    QTest::addColumn<QString>("pattern");   // %1: the outside folder's name
    QTest::addColumn<QString>("helper");    // a folder inside the program folder the name leans on
    QTest::addColumn<bool>("insideVictim"); // the victim lies in the helper folder itself
    QTest::addColumn<QString>("action");
    const QStringList actions{QStringLiteral("delete one"), QStringLiteral("delete all"),
                              QStringLiteral("decide")};
    for (const QString &action : actions) {
        // Behind the k5 prefix this name gives "k5../victim.dat", a file in a folder called
        // "k5..", so the helper folder has that name and the victim lies inside it.
        QTest::addRow("../victim, %s", qPrintable(action))
            << QStringLiteral("../victim") << QStringLiteral("k5..") << true << action;
        // Gives "k5x/../../%1/victim.dat": into the helper folder, back to the program folder, up
        // to its parent and down into the outside folder. This works because both temporary
        // folders have the same parent.
        QTest::addRow("up and out, %s", qPrintable(action))
            << QStringLiteral("x/../../%1/victim") << QStringLiteral("k5x") << false << action;
        // The name starts with a slash, but the prefix turns that start into the folder k5. From
        // there the path climbs out just as in the row above.
        QTest::addRow("from the root, %s", qPrintable(action))
            << QStringLiteral("/../../%1/victim") << QStringLiteral("k5") << false << action;
    }
}

void TestFrmsiyousya::tamperedListStaysHarmless()
{
    QFETCH(QString, pattern);
    QFETCH(QString, helper);
    QFETCH(bool, insideVictim);
    QFETCH(QString, action);
    TestEnvironment env;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    // Only the patterns that lead outside contain %1. The other is used as it stands, because
    // arg() on a text without a marker has nothing to replace and prints a warning.
    const QString name =
        pattern.contains(u"%1") ? pattern.arg(QFileInfo(outside.path()).fileName()) : pattern;
    // A path that goes through a folder and back out with ".." may not resolve if that folder is
    // missing. Without the helper the name would reach nothing, and the test would pass without
    // proving anything.
    QVERIFY(QDir(env.folder.path()).mkpath(helper));
    const QString victim = insideVictim
                               ? QDir(env.path(helper)).filePath(QStringLiteral("victim.dat"))
                               : QDir(outside.path()).filePath(QStringLiteral("victim.dat"));
    {
        // The block ends the file's life and so closes it, which puts its bytes on disk before the
        // window opens.
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // The file the tampered name would reach if it were taken as a file name.
    QCOMPARE(QFileInfo(env.path(resultsFile(name))).canonicalFilePath(),
             QFileInfo(victim).canonicalFilePath());
    // Writes the list directly, past the check that a typed name goes through. The ordinary second
    // name shows that the window still does its work for the other entries.
    env.writeBytes(listFile, listBytes({name, QStringLiteral("たろう")}));
    env.writeBytes(resultsFile(QStringLiteral("たろう")), " 0 \r\n");

    Frmsiyousya window(env.context());
    window.show();
    QCOMPARE(list1(&window)->item(0)->text(), name);
    QCOMPARE(list1(&window)->currentRow(), 0);
    // The tampered name is in row 0, which is selected on opening, so no click on the list is
    // needed. The entry must leave the list while the file its name points to stays.
    if (action == u"delete one") {
        env.messages.answers = {true};
        QVERIFY(drive::click(&window, QStringLiteral("cmddel")));
        QCOMPARE(env.readBytes(listFile), listBytes({QStringLiteral("たろう")}));
        QVERIFY(env.exists(resultsFile(QStringLiteral("たろう"))));
    } else if (action == u"delete all") {
        env.messages.answers = {true};
        QVERIFY(drive::choose(&window, QStringLiteral("mnuallclear")));
        QCOMPARE(env.readBytes(listFile), QByteArray(" 0 \r\n"));
        QVERIFY(!env.exists(resultsFile(QStringLiteral("たろう"))));
    } else {
        // A listed name has to pass the same check as a typed one when it is decided on. The
        // window shows that problem, stays open and sets no learner.
        QVERIFY(drive::click(&window, QStringLiteral("Command2")));
        QVERIFY(window.isVisible());
        QCOMPARE(env.messages.boxes.size(), 1);
        QCOMPARE(env.messages.boxes.first().prompt, learnerNameProblem(name).value());
        QCOMPARE(env.state.siyousya, QString());
        window.close();
        QCOMPARE(env.state.kojin_kiroku, false);
    }
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    // The outside folder must hold what it held before: nothing when the victim lies in the helper
    // folder, otherwise the victim alone. This also shows any new file written there.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             insideVictim ? QStringList() : QStringList{QStringLiteral("victim.dat")});
}

void TestFrmsiyousya::failedWritesChangeNothing_data()
{
    QTest::addColumn<QString>("blocked"); // a file that a folder in its place makes unwritable
    QTest::addColumn<QString>("action");
    // Here the first file of an addition cannot be written; in the next row the list itself
    // cannot. Both must end with neither the file nor the name added.
    QTest::newRow("new learner's results file") << QStringLiteral("k5じろう.dat") << "add";
    QTest::newRow("learner list, adding") << QStringLiteral("k5siyou.dat") << "add";
    QTest::newRow("learner list, deleting one") << QStringLiteral("k5siyou.dat") << "delete one";
    QTest::newRow("learner list, deleting all") << QStringLiteral("k5siyou.dat") << "delete all";
}

void TestFrmsiyousya::failedWritesChangeNothing()
{
    QFETCH(QString, blocked);
    QFETCH(QString, action);
    TestEnvironment env;
    const QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ")};
    installLearners(env, names);

    Frmsiyousya window(env.context());
    window.show();
    // The file is blocked only after the window has read the list, so the names are on show and
    // just the writing fails. In the first row there is no file to remove yet, and the result of
    // remove is ignored.
    QFile::remove(env.path(blocked));
    QVERIFY(QDir(env.folder.path()).mkdir(blocked));
    // Taken after the folder has replaced the file, so the obstacle itself belongs to the expected
    // contents.
    const QStringList before = folderContents(env);
    if (action == u"add") {
        QVERIFY(drive::click(&window, QStringLiteral("Option3")));
        QVERIFY(typeName(&window, QStringLiteral("じろう")));
        QVERIFY(drive::click(&window, QStringLiteral("Command2")));
    } else {
        env.messages.answers = {true};
        if (action == u"delete one")
            QVERIFY(drive::click(&window, QStringLiteral("cmddel")));
        else
            QVERIFY(drive::choose(&window, QStringLiteral("mnuallclear")));
    }
    QVERIFY(window.isVisible());
    // A deletion records its question first and the error after it, while an addition records the
    // error alone. The last box is therefore the error in each row.
    const ScriptedMessages::Box &box = env.messages.boxes.last();
    QCOMPARE(box.question, false);
    QCOMPARE(box.title, QStringLiteral("エラー"));
    QVERIFY(!box.prompt.isEmpty());
    // When the list is blocked during an addition, this also shows that k5じろう.dat has not been
    // left behind for a learner who is not on the list.
    QCOMPARE(folderContents(env), before);
    // The results must outlast a deletion whose list could not be written, or a learner would stay
    // listed with the results gone. The count of rows on show is compared for the same reason.
    for (const QString &name : names)
        QVERIFY(env.readBytes(resultsFile(name)).startsWith(" 1 \r\n"));
    QCOMPARE(list1(&window)->count(), names.size());
    QCOMPARE(env.state.siyousya, QString());
    window.close();
    QCOMPARE(env.state.kojin_kiroku, false);
}

void TestFrmsiyousya::endsProgram()
{
    TestEnvironment env;
    installLearners(env, {QStringLiteral("たろう")});
    Frmsiyousya window(env.context());
    window.show();
    QVERIFY(drive::choose(&window, QStringLiteral("mnuend")));
    // The environment's navigator notes what it was asked to open, so ending the program shows up
    // as the entry "end" and the test run goes on.
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("end")});
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmsiyousya::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("mode");  // the option chosen first; empty: as opened
    QTest::addColumn<QString>("typed"); // then typed into the name box
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("決定") << QString() << QString() << "Command2"
                          << "decided たろう";
    QTest::newRow("the list") << QString() << QString() << "List1"
                              << "decided たろう";
    QTest::newRow("the name box") << "Option3"
                                  << "じろう"
                                  << "Text1"
                                  << "decided じろう";
    QTest::newRow("the name box, nothing typed") << "Option3" << QString() << "Text1"
                                                 << "open";
    // The outcome ends in a blank because the learner's name is added after "decided " and is
    // empty when learning together.
    QTest::newRow("決定, learning together") << "Option1" << QString() << "Command2"
                                             << "decided ";
    QTest::newRow("a mode button") << QString() << QString() << "Option3"
                                   << "chosen Option3";
    QTest::newRow("学習者を消す") << QString() << QString() << "cmddel"
                                  << "asked 学習者の削除";
}

// Presses Enter with the focus on one control, sums up in a short text what the window did, and
// compares that with the row. Enter must act on the focused button, while in the list and the name
// box it stands for the decision.
void TestFrmsiyousya::enterPressesFocusedButton()
{
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    QFETCH(QString, outcome);
    TestEnvironment env;
    installLearners(env, {QStringLiteral("たろう"), QStringLiteral("はなこ")});
    Frmsiyousya window(env.context());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (!mode.isEmpty())
        QVERIFY(drive::click(&window, mode));
    if (!typed.isEmpty())
        QVERIFY(typeName(&window, typed));
    auto *target = drive::find<QWidget>(&window, focus);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    // The answer is No, so the row that presses cmddel shows the question without losing a
    // learner, and the list can be compared at the end.
    env.messages.answers = {false};

    drive::press(&window, Qt::Key_Return);

    // The first thing that applies wins: a closed window, then a message box, then a changed
    // option. An option counts only if the row chose none beforehand; otherwise the test's own
    // click on Option3 would be taken for the effect of Enter.
    QString happened = u"open"_s;
    if (!window.isVisible())
        happened = u"decided "_s + env.state.siyousya;
    else if (!env.messages.boxes.isEmpty())
        happened = u"asked "_s + env.messages.boxes.first().title;
    else if (mode.isEmpty() && !chosen(&window, "Option2"))
        happened =
            u"chosen "_s + QString::fromLatin1(chosen(&window, "Option3") ? "Option3" : "Option1");
    QCOMPARE(happened, outcome);
    if (outcome.startsWith(u"decided"))
        QCOMPARE(window.result(), int(QDialog::Accepted));
    // Nothing asked deleted anything.
    QCOMPARE(
        env.readBytes(listFile),
        listBytes(typed.isEmpty() || outcome == u"open"
                      ? QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}
                      : QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ"), typed}));
}

// Covers every control that takes part in the focus order, with the same demand on each: the focus
// must be easy to see.
void TestFrmsiyousya::focusFrameIsPlain_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"Option1", "Option2", "Option3", "cmddel", "Command2", "List1"})
        QTest::newRow(name) << QString::fromLatin1(name);
    QTest::newRow("Text1") << u"Text1"_s;
}

void TestFrmsiyousya::focusFrameIsPlain()
{
    QFETCH(QString, control);
    TestEnvironment env;
    installLearners(env, {QStringLiteral("たろう"), QStringLiteral("はなこ")});
    Frmsiyousya window(env.context());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The name box is on show only while a new learner is being added, so that mode has to be
    // opened before it can be looked at.
    if (control == u"Text1")
        QVERIFY(drive::click(&window, QStringLiteral("Option3")));
    auto *target = drive::find<QWidget>(&window, control);
    QVERIFY(target && target->isVisible());
    // The same control, as it looks with the focus elsewhere and with the focus on it.
    QWidget *elsewhere = button(&window, control == u"Command2" ? "cmddel"
                                         : control == u"Text1"  ? "Option3"
                                                                : "Command2");
    // The other widget must be able to take the focus. Command2 serves for most controls, but it
    // is disabled while the name box is empty, so Option3 stands in for Text1, and Command2 itself
    // gives way to cmddel.
    elsewhere->setFocus(Qt::TabFocusReason);
    QVERIFY(elsewhere->hasFocus());
    // Both pictures are brought to the same pixel format, so the colours are compared on equal
    // terms.
    const QImage without = target->grab().toImage().convertToFormat(QImage::Format_RGB32);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    const QImage with = target->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(with.size(), without.size());
    // Counts pixels, not the size of the change: each pixel that differs clearly adds one, however
    // strong the difference is.
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = with.pixelColor(x, y);
            const QColor b = without.pixelColor(x, y);
            // The differences of the three colour channels are added up and must exceed 96. A
            // shade that is 30 lighter in each channel makes 90 and does not count, while black
            // against white makes 765 and does.
            changed +=
                qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) >
                96;
        }
    // Plain: at least as many pixels stand out as a ring a pixel wide all round the control.
    const int ring = 2 * (with.width() + with.height());
    // For an option of 137 by 33 the bound is 2 * (137 + 33) = 340 pixels. A closed ring one pixel
    // wide has 336, as the corners are shared, so the frame must be slightly more than that.
    QVERIFY2(changed >= ring,
             qPrintable(u"%1 pixels change, a ring is %2"_s.arg(changed).arg(ring)));
}

// Supplies main(), which creates the QApplication the widgets need and runs the test class. The
// moc file is included after it because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same translation unit.
QTEST_MAIN(TestFrmsiyousya)
#include "tst_frmsiyousya.moc"
