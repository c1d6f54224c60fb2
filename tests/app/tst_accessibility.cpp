/*
 * Checks that the windows can be used through a screen reader and from the keyboard: names,
 * descriptions, Tab focus, default buttons and menus. Qt Test runs initTestCase once, then calls
 * each test once for every row its _data slot adds. Each call builds a fresh TestEnvironment and
 * one window through windows::open, so no state passes between rows. The sweeping checks collect
 * every offending widget before they fail, so that one run reports them all.
 */
#include "drawing_board.h"
#include "every_window.h"
#include "fonts.h"
#include "kana_keyboard.h"
#include "picture_box.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

namespace {

// What a screen reader is told.
QString spoken(QWidget *widget, QAccessible::Text kind)
{
    // Asking the accessible interface rather than the widget's property also takes in names Qt
    // derives, such as a button's caption. A widget without an interface gives an empty string,
    // which the name check counts as unnamed.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// A part that a composite control makes and steers itself (an item view's header and corner, the
// menu bar's button for the menus that do not fit), reached through that control rather than by
// the focus.
bool isPart(const QWidget *widget)
{
    // The walk starts at the parent, so a list or a drop-down box is not a part of itself, while a
    // header or corner button at any depth inside it is.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QComboBox *>(up) ||
            qobject_cast<const QMenuBar *>(up))
            return true;
    }
    return false;
}

} // namespace

// A slot ending in _data fills the table for the test of the same name. The column names and types
// it adds must match the QFETCH lines of that test.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void tooltipIsDescription_data();
    void tooltipIsDescription();
    void explicitNames_data();
    void explicitNames();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();
    void menusOpenFromKeyboard_data();
    void menusOpenFromKeyboard();

private:
    void everyWindow();
};

void TestAccessibility::initTestCase()
{
    // Fonts and style are fixed before any window is built, so the checks do not depend on the
    // desktop's own style.
    installFontSubstitutions();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Shared by the _data slots that cover all windows: one row per class name, with the name as the
// row's tag, so that a failure shows which window it came from.
void TestAccessibility::everyWindow()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : windows::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAccessibility::everyControlIsNamed_data()
{
    everyWindow();
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(QString, window);
    // Declared before the window, so it is destroyed after it; the window is built over this
    // environment's context.
    TestEnvironment env;
    // isControl passes over a label that has neither text nor pixmap, so a picture that failed to
    // load could slip out of the check unnoticed.
    windows::installPictures(env);
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    QStringList unnamed;
    int controls = 0;
    for (QWidget *control : windows::controlsOf(shown.get())) {
        if (!windows::isControl(control))
            continue;
        ++controls;
        if (spoken(control, QAccessible::Name).trimmed().isEmpty())
            unnamed.append(describe(control));
    }
    // Without this, a window in which no control was found would pass with an empty list.
    QVERIFY(controls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name: "_qs + unnamed.join(u", ")));
}

void TestAccessibility::tooltipIsDescription_data()
{
    everyWindow();
}

void TestAccessibility::tooltipIsDescription()
{
    QFETCH(QString, window);
    TestEnvironment env;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    QStringList wrong;
    // This goes over every widget of the window, not just those isControl accepts, because a
    // tooltip on any of them needs its description.
    for (QWidget *control : windows::controlsOf(shown.get())) {
        const QString tip = control->toolTip();
        if (tip.isEmpty())
            continue;
        // Both sides are compared because Qt's interface falls back to the tooltip when no
        // description is set; the spoken text alone would match even then.
        if (control->accessibleDescription() != tip ||
            spoken(control, QAccessible::Description) != tip)
            wrong.append(describe(control) + u": "_qs + control->accessibleDescription());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"tooltip not the description: "_qs + wrong.join(u", ")));
}

void TestAccessibility::explicitNames_data()
{
    // Controls whose caption does not say what they are, or that show none.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The tag only labels the row; the three values after it must keep the order of the columns
    // above. The expected name is UTF-16 because it is Japanese, while the other strings are plain
    // ASCII.
    const auto row = [](const char *tag, const char *window, const char *control,
                        const char16_t *name) {
        QTest::newRow(tag) << QString::fromLatin1(window) << QString::fromLatin1(control)
                           << QString::fromUtf16(name);
    };
    row("grading right", "Frmkakikata", "cmdmaru", u"まる（あっている）");
    row("grading wrong", "Frmkakikata", "cmdbatu", u"ばつ（まちがい）");
    row("board", "Frmkakikata", "pickotae", u"漢字をかく板");
    row("strip", "Frmkakikata", "pichozon", u"今までの答え");
    row("tool panel", "Frmkakikata", "pictool", u"かく道具");
    row("kana key", "Frmyomikata", "lbl1_17", u"あ");
    row("small kana key", "Frmyomikata", "lbl1_0", u"ゃ");
    row("blank key", "Frmyomikata", "lbl1_18", u"あき");
    row("keyboard", "Frmyomikata", "picboard", u"ひらがなのキーボード");
    row("reading box", "Frmyomikata", "txtkana", u"よみがな");
    row("points column", "Frmyomikata", "picten", u"とくてん");
    row("problem sets", "Frmhyosi", "File1", u"もんだいのリスト");
    row("title picture", "Frmhyosi", "imghyosi", u"ひょうしの絵");
    row("learners", "Frmsiyousya", "List1", u"学習者のリスト");
    row("new learner", "Frmsiyousya", "Text1", u"新しい学習者の名前");
    row("folder path", "Frmfile", "txthenko", u"問題の保存場所");
    row("volumes", "Frmfile", "Drive1", u"ドライブ");
    row("folders", "Frmfile", "Dir1", u"フォルダ");
    row("score picture", "Frmtokuten", "picture", u"とくてんの画面の絵");
    row("results grid", "Frmkekka", "Grid1", u"成績の表");
    row("name box", "Frmkekka", "txtnamae", u"あなたの名前");
    row("progress chart", "Frmgurafu", "picgurafu", u"せいせきのグラフ");
    row("sentence box", "Frmmondai", "Text1", u"問題");
    row("answer box", "Frmmondai", "Text2", u"答え");
    row("position box", "Frmmondai", "Text3", u"位置");
    row("length box", "Frmmondai", "Text4", u"文字数");
    row("width option", "Frmfutosa", "Option3", u"ふつう");
}

void TestAccessibility::explicitNames()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    TestEnvironment env;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    // Looks the widget up by object name at any depth; a renamed or missing control gives nullptr
    // and fails the next line.
    auto *widget = shown->findChild<QWidget *>(control);
    QVERIFY(widget);
    // On this platform a drop-down box reports its current entry as its name, and its own
    // name to the screen reader through the label relation, so its own name is compared there.
    if (qobject_cast<QComboBox *>(widget))
        QCOMPARE(widget->accessibleName(), name);
    else
        QCOMPARE(spoken(widget, QAccessible::Name), name);
}

