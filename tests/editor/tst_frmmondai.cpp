/*
 * Drives the editor window Frmmondai with keys, clicks and menu choices, then checks its boxes,
 * labels, messages, shared state and the bytes it writes. Each run has its own TestEnvironment
 * with scripted dialogs and messages: a test queues file names and answers before the click that
 * uses them, and reads the recorded dialogs and boxes afterwards. openEditor makes the window,
 * typeProblem fills the four boxes, screenOf and screenShowing give the actual and the expected
 * screen, and fileOf builds the expected file. Typing reaches the shared state when a command
 * stores it, so several tests look at screen and state separately.
 */
#include "design_font.h"
#include "fonts.h"
#include "frmmondai.h"
#include "sjis.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One problem as the boxes show it. Position and length are text, not numbers, because an empty
// box and a box holding 0 are different screens although both are saved as 0.
struct Problem {
    QString sentence;
    QString answer;
    QString position;
    QString length;
};

// The order matters: screenShowing writes its entries in the same order by hand, and deleting()
// replaces the last one as Label2.
const QStringList screenNames{QStringLiteral("Text1"),  QStringLiteral("Text2"),
                              QStringLiteral("Text3"),  QStringLiteral("Text4"),
                              QStringLiteral("Label1"), QStringLiteral("Label2")};

// The editor as the title screen leaves it: problem folder "app_path", sentences emptied.
std::unique_ptr<Frmmondai> openEditor(TestEnvironment &env)
{
    // "app_path" is a marker, not a path: with it set, the save dialog opens in env.folder, as
    // tenEmptyProblemsSaved checks.
    env.state.mondai_folder = QStringLiteral("app_path");
    // The window works on env's state, dialogs and messages, so env has to outlive the returned
    // pointer. Tests declare env first, since locals are destroyed in reverse order.
    auto window = std::make_unique<Frmmondai>(env.context());
    window->show();
    return window;
}

// What the boxes and labels show, one "name=text" entry each, in a fixed order.
QStringList screenOf(const QWidget *window)
{
    QStringList shown;
    for (const QString &name : screenNames)
        shown << name + u'=' + drive::textOf(window, name);
    return shown;
}

// The labels are passed in whole because the number caption depends on how the problem was
// reached: 第１問 in a new window, 第1問 after loading, 第 2 問 after moving, and 第10問 after Enter on the
// tenth.
QStringList screenShowing(const Problem &p, const QString &label1, const QString &label2)
{
    return {QStringLiteral("Text1=") + p.sentence, QStringLiteral("Text2=") + p.answer,
            QStringLiteral("Text3=") + p.position, QStringLiteral("Text4=") + p.length,
            QStringLiteral("Label1=") + label1,    QStringLiteral("Label2=") + label2};
}

// Decides in replaceText between key clicks and committed text. Empty text counts as ASCII, so
// clearing a box types nothing after the deletion.
bool isAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Replaces what the named box holds as a person would: select everything, delete, then
// type. Japanese text arrives the way an input method delivers it, as committed text.
bool replaceText(const QWidget *window, const QString &name, const QString &text)
{
    // A missing box gives false, which the caller's QVERIFY reports. True means that the box was
    // found, not that it took the text: the number boxes ignore committed text.
    auto *box = window->findChild<QLineEdit *>(name);
    if (!box)
        return false;
    box->setFocus(Qt::OtherFocusReason);
    // The old text goes first because the boxes limit their length: a position box that still held
    // its one digit would take no other.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    if (isAscii(text)) {
        QTest::keyClicks(box, text);
    } else {
        QInputMethodEvent event;
        event.setCommitString(text);
        // sendEvent handles the event before it returns, so the text can be read at once and the
        // event can live on the stack.
        QApplication::sendEvent(box, &event);
    }
    return true;
}

// The boxes are filled in order and the first one missing ends the chain. Text4 is left with the
// focus, so a pressEnter straight after this is an Enter in the length box.
bool typeProblem(const QWidget *window, const Problem &p)
{
    return replaceText(window, QStringLiteral("Text1"), p.sentence) &&
           replaceText(window, QStringLiteral("Text2"), p.answer) &&
           replaceText(window, QStringLiteral("Text3"), p.position) &&
           replaceText(window, QStringLiteral("Text4"), p.length);
}

// Enter in the box that has the focus.
void pressEnter(QWidget *window)
{
    drive::press(window, Qt::Key_Return);
}

// One record of the file: two quoted texts, two bare numbers and CRLF, in code page 932. An empty
// number box is written as 0, so emptyProblem becomes "","",0,0. The arg call with several strings
// replaces all the markers in one pass, so a %1 inside a sentence would stay as it is.
QByteArray fileLine(const Problem &p)
{
    return cp932(QStringLiteral("\"%1\",\"%2\",%3,%4\r\n")
                     .arg(p.sentence, p.answer,
                          p.position.isEmpty() ? QStringLiteral("0") : p.position,
                          p.length.isEmpty() ? QStringLiteral("0") : p.length));
}

QByteArray fileOf(const QList<Problem> &problems)
{
    // The first line holds the index of the last problem, not the count: ten problems give 9. An
    // empty list would give -1, so callers pass at least one problem.
    QByteArray bytes = QByteArray::number(problems.size() - 1) + "\r\n";
    for (const Problem &p : problems)
        bytes += fileLine(p);
    return bytes;
}

// An untouched problem of a new set, with blank number boxes. As fileLine turns blanks into 0, it
// also gives the expected bytes for a problem whose boxes show 0.
const Problem emptyProblem{QString(), QString(), QString(), QString()};

// The ten problems of the tests' sample set, as the boxes show them.
QList<Problem> sampleBoxes()
{
    QList<Problem> boxes;
    for (const SampleProblem &p : sampleProblems())
        boxes.append({p.sentence, p.kanji, QString::number(p.position), QString::number(p.length)});
    return boxes;
}

// Folders are listed as well, so a command that creates one by mistake is noticed. QDir sorts by
// name, so two listings can be compared directly.
QStringList filesIn(const TestEnvironment &env)
{
    return QDir(env.folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// Resolves symbolic links, so a folder reached by two spellings compares equal. A path that does
// not exist gives an empty string, and two such paths would compare equal too.
QString canonical(const QString &path)
{
    return QDir(path).canonicalPath();
}

// Gives each message in the order shown as "ask:title|prompt" or "inform:title|prompt", so that
// one comparison covers kind, wording, number and order.
QStringList boxesShown(const ScriptedMessages &messages)
{
    QStringList shown;
    for (const ScriptedMessages::Box &box : messages.boxes)
        shown << (box.question ? QStringLiteral("ask:") : QStringLiteral("inform:")) + box.title +
                     u'|' + box.prompt;
    return shown;
}

// Loads a file through "よみこむ", answering the open dialog with its path.
bool loadThroughButton(TestEnvironment &env, const QWidget *window, const QString &fileName)
{
    // The name has to be queued before the click, because the dialog asks for it while the click
    // is being handled. The result tells whether the click was made, not whether the file could be
    // read: a file that is refused still gives true.
    env.dialogs.fileNames << env.path(fileName);
    return drive::click(window, QStringLiteral("cmdyomikomu"));
}

// Leaves sample.ka5 in the folder and one open dialog on record. Tests that look at later dialogs
// clear that record or count it in.
bool loadSample(TestEnvironment &env, const QWidget *window)
{
    env.writeBytes(QStringLiteral("sample.ka5"), sampleProblemSetBytes());
    return loadThroughButton(env, window, QStringLiteral("sample.ka5"));
}

// Asks the window for its own focus child, which does not depend on the window being the active
// one.
QString focusName(const QWidget *window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}

// Deleting the last problem brings this notice and then the question; deleting an earlier one
// brings the question alone.
const QString lastNotice = QStringLiteral("inform:問題の削除|この問題が最後です。");
const QString deleteQuestion =
    QStringLiteral("ask:問題の削除|この問題を消していいですか。もどすことはできません。");
const QString tooFew =
    QStringLiteral("inform:問題数がたりません。|問題は１０問必ず作成してください。");

} // namespace

// Qt Test calls initTestCase first and then the tests in the order declared, each with a window of
// its own. The current folder and the clipboard belong to the whole process and stay changed after
// a test, so a test that checks the current folder sets it first.
class TestFrmmondai : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void windowKeepsDesignSizeCentred_data();
    void windowKeepsDesignSizeCentred();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void colours_data();
    void colours();
    void tabOrder();
    void menus_data();
    void menus();
    void boxLimits_data();
    void boxLimits();

    void numberBoxTakesNoComposedText_data();
    void numberBoxTakesNoComposedText();
    void fullWidthDigitsStoredAsNumbers();
    void enterInAnyBoxGoesForward_data();
    void enterInAnyBoxGoesForward();
    void menuItemDoesWhatButtonDoes_data();
    void menuItemDoesWhatButtonDoes();
    void buttonGivesItsMenuItemsCommand_data();
    void buttonGivesItsMenuItemsCommand();

    void savingBeforeTenthSavesNothing_data();
    void savingBeforeTenthSavesNothing();
    void tenEmptyProblemsSaved();
    void typedSetSavedByteExact();
    void modoruKeepsTyping();
    void movingThroughTypedSetKeepsPositions();
    void modoruOnFirstDoesNothing();
    void emptyVersusZeroInPositionBoxes_data();
    void emptyVersusZeroInPositionBoxes();
    void deleting_data();
    void deleting();
    void cancelledOpenChangesNothing();
    void unreadableFileKeepsScreenAndSet_data();
    void unreadableFileKeepsScreenAndSet();
    void loadedTextLongerThanBoxesKept();
    void cancelledSaveKeepsSet();
    void refusedTextSavesNothing_data();
    void refusedTextSavesNothing();
    void failedWriteKeepsSet_data();
    void failedWriteKeepsSet();
    void problemFolderElsewhere_data();
    void problemFolderElsewhere();
    void backToTitle_data();
    void backToTitle();
    void endProgramAtOnce();
    void helpMessage();
};

