/*
 * Drives the title screen through simulated clicks, keys and menu choices, and checks the window,
 * the shared state in the TestEnvironment and the files in its folder. A test sets the
 * environment's state, screen and files first, then builds the window, because loading reads them
 * at once and the first checks look at the loaded result. Message boxes, dialogs and requests for
 * other windows mostly go to recorders in the environment, so a test reads back what was asked
 * for. Where a real modal dialog opens, a timer set beforehand answers it, since the triggering
 * click does not return until it closes. The last test holds back the reading of the weak problems
 * to show that the window keeps working meanwhile.
 */
#include "background_work.h"
#include "data_file.h"
#include "design_font.h"
#include "design_scale.h"
#include "fonts.h"
#include "frmhyosi.h"
#include "paint_counter.h"
#include "qt_dialog_service.h"
#include "results_switch.h"
#include "store_decorator.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QCollator>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace {

// The entry under which the settings keep the results switch, as the text "True" or "False". It is
// missing as long as the user has never switched.
constexpr const char *storeKey = "kobatoapri/password/seiseki_siyou";

// The title screen as a user finds it, over a program folder that holds a few sets.
struct TitleWindow {
    explicit TitleWindow(TestEnvironment &env)
    {
        // The window lives on the heap because closing it deletes it. A starting drill or the
        // editor closes the screen, and the tests wait for the pointer to turn null. A window the
        // test left open is deleted by the destructor, where deleting a null pointer does nothing.
        window = new Frmhyosi(env.context());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    ~TitleWindow() { delete window.data(); }

    QListWidget *list() const { return drive::find<QListWidget>(window, QStringLiteral("File1")); }
    // Texts in the order of the rows, so a comparison with a list checks the order as well as the
    // names.
    QStringList entries() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }
    void clickEntry(const QString &name) const
    {
        const auto found = list()->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // The item's rectangle is in the coordinates of the viewport, which is also the widget
        // that takes the mouse events of a list. Nothing is scrolled first, so the entry has to be
        // in the part of the list on show.
        const QRect place = list()->visualItemRect(found.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    void doubleClickEntry(const QString &name) const
    {
        const auto found = list()->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        const QRect place = list()->visualItemRect(found.first());
        // A double-click is a press and release followed by a second press that the system
        // reports as a double-click.
        QTest::mousePress(list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    bool isVisibleButton(const char *name) const
    {
        auto *button = drive::find<QPushButton>(window, QLatin1String(name));
        return button && button->isVisible();
    }

    // Turns null by itself once the window is deleted. The tests use this as the sign that the
    // title screen has gone, and it must be checked before the helpers above are called again.
    QPointer<Frmhyosi> window;
};

// The test's store, whose reads of the weak problems each wait until the test lets one
// through, as a read from a class server out of reach waits for its answer.
class SlowWeakStore final : public StoreDecorator {
public:
    explicit SlowWeakStore(Store &inner) : StoreDecorator(inner) {}

    // Counts the read as started before it waits, and as finished after the inner store has
    // answered. A test that sees started 1 and finished 0 therefore knows that a read is held
    // here. The wait blocks the calling thread, so a window that read on its own thread would
    // freeze, which is what the test would notice.
    WeakFileRead readWeakProblems(const LearnerChoice &who) override
    {
        ++m_started;
        m_permits.acquire();
        WeakFileRead read = m_inner.readWeakProblems(who);
        ++m_finished;
        return read;
    }
    // Permits that no read is waiting for are kept, so a large number also lets later reads pass
    // without stopping.
    void letThrough(int reads) { m_permits.release(reads); }
    int started() const { return m_started; }
    int finished() const { return m_finished; }

private:
    // Starts without permits, so the very first read already waits.
    QSemaphore m_permits;
    // Atomic because the test's thread looks at the counters while the reading thread raises them.
    std::atomic<int> m_started = 0;
    std::atomic<int> m_finished = 0;
};

// Fills the program folder with three files that the list shows and two that it leaves out. どうぶつ
// and あさ are good sets. こわれた has one problem and then ends, so reading it takes in a sentence and
// fails after that. old.kam holds the bytes of a good set, which shows that the ending decides
// about listing and not the content.
void addSets(TestEnvironment &env)
{
    env.writeBytes(QStringLiteral("どうぶつ.ka5"), sampleProblemSetBytes());
    env.writeBytes(QStringLiteral("あさ.ka5"), sampleProblemSetBytes());
    env.writeBytes(QStringLiteral("こわれた.ka5"), QByteArray("9\r\n\"only one\",\"x\",1,1\r\n"));
    env.writeBytes(QStringLiteral("notes.txt"), "not a set");
    env.writeBytes(QStringLiteral("old.kam"), sampleProblemSetBytes());
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot named before the ending, which then runs once for each row. The pairs are matched by
// name, so their order in this list does not matter. A renamed test needs its _data slot renamed
// with it, or it runs without its rows and QFETCH finds nothing.
class TestFrmhyosi : public QObject {
    Q_OBJECT
private slots:
    // Called by Qt Test once before the first test, so the substitutions are in place before any
    // window measures its text.
    void initTestCase() { installFontSubstitutions(); }
    void loadFillsScreenAndScales_data();
    void loadFillsScreenAndScales();
    void loadResetsSharedState();
    void listsOnlyProblemSets();
    void listsSetsInNameOrder_data();
    void listsSetsInNameOrder();
    void startNeedsASelection();
    void doubleClickStartsDrill_data();
    void doubleClickStartsDrill();
    void unreadableSetKeepsScreen();
    void modeChangesOnlyKakiMode();
    void creditKeys_data();
    void creditKeys();
    void keysOfOtherWindowsUnseen();
    void menuChosenFromTheKeyboard();
    void resultsSwitch();
    void soundMenuAndReturn();
    void otherProblemFolderAfterFontChange();
    void fontStepsRewriteSettings_data();
    void fontStepsRewriteSettings();
    void fontDialogKeepsTheStoredFont_data();
    void fontDialogKeepsTheStoredFont();
    void buttonsAndMenusOpenOtherWindows();
    void learnerSelectionOpensModally();
    void folderChooserOpensOnListedFolder_data();
    void folderChooserOpensOnListedFolder();
    void closedChooserLeavesNothingToStart_data();
    void closedChooserLeavesNothingToStart();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void relativeProblemFolderBelowProgramFolder();
    void everySetFileListed_data();
    void everySetFileListed();
    void longNamesHaveTooltip();
    void weakCommandFollowsLearnerAndMode_data();
    void weakCommandFollowsLearnerAndMode();
    void weakDrillStarts_data();
    void weakDrillStarts();
    void weakCommandFollowsTheLearnerChosen();
    void weakButtonCoversNothing_data();
    void classOverviewGoesWithTheResults_data();
    void classOverviewGoesWithTheResults();
    void weakButtonCoversNothing();
    void aSlowWeakReadLeavesTheWindowWorking_data();
    void aSlowWeakReadLeavesTheWindowWorking();
};

// Screens of the design's 4:3 shape and wider ones. 800x600 gives scale 1, and 1016x740 gives
// 1.27, whose halves show the rounding rule. On 1920x1080 the width alone would give 2.4, but the
// height allows at most 1080 / 540 = 2, so there the height decides.
void TestFrmhyosi::loadFillsScreenAndScales_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("800x600") << QRect(0, 0, 800, 600);
    QTest::newRow("1016x740") << QRect(0, 0, 1016, 740);
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768);
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
}

void TestFrmhyosi::loadFillsScreenAndScales()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    // Set before the window is built, since the size is taken from the screen while it loads.
    env.screen.rect = screen;
    TitleWindow title(env);
    QCOMPARE(title.window->windowTitle(), QStringLiteral("まなぽん。　５年　Ver 1.31"));
    // The window's top-left corner is the screen's, and it is as large as the screen.
    QCOMPARE(title.window->frameGeometry().topLeft(), screen.topLeft());
    QCOMPARE(title.window->size(), screen.size());
    // A fixed border: the window manager is told the one size the window takes, and offers
    // no maximise box.
    QCOMPARE(title.window->minimumSize(), screen.size());
    QCOMPARE(title.window->maximumSize(), screen.size());
    QVERIFY(title.window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!(title.window->windowFlags() & Qt::WindowMinMaxButtonsHint));
    // The width sets the scale, unless the screen is too low for the design's 540 of height.
    const int inner = title.window->centralWidget()->height();
    const float bairitu = std::min(float(screen.width()) / 800.0f, float(inner) / 540.0f);
    QCOMPARE(title.window->bairitu(), bairitu);
    // Holds for screens no wider than 4:3. 1024x768 gives 3072 <= 3072, so the width must set the
    // scale there. 1920x1080 gives 5760 > 4320 and is skipped, as the height may win.
    if (screen.width() * 3 <= screen.height() * 4)
        QCOMPARE(bairitu, float(screen.width()) / 800.0f);
    // Every control stays on the screen.
    const QWidget *central = title.window->centralWidget();
    // The controls are siblings of lbl1 inside a container of their own, so its parent is where
    // the loop below finds them.
    const QWidget *lbl1 = drive::find<QWidget>(title.window, QStringLiteral("lbl1"));
    for (const QWidget *control :
         lbl1->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Controls that are hidden, such as the results buttons while the results are off, have no
        // need to fit. bottom() is the last row of pixels inside the control, so it must be less
        // than the height and not equal to it.
        if (control->isVisibleTo(title.window))
            QVERIFY2(QRect(control->mapTo(central, QPoint(0, 0)), control->size()).bottom() < inner,
                     qPrintable(control->objectName()));
    }
    // Expected places by the rule itself: the design number times the exact scale, halves to
    // even.
    const DesignScale scale = smallerScale({screen.width(), 800}, {inner, 540});
    // Works from the two sizes as whole-number ratios and not from the float above. Otherwise a
    // product such as 250 × 1.27 could land just beside 317.5 and round the other way.
    const auto px = [&](int n) { return designPixels(n, scale); };
    // On a screen wider than the design's shape, the design keeps to the middle of it.
    QCOMPARE(lbl1->mapTo(central, QPoint(0, 0)),
             QPoint((screen.width() - px(800)) / 2 + px(100), px(40)));
    // geometry() counts from the container, so the margin that centres the design on a wide screen
    // does not appear here. On 1024x768, with scale 1.28, left 100 becomes 128 and width 600
    // becomes 768.
    QCOMPARE(lbl1->geometry(), QRect(px(100), px(40), px(600), px(40)));
    const QWidget *cmdok = drive::find<QWidget>(title.window, QStringLiteral("cmdok"));
    QCOMPARE(cmdok->geometry(), QRect(px(250), px(450), px(300), px(50)));
    const QWidget *opkaki = drive::find<QWidget>(title.window, QStringLiteral("opkaki"));
    QCOMPARE(opkaki->geometry(), QRect(px(10), px(55), px(130), px(40)));
    // The weak-problem button in the room left of "問題をつくる".
    const QWidget *cmdnigate = drive::find<QWidget>(title.window, QStringLiteral("cmdnigate"));
    QCOMPARE(cmdnigate->geometry(), QRect(px(420), px(380), px(165), px(50)));
    // Font sizes follow the scale without rounding to whole points: 16 becomes 20.32 at 1.27. The
    // margin of 0.01 leaves room for the float scale.
    QVERIFY(qAbs(cmdnigate->font().pointSizeF() - 16 * double(bairitu)) < 0.01);
    QVERIFY(qAbs(lbl1->font().pointSizeF() - 30 * double(bairitu)) < 0.01);
    QVERIFY(lbl1->font().bold());
    if (screen.width() == 1016) {
        // The worked example: left 100 and width 300 become 127 and 381.
        const QWidget *file1 = drive::find<QWidget>(title.window, QStringLiteral("File1"));
        QCOMPARE(file1->x(), 127);
        QCOMPARE(file1->width(), 381);
        // 250 × 1.27 is 317.5 exactly, and a half goes to the even neighbour.
        QCOMPARE(cmdok->x(), 318);
    }
}

// Leaves the state as an earlier drill might have left it, with a set loaded, sound off, writing
// mode on and an answer given, and then loads the screen. The load puts the sound, the mode, the
// last problem's number, the sentences and the answers back, but not the kanji or the positions.
void TestFrmhyosi::loadResetsSharedState()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.oto_ari = false;
    env.state.kaki_mode = true;
    env.state.kotae[3] = QStringLiteral("x");
    // Moves the current folder away from the problem folder first. If the listing changed it, the
    // last check of this test would see another path.
    QDir::setCurrent(QDir::rootPath());
    TitleWindow title(env);
    QCOMPARE(env.state.oto_ari, true);
    QCOMPARE(env.state.kaki_mode, false);
    QCOMPARE(env.state.mondai_saigo, qint16(0));
    // Goes up to index 10, one beyond the sample set's last problem at index 9, so the whole range
    // is seen to be cleared.
    for (int k = 0; k <= 10; ++k) {
        QCOMPARE(env.state.mondai_bun[k], QString());
        QCOMPARE(env.state.kotae[k], QString());
    }
    // The previous set's kanji, positions and lengths stay until the next set is read.
    QCOMPARE(env.state.kanji_kotae[0], QStringLiteral("川"));
    QCOMPARE(env.state.iti[2], qint16(4));
    // Listing the problem folder does not make it the current folder.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
}

// Both lists are sorted before they are compared, so this test is about which files are listed and
// says nothing about their order. listsSetsInNameOrder checks the order.
void TestFrmhyosi::listsOnlyProblemSets()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    QStringList entries = title.entries();
    entries.sort();
    QStringList expected{QStringLiteral("あさ.ka5"), QStringLiteral("こわれた.ka5"),
                         QStringLiteral("どうぶつ.ka5")};
    expected.sort();
    QCOMPARE(entries, expected);
}

