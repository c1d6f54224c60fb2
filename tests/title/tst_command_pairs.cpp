/*
 * Gives each command twice, by menu item and by button, and compares what came of it. Every time a
 * fresh CommandRun writes the files, sets the state, shows the window and brings it into the
 * scenario; ready() tells whether that worked and has to be checked before anything else. give()
 * then carries out the command and describes the outcome as one string. The two strings are
 * compared with each other and with the expected one, so two ways that go wrong alike are caught
 * too.
 */
#include "fonts.h"
#include "frmhyosi.h"
#include "frmsiyousya.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// Every command of the title screen and the learner selection that has both a menu item and a
// button: the two are one command, so choosing the item and clicking the button must do the
// same, and be possible at the same times.

namespace {

// The values serve as indexes into byWay in the test: Menu is 0, Button is 1.
enum class Way { Menu, Button };

// Gives the command through its menu item or its button, and tells what came of it.
class CommandRun {
public:
    // Files and state are in place before the window is created, so it finds them whenever it
    // reads them.
    CommandRun(const QString &window, const QString &scenario) : m_window(window)
    {
        m_env.writeBytes(u"どうぶつ.ka5"_s, sampleProblemSetBytes());
        // Its name can be chosen in the list like any other; the damage shows when the set is
        // loaded, since 9 is announced and one problem follows.
        m_env.writeBytes(u"こわれた.ka5"_s, QByteArray("9\r\n\"only one\",\"x\",1,1\r\n"));
        m_env.writeBytes(u"k5siyou.dat"_s, " 2 \r\nA\r\nB\r\n");
        // A search inside the text, not a comparison, so that "weak problem, results off" switches
        // the results off and still gets its weak problem below.
        m_env.state.seiseki_siyou = !scenario.contains(u"results off"_s);
        if (scenario.startsWith(u"weak problem"_s))
            m_env.writeBytes(u"kanji25.nig"_s,
                             cp932(u"1\r\n\"かわであそぶ。\",\"川\",1,2,\"よむ\",1,1,"
                                   u"\"2026/12/01\",\"\",0\r\n"_s));
        if (window == u"Frmhyosi") {
            auto *title = new Frmhyosi(m_env.context());
            // The title window deletes itself once closed. m_shown is a QPointer and turns null
            // then, so it can be tested afterwards.
            title->setAttribute(Qt::WA_DeleteOnClose);
            m_shown = title;
        } else {
            // The dialog belongs to m_dialog and outlives its closing, which lets give() read its
            // result.
            m_dialog = std::make_unique<Frmsiyousya>(m_env.context());
            m_shown = m_dialog.get();
        }
        m_shown->show();
        // prepare() runs only once the window is exposed, because its clicks need controls that
        // are laid out and visible.
        m_ready = QTest::qWaitForWindowExposed(m_shown) && prepare(scenario);
    }
    // A title window the command left open is deleted here; if it is already gone the pointer is
    // null and delete does nothing. The dialog is left to its unique_ptr.
    ~CommandRun()
    {
        if (m_window == u"Frmhyosi")
            delete m_shown.data();
    }
    CommandRun(const CommandRun &) = delete;
    CommandRun &operator=(const CommandRun &) = delete;

    bool ready() const { return m_ready; }

    // Whether the item and the button can be used alike, as they stand now.
    bool usableAlike(const QString &menuItem, const QString &buttonName) const
    {
        // Both being disabled counts as alike. The "not given" rows depend on that, since the
        // command is tried there all the same.
        QAction *item = drive::action(m_shown, menuItem);
        auto *button = drive::find<QPushButton>(m_shown, buttonName);
        return item && button && item->isEnabled() == button->isEnabled();
    }