void TestFrmmondai::initTestCase()
{
    // Has to come before the first window, so that the fonts checked in controlsAsDesigned are
    // looked up with the substitutions in place.
    installFontSubstitutions();
}

void TestFrmmondai::windowKeepsDesignSizeCentred_data()
{
    QTest::addColumn<QRect>("screen");

    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768);
    // The left edge is not 0 here, so a position worked out from the width alone would land on the
    // neighbouring screen. The expected x is 1280 + (1920 - 479) / 2 = 2000.
    QTest::newRow("1920 x 1080 beside another") << QRect(1280, 0, 1920, 1080);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
}

void TestFrmmondai::windowKeepsDesignSizeCentred()
{
    QFETCH(QRect, screen);

    TestEnvironment env;
    // Set before the window is built, so the window centres itself on this rectangle whatever
    // screen the test runs on.
    env.screen.rect = screen;
    Frmmondai window(env.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("問題を作る"));
    // Design sizes are in twips, 15 to a pixel: 7185 by 3495 becomes 479 by 233. They apply to the
    // central widget, as the menu bar takes its height from the window on top of that.
    QCOMPARE(window.centralWidget()->size(), QSize(7185 / 15, 3495 / 15));
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.width(), 479);
    QCOMPARE(window.pos(), QPoint(screen.left() + (screen.width() - window.width()) / 2,
                                  screen.top() + (screen.height() - window.height()) / 2));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void TestFrmmondai::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    // Left, top, width and height in twips, as in the design. The test divides each by 15: Text1's
    // 120, 1200, 6855, 735 becomes 8, 80, 457, 49 pixels.
    QTest::addColumn<QRect>("twips");

    const QString gothic = msPGothic;
    const QString mincho = msMincho;
    QTest::newRow("Label1") << "Label1"
                            << "第１問" << QString() << gothic << 14.25
                            << QRect(240, 120, 1815, 375);
    // The count line has no caption in a newly opened editor; it is filled in after a move or a
    // load.
    QTest::newRow("Label2") << "Label2" << QString() << QString() << gothic << 12.0
                            << QRect(2160, 0, 2295, 495);
    QTest::newRow("cmdyomikomu") << "cmdyomikomu"
                                 << "よみこむ"
                                 << "今まで作った問題をよみこみます。" << gothic << 12.0
                                 << QRect(5520, 0, 1335, 495);
    QTest::newRow("Label3") << "Label3"
                            << "問題（１０文字まで、漢字にするところはカタカナかひらがなで）"
                            << QString() << gothic << 12.0 << QRect(120, 840, 6255, 375);
    QTest::newRow("Text1") << "Text1" << QString() << QString() << mincho << 20.25
                           << QRect(120, 1200, 6855, 735);
    QTest::newRow("Label4") << "Label4"
                            << "答え（２文字まで）" << QString() << gothic << 14.25
                            << QRect(0, 2280, 2295, 375);
    QTest::newRow("Text2") << "Text2" << QString() << QString() << mincho << 20.25
                           << QRect(2280, 2040, 1335, 735);
    QTest::newRow("Label5") << "Label5"
                            << "位置" << QString() << gothic << 12.0 << QRect(3840, 2280, 855, 495);
    QTest::newRow("Text3") << "Text3" << QString() << "答えが前から何文字めかを書く" << gothic
                           << 12.0 << QRect(4560, 2160, 495, 495);
    QTest::newRow("Label6") << "Label6"
                            << "文字数" << QString() << gothic << 12.0
                            << QRect(5520, 2280, 855, 495);
    QTest::newRow("Text4") << "Text4" << QString() << "答えの文字数を書く" << gothic << 12.0
                           << QRect(6360, 2160, 495, 495);
    QTest::newRow("cmdmodoru") << "cmdmodoru"
                               << "もどる"
                               << "前の問題にもどります。" << gothic << 12.0
                               << QRect(120, 2880, 975, 495);
    QTest::newRow("cmdtugi") << "cmdtugi"
                             << "次の問題"
                             << "次の問題を作ります。" << gothic << 12.0
                             << QRect(1200, 2880, 1575, 495);
    QTest::newRow("cmdkesu") << "cmdkesu"
                             << "けす"
                             << "問題をけします。" << gothic << 12.0
                             << QRect(2880, 2880, 1095, 495);
    QTest::newRow("cmdhozon") << "cmdhozon"
                              << "保存する"
                              << "作った問題を保存します。" << gothic << 12.0
                              << QRect(4200, 2880, 1095, 495);
    QTest::newRow("cmdcancel") << "cmdcancel"
                               << "表紙へ"
                               << "前の画面にもどります。" << gothic << 12.0
                               << QRect(5520, 2880, 975, 495);
}

void TestFrmmondai::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(QRect, twips);

    TestEnvironment env;
    Frmmondai window(env.context());
    auto *control = drive::find<QWidget>(&window, name);
    QVERIFY(control);
    // geometry() is measured from the parent, so the positions below hold only if the control sits
    // directly in the central widget.
    QCOMPARE(control->parentWidget(), window.centralWidget());
    QCOMPARE(drive::textOf(&window, name), caption);
    QCOMPARE(control->toolTip(), tooltip);
    // The family goes through isDesignFamily rather than a plain comparison, and a mismatch prints
    // the family that was found.
    QVERIFY2(isDesignFamily(control->font().family(), family),
             qPrintable(control->font().family()));
    QCOMPARE(control->font().pointSizeF(), points);
    const QRect design(twips.left() / 15, twips.top() / 15, twips.width() / 15,
                       twips.height() / 15);
    // Label3 alone is let off the exact comparison, since the width of its long caption depends on
    // the font in use.
    if (name != QStringLiteral("Label3")) {
        QCOMPARE(control->geometry(), design);
        return;
    }
    // The long rule line may be widened about its centre so that it is shown whole.
    const QRect place = control->geometry();
    QCOMPARE(place.top(), design.top());
    QCOMPARE(place.height(), design.height());
    QVERIFY(place.width() >= design.width());
    // Measured with the label's own font, so the test asks for enough room on whatever family was
    // found.
    QVERIFY(place.width() >= control->fontMetrics().horizontalAdvance(caption));
    // One pixel is allowed because an odd amount of widening cannot be split evenly and QRect
    // rounds its centre to a whole pixel.
    QVERIFY(qAbs(place.center().x() - design.center().x()) <= 1);
    // The left edge is the tighter limit. The design places the label at x = 8 with a width of
    // 417, so growing about the centre leaves 8 pixels on each side, about 433 in all.
    QVERIFY(place.left() >= 0);
    // QRect::right() is left + width - 1, so a label ending in the last pixel column, 478, still
    // passes.
    QVERIFY(place.right() < 7185 / 15);
}