void TestFrmhyosi::listsSetsInNameOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a few sets") << 7;
    // More sets than the list reads in one go.
    QTest::newRow("a teacher's big folder") << 2345;
}

void TestFrmhyosi::listsSetsInNameOrder()
{
    QFETCH(int, count);
    TestEnvironment env;
    // Names that the collation orders otherwise than their characters' codes: kana, kanji,
    // both letter cases, numbers of different lengths.
    const QStringList parts{QStringLiteral("あ"), QStringLiteral("カ"), QStringLiteral("漢"),
                            QStringLiteral("a"),  QStringLiteral("B"),  QStringLiteral("b"),
                            QStringLiteral("1"),  QStringLiteral("10"), QStringLiteral("ー"),
                            QStringLiteral("ア")};
    QStringList names;
    // The three lowest digits of i pick the leading parts, and a scattered number and i itself
    // follow. For i = 123 the parts are a, 漢 and カ, and 123 × 7919 = 974037 leaves 37, so the name
    // is "a漢カ37123.ka5". Without the scattering, names with equal parts would be written to disk
    // already in rising order.
    for (int i = 0; i < count; ++i) {
        names << parts.at(i % 10) + parts.at(i / 10 % 10) + parts.at(i / 100 % 10) +
                     QString::number(i * 7919 % 1000) + QString::number(i) + QStringLiteral(".ka5");
    }
    const QByteArray bytes = sampleProblemSetBytes();
    for (const QString &name : names)
        env.writeBytes(name, bytes);
    env.writeBytes(QStringLiteral("notes.txt"), "not a set");
    // The expected order comes from a collator with the default locale, so the test follows the
    // machine it runs on and holds no fixed order. Taking case into account keeps B and b from
    // comparing as equal.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    TitleWindow title(env);
    // One comparison covers the order, the completeness and the absence of notes.txt.
    QCOMPARE(title.entries(), names);
}

// Goes through the same screen before and after a set is chosen. Enter, the button and the menu
// item must agree: without a selection none of them starts a drill, and with one Enter starts it.
void TestFrmhyosi::startNeedsASelection()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    auto *cmdok = drive::find<QPushButton>(title.window, QStringLiteral("cmdok"));
    QVERIFY(!cmdok->isEnabled());
    QVERIFY(!drive::action(title.window, QStringLiteral("mnugakusyu"))->isEnabled());
    QTest::keyClick(title.window, Qt::Key_Return);
    QVERIFY(env.navigator.opened.isEmpty());
    // A screen that had begun a drill would close, so it must still be there after the Enter that
    // did nothing.
    QVERIFY(title.window);

    title.clickEntry(QStringLiteral("どうぶつ.ka5"));
    QVERIFY(cmdok->isEnabled());
    QVERIFY(drive::action(title.window, QStringLiteral("mnugakusyu"))->isEnabled());
    // Enter presses the start button once it is enabled.
    drive::press(title.window, Qt::Key_Return);
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("reading")});
    // The drill's description is the mode's word, a comma and the set's file name without ".ka5".
    QCOMPARE(env.state.gakusyu_naiyou, QStringLiteral("よむ,どうぶつ"));
    // The window is deleted through the event loop after the drill has opened, so the test waits
    // for it and does not check once.
    QTRY_VERIFY(!title.window);
}