void TestAccessibility::keyboardReachesEveryControl_data()
{
    QTest::addColumn<QString>("window");
    // The button that Enter is to press, or an empty string where the test makes no check of it.
    QTest::addColumn<QString>("defaultButton");
    const auto row = [](const char *window, const char *button) {
        QTest::newRow(window) << QString::fromLatin1(window) << QString::fromLatin1(button);
    };
    row("Frmhyosi", "cmdok");
    row("Frmsiyousya", "");
    row("Frmfile", "");
    row("Frmyomikata", "cmdtasikame");
    row("Frmkakikata", "");
    row("Frmfutosa", "");
    row("Frmtokuten", "cmdkekka");
    row("Frmkekka", "cmdok");
    row("Frmgurafu", "cmdtojiru");
    row("Frmmondai", "cmdtugi");
}

void TestAccessibility::keyboardReachesEveryControl()
{
    QFETCH(QString, window);
    QFETCH(QString, defaultButton);
    TestEnvironment env;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    // Everything that is pressed, typed into or chosen from takes the focus from Tab.
    QStringList unreachable;
    for (QWidget *control : windows::controlsOf(shown.get())) {
        // Captions, pictures and panels are left out, since they are not operated and need no
        // focus.
        const bool operated =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
            qobject_cast<QAbstractItemView *>(control) || qobject_cast<QComboBox *>(control);
        if (!operated || isPart(control))
            continue;
        // Tests one bit of the policy, without pressing Tab: Qt::StrongFocus (11) & Qt::TabFocus
        // (1) gives 1 and passes, while Qt::ClickFocus (2) gives 0 and is reported. A hidden or
        // disabled control is judged in the same way.
        if (!(control->focusPolicy() & Qt::TabFocus))
            unreachable.append(describe(control));
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(u"no Tab focus: "_qs + unreachable.join(u", ")));
    if (!defaultButton.isEmpty()) {
        auto *button = shown->findChild<QPushButton *>(defaultButton);
        QVERIFY(button);
        QVERIFY(button->isDefault());
    }
}

void TestAccessibility::menusOpenFromKeyboard_data()
{
    QTest::addColumn<QString>("window");
    // Only windows with a menu bar belong here, as the test fails when it finds none.
    for (const char *window :
         {"Frmhyosi", "Frmsiyousya", "Frmyomikata", "Frmkakikata", "Frmkekka", "Frmmondai"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::menusOpenFromKeyboard()
{
    QFETCH(QString, window);
    TestEnvironment env;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    auto *bar = shown->findChild<QMenuBar *>();
    QVERIFY(bar);
    // Every menu item hangs in the bar or in one of its menus, so the bar reaches it.
    QList<QAction *> reachable = bar->actions();
    // Collects one level below the bar, so an item in a nested submenu would count as stray.
    for (QAction *top : bar->actions()) {
        if (top->menu())
            reachable += top->menu()->actions();
    }
    QStringList stray;
    for (QAction *item : shown->findChildren<QAction *>()) {
        // Only actions named "mnu..." are judged; separators and actions Qt makes for its own
        // widgets do not have to be in a menu.
        if (item->objectName().startsWith(u"mnu") && !reachable.contains(item))
            stray.append(item->objectName());
    }
    QVERIFY2(stray.isEmpty(), qPrintable(u"outside the menus: "_qs + stray.join(u", ")));
    shown->show();
    QApplication::setActiveWindow(shown.get());
    // The keys below rely on focus, so the window has to be shown and active before the first one
    // is sent.
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    // A window may open with nothing focused; the key then goes to the window itself.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : shown.get();
    // Alt alone moves to the menu bar; Down opens its first menu.
    QTest::keyClick(focus, Qt::Key_Alt);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction(), bar->actions().constFirst());
    QTest::keyClick(bar, Qt::Key_Down);
    // Polls until the popup is up, as it may not be open yet when the key click returns.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // Shows that the popup belongs to the bar's first entry and is not some other menu.
    QCOMPARE(menu->menuAction(), bar->actions().constFirst());
    // The first Escape closes the menu and the second leaves the bar, so no popup is open when the
    // window is destroyed.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
}

// Supplies main with a QApplication. The .moc include after it is needed because a Q_OBJECT class
// is defined in this source file rather than in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