void TestFrmmondai::colours_data()
{
    QTest::addColumn<QString>("name");
    // The palette role travels through the table as an int and is cast back to QPalette::ColorRole
    // in the test.
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("Label2 red text") << "Label2" << int(QPalette::WindowText) << QColor(0xFF0000);
    QTest::newRow("cmdmodoru yellow") << "cmdmodoru" << int(QPalette::Button) << QColor(0xFFFF00);
    QTest::newRow("cmdtugi yellow") << "cmdtugi" << int(QPalette::Button) << QColor(0xFFFF00);
    QTest::newRow("cmdkesu yellow") << "cmdkesu" << int(QPalette::Button) << QColor(0xFFFF00);
    QTest::newRow("cmdhozon green") << "cmdhozon" << int(QPalette::Button) << QColor(0x00FF00);
    QTest::newRow("cmdcancel cyan") << "cmdcancel" << int(QPalette::Button) << QColor(0x00FFFF);
    // Read from the application palette at run time, so this row and the next follow the style in
    // use and not a fixed colour.
    QTest::newRow("cmdyomikomu standard face") << "cmdyomikomu" << int(QPalette::Button)
                                               << QApplication::palette().color(QPalette::Button);
    QTest::newRow("Label1 standard text") << "Label1" << int(QPalette::WindowText)
                                          << QApplication::palette().color(QPalette::WindowText);
}

void TestFrmmondai::colours()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);

    TestEnvironment env;
    Frmmondai window(env.context());
    auto *control = drive::find<QWidget>(&window, name);
    QVERIFY(control);
    QCOMPARE(control->palette().color(QPalette::ColorRole(role)), colour);
}

void TestFrmmondai::tabOrder()
{
    TestEnvironment env;
    Frmmondai window(env.context());
    auto *first = drive::find<QWidget>(&window, QStringLiteral("Text1"));
    QVERIFY(first);

    QStringList order;
    QWidget *w = first;
    // The focus chain is a ring, so starting at Text1 and stopping on return to it visits each
    // widget once.
    do {
        // The chain also passes labels, the menu bar and unnamed inner widgets. What remains are
        // named widgets that Tab can reach and that belong to this window rather than to a popup.
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &window &&
            !w->objectName().isEmpty())
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);

    QCOMPARE(order, (QStringList{"Text1", "Text2", "Text3", "Text4", "cmdtugi", "cmdhozon",
                                 "cmdcancel", "cmdmodoru", "cmdyomikomu", "cmdkesu"}));
    QVERIFY(drive::find<QPushButton>(&window, QStringLiteral("cmdtugi"))->isDefault());
}

void TestFrmmondai::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");

    // Each entry is an item's object name, a blank and its caption, with "-" for a separator. The
    // test builds the same form from the menu, so order and separators are checked too.
    QTest::newRow("えらぶ") << "mnufile"
                            << "えらぶ" << QStringList{"mnuyomikomu よみこむ",     "-",
                                                       "mnuhajimekara はじめから", "-",
                                                       "mnuhozon 保存する",        "-",
                                                       "mnucancel 表紙へ",         "-",
                                                       "mnuend おわりにする"};
    QTest::newRow("問題") << "mnumondai"
                          << "問題"
                          << QStringList{"mnutugi 次の問題", "mnumodoru もどる", "-",
                                         "mnukesu けす"};
}

void TestFrmmondai::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);

    TestEnvironment env;
    Frmmondai window(env.context());
    auto *found = drive::find<QMenu>(&window, menu);
    QVERIFY(found);
    QCOMPARE(found->title(), caption);
    QStringList shown;
    for (QAction *item : found->actions())
        shown << (item->isSeparator() ? QStringLiteral("-")
                                      : item->objectName() + u' ' + item->text());
    QCOMPARE(shown, items);

    QStringList bar;
    for (QAction *item : window.menuBar()->actions())
        bar << item->text();
    QCOMPARE(bar, (QStringList{"えらぶ", "問題", "位置と文字数について"}));
    // The last entry of the bar is a command in itself: with no menu under it, choosing it acts at
    // once.
    QCOMPARE(window.menuBar()->actions().last()->objectName(), QStringLiteral("mnusetumei"));
    QVERIFY(!window.menuBar()->actions().last()->menu());
}

void TestFrmmondai::boxLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // True for the two text boxes, where Japanese is composed, and false for the two number boxes.
    QTest::addColumn<bool>("inputMethod");

    // The limits are ten, two, one and one characters. Typing beyond them drops the excess and
    // keeps the start: eleven characters leave the first ten.
    QTest::newRow("sentence, eleven characters") << "Text1"
                                                 << "あいうえおかきくけこさ"
                                                 << "あいうえおかきくけこ" << true;
    QTest::newRow("answer, three characters") << "Text2"
                                              << "川山谷"
                                              << "川山" << true;
    QTest::newRow("position, two digits") << "Text3"
                                          << "12"
                                          << "1" << false;
    QTest::newRow("length, three digits") << "Text4"
                                          << "345"
                                          << "3" << false;
}

void TestFrmmondai::boxLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, inputMethod);

    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(replaceText(window.get(), name, typed));
    QCOMPARE(drive::textOf(window.get(), name), shown);
    auto *box = drive::find<QLineEdit>(window.get(), name);
    // The attribute, the answer to the query event and the direct query are three routes to the
    // same setting. Each is checked, since an input method may ask by a route other than the
    // attribute.
    QCOMPARE(box->testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
    // What the platform's input method asks the focused box before it composes its keys.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), inputMethod);
    QCOMPARE(box->inputMethodQuery(Qt::ImEnabled).toBool(), inputMethod);

    // What the box shows is what is stored.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    // Moving on stores the boxes and もどる fills them again from the stored set, so text that had
    // been shortened on screen alone would come back longer.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));
    QCOMPARE(drive::textOf(window.get(), name), shown);
}

void TestFrmmondai::numberBoxTakesNoComposedText_data()
{
    QTest::addColumn<QString>("name");
    // What the box holds before the input method starts, which has to be there afterwards as well.
    QTest::addColumn<QString>("before");
    QTest::newRow("position, empty") << "Text3" << QString();
    QTest::newRow("position, holding a digit") << "Text3"
                                               << "2";
    QTest::newRow("length, empty") << "Text4" << QString();
    QTest::newRow("length, holding a digit") << "Text4"
                                             << "1";
}

void TestFrmmondai::numberBoxTakesNoComposedText()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(replaceText(window.get(), name, before));
    auto *box = drive::find<QLineEdit>(window.get(), name);
    // With the old digit selected, a committed ３ that was accepted would replace it and show up
    // below. The selection also makes room for the plain 3 at the end, since the box takes one
    // character.
    box->selectAll();

    // An input method switched on in hiragana mode, typing 3: the full-width digit first
    // composed, then committed.
    QInputMethodEvent composing(QStringLiteral("３"), {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("３"));
    QApplication::sendEvent(box, &committed);

    // Text still being composed is not part of text(), so it is the commit that this line checks.
    QCOMPARE(box->text(), before);
    // Plain keys still go in.
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(box->text(), QStringLiteral("3"));
}