void TestFrmhyosi::doubleClickStartsDrill_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestFrmhyosi::doubleClickStartsDrill()
{
    QFETCH(bool, writing);
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    // Reading is the mode after a load, so only the writing row has to press a mode button.
    if (writing)
        QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    title.doubleClickEntry(QStringLiteral("どうぶつ.ka5"));
    QCOMPARE(env.navigator.opened,
             QStringList{writing ? QStringLiteral("writing") : QStringLiteral("reading")});
    QCOMPARE(env.state.gakusyu_naiyou,
             writing ? QStringLiteral("かく,どうぶつ") : QStringLiteral("よむ,どうぶつ"));
    // The number of the last problem counted from 0, so the sample's ten problems give 9.
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(env.state.mondai_bun[0], QStringLiteral("かわであそぶ。"));
    // The mode decides which array takes the set's kanji. In the reading drill they go to
    // kanji_kotae and kotae stays empty for the answers, and in the writing drill it is the other
    // way round. Mixing the two up would leave the second check with 川 instead of an empty text.
    QCOMPARE(writing ? env.state.kotae[0] : env.state.kanji_kotae[0], QStringLiteral("川"));
    QCOMPARE(writing ? env.state.kanji_kotae[0] : env.state.kotae[0], QString());
    QTRY_VERIFY(!title.window);
}

// Starting a broken set shows an error and keeps the screen, the selection and the start button as
// they were.
void TestFrmhyosi::unreadableSetKeepsScreen()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    title.clickEntry(QStringLiteral("こわれた.ka5"));
    // Tried twice to show that the first failure does not use anything up. The second press must
    // bring the same message again, so the number of boxes equals the number of the attempt.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(drive::click(title.window, QStringLiteral("cmdok")));
        QCOMPARE(env.messages.boxes.size(), attempt);
        QCOMPARE(env.messages.boxes.last().prompt, QStringLiteral("この問題は読み込めません。"));
        QCOMPARE(env.messages.boxes.last().title, QStringLiteral("エラー"));
        QVERIFY(!env.messages.boxes.last().question);
    }
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(title.window && title.window->isVisible());
    QCOMPARE(title.list()->currentItem()->text(), QStringLiteral("こわれた.ka5"));
    QVERIFY(drive::find<QPushButton>(title.window, QStringLiteral("cmdok"))->isEnabled());
    // What was read before the failure stays read.
    QCOMPARE(env.state.mondai_bun[0], QStringLiteral("only one"));
}

// Pressing a mode button changes kaki_mode and the checked button and nothing else: the chosen set
// stays chosen and no drill starts.
void TestFrmhyosi::modeChangesOnlyKakiMode()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    title.clickEntry(QStringLiteral("あさ.ka5"));
    auto *opyomi = drive::find<QPushButton>(title.window, QStringLiteral("opyomi"));
    auto *opkaki = drive::find<QPushButton>(title.window, QStringLiteral("opkaki"));
    QVERIFY(opyomi->isChecked());
    QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    QVERIFY(opkaki->isChecked() && !opyomi->isChecked());
    QCOMPARE(env.state.kaki_mode, true);
    QVERIFY(drive::click(title.window, QStringLiteral("opyomi")));
    QCOMPARE(env.state.kaki_mode, false);
    QCOMPARE(title.list()->currentItem()->text(), QStringLiteral("あさ.ka5"));
    QVERIFY(env.navigator.opened.isEmpty());
}

// The box appears when the last six keys spell "pikore". In "xpikore" the leading x has dropped
// out by then. In "pikxore" the last six are i, k, x, o, r, e, which do not match. Shift and the
// digit count as keys too, so each of them between r and e breaks the word.
void TestFrmhyosi::creditKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("shown");
    const int P = Qt::Key_P, I = Qt::Key_I, K = Qt::Key_K, O = Qt::Key_O, R = Qt::Key_R,
              E = Qt::Key_E, X = Qt::Key_X;
    QTest::newRow("pikore") << QList<int>{P, I, K, O, R, E} << true;
    QTest::newRow("xpikore") << QList<int>{X, P, I, K, O, R, E} << true;
    QTest::newRow("epikore") << QList<int>{E, P, I, K, O, R, E} << true;
    QTest::newRow("pikxore") << QList<int>{P, I, K, X, O, R, E} << false;
    QTest::newRow("pikor shift e") << QList<int>{P, I, K, O, R, Qt::Key_Shift, E} << false;
    QTest::newRow("pikor 1 e") << QList<int>{P, I, K, O, R, Qt::Key_1, E} << false;
}

void TestFrmhyosi::creditKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, shown);
    TestEnvironment env;
    TitleWindow title(env);
    for (int key : keys)
        drive::press(title.window, Qt::Key(key));
    QCOMPARE(env.messages.boxes.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(env.messages.boxes.first().prompt, QStringLiteral("ぴこれ　ぽこ"));
        QCOMPARE(env.messages.boxes.first().title, QStringLiteral("制作"));
        // One more letter leaves "ikoree" as the last six letters: no second box.
        drive::press(title.window, Qt::Key_E);
        QCOMPARE(env.messages.boxes.size(), 1);
    }
}

// The title screen has a set selected, so both of its key habits could show here: the six letters
// would bring the credit box and Enter would start the drill.
void TestFrmhyosi::keysOfOtherWindowsUnseen()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    title.clickEntry(QStringLiteral("どうぶつ.ka5"));
    // Another window of the program, with the focus in its text box.
    QLineEdit other;
    other.show();
    other.activateWindow();
    // A text box can hold the application's focus only while its window is active, so the test
    // waits for that before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), &other);
    for (const Qt::Key key :
         {Qt::Key_P, Qt::Key_I, Qt::Key_K, Qt::Key_O, Qt::Key_R, Qt::Key_E, Qt::Key_Return})
        QTest::keyClick(&other, key);
    // Shows that the keys really arrived in the other window. Without this the empty lists below
    // could simply mean that no key was delivered anywhere.
    QCOMPARE(other.text(), QStringLiteral("pikore"));
    QVERIFY(env.messages.boxes.isEmpty());
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(title.window);
}