    // Builds the outcome from parts in a fixed order. Opened windows, message boxes, a modal
    // window and closing appear only when they happened; content, results file, learner and
    // learners are always there, even when empty.
    QString give(Way way, const QString &menuItem, const QString &buttonName)
    {
        // A window that the command opens modally is noted and closed again; the timer dies
        // with this run, so it can never reach into another.
        QString modal;
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, &closer, [&modal] {
            if (QWidget *shown = QApplication::activeModalWidget()) {
                modal = QString::fromLatin1(shown->metaObject()->className());
                shown->close();
            }
        });
        // Started before the command, because a modal exec() does not return until its window
        // closes. The timer fires inside that window's own event loop and ends it.
        closer.start(0);
        const bool given =
            way == Way::Menu ? drive::choose(m_shown, menuItem) : drive::click(m_shown, buttonName);
        QStringList effect{given ? u"given"_s : u"not given"_s};
        if (!m_env.navigator.opened.isEmpty())
            effect << u"opened "_s + m_env.navigator.opened.join(u',');
        for (const ScriptedMessages::Box &box : std::as_const(m_env.messages.boxes))
            effect << u"box "_s + box.title + u':' + box.prompt;
        if (!modal.isEmpty())
            effect << u"modal "_s + modal;
        effect << u"content "_s + m_env.state.gakusyu_naiyou;
        // Written in hex so that line ends can be compared too: 300d0a is "0" followed by CR and
        // LF.
        effect << u"results file "_s +
                      QString::fromLatin1(m_env.readBytes(u"kanji25.dat"_s).toHex());
        effect << u"learner "_s + m_env.state.siyousya;
        // simplified() trims the ends and joins the lines with single blanks, so " 2
        // \r\nA\r\nB\r\n" reads "2 A B".
        effect << u"learners "_s +
                      QString::fromLatin1(m_env.readBytes(u"k5siyou.dat"_s).simplified());
        // m_shown is already null if the title window was deleted on closing. The dialog adds its
        // result, where 1 is QDialog::Accepted.
        if (!m_shown || !m_shown->isVisible())
            effect << (m_dialog ? u"closed "_s + QString::number(m_dialog->result()) : u"closed"_s);
        return effect.join(u"; "_s);
    }

private:
    // Returns false when the window does not reach the wanted state, so the test stops at ready()
    // and does not run the command in a wrong scenario. Scenarios that the constructor has already
    // set up need no clicks and fall through to true.
    bool prepare(const QString &scenario)
    {
        if (scenario == u"set chosen" || scenario == u"unreadable set") {
            auto *list = drive::find<QListWidget>(m_shown, u"File1"_s);
            const QString name = scenario == u"set chosen" ? u"どうぶつ.ka5"_s : u"こわれた.ka5"_s;
            const auto found = list->findItems(name, Qt::MatchExactly);
            if (found.isEmpty())
                return false;
            // An item view takes its mouse events on the viewport, and visualItemRect() is given
            // in the viewport's coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(found.first()).center());
            return list->currentItem() == found.first();
        }
        if (scenario == u"second learner") {
            auto *list = drive::find<QListWidget>(m_shown, u"List1"_s);
            // Row 1 is learner B, as rows count from 0.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(1)).center());
            return list->currentRow() == 1;
        }
        if (scenario == u"new learner unnamed")
            return drive::click(m_shown, u"Option3"_s);
        // The option comes first: type() returns false if the name box is still disabled.
        if (scenario == u"new learner named")
            return drive::click(m_shown, u"Option3"_s) && drive::type(m_shown, u"Text1"_s, u"C"_s);
        return true;
    }

    // Declared first and therefore destroyed last, after the dialog that was built from its
    // context.
    TestEnvironment m_env;
    QString m_window;
    std::unique_ptr<Frmsiyousya> m_dialog;
    QPointer<QWidget> m_shown;
    bool m_ready = false;
};

} // namespace

class TestCommandPairs : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the rows, so the substitutions are in place for every window.
    void initTestCase() { installFontSubstitutions(); }
    void menuItemAndButtonAlike_data();
    void menuItemAndButtonAlike();
};