// The number boxes refuse composed text, but pasting still brings full-width digits into them.
// They stay full-width on screen and have to reach the file as plain numbers.
void TestFrmmondai::fullWidthDigitsStoredAsNumbers()
{
    TestEnvironment env;
    auto window = openEditor(env);
    QList<Problem> problems = sampleBoxes();
    for (qsizetype k = 0; k < problems.size(); ++k) {
        QVERIFY(typeProblem(window.get(), problems.at(k)));
        if (k == 2) {
            // Digits that reach the boxes full-width, pasted from a text typed elsewhere.
            for (const char *name : {"Text3", "Text4"}) {
                auto *box = drive::find<QLineEdit>(window.get(), QLatin1String(name));
                box->setFocus();
                // The box already holds a digit and takes one character, so the paste has to
                // replace the selection.
                box->selectAll();
                QApplication::clipboard()->setText(QStringLiteral("５"));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(box->text(), QStringLiteral("５"));
            }
            // The expected set is changed after the boxes were filled from it: the box shows ５
            // while the file should hold 5.
            problems[k].position = problems[k].length = QStringLiteral("5");
        }
        // Enter stores the problem and moves on. On the tenth it stays there, so the loop ends
        // with a full set that can be saved.
        pressEnter(window.get());
    }
    env.dialogs.fileNames << env.path(QStringLiteral("wide.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    QCOMPARE(env.readBytes(QStringLiteral("wide.ka5")), fileOf(problems));
}

void TestFrmmondai::enterInAnyBoxGoesForward_data()
{
    QTest::addColumn<QString>("box");

    QTest::newRow("sentence") << "Text1";
    QTest::newRow("answer") << "Text2";
    QTest::newRow("position") << "Text3";
    QTest::newRow("length") << "Text4";
}

void TestFrmmondai::enterInAnyBoxGoesForward()
{
    QFETCH(QString, box);

    TestEnvironment env;
    auto window = openEditor(env);
    // Enter is sent to the box with the focus, so the window has to be active before the test goes
    // on.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(typeProblem(window.get(), {QStringLiteral("かわであそぶ。"), QStringLiteral("川"),
                                       QStringLiteral("1"), QStringLiteral("2")}));
    // typeProblem ended in Text4, so the focus is moved to the box this row is about.
    drive::find<QWidget>(window.get(), box)->setFocus();

    pressEnter(window.get());

    // The second problem of a new set starts with blank number boxes, not with 0, and the count
    // grows to 2 as soon as it is reached.
    QCOMPARE(screenOf(window.get()), screenShowing(emptyProblem, QStringLiteral("第 2 問"),
                                                   QStringLiteral("全部で 2 問です。")));
    QCOMPARE(focusName(window.get()), QStringLiteral("Text1"));
    QCOMPARE(env.state.mondai_bun[0], QStringLiteral("かわであそぶ。"));
    QCOMPARE(env.state.kotae[0], QStringLiteral("川"));
    // iti takes the number from Text3 and mojisu the one from Text4. QCOMPARE wants the same type
    // on both sides, hence the qint16.
    QCOMPARE(env.state.iti[0], qint16(1));
    QCOMPARE(env.state.mojisu[0], qint16(2));
}

void TestFrmmondai::menuItemDoesWhatButtonDoes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    // Nine presses lead to the tenth problem, where a new set is complete and can be saved; two
    // presses leave it short, so the refusal is compared as well.
    QTest::addColumn<int>("forward"); // Enter presses after the first problem

    QTest::newRow("次の問題") << "cmdtugi"
                              << "mnutugi" << 1;
    QTest::newRow("次の問題 on the tenth") << "cmdtugi"
                                           << "mnutugi" << 9;
    QTest::newRow("もどる") << "cmdmodoru"
                            << "mnumodoru" << 2;
    QTest::newRow("けす") << "cmdkesu"
                          << "mnukesu" << 3;
    QTest::newRow("保存する before the tenth") << "cmdhozon"
                                               << "mnuhozon" << 2;
    QTest::newRow("保存する") << "cmdhozon"
                              << "mnuhozon" << 9;
    QTest::newRow("よみこむ") << "cmdyomikomu"
                              << "mnuyomikomu" << 1;
    QTest::newRow("表紙へ") << "cmdcancel"
                            << "mnucancel" << 1;
}

void TestFrmmondai::menuItemDoesWhatButtonDoes()
{
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(int, forward);

    // All that a run leaves behind, copied by value because the window and its environment are
    // gone when the lambda returns.
    struct Outcome {
        QStringList screen;
        QStringList boxes;
        QStringList opened;
        QStringList files;
        QByteArray saved;
        qint16 saigo;
        QStringList sentences;
        QStringList dialogs;
    };
    // Plays the same script in a new environment and ends it with either the button or the menu
    // item, so a difference between the outcomes can only come from that last step.
    auto run = [&](bool byMenu) {
        TestEnvironment env;
        auto window = openEditor(env);
        // Written in both runs and for each row, so the folder listings start out alike.
        env.writeBytes(QStringLiteral("sample.ka5"), sampleProblemSetBytes());
        // Loading needs a file that exists, while saving needs a name that is not taken yet.
        env.dialogs.fileNames << env.path(button == QStringLiteral("cmdyomikomu")
                                              ? QStringLiteral("sample.ka5")
                                              : QStringLiteral("made.ka5"));
        // Agrees to the question that けす asks.
        env.messages.answers << true;
        typeProblem(window.get(), {QStringLiteral("いち"), QStringLiteral("一"),
                                   QStringLiteral("1"), QStringLiteral("2")});
        for (int i = 0; i < forward; ++i)
            pressEnter(window.get());
        // This problem is typed but not stored when the command comes, so the comparison also
        // covers what each route does with unstored typing. The typing is not wrapped in QVERIFY,
        // whose bare return does not fit a lambda that returns a value.
        typeProblem(window.get(), {QStringLiteral("まだ"), QStringLiteral("未"),
                                   QStringLiteral("1"), QStringLiteral("2")});
        const bool done =
            byMenu ? drive::choose(window.get(), item) : drive::click(window.get(), button);
        QStringList dialogs;
        // Folders are recorded relative to the run's own env.folder, since the full paths of two
        // environments need not agree.
        for (const ScriptedDialogs::FileDialog &dialog : env.dialogs.fileDialogs)
            dialogs << (dialog.save ? QStringLiteral("save ") : QStringLiteral("open ")) +
                           QDir(env.folder.path()).relativeFilePath(dialog.folder);
        return std::make_pair(
            done,
            Outcome{screenOf(window.get()), boxesShown(env.messages), env.navigator.opened,
                    filesIn(env), env.readBytes(QStringLiteral("made.ka5")), env.state.mondai_saigo,
                    QStringList(env.state.mondai_bun.begin(), env.state.mondai_bun.end()),
                    dialogs});
    };

    const auto [clicked, byButton] = run(false);
    const auto [chosen, byMenu] = run(true);
    QVERIFY(clicked);
    QVERIFY(chosen);
    // Compared field by field, so that a failure shows which part of the outcome differs.
    QCOMPARE(byMenu.screen, byButton.screen);
    QCOMPARE(byMenu.boxes, byButton.boxes);
    QCOMPARE(byMenu.opened, byButton.opened);
    QCOMPARE(byMenu.files, byButton.files);
    QCOMPARE(byMenu.saved, byButton.saved);
    QCOMPARE(byMenu.saigo, byButton.saigo);
    QCOMPARE(byMenu.sentences, byButton.sentences);
    QCOMPARE(byMenu.dialogs, byButton.dialogs);
}

void TestFrmmondai::buttonGivesItsMenuItemsCommand_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");

    QTest::newRow("よみこむ") << "cmdyomikomu"
                              << "mnuyomikomu";
    QTest::newRow("保存する") << "cmdhozon"
                              << "mnuhozon";
    QTest::newRow("表紙へ") << "cmdcancel"
                            << "mnucancel";
    QTest::newRow("次の問題") << "cmdtugi"
                              << "mnutugi";
    QTest::newRow("もどる") << "cmdmodoru"
                            << "mnumodoru";
    QTest::newRow("けす") << "cmdkesu"
                          << "mnukesu";
}