void TestFrmhyosi::menuChosenFromTheKeyboard()
{
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    // With a set selected the start button is enabled, so an Enter that got past the menu would
    // open a drill and be seen below.
    title.clickEntry(QStringLiteral("どうぶつ.ka5"));
    // Alt, then over to "オプション", down to "フォントの変更", and Enter, each key going where
    // the system sends it: to the open menu, else to the control with the focus. The menu takes
    // Enter, and the start that Enter gives elsewhere on the screen does not happen.
    for (const Qt::Key key :
         {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
        // Asked anew for each key, because the receiver changes on the way: the first keys go to
        // the window's control and the later ones to the menu that they opened.
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target =
                QApplication::focusWidget() ? QApplication::focusWidget() : title.window.data();
        QTest::keyClick(target, key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    }
    QCOMPARE(env.dialogs.fontsOffered.size(), 1);
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(title.window);
}

// Runs the switch through a refusal, a consent and a switching off, then starts the screen once
// more. After each step the buttons, the menu items and the stored value have to agree.
void TestFrmhyosi::resultsSwitch()
{
    TestEnvironment env;
    {
        TitleWindow title(env);
        QVERIFY(!title.isVisibleButton("cmdseiseki"));
        QVERIFY(!title.isVisibleButton("cmdsiyosya"));
        QVERIFY(!drive::action(title.window, QStringLiteral("mnuseiseki"))->isEnabled());
        QVERIFY(!drive::action(title.window, QStringLiteral("mnunosiyou"))->isEnabled());

        // The reply that the next yes-or-no box gets. Saying no must leave the buttons hidden, and
        // nothing may be written to the settings, not even "False".
        env.messages.answers = {false};
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuonsiyou")));
        QCOMPARE(env.messages.boxes.last().prompt,
                 QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                "ファイルがシステムに必要です。\r成績表を使用しますか。"));
        QCOMPARE(env.messages.boxes.last().title, QStringLiteral("成績表について"));
        QVERIFY(env.messages.boxes.last().question);
        QVERIFY(!title.isVisibleButton("cmdseiseki"));
        QVERIFY(env.settings.values.isEmpty());
        QCOMPARE(env.state.seiseki_siyou, false);

        env.messages.answers = {true};
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuonsiyou")));
        QVERIFY(title.isVisibleButton("cmdseiseki"));
        QVERIFY(title.isVisibleButton("cmdsiyosya"));
        QVERIFY(drive::action(title.window, QStringLiteral("mnugakusyusya"))->isEnabled());
        QVERIFY(drive::action(title.window, QStringLiteral("mnuseiseki"))->isEnabled());
        QVERIFY(!drive::action(title.window, QStringLiteral("mnuonsiyou"))->isEnabled());
        QVERIFY(drive::action(title.window, QStringLiteral("mnunosiyou"))->isEnabled());
        QCOMPARE(env.settings.values.value(QLatin1String(storeKey)), QStringLiteral("True"));

        // Pretends that a learner has been chosen, to show that switching the results off hides
        // the buttons without forgetting the name.
        env.state.kojin_kiroku = true;
        env.state.siyousya = QStringLiteral("たろう");
        QVERIFY(drive::choose(title.window, QStringLiteral("mnunosiyou")));
        QVERIFY(!title.isVisibleButton("cmdseiseki"));
        QVERIFY(!title.isVisibleButton("cmdsiyosya"));
        QCOMPARE(env.settings.values.value(QLatin1String(storeKey)), QStringLiteral("False"));
        QCOMPARE(env.state.siyousya, QStringLiteral("たろう"));
    }
    // The next start reads the store again: the buttons stay hidden.
    env.state.seiseki_siyou = env.store.resultsSwitch();
    // The first window was deleted at the end of the block above, and the state has been filled
    // from the store as at a new start, so the hidden buttons come from the stored "False".
    TitleWindow again(env);
    QVERIFY(!again.isVisibleButton("cmdseiseki"));
}

// Leaves the first screen with the sound off and the writing mode on. The second screen has to
// begin with the sound on and reading chosen again, as these two settings last no longer than one
// visit.
void TestFrmhyosi::soundMenuAndReturn()
{
    TestEnvironment env;
    {
        TitleWindow title(env);
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuotonasi")));
        QCOMPARE(env.state.oto_ari, false);
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuotoari")));
        QCOMPARE(env.state.oto_ari, true);
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuotonasi")));
        QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    }
    TitleWindow back(env);
    QCOMPARE(env.state.oto_ari, true);
    QCOMPARE(env.state.kaki_mode, false);
    QVERIFY(drive::find<QPushButton>(back.window, QStringLiteral("opyomi"))->isChecked());
}

void TestFrmhyosi::otherProblemFolderAfterFontChange()
{
    TestEnvironment env;
    // A folder outside the program folder, removed with its contents when the test ends.
    QTemporaryDir problems;
    QFile set(problems.filePath(QStringLiteral("べつ.ka5")));
    QVERIFY(set.open(QIODevice::WriteOnly));
    set.write(sampleProblemSetBytes());
    set.close();
    // Set before the window loads, so the first listing already comes from this folder.
    env.state.mondai_folder = problems.path();
    QDir::setCurrent(QDir::rootPath());
    TitleWindow title(env);
    QCOMPARE(title.entries(), QStringList{QStringLiteral("べつ.ka5")});
    QCOMPARE(title.window->listFolder(), problems.path());
    title.clickEntry(QStringLiteral("べつ.ka5"));
    env.dialogs.fonts = {QFont(QStringLiteral("IPAGothic"))};
    QVERIFY(drive::choose(title.window, QStringLiteral("mnufont")));
    // The settings file is rewritten by its full path, the current folder left alone.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    // The selection made before the font was changed still counts, and the set is still read from
    // the other folder, although the settings were rewritten in between.
    QVERIFY(drive::click(title.window, QStringLiteral("cmdok")));
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("reading")});
    QCOMPARE(env.state.gakusyu_naiyou, QStringLiteral("よむ,べつ"));
}

void TestFrmhyosi::fontStepsRewriteSettings_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("locked"); // another copy of the program holds the file's lock
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told"); // empty for no message
    // A file that differs from the values in memory shows that it is rewritten.
    QTest::newRow("cancelled") << QByteArray("junk") << false << true << installedSettingsBytes
                               << QString();
    QTest::newRow("bold italic font")
        << QByteArray("junk") << false << false
        << QByteArray("\"app_path\",\"IPAGothic\",#TRUE#,#TRUE#\r\n") << QString();
    // Another copy chose a problem folder after this one read the file: it stays.
    const QByteArray otherFolder = "\"/srv/sets\",\"Klee One\",#FALSE#,#FALSE#\r\n";
    QTest::newRow("cancelled after another copy chose a folder")
        << otherFolder << false << true << otherFolder << QString();
    QTest::newRow("font after another copy chose a folder")
        << otherFolder << false << false
        << QByteArray("\"/srv/sets\",\"IPAGothic\",#TRUE#,#TRUE#\r\n") << QString();
    QTest::newRow("another copy holds the file")
        << installedSettingsBytes << true << false << installedSettingsBytes
        << QStringLiteral("ほかのコンピュータが「manasettei.dat」を使っているので、いまは書きこめ"
                          "ません。\rしばらくしてから、もういちどしてください。");
}

// Chooses a font, or cancels, over a settings file prepared by the row, then compares the file
// byte for byte, the font in memory and the message.
void TestFrmhyosi::fontStepsRewriteSettings()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, locked);
    QFETCH(bool, cancel);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    TestEnvironment env;
    env.state.mondai_folder = QStringLiteral("app_path");
    env.state.font_name = QStringLiteral("Klee One");
    env.writeBytes(QStringLiteral("manasettei.dat"), before);
    // Plays the part of the other copy by holding the lock file beside the settings. It has to
    // live until the font has been chosen, since the lock is given up when the object is
    // destroyed.
    QLockFile other(env.path(QStringLiteral("manasettei.dat.lock")));
    if (locked) {
        // The 0 means that it does not wait. The folder is fresh, so the lock must be had at once.
        QVERIFY(other.tryLock(0));
    }
    TitleWindow title(env);
    // With no font put in the list, the dialog recorder answers as if the user had cancelled.
    if (!cancel) {
        QFont chosen(QStringLiteral("IPAGothic"));
        chosen.setBold(true);
        chosen.setItalic(true);
        env.dialogs.fonts = {chosen};
    }
    QVERIFY(drive::choose(title.window, QStringLiteral("mnufont")));
    QCOMPARE(env.dialogs.fontsOffered.size(), 1);
    // The dialog opens on the font that the state holds, whatever the file on disk says.
    QCOMPARE(env.dialogs.fontsOffered.first().family(), QStringLiteral("Klee One"));
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")), bytes);
    // The choice is kept for this run whatever happened to the file.
    QCOMPARE(env.state.font_name,
             cancel ? QStringLiteral("Klee One") : QStringLiteral("IPAGothic"));
    QCOMPARE(env.messages.boxes.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(env.messages.boxes.first().prompt, told);
}

void TestFrmhyosi::fontDialogKeepsTheStoredFont_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("the installed font") << QStringLiteral("Klee One");
    // As a run on a Japanese desktop stored it before the settings kept one name.
    QTest::newRow("its Japanese name") << QStringLiteral("クレー One");
}