void TestCommandPairs::menuItemAndButtonAlike_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("effect");
    // The end of the outcome when a command changed nothing. Content and learner are empty, which
    // leaves just their label and a blank before the semicolon.
    const QString untouched = u"content ; results file 300d0a; learner ; learners 2 A B"_s;
    QTest::newRow("start, set chosen")
        << u"Frmhyosi"_s << u"mnugakusyu"_s << u"cmdok"_s << u"set chosen"_s
        << u"given; opened reading; content よむ,どうぶつ; results file 300d0a; learner ; "
           u"learners 2 A B; closed"_s;
    QTest::newRow("start, nothing chosen") << u"Frmhyosi"_s << u"mnugakusyu"_s << u"cmdok"_s
                                           << QString() << u"not given; "_s + untouched;
    QTest::newRow("start, unreadable set")
        << u"Frmhyosi"_s << u"mnugakusyu"_s << u"cmdok"_s << u"unreadable set"_s
        << u"given; box エラー:この問題は読み込めません。; "_s + untouched;
    QTest::newRow("results") << u"Frmhyosi"_s << u"mnuseiseki"_s << u"cmdseiseki"_s << QString()
                             << u"given; opened results; content ; results file 300d0a; "
                                u"learner ; learners 2 A B"_s;
    QTest::newRow("results, results off") << u"Frmhyosi"_s << u"mnuseiseki"_s << u"cmdseiseki"_s
                                          << u"results off"_s << u"not given; "_s + untouched;
    // give() closes the selection again without deciding, so the learner stays empty.
    QTest::newRow("learner selection") << u"Frmhyosi"_s << u"mnugakusyusya"_s << u"cmdsiyosya"_s
                                       << QString() << u"given; modal Frmsiyousya; "_s + untouched;
    QTest::newRow("learner selection, results off")
        << u"Frmhyosi"_s << u"mnugakusyusya"_s << u"cmdsiyosya"_s << u"results off"_s
        << u"not given; "_s + untouched;
    QTest::newRow("make problems") << u"Frmhyosi"_s << u"mnumondai"_s << u"cmdmondai"_s << QString()
                                   << u"given; opened editor; "_s + untouched + u"; closed"_s;
    QTest::newRow("weak problems")
        << u"Frmhyosi"_s << u"mnunigate"_s << u"cmdnigate"_s << u"weak problem"_s
        << u"given; opened reading; content よむ,にがて; results file 300d0a; learner ; "
           u"learners 2 A B; closed"_s;
    QTest::newRow("weak problems, none") << u"Frmhyosi"_s << u"mnunigate"_s << u"cmdnigate"_s
                                         << QString() << u"not given; "_s + untouched;
    QTest::newRow("weak problems, results off")
        << u"Frmhyosi"_s << u"mnunigate"_s << u"cmdnigate"_s << u"weak problem, results off"_s
        << u"not given; "_s + untouched;
    // No preparation here: the dialog is expected to open with the first learner already selected.
    QTest::newRow("decide, first learner")
        << u"Frmsiyousya"_s << u"mnugakusyu"_s << u"Command2"_s << QString()
        << u"given; content ; results file 300d0a; learner A; learners 2 A B; closed 1"_s;
    QTest::newRow("decide, second learner")
        << u"Frmsiyousya"_s << u"mnugakusyu"_s << u"Command2"_s << u"second learner"_s
        << u"given; content ; results file 300d0a; learner B; learners 2 A B; closed 1"_s;
    QTest::newRow("decide, new learner unnamed")
        << u"Frmsiyousya"_s << u"mnugakusyu"_s << u"Command2"_s << u"new learner unnamed"_s
        << u"not given; "_s + untouched;
    // The new name goes after the others and the count in the file rises from 2 to 3.
    QTest::newRow("decide, new learner named")
        << u"Frmsiyousya"_s << u"mnugakusyu"_s << u"Command2"_s << u"new learner named"_s
        << u"given; content ; results file 300d0a; learner C; learners 3 A B C; closed 1"_s;
}

void TestCommandPairs::menuItemAndButtonAlike()
{
    QFETCH(QString, window);
    QFETCH(QString, menuItem);
    QFETCH(QString, button);
    QFETCH(QString, scenario);
    QFETCH(QString, effect);
    QString byWay[2];
    for (const Way way : {Way::Menu, Way::Button}) {
        // A new run for each way, so nothing the menu item changed can reach the button's turn.
        CommandRun run(window, scenario);
        QVERIFY(run.ready());
        QVERIFY(run.usableAlike(menuItem, button));
        byWay[int(way)] = run.give(way, menuItem, button);
    }
    QCOMPARE(byWay[int(Way::Menu)], byWay[int(Way::Button)]);
    QCOMPARE(byWay[int(Way::Menu)], effect);
}

QTEST_MAIN(TestCommandPairs)
#include "tst_command_pairs.moc"