void TestFrmmondai::buttonGivesItsMenuItemsCommand()
{
    QFETCH(QString, button);
    QFETCH(QString, item);

    TestEnvironment env;
    auto window = openEditor(env);
    QAction *action = drive::action(window.get(), item);
    auto *pushButton = drive::find<QPushButton>(window.get(), button);
    QVERIFY(action);
    QVERIFY(pushButton);
    // Counts how often the menu item's action fires, whichever control sets it off.
    QSignalSpy triggered(action, &QAction::triggered);

    // The button is enabled exactly while its menu item is.
    action->setEnabled(false);
    QVERIFY(!pushButton->isEnabled());
    // drive::click gives false for a disabled button, and the count of 0 below confirms that the
    // attempt did not reach the action.
    QVERIFY(!drive::click(window.get(), button));
    action->setEnabled(true);
    QVERIFY(pushButton->isEnabled());
    QCOMPARE(triggered.count(), 0);

    QVERIFY(drive::click(window.get(), button));
    // Exactly one: a button wired to the action twice would run the command twice for a single
    // click.
    QCOMPARE(triggered.count(), 1);
}

void TestFrmmondai::savingBeforeTenthSavesNothing_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<int>("forward");
    QTest::addColumn<bool>("deleteOne");

    QTest::newRow("first problem of a new set") << false << 0 << false;
    QTest::newRow("ninth problem of a new set") << false << 8 << false;
    // Ten are loaded and the fifth is deleted, which leaves nine, one short. The size of the set
    // decides, not the problem on screen: loadedTextLongerThanBoxesKept saves a full set from its
    // first problem.
    QTest::newRow("loaded set less one deleted") << true << 4 << true;
}

void TestFrmmondai::savingBeforeTenthSavesNothing()
{
    QFETCH(bool, load);
    QFETCH(int, forward);
    QFETCH(bool, deleteOne);

    TestEnvironment env;
    auto window = openEditor(env);
    if (load)
        QVERIFY(loadSample(env, window.get()));
    for (int i = 0; i < forward; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    if (deleteOne) {
        env.messages.answers << true;
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdkesu")));
    }
    // Unstored typing, which has to be on screen unchanged after the refusal.
    QVERIFY(replaceText(window.get(), QStringLiteral("Text1"), QStringLiteral("まだとちゅう")));
    const QStringList screen = screenOf(window.get());
    const QStringList files = filesIn(env);
    // Loading and deleting left their own messages and dialogs on record. Clearing them means that
    // what is found below belongs to the save.
    env.messages.boxes.clear();
    env.dialogs.fileDialogs.clear();
    // Queued although no dialog should open: if one did, it would get a usable name, and made.ka5
    // would turn up in the folder listing.
    env.dialogs.fileNames << env.path(QStringLiteral("made.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    QCOMPARE(boxesShown(env.messages), QStringList{tooFew});
    QVERIFY(env.dialogs.fileDialogs.isEmpty());
    QCOMPARE(filesIn(env), files);
    QCOMPARE(screenOf(window.get()), screen);
}

void TestFrmmondai::tenEmptyProblemsSaved()
{
    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A known folder other than the problem folder, so that a change of current folder during the
    // save would be seen.
    QDir::setCurrent(QDir::tempPath());
    for (int i = 0; i < 9; ++i)
        pressEnter(window.get());
    QCOMPARE(drive::textOf(window.get(), QStringLiteral("Label1")), QStringLiteral("第 10 問"));
    QCOMPARE(drive::textOf(window.get(), QStringLiteral("Label2")),
             QStringLiteral("全部で 10 問です。"));
    env.dialogs.fileNames << env.path(QStringLiteral("empty.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    // The 9 is the index of the last problem and ten records follow it. Blank texts are written as
    // empty quotes and blank numbers as 0.
    QCOMPARE(env.readBytes(QStringLiteral("empty.ka5")),
             QByteArray("9\r\n"
                        "\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n"
                        "\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n"
                        "\"\",\"\",0,0\r\n\"\",\"\",0,0\r\n"));
    QCOMPARE(env.dialogs.fileDialogs.size(), 1);
    const ScriptedDialogs::FileDialog dialog = env.dialogs.fileDialogs.first();
    QVERIFY(dialog.save);
    QCOMPARE(canonical(dialog.folder), canonical(env.folder.path()));
    QCOMPARE(dialog.filter, QStringLiteral("漢字問題５年|*.ka5"));
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("ka5"));
    // Saving leaves the current folder where it was.
    QCOMPARE(canonical(QDir::currentPath()), canonical(QDir::tempPath()));
    QVERIFY(env.messages.boxes.isEmpty());
    // The editor starts a new set.
    QCOMPARE(screenOf(window.get()),
             screenShowing(emptyProblem, QStringLiteral("第 1 問"), QString()));
    QCOMPARE(focusName(window.get()), QStringLiteral("Text1"));
    // mondai_saigo was 9 for the full set. Back at 0, it shows that a successful save clears the
    // set, whereas a cancelled or failed one leaves it at 9.
    QCOMPARE(env.state.mondai_saigo, qint16(0));
}

void TestFrmmondai::typedSetSavedByteExact()
{
    TestEnvironment env;
    auto window = openEditor(env);
    // A copy that the test alters below: it is both what gets typed and what fileOf turns into the
    // expected bytes.
    QList<Problem> problems = sampleBoxes();
    problems[3].sentence = QStringLiteral("３〜５ひき"); // a wave dash as input methods type it
    problems[5].position = QString();                    // left empty: written as 0
    for (const Problem &p : problems) {
        QVERIFY(typeProblem(window.get(), p));
        pressEnter(window.get());
    }
    // Enter on the tenth problem only changes the number label.
    QCOMPARE(screenOf(window.get()), screenShowing(problems.last(), QStringLiteral("第10問"),
                                                   QStringLiteral("全部で 10 問です。")));
    env.dialogs.fileNames << env.path(QStringLiteral("made.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    const QByteArray bytes = env.readBytes(QStringLiteral("made.ka5"));
    QCOMPARE(bytes, fileOf(problems));
    // One line end for the count line and one for each of the ten records.
    QCOMPARE(bytes.count("\r\n"), 11);
    // The first line and the first record byte for byte: かわであそぶ。 and 川 in code page 932.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("390d0a"
                                                 "2282a982ed82c582a082bb82d4814222"
                                                 "2c2290ec222c312c320d0a")));
    // The wave dash is written as the full-width tilde of code page 932.
    QVERIFY(bytes.contains(QByteArray::fromHex("22825281608254")));
}

void TestFrmmondai::modoruKeepsTyping()
{
    TestEnvironment env;
    auto window = openEditor(env);
    const QList<Problem> problems = sampleBoxes();
    QVERIFY(typeProblem(window.get(), problems[0]));
    pressEnter(window.get());
    QVERIFY(typeProblem(window.get(), problems[1]));
    pressEnter(window.get());
    // Typed without Enter, so it is on screen but not yet in the set when もどる is clicked.
    QVERIFY(typeProblem(window.get(), problems[2]));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));
    // The second problem is shown while the count stays at 3: going back does not shorten the set.
    QCOMPARE(screenOf(window.get()), screenShowing(problems[1], QStringLiteral("第 2 問"),
                                                   QStringLiteral("全部で 3 問です。")));

    // The third problem comes back from the set, which shows that もどる stored it before leaving it.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QCOMPARE(screenOf(window.get()), screenShowing(problems[2], QStringLiteral("第 3 問"),
                                                   QStringLiteral("全部で 3 問です。")));
    QCOMPARE(env.state.mondai_bun[2], problems[2].sentence);
}