// Opens Qt's own dialog on the stored name and accepts it without touching anything. The font must
// come back as "Klee One" and the file must keep its installed bytes, also when the state started
// with the Japanese name of the same font.
void TestFrmhyosi::fontDialogKeepsTheStoredFont()
{
    QFETCH(QString, stored);
    TestEnvironment env;
    env.state.mondai_folder = QStringLiteral("app_path");
    env.state.font_name = stored;
    env.writeBytes(QStringLiteral("manasettei.dat"), installedSettingsBytes);
    // Qt's own font dialog, answered with OK as it opens.
    QtDialogService dialogs{QString()};
    // Built by hand since the environment's usual context has a recorder in place of the dialogs.
    // The other members are the environment's own, so messages and files are checked as elsewhere.
    AppContext context{env.state,  env.folder, env.store,  env.messages,  dialogs,       env.sound,
                       env.random, env.clock,  env.screen, env.navigator, testDrillPause};
    QPointer<Frmhyosi> window = new Frmhyosi(context);
    // Deletes the window on whichever way the test ends, including the early return of a failed
    // check.
    const auto closeWindow = qScopeGuard([&window] { delete window.data(); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QFont opened;
    // Queued before the menu item is chosen, because choosing it does not return while the dialog
    // is open. The timer fires in the dialog's own event loop, notes the font it shows and accepts
    // it. If no font dialog came up, the noted font stays a default one and the comparison below
    // fails.
    QTimer::singleShot(0, this, [&opened] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = dialog->currentFont();
        dialog->accept();
    });
    QVERIFY(drive::choose(window, QStringLiteral("mnufont")));
    // Compares the faces that are really drawn and not the names, since one font can be asked for
    // by either of its names.
    QCOMPARE(drawnFace(opened), drawnFace(QFont(QStringLiteral("Klee One"))));
    QCOMPARE(env.state.font_name, QStringLiteral("Klee One"));
    QCOMPARE(env.readBytes(QStringLiteral("manasettei.dat")), installedSettingsBytes);
    QVERIFY(env.messages.boxes.isEmpty());
}

// Presses each button and its menu item and reads the requested window from the navigator. Asking
// for the results or the end leaves this window standing, so the test can go on with it. Asking
// for the editor closes it, which is why the menu's way to the editor needs a second window.
void TestFrmhyosi::buttonsAndMenusOpenOtherWindows()
{
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    {
        TitleWindow title(env);
        // Each asks at once for the table that is only looked at.
        QVERIFY(drive::click(title.window, QStringLiteral("cmdseiseki")));
        QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("results")});
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuseiseki")));
        QCOMPARE(env.navigator.opened.size(), 2);
        QCOMPARE(env.navigator.opened,
                 (QStringList{QStringLiteral("results"), QStringLiteral("results")}));
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuend")));
        QCOMPARE(env.navigator.opened.last(), QStringLiteral("end"));
        QCOMPARE(drive::action(title.window, QStringLiteral("mnuend"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_X));
        QVERIFY(drive::click(title.window, QStringLiteral("cmdmondai")));
        QCOMPARE(env.navigator.opened.last(), QStringLiteral("editor"));
        QTRY_VERIFY(!title.window);
    }
    TitleWindow title(env);
    QVERIFY(drive::choose(title.window, QStringLiteral("mnumondai")));
    QCOMPARE(env.navigator.opened.last(), QStringLiteral("editor"));
    QTRY_VERIFY(!title.window);
}

void TestFrmhyosi::learnerSelectionOpensModally()
{
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    TitleWindow title(env);
    QString seen;
    // The click below comes back only after the modal window has closed, so the window has to be
    // named and closed from a timer. If none opened, the name stays empty and the comparison
    // fails.
    QTimer::singleShot(0, this, [&seen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    QVERIFY(drive::click(title.window, QStringLiteral("cmdsiyosya")));
    QCOMPARE(seen, QStringLiteral("Frmsiyousya"));
}

void TestFrmhyosi::folderChooserOpensOnListedFolder_data()
{
    QTest::addColumn<QString>("problemFolder"); // below the program folder; empty for app_path
    QTest::addColumn<bool>("stored");           // the chooser stores another folder
    QTest::newRow("program folder") << QString() << false;
    QTest::newRow("chosen problem folder") << QStringLiteral("もんだい") << false;
    QTest::newRow("then another is stored") << QStringLiteral("もんだい") << true;
}

void TestFrmhyosi::folderChooserOpensOnListedFolder()
{
    QFETCH(QString, problemFolder);
    QFETCH(bool, stored);
    TestEnvironment env;
    const QString listed = problemFolder.isEmpty() ? env.folder.path() : env.path(problemFolder);
    QVERIFY(QDir().mkpath(listed));
    // This folder is the one with a set in it, so "べつ.ka5" in the list shows that the list has
    // moved there.
    const QString other = env.path(QStringLiteral("べつ"));
    QVERIFY(QDir().mkpath(other));
    QFile set(QDir(other).filePath(QStringLiteral("べつ.ka5")));
    QVERIFY(set.open(QIODevice::WriteOnly));
    set.write(sampleProblemSetBytes());
    set.close();
    // In the row with the empty folder name the state keeps the environment's own value, which
    // leads to the program folder.
    if (!problemFolder.isEmpty())
        env.state.mondai_folder = listed;
    QDir::setCurrent(QDir::rootPath());
    TitleWindow title(env);
    QCOMPARE(title.window->listFolder(), listed);

    QString shown;
    // Runs inside the chooser. It notes the folder in the text box, then either closes the window
    // or types the other folder and presses the button that stores it. Without a text box it
    // closes the window as well, so that the menu call below can return.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto *box = modal->findChild<QLineEdit *>(QStringLiteral("txthenko"));
        if (box)
            shown = box->text();
        if (!box || !stored) {
            modal->close();
            return;
        }
        box->setText(other);
        drive::click(modal, QStringLiteral("cmdhenko"));
    });
    QVERIFY(drive::choose(title.window, QStringLiteral("mnumondaihozon")));
    // The box shows the folder as a full path with links resolved and with the system's own
    // separators, so the expected text is converted the same way.
    QCOMPARE(shown, QDir::toNativeSeparators(QFileInfo(listed).canonicalFilePath()));
    // This box comes in every row, also in those where the chooser is closed without storing a
    // folder.
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("保存場所の変更について"));
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    // The list shows the folder stored, or the one it showed.
    QCOMPARE(title.window->listFolder(), stored ? other : listed);
    // The other folder's set is listed exactly when that folder was stored.
    QCOMPARE(title.entries().contains(QStringLiteral("べつ.ka5")), stored);
}

void TestFrmhyosi::closedChooserLeavesNothingToStart_data()
{
    QTest::addColumn<bool>("stored"); // the chooser stores the folder it shows
    QTest::newRow("やめる") << false;
    QTest::newRow("決定") << true;
}

// Once the chooser has closed nothing is selected, whether it was cancelled or confirmed on the
// same folder. The set is still in the list, but the button, the menu item and Enter must all be
// without effect until an entry is clicked again.
void TestFrmhyosi::closedChooserLeavesNothingToStart()
{
    QFETCH(bool, stored);
    TestEnvironment env;
    addSets(env);
    TitleWindow title(env);
    title.clickEntry(QStringLiteral("どうぶつ.ka5"));
    QVERIFY(drive::action(title.window, QStringLiteral("mnugakusyu"))->isEnabled());

    QTimer::singleShot(0, this, [stored] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal)
            drive::click(modal, stored ? QStringLiteral("cmdhenko") : QStringLiteral("CMDCANCEL"));
        // The click normally closes the window, so the old pointer is compared with the present
        // modal window before it is used. A chooser that stayed open is closed here, as the menu
        // call below would otherwise never return.
        if (QApplication::activeModalWidget() == modal && modal)
            modal->close();
    });
    QVERIFY(drive::choose(title.window, QStringLiteral("mnumondaihozon")));

    QVERIFY(title.list()->selectedItems().isEmpty());
    QVERIFY(title.entries().contains(QStringLiteral("どうぶつ.ka5")));
    QVERIFY(!drive::find<QPushButton>(title.window, QStringLiteral("cmdok"))->isEnabled());
    QVERIFY(!drive::action(title.window, QStringLiteral("mnugakusyu"))->isEnabled());
    drive::press(title.window, Qt::Key_Return);
    QVERIFY(env.navigator.opened.isEmpty());
    // A click on an entry enables both again.
    title.clickEntry(QStringLiteral("あさ.ka5"));
    QVERIFY(drive::action(title.window, QStringLiteral("mnugakusyu"))->isEnabled());
}

// Enter presses the button with the focus if that button has a command of its own. On the list or
// on a mode button it starts the drill with the chosen set.
void TestFrmhyosi::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("opened");
    QTest::newRow("問題をつくる") << "cmdmondai"
                                  << "editor";
    QTest::newRow("成績を見る") << "cmdseiseki"
                                << "results";
    QTest::newRow("がくしゅうをはじめる") << "cmdok"
                                          << "writing";
    QTest::newRow("the list") << "File1"
                              << "writing";
    QTest::newRow("a mode button") << "opkaki"
                                   << "writing";
}

void TestFrmhyosi::enterPressesFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(QString, opened);
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    addSets(env);
    TitleWindow title(env);
    // Writing mode makes a start appear as "writing", and pressing the mode button beforehand
    // keeps this click apart from the Enter that is tested.
    QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    title.clickEntry(QStringLiteral("どうぶつ.ka5"));
    auto *target = drive::find<QWidget>(title.window, focus);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    drive::press(title.window, Qt::Key_Return);

    // Exactly one request may come from one Enter. If the list took the key as well as the start
    // button, two would be recorded.
    QCOMPARE(env.navigator.opened, QStringList{opened});
}

// A relative folder in the settings is counted from the program folder. With the current folder at
// the root, counting from there would look for "/sub" and list nothing.
void TestFrmhyosi::relativeProblemFolderBelowProgramFolder()
{
    TestEnvironment env;
    const QString sets = env.path(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(sets));
    QFile set(QDir(sets).filePath(QStringLiteral("べつ.ka5")));
    QVERIFY(set.open(QIODevice::WriteOnly));
    set.write(sampleProblemSetBytes());
    set.close();
    // A folder written by hand into the settings file; the current folder is elsewhere.
    env.state.mondai_folder = QStringLiteral("sub");
    QDir::setCurrent(QDir::rootPath());

    TitleWindow title(env);

    QCOMPARE(title.window->listFolder(), sets);
    QCOMPARE(title.entries(), QStringList{QStringLiteral("べつ.ka5")});
    title.doubleClickEntry(QStringLiteral("べつ.ka5"));
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("reading")});
    QCOMPARE(env.state.gakusyu_naiyou, QStringLiteral("よむ,べつ"));
}

void TestFrmhyosi::everySetFileListed_data()
{
    // Bytes and not text, because the Shift_JIS row is no valid UTF-8 and could not pass through a
    // QString unharmed.
    QTest::addColumn<QByteArray>("name"); // the file name's bytes in the file system
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal"); // what the start says; empty when the set starts

    const QString rename = QStringLiteral("ファイルの名前を変えてから、えらんでください。");
    const QString note = QStringLiteral("　（名前を変えてね）");
    // None of the four bytes is valid in UTF-8, so four replacement characters are shown. The set
    // is listed with a note and refused at the start with a request to rename the file.
    QTest::newRow("Shift_JIS bytes from a Windows zip")
        << QByteArray("\x82\xa0\x82\xb3.ka5")
        << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD.ka5") + note
        << QStringLiteral("このファイルの名前には、読めない文字が入っています。\r") + rename;
    // The character that cannot be written stands in the name twice, but the message names it
    // once.
    QTest::newRow("hangul") << QStringLiteral("한한.ka5").toUtf8()
                            << QStringLiteral("한한.ka5") + note
                            << QStringLiteral("このファイルの名前には、成績に書けない文字「한」が"
                                              "入っています。\r") +
                                   rename;
    // The emoji takes two QChars, and the message must show it whole and not as one half of the
    // pair.
    QTest::newRow("emoji") << QStringLiteral("ねこ😺.ka5").toUtf8()
                           << QStringLiteral("ねこ😺.ka5") + note
                           << QStringLiteral("このファイルの名前には、成績に書けない文字「😺」が"
                                             "入っています。\r") +
                                  rename;
    QTest::newRow("double quote") << QByteArray("a\"b.ka5") << QStringLiteral("a\"b.ka5") + note
                                  << QStringLiteral("このファイルの名前には、成績に書けない文字"
                                                    "「\"」が入っています。\r") +
                                         rename;
    // Listed with a replacement character but without the note, and it starts. A control character
    // in the name is a matter of display here and no reason to refuse.
    QTest::newRow("line break") << QByteArray("two\nlines.ka5")
                                << QStringLiteral("two\uFFFDlines.ka5") << QString();
    // A tab and delete are control characters; the blank and the tilde beside them are not.
    QTest::newRow("tab, blank, delete, tilde")
        << QByteArray("\t \x7f~.ka5") << QStringLiteral("\uFFFD \uFFFD~.ka5") << QString();
    QTest::newRow("capital extension")
        << QByteArray("BIG.KA5") << QStringLiteral("BIG.KA5") << QString();
}

void TestFrmhyosi::everySetFileListed()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    TestEnvironment env;
    {
        // The path is put together in bytes and opened with a standard stream, so the name reaches
        // the file system exactly as the row gives it.
        const QByteArray path = QFile::encodeName(env.folder.path()) + '/' + name;
        std::ofstream file(path.toStdString(), std::ios::binary);
        const QByteArray bytes = sampleProblemSetBytes();
        file.write(bytes.constData(), bytes.size());
        QVERIFY(file.good());
    }
    env.writeBytes(QStringLiteral("あさ.ka5"), sampleProblemSetBytes());
    TitleWindow title(env);
    // The ordinary set is one entry, so a count of two shows that the odd file adds exactly one.
    QCOMPARE(title.entries().size(), 2);
    QVERIFY(title.entries().contains(shown));

    // The click looks for the shown text and not for the file name. The screen has to find its way
    // back from the entry to the file, though the replaced characters no longer tell which they
    // were.
    title.doubleClickEntry(shown);

    if (refusal.isEmpty()) {
        QVERIFY(env.messages.boxes.isEmpty());
        QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("reading")});
        QCOMPARE(env.state.mondai_bun[0], QStringLiteral("かわであそぶ。"));
        return;
    }
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().prompt, refusal);
    QCOMPARE(env.messages.boxes.first().title, QStringLiteral("エラー"));
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(title.window);
    // The name is refused before the file is read, so the sentence is still empty from the load.
    // With an unreadable set, in contrast, a part of it would be there.
    QCOMPARE(env.state.mondai_bun[0], QString());
}

void TestFrmhyosi::longNamesHaveTooltip()
{
    TestEnvironment env;
    const QString longName =
        QStringLiteral("とてもながいなまえのもんだいしゅうです、さいごまでよめますか.ka5");
    env.writeBytes(longName, sampleProblemSetBytes());
    env.writeBytes(QStringLiteral("あさ.ka5"), sampleProblemSetBytes());
    TitleWindow title(env);
    QListWidget *list = title.list();
    // value(0) gives a null pointer when nothing was found, which the check below catches before
    // the items are used.
    const QListWidgetItem *longItem = list->findItems(longName, Qt::MatchExactly).value(0);
    const QListWidgetItem *shortItem =
        list->findItems(QStringLiteral("あさ.ka5"), Qt::MatchExactly).value(0);
    QVERIFY(longItem && shortItem);
    // The long name is wider than the list, the short one fits.
    QVERIFY(list->fontMetrics().horizontalAdvance(longName) > list->viewport()->width());
    QCOMPARE(longItem->toolTip(), longName);
    QCOMPARE(shortItem->toolTip(), QString());
}

// The rows cover who is learning, whose file exists and which drill the misses belong to. A weak
// problem for reading must not offer the command in writing mode, and the other way round.
void TestFrmhyosi::weakCommandFollowsLearnerAndMode_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<QString>("learner"); // empty: everybody
    QTest::addColumn<QByteArray>("sharedFile");
    QTest::addColumn<QByteArray>("learnerFile");
    QTest::addColumn<bool>("reading"); // the command can be used in the reading mode
    QTest::addColumn<bool>("writing");
    const QString yomu = QStringLiteral("よむ");
    const QString kaku = QStringLiteral("かく");
    // The four values are the problem's number, the drill, how often it was missed and how often
    // it was right since. A problem counts as weak once it has been missed and until it has been
    // right three times: missed 2 and right 2 still counts, while missed 5 and right 3 no longer
    // does.
    const QByteArray readingWeak = sampleWeakFileBytes({{3, yomu, 1, 0}});
    const QByteArray writingWeak = sampleWeakFileBytes({{3, kaku, 2, 2}});
    QTest::newRow("results off") << false << QString() << readingWeak << QByteArray() << false
                                 << false;
    QTest::newRow("nothing remembered")
        << true << QString() << QByteArray() << QByteArray() << false << false;
    QTest::newRow("nothing missed") << true << QString() << sampleWeakFileBytes({{3, yomu, 0, 4}})
                                    << QByteArray() << false << false;
    QTest::newRow("everybody, reading")
        << true << QString() << readingWeak << QByteArray() << true << false;
    QTest::newRow("everybody, writing")
        << true << QString() << writingWeak << QByteArray() << false << true;
    QTest::newRow("right three times since")
        << true << QString() << sampleWeakFileBytes({{3, yomu, 5, 3}, {4, kaku, 1, 3}})
        << QByteArray() << false << false;
    QTest::newRow("a learner's own")
        << true << QStringLiteral("たろう") << QByteArray() << readingWeak << true << false;
    // A chosen learner gets no offer from everybody's file, even if it has weak problems.
    QTest::newRow("a learner, only everybody's missed")
        << true << QStringLiteral("たろう") << readingWeak << QByteArray() << false << false;
    QTest::newRow("a name that names no file")
        << true << QStringLiteral("/../k5たろう") << readingWeak << readingWeak << false << false;
    // The file's first character becomes 2 and a broken line is added at the end. The good entry
    // before the damage still counts, so the command stays available for reading.
    QTest::newRow("damaged after a weak problem")
        << true << QString() << QByteArray("2") + readingWeak.mid(1) + "\"\x82\"\r\n"
        << QByteArray() << true << false;
}