void TestFrmmondai::movingThroughTypedSetKeepsPositions()
{
    TestEnvironment env;
    auto window = openEditor(env);
    const QList<Problem> problems = sampleBoxes();
    // The tenth Enter does not move on, so the walk below starts at the tenth problem.
    for (const Problem &p : problems) {
        QVERIFY(typeProblem(window.get(), p));
        pressEnter(window.get());
    }
    // もどる twice from the tenth problem, then 次の問題: the ninth problem as it was typed.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));
    // The way so far is tenth, ninth, eighth and now ninth again. Each step stores the problem it
    // leaves, and one stored in the wrong slot would show here or in the saved file.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QCOMPARE(screenOf(window.get()), screenShowing(problems[8], QStringLiteral("第 9 問"),
                                                   QStringLiteral("全部で 10 問です。")));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QCOMPARE(screenOf(window.get()), screenShowing(problems[9], QStringLiteral("第 10 問"),
                                                   QStringLiteral("全部で 10 問です。")));
    env.dialogs.fileNames << env.path(QStringLiteral("moved.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    // The file is the same as for a set that was typed and saved without going back.
    QCOMPARE(env.readBytes(QStringLiteral("moved.ka5")), fileOf(problems));
}

void TestFrmmondai::modoruOnFirstDoesNothing()
{
    TestEnvironment env;
    auto window = openEditor(env);
    const Problem typed = sampleBoxes().first();
    QVERIFY(typeProblem(window.get(), typed));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));

    // もどる on the first problem leaves the typing and even the opening caption with its full-width
    // １ as they were.
    QCOMPARE(screenOf(window.get()), screenShowing(typed, QStringLiteral("第１問"), QString()));
    // The click does not store the typing either: the first slot is still empty.
    QCOMPARE(env.state.mondai_bun[0], QString());
}

void TestFrmmondai::emptyVersusZeroInPositionBoxes_data()
{
    QTest::addColumn<int>("loadProblems"); // 0: a new set
    QTest::addColumn<bool>("startOver");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");

    // Blank number boxes belong to problems that have not been shown before in a newly opened
    // editor. Once left, they are stored as 0, and the next row sees that 0 on the way back.
    QTest::newRow("new set, forward") << 0 << false << 2 << 0 << QString() << QString();
    QTest::newRow("new set, forward then back") << 0 << false << 2 << 1 << "0"
                                                << "0";
    // The position and length of the sample's third problem, shown as they were loaded.
    QTest::newRow("loaded, forward shows stored") << 10 << false << 2 << 0 << "4"
                                                  << "2";
    // Two problems are loaded and three steps lead to the fourth, which the file does not have.
    // After a load, such a problem shows 0, not blanks.
    QTest::newRow("loaded, forward past the file") << 2 << false << 3 << 0 << "0"
                                                   << "0";
    // はじめから does not bring back the blanks of a new window: the second problem shows 0 although it
    // has not been filled in.
    QTest::newRow("loaded then はじめから, forward") << 10 << true << 1 << 0 << "0"
                                                     << "0";
    QTest::newRow("loaded then はじめから, back") << 10 << true << 2 << 1 << "0"
                                                  << "0";
}

void TestFrmmondai::emptyVersusZeroInPositionBoxes()
{
    QFETCH(int, loadProblems);
    QFETCH(bool, startOver);
    QFETCH(int, forward);
    QFETCH(int, back);
    QFETCH(QString, position);
    QFETCH(QString, length);

    TestEnvironment env;
    auto window = openEditor(env);
    if (loadProblems > 0) {
        QList<Problem> problems = sampleBoxes().mid(0, loadProblems);
        env.writeBytes(QStringLiteral("set.ka5"), fileOf(problems));
        QVERIFY(loadThroughButton(env, window.get(), QStringLiteral("set.ka5")));
        QCOMPARE(drive::textOf(window.get(), QStringLiteral("Label1")), QStringLiteral("第1問"));
    }
    if (startOver)
        QVERIFY(drive::choose(window.get(), QStringLiteral("mnuhajimekara")));
    for (int i = 0; i < forward; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    for (int i = 0; i < back; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdmodoru")));

    QCOMPARE(drive::textOf(window.get(), QStringLiteral("Text3")), position);
    QCOMPARE(drive::textOf(window.get(), QStringLiteral("Text4")), length);
    // Opening, loading and はじめから all start at the first problem, so the number shown is 1 plus the
    // steps forward less the steps back: 2 - 1 + 1 = 2.
    QCOMPARE(drive::textOf(window.get(), QStringLiteral("Label1")),
             QStringLiteral("第 %1 問").arg(forward - back + 1));
}

void TestFrmmondai::deleting_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QStringList>("boxes");
    // The test also reads the problem number from this text, as its third character: "第 4 問" gives
    // 4, so six clicks lead on to the tenth. That needs the spaced form and a single digit; the
    // row for the only problem returns before that step.
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QList<int>>("kept"); // problems of the sample left, in order

    // After a deletion the problem before the deleted one is shown, here the fourth. When the
    // first is deleted there is none before it, and the new first is shown.
    QTest::newRow("fifth of ten") << 5 << 10 << QStringList{} << "第 4 問"
                                  << "全部で 9 問です。" << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10};
    QTest::newRow("tenth of ten") << 10 << 10 << QStringList{lastNotice} << "第 9 問"
                                  << "全部で 9 問です。" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("first of ten") << 1 << 10 << QStringList{} << "第 1 問"
                                  << "全部で 9 問です。" << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("only problem") << 1 << 1 << QStringList{lastNotice} << "第1問"
                                  << "問題がありません。" << QList<int>{};
}

void TestFrmmondai::deleting()
{
    QFETCH(int, shown);
    QFETCH(int, problems);
    QFETCH(QStringList, boxes);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(QList<int>, kept);

    TestEnvironment env;
    auto window = openEditor(env);
    const QList<Problem> sample = sampleBoxes();
    env.writeBytes(QStringLiteral("set.ka5"), fileOf(sample.mid(0, problems)));
    QVERIFY(loadThroughButton(env, window.get(), QStringLiteral("set.ka5")));
    for (int i = 1; i < shown; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const QStringList before = screenOf(window.get());
    // Queued for the question. The notice that may come before it is an inform box and needs no
    // answer.
    env.messages.answers << true;

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdkesu")));

    // Appending the question to the row's notices fixes the order: the notice comes first, then
    // the question.
    QCOMPARE(boxesShown(env.messages), boxes << deleteQuestion);
    if (kept.isEmpty()) {
        // Nothing else that is visible changes.
        QStringList expected = before;
        // Label2 is the last entry of screenNames, so this changes the count line and leaves the
        // other five entries as they were.
        expected.last() = QStringLiteral("Label2=") + label2;
        QCOMPARE(screenOf(window.get()), expected);
        // The set is emptied although the boxes go on showing the deleted problem.
        QCOMPARE(env.state.mondai_saigo, qint16(0));
        QCOMPARE(env.state.mondai_bun[0], QString());
        return;
    }
    // kept holds problem numbers counted from 1. Deleting the fifth gives kept.at(3) = 4, the
    // problem before it. Deleting the first gives kept.first() = 2, the one that moved up.
    const int showsAfter = shown > 1 ? kept.at(shown - 2) : kept.first();
    QCOMPARE(screenOf(window.get()), screenShowing(sample.at(showsAfter - 1), label1, label2));

    // Going on to the tenth problem and saving writes the problems left and an empty tenth.
    for (int i = label1.mid(2, 1).toInt(); i < 10; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    // The tenth slot is new after the deletion. As the set was loaded, its number boxes show 0 and
    // not blanks.
    QCOMPARE(screenOf(window.get()),
             screenShowing({QString(), QString(), "0", "0"}, QStringLiteral("第 10 問"),
                           QStringLiteral("全部で 10 問です。")));
    env.dialogs.fileNames << env.path(QStringLiteral("left.ka5"));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));
    QList<Problem> expected;
    for (int n : kept)
        expected << sample.at(n - 1);
    // The empty tenth problem is written as two empty texts and two zeros, which is what fileLine
    // makes of blanks.
    expected << emptyProblem;
    QCOMPARE(env.readBytes(QStringLiteral("left.ka5")), fileOf(expected));
}

void TestFrmmondai::cancelledOpenChangesNothing()
{
    TestEnvironment env;
    auto window = openEditor(env);
    const QList<Problem> sample = sampleBoxes();
    QVERIFY(typeProblem(window.get(), sample[0]));
    pressEnter(window.get());
    QVERIFY(typeProblem(window.get(), sample[1]));
    const QStringList screen = screenOf(window.get());
    // A copy by value of the whole shared state, to be compared after the cancelled dialog.
    const SharedState before = env.state;
    QDir::setCurrent(QDir::tempPath());

    // No file name is queued, which the scripted dialog treats as cancelled.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdyomikomu")));

    QCOMPARE(env.dialogs.fileDialogs.size(), 1);
    const ScriptedDialogs::FileDialog dialog = env.dialogs.fileDialogs.first();
    QVERIFY(!dialog.save);
    QCOMPARE(canonical(dialog.folder), canonical(env.folder.path()));
    // Opening offers .kam files as well, while the save dialog in tenEmptyProblemsSaved offers
    // .ka5 alone.
    QCOMPARE(dialog.filter, QStringLiteral("漢字問題５年|*.ka5|漢字問題ファイル|*.kam"));
    // The dialog is told its folder; the current folder stays where it was.
    QCOMPARE(canonical(QDir::currentPath()), canonical(QDir::tempPath()));
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(screenOf(window.get()), screen);
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    QCOMPARE(env.state.mondai_saigo, before.mondai_saigo);

    // The unstored typing is still there to be stored.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QCOMPARE(env.state.mondai_bun[1], sample[1].sentence);
}

void TestFrmmondai::unreadableFileKeepsScreenAndSet_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");

    QByteArray nine = sampleProblemSetBytes();
    // Without its last byte the data no longer ends in CRLF, so lastIndexOf finds the end of the
    // ninth record instead of the tenth. Cutting just after that leaves nine whole records under a
    // count line that promises ten.
    nine.chop(1);
    nine.truncate(nine.lastIndexOf("\r\n") + 2);
    QTest::newRow("count 9 with nine records") << nine << true;
    // mid(3) skips the sample's own count line, "9" and CRLF. An index of 12 in its place means
    // thirteen problems, more than the ten a set can hold.
    QTest::newRow("more than ten problems")
        << QByteArray("12\r\n") + sampleProblemSetBytes().mid(3) << true;
    QTest::newRow("binary") << QByteArray::fromHex("00ff81fe2c0d0a") << true;
    // The bytes are not used here: the test writes no file when exists is false.
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestFrmmondai::unreadableFileKeepsScreenAndSet()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);

    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(loadSample(env, window.get()));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const Problem changed{QStringLiteral("あおいうみ。"), QStringLiteral("海"), QStringLiteral("4"),
                          QStringLiteral("2")};
    // Typed over the loaded third problem and not stored, so the failed load has both a set and
    // unstored typing to leave alone.
    QVERIFY(typeProblem(window.get(), changed));
    const QStringList screen = screenOf(window.get());
    if (exists)
        env.writeBytes(QStringLiteral("bad.ka5"), bytes);

    // True because the click was made; the failure shows in the message checked next.
    QVERIFY(loadThroughButton(env, window.get(), QStringLiteral("bad.ka5")));

    QCOMPARE(boxesShown(env.messages),
             QStringList{QStringLiteral("inform:エラー|この問題は読み込めません。")});
    // The file has to be found unreadable before boxes or set are touched, or part of the old
    // screen would be lost.
    QCOMPARE(screenOf(window.get()), screen);

    // The set behind the boxes is the one on screen: going on and saving writes it.
    for (int i = 0; i < 7; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    env.dialogs.fileNames << env.path(QStringLiteral("kept.ka5"));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));
    QList<Problem> expected = sampleBoxes();
    // Index 2 is the third problem. The first click forward stored the typing, and seven clicks
    // lead from the third to the tenth.
    expected[2] = changed;
    QCOMPARE(env.readBytes(QStringLiteral("kept.ka5")), fileOf(expected));
}

void TestFrmmondai::loadedTextLongerThanBoxesKept()
{
    TestEnvironment env;
    auto window = openEditor(env);
    QList<Problem> problems = sampleBoxes();
    // Thirteen characters against a limit of ten, three against two, and two-character numbers in
    // boxes for one. The limits apply to typing, while loaded text has to be shown and kept whole.
    problems[0] = {QStringLiteral("とてもながいぶんしょうです"), QStringLiteral("長文章"),
                   QStringLiteral("12"), QStringLiteral("-1")};
    env.writeBytes(QStringLiteral("long.kam"), fileOf(problems));
    QVERIFY(loadThroughButton(env, window.get(), QStringLiteral("long.kam")));
    QCOMPARE(screenOf(window.get()), screenShowing(problems[0], QStringLiteral("第1問"),
                                                   QStringLiteral("全部で 10 問です。")));

    // Typing adds nothing to a box that is already over its limit.
    auto *text1 = drive::find<QLineEdit>(window.get(), QStringLiteral("Text1"));
    text1->setFocus();
    // Puts the cursor at the end without selecting. With a selection the committed text would
    // replace part of the sentence instead of being turned away.
    text1->end(false);
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("よ"));
    QApplication::sendEvent(text1, &more);
    QCOMPARE(text1->text(), problems[0].sentence);

    env.dialogs.fileNames << env.path(QStringLiteral("long.ka5"));
    // Saved from the first problem, which works because the set has all ten. Had the boxes cut the
    // loaded text, saving them would have lost its end.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));
    QCOMPARE(env.readBytes(QStringLiteral("long.ka5")), fileOf(problems));
}

void TestFrmmondai::cancelledSaveKeepsSet()
{
    TestEnvironment env;
    auto window = openEditor(env);
    // Loading uses up the one queued file name, so the save dialog further down finds none and
    // counts as cancelled.
    QVERIFY(loadSample(env, window.get()));
    for (int i = 0; i < 9; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const QStringList screen = screenOf(window.get());
    const QStringList files = filesIn(env);

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    // The first dialog on record is the one that loaded the sample, the second the cancelled save.
    QCOMPARE(env.dialogs.fileDialogs.size(), 2);
    QVERIFY(env.dialogs.fileDialogs.last().save);
    QCOMPARE(filesIn(env), files);
    QVERIFY(env.messages.boxes.isEmpty());
    QCOMPARE(screenOf(window.get()), screen);
    QCOMPARE(env.state.mondai_saigo, qint16(9));

    env.dialogs.fileNames << env.path(QStringLiteral("again.ka5"));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));
    // Saving again gives the sample byte for byte, so the cancelled attempt changed nothing in the
    // set.
    QCOMPARE(env.readBytes(QStringLiteral("again.ka5")), sampleProblemSetBytes());
}

void TestFrmmondai::refusedTextSavesNothing_data()
{
    // Counted from 1, as the prompts name it.
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("quote in the third sentence")
        << 3 << "Text1"
        << "\"あおい\"そら"
        << "第3問の問題に「\"」が入っています。\r「\"」は保存できないので、ほかの文字にかえてくださ"
           "い。";
    QTest::newRow("quote in the tenth answer") << 10 << "Text2"
                                               << "\""
                                               << "第10問の答えに「\"」が入っています。\r「\"」は保"
                                                  "存できないので、ほかの文字にかえてください。";
    QTest::newRow("character without code page 932 form")
        << 6 << "Text1"
        << "いぬ🐕"
        << "第6問の問題に保存できない文字「🐕」が入っています。\rほかの文字にかえてください。";
}