// Checks the button and the menu item together after the load, after each change of the mode and
// after the results are switched off and on. They must be shown and enabled alike throughout.
void TestFrmhyosi::weakCommandFollowsLearnerAndMode()
{
    QFETCH(bool, resultsOn);
    QFETCH(QString, learner);
    QFETCH(QByteArray, sharedFile);
    QFETCH(QByteArray, learnerFile);
    QFETCH(bool, reading);
    QFETCH(bool, writing);
    TestEnvironment env;
    env.state.seiseki_siyou = resultsOn;
    // A name without this flag would be left unused, so both are set together. An empty name means
    // that the records of everybody apply.
    env.state.kojin_kiroku = !learner.isEmpty();
    env.state.siyousya = learner;
    // Empty bytes in the row mean that the file is not there at all, which is different from an
    // empty file.
    if (!sharedFile.isEmpty())
        env.writeBytes(QStringLiteral("kanji25.nig"), sharedFile);
    if (!learnerFile.isEmpty())
        env.writeBytes(QStringLiteral("k5たろう.nig"), learnerFile);
    // With a folder "k5", the name "/../k5たろう" would name "k5たろう.nig" through it.
    QVERIFY(QDir(env.folder.path()).mkdir(QStringLiteral("k5")));
    TitleWindow title(env);
    QCOMPARE(title.isVisibleButton("cmdnigate"), resultsOn);
    auto *button = drive::find<QPushButton>(title.window, QStringLiteral("cmdnigate"));
    QAction *item = drive::action(title.window, QStringLiteral("mnunigate"));
    QVERIFY(button && item);
    QCOMPARE(button->text(), QStringLiteral("にがてな問題"));
    QCOMPARE(item->text(), QStringLiteral("にがてな問題"));
    QCOMPARE(button->isEnabled(), reading);
    QCOMPARE(item->isEnabled(), reading);
    // The menu item is in the menu exactly while the button is on the screen.
    QCOMPARE(item->isVisible(), resultsOn);
    QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    QCOMPARE(button->isEnabled(), writing);
    QCOMPARE(item->isEnabled(), writing);
    QVERIFY(drive::click(title.window, QStringLiteral("opyomi")));
    QCOMPARE(button->isEnabled(), reading);
    // Switching the results feature shows and hides the command with the other results ones.
    if (resultsOn) {
        QVERIFY(drive::choose(title.window, QStringLiteral("mnunosiyou")));
        QVERIFY(!title.isVisibleButton("cmdnigate"));
        QVERIFY(!item->isEnabled());
        QVERIFY(!item->isVisible());
        // Switching on asks a question that needs a yes, while switching off above was done
        // without one.
        env.messages.answers = {true};
        QVERIFY(drive::choose(title.window, QStringLiteral("mnuonsiyou")));
        QVERIFY(title.isVisibleButton("cmdnigate"));
        QVERIFY(item->isVisible());
    }
    QVERIFY(env.navigator.opened.isEmpty());
}

void TestFrmhyosi::weakDrillStarts_data()
{
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("reading, button") << false << false;
    QTest::newRow("writing, menu") << true << true;
}

// Starts the drill made of weak problems, by the button or by the menu, and checks the ten
// problems it puts together.
void TestFrmhyosi::weakDrillStarts()
{
    QFETCH(bool, kaki_mode);
    QFETCH(bool, byMenu);
    TestEnvironment env;
    addSets(env);
    env.state.seiseki_siyou = true;
    const QString mode = kaki_mode ? QStringLiteral("かく") : QStringLiteral("よむ");
    const QString other = kaki_mode ? QStringLiteral("よむ") : QStringLiteral("かく");
    // Problem 6 missed three times, problem 2 once; problem 0 only in the other drill.
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{2, mode, 1, 0}, {0, other, 4, 0}, {6, mode, 3, 1}}));
    TitleWindow title(env);
    if (kaki_mode)
        QVERIFY(drive::click(title.window, QStringLiteral("opkaki")));
    QVERIFY(byMenu ? drive::choose(title.window, QStringLiteral("mnunigate"))
                   : drive::click(title.window, QStringLiteral("cmdnigate")));
    QCOMPARE(env.navigator.opened,
             QStringList{kaki_mode ? QStringLiteral("writing") : QStringLiteral("reading")});
    QTRY_VERIFY(!title.window);
    // にがて stands where the name of a set would be, since the problems do not belong to one chosen
    // file.
    QCOMPARE(env.state.gakusyu_naiyou, mode + QStringLiteral(",にがて"));
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    // Two weak problems have to fill ten places, so they take turns, the more often missed one
    // first: 6, 2, 6, 2 and so on. Problem 0 must not appear, although it has the most misses,
    // because they were made in the other drill.
    for (int k = 0; k < 10; ++k) {
        const SampleProblem &p = sampleProblems().at(k % 2 == 0 ? 6 : 2);
        QCOMPARE(env.state.mondai_bun[k], p.sentence);
        QCOMPARE(kaki_mode ? env.state.kotae[k] : env.state.kanji_kotae[k], p.kanji);
        QCOMPARE(env.state.iti[k], qint16(p.position));
        QCOMPARE(env.state.mojisu[k], qint16(p.length));
    }
    QVERIFY(env.messages.boxes.isEmpty());
}

// The weak command has to be worked out again after the learner selection closes. It goes from
// unavailable to available with たろう, whose file has a weak problem, and back to unavailable with
// everybody, for whom no file exists.
void TestFrmhyosi::weakCommandFollowsTheLearnerChosen()
{
    TestEnvironment env;
    env.state.seiseki_siyou = true;
    // Puts たろう on the list of learners that the selection shows. The text is in code page 932, the
    // Japanese encoding of Windows.
    env.writeBytes(QStringLiteral("k5siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
    env.writeBytes(QStringLiteral("k5たろう.dat"), " 0 \r\n");
    env.writeBytes(QStringLiteral("k5たろう.nig"),
                   sampleWeakFileBytes({{1, QStringLiteral("よむ"), 1, 0}}));
    TitleWindow title(env);
    QVERIFY(!drive::find<QPushButton>(title.window, QStringLiteral("cmdnigate"))->isEnabled());
    // The learner selection opens on たろう, who is decided on.
    QTimer::singleShot(0, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            QVERIFY(drive::click(modal, QStringLiteral("Command2")));
    });
    QVERIFY(drive::click(title.window, QStringLiteral("cmdsiyosya")));
    QCOMPARE(env.state.siyousya, QStringLiteral("たろう"));
    QVERIFY(drive::find<QPushButton>(title.window, QStringLiteral("cmdnigate"))->isEnabled());
    // Back to everybody, who has none.
    QTimer::singleShot(0, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            QVERIFY(drive::click(modal, QStringLiteral("Option1")));
            QVERIFY(drive::click(modal, QStringLiteral("Command2")));
        }
    });
    QVERIFY(drive::click(title.window, QStringLiteral("cmdsiyosya")));
    QCOMPARE(env.state.kojin_kiroku, false);
    QVERIFY(!drive::find<QPushButton>(title.window, QStringLiteral("cmdnigate"))->isEnabled());
}

void TestFrmhyosi::weakButtonCoversNothing_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("800x600") << QRect(0, 0, 800, 600);
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768);
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
}

// Turns the results on and gives the command a weak problem, so the button is visible and enabled
// and the other results buttons are on the screen beside it.
void TestFrmhyosi::weakButtonCoversNothing()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    env.screen.rect = screen;
    env.state.seiseki_siyou = true;
    addSets(env);
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{1, QStringLiteral("よむ"), 1, 0}}));
    TitleWindow title(env);
    const auto *button = drive::find<QPushButton>(title.window, QStringLiteral("cmdnigate"));
    QVERIFY(button->isVisible() && button->isEnabled());
    // Apart from every other control, with a gap, and its caption whole inside it.
    const QRect place = button->geometry().adjusted(-2, -2, 2, 2);
    for (const QWidget *control :
         button->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden controls may share the place, as the user never sees them together with the
        // button.
        if (control != button && control->isVisible())
            QVERIFY2(!place.intersects(control->geometry()), qPrintable(control->objectName()));
    }
    // The caption must leave at least 8 pixels of the inner width free, so it is not cut off at
    // small scales.
    QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) <
            button->contentsRect().width() - 8);
    // With this variable set to a folder, a picture of the window is saved there for each row, for
    // instance "frmhyosi_weak_800x600.png". Without it the step is skipped.
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    if (!out.isEmpty())
        QVERIFY(title.window->grab().save(
            out +
            QStringLiteral("/frmhyosi_weak_%1x%2.png").arg(screen.width()).arg(screen.height())));
}

void TestFrmhyosi::classOverviewGoesWithTheResults_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::newRow("results on") << true;
    QTest::newRow("results off") << false;
}

// The menu item for the class overview is there exactly while the results are switched on, and
// choosing it works only then.
void TestFrmhyosi::classOverviewGoesWithTheResults()
{
    QFETCH(bool, resultsOn);
    TestEnvironment env;
    env.state.seiseki_siyou = resultsOn;
    TitleWindow title(env);
    QAction *item = drive::action(title.window, QStringLiteral("mnukurasu"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("クラスのようす"));
    QCOMPARE(item->isVisible(), resultsOn);
    // choose() reports whether the item could be chosen, so with the results off it must give
    // false and no window may be asked for.
    QCOMPARE(drive::choose(title.window, QStringLiteral("mnukurasu")), resultsOn);
    QCOMPARE(env.navigator.opened,
             resultsOn ? QStringList{QStringLiteral("overview")} : QStringList());
    // Switched off, the item goes with 学習する人; switched on, it comes back.
    env.messages.answers = {true};
    QVERIFY(drive::choose(title.window,
                          resultsOn ? QStringLiteral("mnunosiyou") : QStringLiteral("mnuonsiyou")));
    // The switch above went the other way from the row's start, so what was visible is now hidden
    // and what was hidden is visible.
    QCOMPARE(item->isVisible(), !resultsOn);
    QCOMPARE(item->isEnabled(), !resultsOn);
}

// Each row names the button pressed, the closing, or nothing at all. The drill's row waits until
// its button is offered, while 学習する人 and the closing happen with the first read still held back.
void TestFrmhyosi::aSlowWeakReadLeavesTheWindowWorking_data()
{
    // What is done while the first read of the weak problems, the load's, is out.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << QStringLiteral("nothing");
    QTest::newRow("the weak drill, pressed twice once offered") << QStringLiteral("cmdnigate");
    QTest::newRow("学習する人") << QStringLiteral("cmdsiyosya");
    QTest::newRow("the window closed") << QStringLiteral("close");
}

// Loads the screen on a store whose reads wait for permits, and works with the window while a read
// is out. The first part is the same for all rows and ends with the read still unfinished. After
// that the rows part, and each lets through as many reads as it expects.
void TestFrmhyosi::aSlowWeakReadLeavesTheWindowWorking()
{
    QFETCH(QString, meanwhile);
    TestEnvironment env;
    addSets(env);
    env.state.seiseki_siyou = true;
    // Everybody's weak problem is number 2 and たろう's is number 6, so the sentence of the started
    // drill tells whose file was used.
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{2, QStringLiteral("よむ"), 1, 0}}));
    env.writeBytes(QStringLiteral("k5siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
    env.writeBytes(QStringLiteral("k5たろう.dat"), " 0 \r\n");
    env.writeBytes(QStringLiteral("k5たろう.nig"),
                   sampleWeakFileBytes({{6, QStringLiteral("よむ"), 3, 0}}));
    // The order of these declarations matters, because they are destroyed in reverse. The window
    // goes first, then the guard lets waiting reads through, then the work's thread ends, and the
    // store goes after the thread that reads from it.
    SlowWeakStore store(env.store);
    WorkThread work;
    AppContext context = env.contextWith(store, work);
    // Whatever the test leaves waiting goes through before the work's thread is finished.
    const auto openAll = qScopeGuard([&store] { store.letThrough(100); });

    auto *window = new Frmhyosi(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The plain pointer is no longer valid once the window closes, so whether the window is still
    // there is asked through this one.
    QPointer<Frmhyosi> watched(window);
    const auto deleteWindow = qScopeGuard([&watched] { delete watched.data(); });
    PaintCounter painted(window);
    window->show();
    // The window is there, draws and takes clicks while the read waits.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The read has begun and is now held at the semaphore, which the test needs to be sure of
    // before it speaks of a waiting read.
    QTRY_COMPARE(store.started(), 1);
    QTRY_VERIFY(painted.paints > 0);
    auto *weakButton = drive::find<QPushButton>(window, QStringLiteral("cmdnigate"));
    QAction *weakItem = drive::action(window, QStringLiteral("mnunigate"));
    QVERIFY(weakButton->isVisible());
    // While it is not known whether there are weak problems, the command is shown but cannot be
    // used.
    QVERIFY(!weakButton->isEnabled() && !weakItem->isEnabled());
    const auto found = window->findChild<QListWidget *>(QStringLiteral("File1"))
                           ->findItems(QStringLiteral("あさ.ka5"), Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QListWidget *list = found.first()->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(found.first()).center());
    QVERIFY(drive::find<QPushButton>(window, QStringLiteral("cmdok"))->isEnabled());
    // The paints so far come from showing the window and from the click. A higher number after
    // update() shows that the window still draws.
    const int paintsBefore = painted.paints;
    window->update();
    QTRY_VERIFY(painted.paints > paintsBefore);
    // The read was out all this time, so none of the steps above can have waited for it.
    QCOMPARE(store.finished(), 0);

    if (meanwhile == QStringLiteral("close")) {
        window->close();
        QTRY_VERIFY(watched.isNull());
        // The read's outcome comes back to a screen that is gone, and is dropped.
        store.letThrough(1);
        QTRY_COMPARE(store.finished(), 1);
        // Runs the event loop once, so an outcome sent to the closed window would be delivered
        // before the checks.
        QTest::qWait(0);
        QVERIFY(env.navigator.opened.isEmpty());
        QVERIFY(env.messages.boxes.isEmpty());
        return;
    }
    if (meanwhile == QStringLiteral("cmdsiyosya")) {
        // Taken once the read is in: the learner selection is not opened before.
        QVERIFY(drive::click(window, QStringLiteral("cmdsiyosya")));
        // Gives the click a chance to open the selection too early. The request is only noted, and
        // the busy cursor tells the user so.
        QTest::qWait(0);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
        // Repeats every 10 milliseconds, because the selection opens at some later moment, when
        // the read has come back. A single shot could fire before the window is there.
        QTimer decide;
        connect(&decide, &QTimer::timeout, this, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                drive::click(modal, QStringLiteral("Command2"));
        });
        decide.start(10);
        store.letThrough(1);
        // たろう, decided on, has a weak problem of his own, read in turn.
        QTRY_COMPARE(env.state.siyousya, QStringLiteral("たろう"));
        // The change of learner calls for a second read, of his file this time. Until it is in,
        // the command is unavailable again, so the answer for everybody is not offered to him.
        QTRY_COMPARE(store.started(), 2);
        QVERIFY(!weakButton->isEnabled());
        store.letThrough(1);
        QTRY_VERIFY(weakButton->isEnabled());
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(env.navigator.opened.isEmpty());
        return;
    }

    store.letThrough(1);
    QTRY_VERIFY(weakButton->isEnabled());
    QVERIFY(weakItem->isEnabled());
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    if (meanwhile == QStringLiteral("cmdnigate")) {
        // The drill starts once the weak problems are read again; a second press adds nothing.
        QVERIFY(drive::click(window, QStringLiteral("cmdnigate")));
        QTRY_COMPARE(store.started(), 2);
        QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
        QVERIFY(drive::click(window, QStringLiteral("cmdnigate")));
        QTest::qWait(0);
        // The second press came while the first was still waiting. Had it been taken as a request
        // of its own, a third read would begin.
        QCOMPARE(store.started(), 2);
        QVERIFY(env.navigator.opened.isEmpty());
        // The title screen must remain until the problems are there, as the drill has nothing to
        // show before that.
        QVERIFY(!watched.isNull());
        store.letThrough(1);
        QTRY_COMPARE(env.navigator.opened, QStringList{QStringLiteral("reading")});
        QTRY_VERIFY(watched.isNull());
        // Number 2 is the only weak problem in everybody's file, so it has to be the first of the
        // drill.
        QCOMPARE(env.state.mondai_bun[0], sampleProblems().at(2).sentence);
        QCOMPARE(store.started(), 2);
    } else {
        QVERIFY(env.navigator.opened.isEmpty());
    }
    QVERIFY(env.messages.boxes.isEmpty());
}

// Makes the main function, with a QApplication for the widgets, that runs the class. The moc file
// has to be included below it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestFrmhyosi)
#include "tst_frmhyosi.moc"