void TestFrmmondai::refusedTextSavesNothing()
{
    QFETCH(int, problem);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, prompt);

    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(loadSample(env, window.get()));
    for (int i = 1; i < problem; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    QVERIFY(replaceText(window.get(), box, text));
    // Each click forward stores the problem it leaves, and so the refused text too. For the tenth
    // problem the loop does not run, so the save has to take the text from the box itself.
    for (int i = problem; i < 10; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const QStringList screen = screenOf(window.get());
    const QStringList files = filesIn(env);
    env.dialogs.fileDialogs.clear();
    // The name is there in case the dialog opens after all: the text would then be written, and
    // the folder listing would show refused.ka5.
    env.dialogs.fileNames << env.path(QStringLiteral("refused.ka5"));

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    QCOMPARE(boxesShown(env.messages),
             QStringList{QStringLiteral("inform:保存できません|") + prompt});
    // The texts are checked before a file name is asked for, so the user does not choose a name in
    // vain.
    QVERIFY(env.dialogs.fileDialogs.isEmpty());
    QCOMPARE(filesIn(env), files);
    QCOMPARE(screenOf(window.get()), screen);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
}

void TestFrmmondai::failedWriteKeepsSet_data()
{
    QTest::addColumn<QString>("target");

    // Two ways for the write to fail after a name was chosen: there is no folder to put the file
    // in, or a folder already has that name.
    QTest::newRow("folder that does not exist") << "nosuchfolder/set.ka5";
    QTest::newRow("name of an existing folder") << "taken.ka5";
}

void TestFrmmondai::failedWriteKeepsSet()
{
    QFETCH(QString, target);

    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(QDir(env.folder.path()).mkdir(QStringLiteral("taken.ka5")));
    // The file inside lets the test see that the folder in the way was neither emptied nor
    // replaced.
    env.writeBytes(QStringLiteral("taken.ka5/inside.ka5"), sampleProblemSetBytes());
    QVERIFY(loadSample(env, window.get()));
    for (int i = 0; i < 4; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const QStringList screen = screenOf(window.get());
    env.dialogs.fileNames << env.path(target);

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    QCOMPARE(boxesShown(env.messages),
             QStringList{QStringLiteral(
                 "inform:保存できません|"
                 "ファイルに書き込めませんでした。\r作った問題は、そのまま残っています。")});
    QCOMPARE(screenOf(window.get()), screen);
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    // Neither obstacle may be dealt with behind the user's back: the existing folder keeps its
    // file, and the absent one is not created.
    QCOMPARE(env.readBytes(QStringLiteral("taken.ka5/inside.ka5")), sampleProblemSetBytes());
    QVERIFY(!env.exists(QStringLiteral("nosuchfolder")));

    // The set is still whole and can be saved elsewhere.
    env.dialogs.fileNames << env.path(QStringLiteral("elsewhere.ka5"));
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));
    QCOMPARE(env.readBytes(QStringLiteral("elsewhere.ka5")), sampleProblemSetBytes());
}

void TestFrmmondai::problemFolderElsewhere_data()
{
    QTest::addColumn<bool>("exists");

    QTest::newRow("chosen folder") << true;
    QTest::newRow("chosen folder gone") << false;
}

void TestFrmmondai::problemFolderElsewhere()
{
    QFETCH(bool, exists);

    TestEnvironment env;
    auto window = openEditor(env);
    const QString folder = env.path(QStringLiteral("mondai"));
    if (exists)
        QVERIFY(QDir().mkpath(folder));
    // Set after the window was built, so the editor has to look the folder up when it saves, not
    // when it opens.
    env.state.mondai_folder = folder;
    // Loading works in both rows, even when the chosen folder is gone, because the open dialog
    // does not use it.
    QVERIFY(loadSample(env, window.get()));
    for (int i = 0; i < 9; ++i)
        QVERIFY(drive::click(window.get(), QStringLiteral("cmdtugi")));
    const QStringList screen = screenOf(window.get());
    env.dialogs.fileDialogs.clear();
    env.dialogs.fileNames << folder + QStringLiteral("/doubutu.ka5");
    QDir::setCurrent(QDir::tempPath());

    QVERIFY(drive::click(window.get(), QStringLiteral("cmdhozon")));

    // Without its folder the save stops at a message before the dialog opens, and the screen with
    // the set stays as it was.
    if (!exists) {
        QCOMPARE(boxesShown(env.messages),
                 QStringList{QStringLiteral(
                     "inform:保存できません|"
                     "問題の保存場所が開けません。\r作った問題は、そのまま残っています。")});
        QVERIFY(env.dialogs.fileDialogs.isEmpty());
        QCOMPARE(screenOf(window.get()), screen);
        return;
    }
    QCOMPARE(env.dialogs.fileDialogs.size(), 1);
    QCOMPARE(canonical(env.dialogs.fileDialogs.first().folder), canonical(folder));
    QCOMPARE(canonical(QDir::currentPath()), canonical(QDir::tempPath()));
    QCOMPARE(env.readBytes(QStringLiteral("mondai/doubutu.ka5")), sampleProblemSetBytes());
    QVERIFY(env.messages.boxes.isEmpty());

    // Neither saving nor loading moves the current folder.
    QVERIFY(drive::click(window.get(), QStringLiteral("cmdyomikomu")));
    // No name is queued this time, so the dialog counts as cancelled, but its folder is on record:
    // opening starts in env.folder even when saving goes to the chosen folder.
    QCOMPARE(canonical(env.dialogs.fileDialogs.last().folder), canonical(env.folder.path()));
    QCOMPARE(canonical(QDir::currentPath()), canonical(QDir::tempPath()));
}

void TestFrmmondai::backToTitle_data()
{
    QTest::addColumn<bool>("byMenu");

    QTest::newRow("button 表紙へ") << false;
    QTest::newRow("menu 表紙へ") << true;
}

void TestFrmmondai::backToTitle()
{
    QFETCH(bool, byMenu);

    TestEnvironment env;
    env.state.mondai_folder = QStringLiteral("app_path");
    // Made with new and not by openEditor, because WA_DeleteOnClose lets the window delete itself
    // and a unique_ptr would then delete it again. The QPointer turns null when the window is
    // gone.
    QPointer<Frmmondai> window = new Frmmondai(env.context());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Unsaved typing, so that the empty message list below shows that leaving asks no question.
    QVERIFY(typeProblem(window, sampleBoxes().first()));

    QVERIFY(byMenu ? drive::choose(window, QStringLiteral("mnucancel"))
                   : drive::click(window, QStringLiteral("cmdcancel")));

    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("title")});
    QVERIFY(env.messages.boxes.isEmpty());
    // Closing puts the deletion off to the event loop, so the check has to keep running the loop
    // until the pointer turns null.
    QTRY_VERIFY(window.isNull());
}

void TestFrmmondai::endProgramAtOnce()
{
    TestEnvironment env;
    auto window = openEditor(env);
    QVERIFY(typeProblem(window.get(), sampleBoxes().first()));

    QVERIFY(drive::choose(window.get(), QStringLiteral("mnuend")));

    // Ending the program goes through the navigator, which records the request here, so the test
    // process keeps running.
    QCOMPARE(env.navigator.opened, QStringList{QStringLiteral("end")});
    // The problem typed above is given up without a question or a save dialog.
    QVERIFY(env.messages.boxes.isEmpty());
    QVERIFY(env.dialogs.fileDialogs.isEmpty());
}

void TestFrmmondai::helpMessage()
{
    TestEnvironment env;
    auto window = openEditor(env);

    // This entry sits directly on the menu bar, so the message appears without a menu being
    // opened.
    QVERIFY(drive::choose(window.get(), QStringLiteral("mnusetumei")));

    QCOMPARE(boxesShown(env.messages),
             QStringList{QStringLiteral("inform:読んでね|位置と文字数を入れると、その部分が\r"
                                        "赤く色が変わります。\r\r"
                                        "位置--漢字に変えたい部分が、前から何文字目か。\r"
                                        "　　　先頭なら１です。\r\r"
                                        "文字数--読み仮名の文字数です。\r"
                                        "　　　　「かわ」は、２です。")});
}

// Creates a QApplication before the tests run, which the windows, key events and clipboard here
// need.
QTEST_MAIN(TestFrmmondai)
#include "tst_frmmondai.moc"
