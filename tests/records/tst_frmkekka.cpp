/*
 * Drives the results table window through its own widgets and checks what it shows together with
 * the exact bytes left in the results files. The usual path is: write a results file, set
 * env.state, build the window with OpenResultsTable, load(), perhaps recordRun(), show(), give a
 * command, compare. Each test builds its own TestEnvironment, so the tests share nothing but the
 * constants and helpers at the top. Answers for message boxes and dialogs are queued in the
 * environment, so they must be there before the command that uses them. Two tests swap in a store
 * that holds or waits, with a WorkThread, to catch the window in the middle of a read or a write.
 */
#include "background_work.h"
#include "fonts.h"
#include "frmgurafu.h"
#include "frmkekka.h"
#include "held_store.h"
#include "records_driver.h"
#include "results_chart_view.h"
#include "results_csv.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using records::gridCell;
using records::gridRecords;
using records::resultsFile;
using records::sampleRecords;

using namespace Qt::StringLiterals;

namespace {

// A learner's file is named k5, then the learner's name, then .dat, so learnerFile belongs to
// siyousya はなこ. Change one without the other and the tests write a file the table never reads.
const QString shared = QStringLiteral("kanji25.dat");
const QString learnerFile = QStringLiteral("k5はなこ.dat");

// The date of the tests' fixed clock as a record keeps it, whatever the system's locale.
QString today()
{
    // The chart's tooltip and the printed page are compared with this text too.
    // menuItemAndButtonDoTheSame() spells the date out once more, so a change of the fixed clock
    // has to be made in both places.
    return QStringLiteral("2026/12/20");
}

// Gives the caption rather than the index, so a test compares ５年 when op1_4 is checked. With no
// button checked the result is empty, which no row of loads_data() expects, so an unset grade
// fails there.
QString checkedGrade(const QWidget *table)
{
    // op1_0 to op1_5 are the six grades. A button that is not found is skipped, so a wrong name
    // shows up as an unexpected caption and not as a crash.
    for (int i = 0; i < 6; ++i) {
        const auto *button = drive::find<QPushButton>(table, QStringLiteral("op1_%1").arg(i));
        if (button && button->isChecked())
            return button->text();
    }
    return QString();
}

// Two ways of counting meet here: gridCell() takes the fixed row and column as 0, while
// QTableWidget starts at the first record. gridCell(g, 1, 1) is therefore the same cell as
// g->item(0, 0).
QTableWidget *grid(const QWidget *table)
{
    return drive::find<QTableWidget>(table, QStringLiteral("Grid1"));
}

// Turns grid rows into what resultsCsv() takes, for the expected CSV bytes. A row needs at least
// five texts in the order name, date, grade, content, points; at() does not allow an index past
// the end.
QList<ResultRecord> asRecords(const QList<QStringList> &rows)
{
    QList<ResultRecord> list;
    for (const QStringList &fields : rows)
        list.append({fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)});
    return list;
}

// The chart window the table opened and shows, if any.
Frmgurafu *openChart(const QWidget *table)
{
    // Being a child of the table is not enough: a chart that was closed stays a child until its
    // deletion has run, so only a visible one counts as open.
    for (Frmgurafu *chart : table->findChildren<Frmgurafu *>()) {
        if (chart->isVisible())
            return chart;
    }
    return nullptr;
}

// The lines of text of a PDF file, each trimmed.
QStringList pdfLines(const QString &path)
{
    // The form feed that pdftotext puts between pages splits lines too, or the first line of a
    // later page would stick to the last of the one before. Callers look lines up with contains(),
    // which asks for a whole line, so trimming matters.
    QStringList lines;
    for (const QString &line : records::pdfText(path).split(QRegularExpression(u"[\\n\\f]"_s))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

// What giving a command of the table left behind.
struct Effect {
    QByteArray file;   // the shared results file
    // Prompt and title are joined by a bar, as in "?成績を消していいですか。|ふでぽん". The test folder's path
    // inside a prompt is replaced by FOLDER so that two runs can be compared.
    QStringList boxes; // every message box: "?" for a question, then prompt and title
    bool visible = true;
    // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so an Effect that was never filled
    // in cannot pass for a table that closed with OK.
    int result = -1;
    int triggered = 0; // how often the menu item's action ran
    QByteArray csv;    // the file the save dialog was answered with
    QStringList pdf;   // the lines of the PDF file the print dialog was answered with
    QString chart;     // the caption of the chart window shown
};

// Three records, the name box added to and a grade chosen, every question answered Yes; then
// the command given through `control`, the menu item or its button.
void giveCommand(const QString &menuItem, const QString &control, Effect &effect)
{
    // The folder and the window last only for this call, so everything to be compared is copied
    // into effect before it ends. A failing QVERIFY returns from this function alone, which is why
    // the caller has to ask QTest::currentTestFailed() afterwards.
    TestEnvironment env;
    env.writeBytes(shared, resultsFile(sampleRecords(3)));
    // Declared after env, so the window is destroyed before the environment it was made from. The
    // other tests keep the same order.
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // op1_4 is ５年. A command that saves must put it into the last record, and one that does not
    // save must leave the file's grade alone.
    QVERIFY(drive::click(&table, QStringLiteral("op1_4")));
    auto *name = drive::find<QLineEdit>(&table, QStringLiteral("txtnamae"));
    // Moves the cursor behind the loaded name without selecting it, so the text is added and does
    // not replace anything: なまえ3 becomes なまえ3さくら.
    name->end(false);
    records::commitText(name, QStringLiteral("さくら"));
    // Answers for all the commands are queued at once, because the same steps serve each of them;
    // a command that asks nothing leaves them unused.
    env.messages.answers = {true};
    env.dialogs.fileNames = {env.path(u"out.csv"_s)};
    env.dialogs.printFiles = {env.path(u"out.pdf"_s)};

    QAction *action = drive::action(&table, menuItem);
    QVERIFY(action);
    // The spy sits on the menu item's action even when the button is clicked. A button that did
    // the work by itself would leave the count at 0.
    QSignalSpy triggered(action, &QAction::triggered);
    if (control == menuItem)
        QVERIFY(drive::choose(&table, control));
    else
        QVERIFY(drive::click(&table, control));

    // Read at once, with no waiting: with env.context() the work on the file is over when the
    // click returns. The tests that use a WorkThread have to wait with QTRY_ instead.
    effect.file = env.readBytes(shared);
    // The folder's name differs from run to run.
    for (const ScriptedMessages::Box &box : env.messages.boxes)
        effect.boxes.append((box.question ? QStringLiteral("?") : QString()) +
                            QString(box.prompt).replace(env.folder.path(), u"FOLDER"_s) + u'|' +
                            box.title);
    effect.visible = table.isVisible();
    effect.result = table.result();
    effect.triggered = int(triggered.size());
    // readBytes() gives empty bytes for a file that does not exist, so commands other than the
    // export leave csv empty.
    effect.csv = env.readBytes(u"out.csv"_s);
    // The text is taken out only when a PDF was written, so the rows that do not print also run on
    // a machine without pdftotext.
    if (env.exists(u"out.pdf"_s))
        effect.pdf = pdfLines(env.path(u"out.pdf"_s));
    // Has to happen while the table still exists, since the chart is its child and goes with it.
    if (const Frmgurafu *chart = openChart(&table))
        effect.chart = drive::textOf(chart, u"lblgurafu"_s);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table of rows for the slot of the same name without that ending, which then runs once for each
// row; initTestCase() runs once before them all.
class TestFrmkekka : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensTheClassOverview_data();
    void opensTheClassOverview();
    void loads_data();
    void loads();
    void labelsEveryRowAndColumn();
    void placesControls_data();
    void placesControls();
    void controlsStandApart();
    void fixedCellsAreCyanAndCellsReadOnly();
    void menusAndShortcuts();
    void menuItemAndButtonDoTheSame_data();
    void menuItemAndButtonDoTheSame();
    void okWritesNameAndGrade_data();
    void okWritesNameAndGrade();
    void okKeepsTextTheFileCannotHold_data();
    void okKeepsTextTheFileCannotHold();
    void aSlowReadShowsTheTableAtOnce();
    void aChangeThatWaitsHoldsTheTable_data();
    void aChangeThatWaitsHoldsTheTable();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void warnsWhenFull_data();
    void warnsWhenFull();
    void helpBox();
    void commandsNeedARecord_data();
    void commandsNeedARecord();
    void exportsThroughTheSaveDialog_data();
    void exportsThroughTheSaveDialog();
    void printsThroughThePrintDialog_data();
    void printsThroughThePrintDialog();
    void chartShowsTheShownRecords();
    void escapeKeepsTheTable();
    void toldWhenNothingCanBeSaved_data();
    void toldWhenNothingCanBeSaved();
    void lookAtIt();
};

void TestFrmkekka::initTestCase()
{
    // Must come before the first widget is made. labelsEveryRowAndColumn() compares column widths
    // with font metrics, and fixedCellsAreCyanAndCellsReadOnly() samples pixels, so both depend on
    // the fonts and the style. Fusion is drawn by Qt itself and not by the platform's theme.
    installFontSubstitutions();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestFrmkekka::loads_data()
{
    QTest::addColumn<QByteArray>("before"); // the shared file, or the learner's with a learner
    QTest::addColumn<bool>("learner");
    QTest::addColumn<bool>("afterRun"); // the score screen has the run recorded after the load
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("saved"); // the file holds the rows afterwards; else it is unchanged

    // The last record differs from the sample ones in name and grade, which makes it visible that
    // the name box and the grade button follow the last record and not the first.
    QList<QStringList> three = sampleRecords(2);
    three.append({QStringLiteral("じろう"), QStringLiteral("26/12/19"), QStringLiteral("４年"),
                  QStringLiteral("よむ,やま"), QStringLiteral("30点")});
    // What recordRun() is expected to add: no name when no learner is set, the fixed date, the
    // grade of the last record, the set's content, and 70点 for the seikai_su of 7 that loads()
    // sets.
    QList<QStringList> threeAndRun = three;
    threeAndRun.append({QString(), today(), QStringLiteral("４年"), QStringLiteral("よむ,sample"),
                        QStringLiteral("70点")});

    // The spaces around the 0 are deliberate bait: a table that rewrote the file on loading would
    // leave "0\r\n", and the comparison of bytes would fail.
    QTest::newRow("empty file, looked at")
        << QByteArray(" 0 \r\n") << false << false << QList<QStringList>{} << QString()
        << QStringLiteral("１年") << false;
    // With no record to take a grade from, the run gets １年, the same grade the buttons start with.
    QTest::newRow("empty file, after a run")
        << QByteArray("0\r\n") << false << true
        << QList<QStringList>{{QString(), today(), QStringLiteral("１年"),
                               QStringLiteral("よむ,sample"), QStringLiteral("70点")}}
        << QString() << QStringLiteral("１年") << true;
    QTest::newRow("three records, looked at")
        << resultsFile(three) << false << false << three << QStringLiteral("じろう")
        << QStringLiteral("４年") << false;
    QTest::newRow("three records, after a run: grade of record 3")
        << resultsFile(three) << false << true << threeAndRun << QStringLiteral("じろう")
        << QStringLiteral("４年") << true;
    // No button stands for ７年, so the buttons stay at １年 while the new run still gets ７年. The
    // run's grade is thus taken from the last record and not from the checked button.
    QList<QStringList> oddGrade{{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("７年"),
                                 QStringLiteral("よむ,x"), QStringLiteral("0点")}};
    QList<QStringList> oddGradeAndRun = oddGrade;
    oddGradeAndRun.append({QString(), today(), QStringLiteral("７年"),
                           QStringLiteral("よむ,sample"), QStringLiteral("70点")});
    QTest::newRow("a grade no button shows is kept")
        << resultsFile(oddGrade) << false << true << oddGradeAndRun << QStringLiteral("a")
        << QStringLiteral("１年") << true;
    // The record's name is not the learner's. The name box must show はなこ, and the run must be
    // recorded under はなこ, while the old record keeps the name it had.
    QList<QStringList> learnerRows{{QStringLiteral("ちがう"), QStringLiteral("26/12/01"),
                                    QStringLiteral("３年"), QStringLiteral("よむ,x"),
                                    QStringLiteral("10点")}};
    QList<QStringList> learnerAndRun = learnerRows;
    learnerAndRun.append({QStringLiteral("はなこ"), today(), QStringLiteral("３年"),
                          QStringLiteral("よむ,sample"), QStringLiteral("70点")});
    QTest::newRow("learner, after a run")
        << resultsFile(learnerRows) << true << true << learnerAndRun << QStringLiteral("はなこ")
        << QStringLiteral("３年") << true;
    QTest::newRow("learner, looked at")
        << resultsFile(learnerRows) << true << false << learnerRows << QStringLiteral("はなこ")
        << QStringLiteral("３年") << false;
    // 100 records are as many as the file may hold. The run appears as row 101 of the grid, but
    // saved is false, so the file must still hold the old 100 byte for byte.
    QList<QStringList> hundred = sampleRecords(100);
    QList<QStringList> hundredAndRun = hundred;
    hundredAndRun.append({QString(), today(), QStringLiteral("２年"), QStringLiteral("よむ,sample"),
                          QStringLiteral("70点")});
    QTest::newRow("full file, after a run: shown, not saved")
        << resultsFile(hundred) << false << true << hundredAndRun << QStringLiteral("なまえ100")
        << QStringLiteral("２年") << false;
    // An empty "before" tells loads() to delete the file instead of writing an empty one. Looking
    // at the results must not create it again.
    QTest::newRow("missing file, looked at")
        << QByteArray() << false << false << QList<QStringList>{} << QString()
        << QStringLiteral("１年") << false;
}

void TestFrmkekka::loads()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, learner);
    QFETCH(bool, afterRun);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, nameBox);
    QFETCH(QString, grade);
    QFETCH(bool, saved);

    TestEnvironment env;
    // The argument decides the content of a recorded run: false gives よむ,sample here, true gives
    // かく,sample in the tests that pass it.
    env.loadSampleSet(false);
    env.state.seikai_su = 7;
    env.state.kojin_kiroku = learner;
    env.state.siyousya = learner ? QStringLiteral("はなこ") : QString();
    const QString file = learner ? learnerFile : shared;
    // Taken before anything is written, so that the rows with a learner can show at the end that
    // the shared file was not touched.
    const QByteArray sharedBefore = env.readBytes(shared);
    // remove() has to succeed, which also proves that the environment had put a file there;
    // otherwise the row would not test what its name says.
    if (before.isEmpty())
        QVERIFY(QFile::remove(env.path(file)));
    else
        env.writeBytes(file, before);
    const QString currentBefore = QDir::currentPath();

    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    // Made, the table has read and written nothing.
    QCOMPARE(gridCell(grid(&table), 1, 1), QString());
    QCOMPARE(env.readBytes(file), before);
    open_table.load();
    if (afterRun)
        open_table.recordRun();
    // Neither loading nor recording a run brings the window up; that is left to show().
    QVERIFY(!table.isVisible());
    QCOMPARE(gridRecords(grid(&table), int(rows.size())), rows);
    // The row after the last expected one must be empty, or surplus records would go unnoticed.
    // After a run on the full file this asks for row 102, beyond the grid's 101 rows, and
    // gridCell() has to answer with an empty text there too.
    QCOMPARE(gridCell(grid(&table), int(rows.size()) + 1, 1), QString());
    QCOMPARE(drive::textOf(&table, QStringLiteral("txtnamae")), nameBox);
    QCOMPARE(checkedGrade(&table), grade);
    QCOMPARE(drive::textOf(&table, QStringLiteral("lblnamae")),
             QStringLiteral("あなたの名前をかいてね。"));
    QCOMPARE(env.readBytes(file), saved ? resultsFile(rows) : before);
    // Checked apart from the bytes, because an absent file and an empty one both read as empty.
    QCOMPARE(env.exists(file), !before.isEmpty() || saved);
    if (learner)
        QCOMPARE(env.readBytes(shared), sharedBefore);
    // Holds for the full file as well: its warning waits until the table is on screen, and here it
    // is never shown. warnsWhenFull() covers the warning itself.
    QVERIFY(env.messages.boxes.isEmpty());
    // The table leaves the current folder as it was.
    QCOMPARE(QDir::currentPath(), currentBefore);
}

void TestFrmkekka::labelsEveryRowAndColumn()
{
    TestEnvironment env;
    env.writeBytes(shared, resultsFile(sampleRecords(3)));
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    const QTableWidget *g = grid(&table);
    // One row more than the 100 records that can be kept, so that a run which no longer fits in
    // the file can still be shown.
    QCOMPARE(g->rowCount(), 101);
    // Only three records are loaded, yet the labels must go on to 101回目: they belong to the grid
    // and not to the records.
    for (int row = 1; row <= 101; ++row)
        QCOMPARE(gridCell(g, row, 0), QString::number(row) + QStringLiteral("回目"));

    // Full-width and ordinary spaces are mixed in these texts and count: they are compared
    // exactly, and the width of each column is measured from them with the padding included.
    const QStringList headers{
        QStringLiteral("回　数　"),
        QStringLiteral("　　名　　　　前　　　"),
        QStringLiteral("学習した日 "),
        QStringLiteral("学  年  "),
        QStringLiteral("    学 習 し た 内 容 　　   "),
        QStringLiteral("得　点   "),
    };
    const QFontMetrics metrics(g->font());
    // Column 0 is the vertical header and has its own width; the columns from 1 on are the table
    // widget's columns 0 to 4, hence the "column - 1" below.
    for (int column = 0; column <= 5; ++column) {
        QCOMPARE(gridCell(g, 0, column), headers.at(column));
        // As wide as the header text, with no more than a few pixels around it.
        const int width = column == 0 ? g->verticalHeader()->width() : g->columnWidth(column - 1);
        // horizontalAdvance() includes leading and trailing spaces, which a bounding rectangle of
        // the ink would leave out. A text of 80 pixels allows a column of 80 to 90.
        const int text = metrics.horizontalAdvance(headers.at(column));
        QVERIFY2(
            width >= text && width <= text + 10,
            qPrintable(QStringLiteral("column %1: %2 for %3").arg(column).arg(width).arg(text)));
    }
    // Content and headers are centred, the points right-aligned.
    for (int column = 1; column <= 5; ++column) {
        const int expected =
            column == 5 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignCenter);
        QCOMPARE(g->horizontalHeaderItem(column - 1)->textAlignment(), expected);
        // item(0, ...) exists because records were loaded; the alignment is read from the first
        // one.
        QCOMPARE(g->item(0, column - 1)->textAlignment(), expected);
    }
    QCOMPARE(int(g->verticalHeaderItem(0)->textAlignment()), int(Qt::AlignCenter));
}

void TestFrmkekka::placesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("lblnamae") << "lblnamae" << QRect(50, 20, 200, 20) << "あなたの名前をかいてね。";
    QTest::newRow("txtnamae") << "txtnamae" << QRect(300, 20, 150, 20) << "";
    // The grade buttons stand 50 pixels apart without a gap: op1_0 starts at x 50, op1_1 at 100,
    // and op1_5 at 50 + 5 * 50 = 300.
    QTest::newRow("op1_0") << "op1_0" << QRect(50, 50, 50, 20) << "１年";
    QTest::newRow("op1_1") << "op1_1" << QRect(100, 50, 50, 20) << "２年";
    QTest::newRow("op1_5") << "op1_5" << QRect(300, 50, 50, 20) << "６年";
    QTest::newRow("Grid1") << "Grid1" << QRect(30, 80, 580, 260) << "";
    QTest::newRow("cmdkesu") << "cmdkesu" << QRect(250, 350, 100, 40) << "けす";
    QTest::newRow("cmdok") << "cmdok" << QRect(400, 350, 100, 40) << "OK";
    QTest::newRow("cmdinsatu") << "cmdinsatu" << QRect(30, 350, 100, 40) << "いんさつ";
    QTest::newRow("cmdkakidasu") << "cmdkakidasu" << QRect(140, 350, 100, 40) << "書き出す";
    QTest::newRow("cmdgurafu") << "cmdgurafu" << QRect(510, 350, 100, 40) << "グラフ";
}

void TestFrmkekka::placesControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    TestEnvironment env;
    // Fixes the screen the window is placed on, so the position below does not depend on the
    // machine that runs the test.
    env.screen.rect = QRect(0, 0, 1280, 800);
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QCOMPARE(table.windowTitle(), QStringLiteral("まなぽん　５ねん　せいせきだよ"));
    QCOMPARE(table.size(), QSize(640, 480));
    // Centred on the screen set above: (1280 - 640) / 2 = 320 and (800 - 480) / 2 = 160.
    QCOMPARE(table.pos(), QPoint(320, 160));
    auto *control = drive::find<QWidget>(&table, name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    // Places count from the top-left corner of the area below the menu bar.
    QCOMPARE(control->geometry(), place);
    // The controls sit in an inner widget that starts right under the menu bar, whatever the bar's
    // height. Were they children of the window itself, that height would shift the places listed
    // above.
    QCOMPARE(control->parentWidget()->y(),
             drive::find<QMenuBar>(&table, QStringLiteral("menubar"))->height());
    QCOMPARE(drive::textOf(&table, name), caption);
}

void TestFrmkekka::controlsStandApart()
{
    TestEnvironment env;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The inner widget that holds the controls is reached through the grid, since it is the grid's
    // parent.
    const QWidget *inner = drive::find<QWidget>(&table, u"Grid1"_s)->parentWidget();
    QList<const QWidget *> controls;
    // Direct children only: the grid's headers and viewport lie inside the grid and would count as
    // overlapping if they were compared as well.
    for (const QWidget *control : inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible())
            controls.append(control);
    }
    // The label, the name box, six grade buttons, the grid and five command buttons make 14. With
    // fewer, some control would be hidden and the loops below would pass without comparing it.
    QVERIFY(controls.size() >= 14);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY(inner->rect().contains(controls.at(i)->geometry()));
        // Starting at i + 1 takes each pair once and never a control with itself. Controls that
        // merely touch do not intersect: a QRect at x 50 and 50 wide ends at pixel 99, and its
        // neighbour starts at 100.
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls.at(i)->geometry().intersects(controls.at(j)->geometry()),
                     qPrintable(controls.at(i)->objectName() + u" and "_s +
                                controls.at(j)->objectName()));
    }
}

void TestFrmkekka::fixedCellsAreCyanAndCellsReadOnly()
{
    TestEnvironment env;
    env.writeBytes(shared, resultsFile(sampleRecords(2)));
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableWidget *g = grid(&table);
    // Draws the grid with its headers into an image, so the colours can be read whatever else is
    // on the screen.
    const QImage image = g->grab().toImage();
    const QColor cyan(0x00, 0xFF, 0xFF);
    const int headerHeight = g->horizontalHeader()->height();
    const int labelWidth = g->verticalHeader()->width();
    // Corner, a header of the fixed row and a label of the fixed column, away from text.
    QCOMPARE(image.pixelColor(3, 3), cyan);
    QCOMPARE(image.pixelColor(labelWidth + 3, 3), cyan);
    QCOMPARE(image.pixelColor(3, headerHeight + 3), cyan);
    // A point well inside the cells, the counter-check: without it a grid painted cyan all over
    // would pass.
    QVERIFY(image.pixelColor(labelWidth + 30, headerHeight + 40) != cyan);

    // Typing or double-clicking a cell changes nothing.
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                       g->visualItemRect(g->item(0, 0)).center());
    QTest::keyClicks(g->viewport(), QStringLiteral("xyz"));
    QTest::keyClick(g, Qt::Key_F2);
    // An open cell editor would be a QLineEdit inside the viewport. Looking for one catches an
    // editor that opened even if the cell's text has not changed yet.
    QVERIFY(g->viewport()->findChild<QLineEdit *>() == nullptr);
    QCOMPARE(gridCell(g, 1, 1), QStringLiteral("なまえ1"));
}

void TestFrmkekka::menusAndShortcuts()
{
    TestEnvironment env;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    // Neither load() nor show() is called before this: menus, captions and shortcuts must be
    // complete as soon as the window is made.
    const auto *mnufile = drive::action(&table, QStringLiteral("mnufile"));
    QVERIFY(mnufile);
    QCOMPARE(mnufile->text(), QStringLiteral("えらぶ(&F)"));
    QCOMPARE(drive::action(&table, QStringLiteral("mnukesu"))->text(),
             QStringLiteral("せいせきをけす(&K)"));
    QCOMPARE(drive::action(&table, QStringLiteral("mnukesu"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(drive::action(&table, QStringLiteral("mnuend"))->text(), QStringLiteral("おわる(&X)"));
    QCOMPARE(drive::action(&table, QStringLiteral("mnuend"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(drive::action(&table, QStringLiteral("mnuhelp"))->text(),
             QStringLiteral("つかいかた(&H)"));
    // Each pair is the action's name and its caption and shortcut joined by a bar, so that one
    // comparison covers both.
    const QList<std::pair<QString, QString>> items{{u"mnugurafu"_s, u"グラフ(&G)|Ctrl+G"_s},
                                                   {u"mnuinsatu"_s, u"いんさつ(&P)|Ctrl+P"_s},
                                                   {u"mnukakidasu"_s, u"書き出す(&E)|Ctrl+E"_s}};
    for (const auto &[item, caption] : items) {
        const QAction *action = drive::action(&table, item);
        QVERIFY2(action, qPrintable(item));
        QCOMPARE(action->text() + u'|' + action->shortcut().toString(), caption);
        // In the えらぶ menu, above おわる.
        const QList<QAction *> menu = drive::action(&table, u"mnufile"_s)->menu()->actions();
        // indexOf() gives -1 for an action that is not in the menu, and -1 would count as above
        // おわる; the first half of the condition rules that out.
        QVERIFY(menu.indexOf(action) >= 0 &&
                menu.indexOf(action) < menu.indexOf(drive::action(&table, u"mnuend"_s)));
    }
    // つかいかた gives its command directly and opens no menu, unlike えらぶ.
    QVERIFY(!drive::action(&table, QStringLiteral("mnuhelp"))->menu());
}

void TestFrmkekka::menuItemAndButtonDoTheSame_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("chart");

    // Only the last of the three records changes: the name box and the grade buttons belong to it
    // alone.
    QList<QStringList> edited = sampleRecords(3);
    edited[2][0] = QStringLiteral("なまえ3さくら");
    edited[2][2] = QStringLiteral("５年");
    // Expected after the commands that do not save. The name box has been added to and a grade
    // chosen by then, so a chart, print or export that also saved would be caught.
    const QByteArray untouched = resultsFile(sampleRecords(3));
    QTest::newRow("おわる and OK") << "mnuend"
                                   << "cmdok" << resultsFile(edited) << QStringList{} << true
                                   << QByteArray() << false << QString();
    // Clearing leaves a file with nothing but the count 0, and the table closes after the Yes.
    QTest::newRow("せいせきをけす and けす")
        << "mnukesu"
        << "cmdkesu" << QByteArray("0\r\n")
        << QStringList{QStringLiteral("?成績を消していいですか。|ふでぽん")} << true << QByteArray()
        << false << QString();
    // The table's records as the grid shows them; the name being typed is not saved yet.
    QTest::newRow("グラフ") << "mnugurafu"
                            << "cmdgurafu" << untouched << QStringList{} << false << QByteArray()
                            << false << u"みんなの成績"_s;
    QTest::newRow("いんさつ") << "mnuinsatu"
                              << "cmdinsatu" << untouched << QStringList{} << false << QByteArray()
                              << true << QString();
    // The CSV is expected from the records as loaded, not from the name and grade changed since.
    // The prompt has a carriage return between its two lines.
    QTest::newRow("書き出す") << "mnukakidasu"
                              << "cmdkakidasu" << untouched
                              << QStringList{u"成績を書き出しました。\rFOLDER/out.csv|書き出す"_s}
                              << false << resultsCsv(asRecords(sampleRecords(3))) << false
                              << QString();
}

void TestFrmkekka::menuItemAndButtonDoTheSame()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, button);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, boxes);
    QFETCH(bool, closes);
    QFETCH(QByteArray, csv);
    QFETCH(bool, printed);
    QFETCH(QString, chart);
    // Skips the いんさつ row alone; the other rows need no PDF tool.
    if (printed && !records::hasPdfText())
        QSKIP("pdftotext is missing (scripts/install-deps --test installs poppler-utils)");

    {
        // The button is enabled exactly while its menu item is.
        TestEnvironment env;
        env.writeBytes(shared, resultsFile(sampleRecords(3)));
        records::OpenResultsTable open_table(env.context());
        Frmkekka &table = open_table.table;
        open_table.load();
        QAction *action = drive::action(&table, menuItem);
        auto *pushButton = drive::find<QPushButton>(&table, button);
        QVERIFY(action && pushButton);
        QVERIFY(pushButton->isEnabled() && action->isEnabled());
        // Only the action is switched off, and then the button is looked at, which shows that the
        // button takes its state from the action.
        action->setEnabled(false);
        QVERIFY(!pushButton->isEnabled());
    }

    // The command is given twice, each time in a fresh environment, because it may change the file
    // or close the table and the second run must start from the same state.
    Effect viaMenu, viaButton;
    giveCommand(menuItem, menuItem, viaMenu);
    // Without this the checks below would compare an Effect that is only partly filled in and bury
    // the real failure under others.
    if (QTest::currentTestFailed())
        return;
    giveCommand(menuItem, button, viaButton);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(viaMenu.file, after);
    QCOMPARE(viaMenu.boxes, boxes);
    QCOMPARE(viaMenu.visible, !closes);
    // The result is held against a fixed value only for commands that close the table; for the
    // others it need only be the same by menu and by button.
    if (closes)
        QCOMPARE(viaMenu.result, int(QDialog::Accepted));
    QCOMPARE(viaMenu.csv, csv);
    if (printed) {
        // The page says whose records they are, and holds them.
        for (const QString &line : {u"みんなの成績"_s, u"2026/12/20"_s, u"なまえ1"_s, u"なまえ3"_s})
            QVERIFY2(viaMenu.pdf.contains(line), qPrintable(viaMenu.pdf.join(u'|')));
    } else {
        QVERIFY(viaMenu.pdf.isEmpty());
    }
    QCOMPARE(viaMenu.chart, chart);
    QCOMPARE(viaButton.file, viaMenu.file);
    QCOMPARE(viaButton.boxes, viaMenu.boxes);
    QCOMPARE(viaButton.visible, viaMenu.visible);
    QCOMPARE(viaButton.result, viaMenu.result);
    QCOMPARE(viaButton.csv, viaMenu.csv);
    // The page carries the date of printing, so the two lists can be equal only because the clock
    // is fixed.
    QCOMPARE(viaButton.pdf, viaMenu.pdf);
    QCOMPARE(viaButton.chart, viaMenu.chart);
    // The button gives the command through the menu item's action, once.
    QCOMPARE(viaMenu.triggered, 1);
    QCOMPARE(viaButton.triggered, 1);
}

void TestFrmkekka::okWritesNameAndGrade_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("grade"); // the grade button clicked, -1 for none
    QTest::addColumn<QByteArray>("after");

    QList<QStringList> three = sampleRecords(3);
    QList<QStringList> edited = three;
    edited[2][0] = QStringLiteral("なまえ3さくら");
    edited[2][2] = QStringLiteral("５年");
    // The 4 is op1_4, the button for ５年, and the typed text is added to the last record's name,
    // which gives なまえ3さくら.
    QTest::newRow("OK button") << 3 << "cmdok"
                               << "さくら" << 4 << resultsFile(edited);
    QTest::newRow("menu おわる") << 3 << "mnuend"
                                 << "さくら" << 4 << resultsFile(edited);
    QTest::newRow("Ctrl+X in the name box") << 3 << "ctrl+x"
                                            << "さくら" << 4 << resultsFile(edited);
    QTest::newRow("Enter in the name box") << 3 << "enter"
                                           << "さくら" << 4 << resultsFile(edited);
    // With -1 no button is clicked, and OK must write back the grade the record already had.
    QList<QStringList> nameOnly = three;
    nameOnly[2][0] = QStringLiteral("なまえ3!");
    QTest::newRow("no grade clicked keeps the grade") << 3 << "cmdok"
                                                      << "!" << -1 << resultsFile(nameOnly);
    // With no record there is nothing to take the name or the grade, so both are dropped and just
    // the count is written.
    QTest::newRow("no records: the count 0") << 0 << "cmdok"
                                             << "さくら" << 2 << QByteArray("0\r\n");
}

void TestFrmkekka::okWritesNameAndGrade()
{
    QFETCH(int, records);
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(int, grade);
    QFETCH(QByteArray, after);

    TestEnvironment env;
    // For no records the count is written with spaces around it. OK must leave "0\r\n", so the
    // test can tell a file that was written from one left alone.
    env.writeBytes(shared,
                   records == 0 ? QByteArray(" 0 \r\n") : resultsFile(sampleRecords(records)));
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    if (grade >= 0)
        QVERIFY(drive::click(&table, QStringLiteral("op1_%1").arg(grade)));
    auto *name = drive::find<QLineEdit>(&table, QStringLiteral("txtnamae"));
    // Comes after the click on the grade, because Ctrl+X and Enter have to work from inside the
    // name box.
    name->setFocus();
    name->end(false);
    records::commitText(name, typed);

    // Ctrl+X is also the cut key of a line edit. Sent to the name box, it must reach おわる instead
    // and save the name with nothing cut from it.
    if (how == u"cmdok")
        QVERIFY(drive::click(&table, how));
    else if (how == u"mnuend")
        QVERIFY(drive::choose(&table, how));
    else if (how == u"ctrl+x")
        QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
    else
        QTest::keyClick(name, Qt::Key_Return);

    QVERIFY(!table.isVisible());
    QCOMPARE(table.result(), int(QDialog::Accepted));
    QCOMPARE(env.readBytes(shared), after);
    // Closing the table never ends the program.
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmkekka::okKeepsTextTheFileCannotHold_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The second column is the character the message has to quote. A double quote marks the ends
    // of a field in the file, so it cannot stand inside a name.
    QTest::newRow("double quote") << QStringLiteral("た\"ろう") << QStringLiteral("\"");
    // Hangul has no place in code page 932, the file's encoding. Both characters are unusable, and
    // the message is expected to name the first.
    QTest::newRow("hangul") << QStringLiteral("민수") << QStringLiteral("민");
}

void TestFrmkekka::okKeepsTextTheFileCannotHold()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnvironment env;
    const QByteArray before = resultsFile(sampleRecords(1));
    env.writeBytes(shared, before);
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    auto *name = drive::find<QLineEdit>(&table, QStringLiteral("txtnamae"));
    name->clear();
    records::commitText(name, typed);

    QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
    // A refused name must cost the user nothing: the table stays open, the typed text is still in
    // the box, and the file is as it was.
    QVERIFY(table.isVisible());
    QCOMPARE(name->text(), typed);
    QCOMPARE(env.readBytes(shared), before);
    QCOMPARE(env.messages.boxes.size(), 1);
    QVERIFY(env.messages.boxes.at(0).prompt.contains(QStringLiteral("「") + shown +
                                                     QStringLiteral("」")));

    // Mended, the name is saved whole.
    name->setText(QStringLiteral("たろう"));
    QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
    QVERIFY(!table.isVisible());
    QList<QStringList> expected = sampleRecords(1);
    expected[0][0] = QStringLiteral("たろう");
    QCOMPARE(env.readBytes(shared), resultsFile(expected));
}

void TestFrmkekka::aSlowReadShowsTheTableAtOnce()
{
    TestEnvironment env;
    // More records than may be kept, which is told once they are shown.
    env.writeBytes(shared, resultsFile(sampleRecords(ResultsTable::storedLimit + 1)));
    // Holds reads back until letReadsThrough() is called, which keeps the window in its loading
    // state for as long as the checks need.
    HeldStore held(env.store);
    // Lets the store work off the window's thread. Without it the held read would block the test
    // itself, and nothing could be looked at meanwhile.
    WorkThread work;
    AppContext context = env.contextWith(held, work);
    // A check that fails returns early, and this still lets the read go. Declared after held and
    // work, the guard runs before those two are destroyed, so no read stays stuck in them.
    const auto letThrough = qScopeGuard([&held] { held.letReadsThrough(); });
    // Made directly and without load(): making and showing the window must be enough to start
    // reading.
    Frmkekka table(context);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    auto *notice = table.findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    // The notice does not come up at once but after a short delay, hence the waiting check.
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"成績を読みこんでいます。しばらくまってね。"_s);
    // The whole text must fit the label's width, or its end would be cut off.
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    QCOMPARE(gridCell(grid(&table), 1, 1), QString());
    // click() must report true, so the button is not disabled, and yet OK has no effect while the
    // records are still on their way.
    QVERIFY(drive::click(&table, u"cmdok"_s));
    QVERIFY(table.isVisible());
    QVERIFY(env.messages.boxes.isEmpty());

    held.letReadsThrough();
    QTRY_COMPARE(gridCell(grid(&table), 1, 1), u"なまえ1"_s);
    QVERIFY(!notice->isVisible());
    // No wait follows the first filled cell, so the warning about too many records must have come
    // by the time that cell is seen.
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.at(0).title, u"いっぱいだよ"_s);
}

void TestFrmkekka::aChangeThatWaitsHoldsTheTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("after");
    QList<QStringList> edited = sampleRecords(3);
    // No grade button is clicked in this test, so unlike in the other OK tests the record keeps
    // its grade.
    edited[2][0] = u"なまえ3さくら"_s;
    QTest::newRow("OK") << u"cmdok"_s << resultsFile(edited);
    QTest::newRow("けす") << u"cmdkesu"_s << QByteArray("0\r\n");
}

void TestFrmkekka::aChangeThatWaitsHoldsTheTable()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, after);
    TestEnvironment env;
    const QByteArray before = resultsFile(sampleRecords(3));
    env.writeBytes(shared, before);
    // Another copy holds the results while the change is made, and the store waits for it
    // longer than the notice takes to show.
    FolderStore patient(env.folder, env.settings, std::chrono::seconds(20));
    WorkThread work;
    AppContext context = env.contextWith(patient, work);
    // Stands in for the other copy by taking the lock the store uses, the file's name with .lock
    // added. If a check fails early, the destructor of QLockFile gives the lock back.
    QLockFile other(env.path(shared + u".lock"_s));
    // A wait of 0 means the lock must be free at this moment; a failure says that something else
    // already holds the results.
    QVERIFY(other.tryLock(0));
    Frmkekka table(context);
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // The records are read as work too; the name is typed once they are shown.
    QTRY_COMPARE(gridRecords(grid(&table), 3), sampleRecords(3));
    auto *name = drive::find<QLineEdit>(&table, u"txtnamae"_s);
    name->setFocus();
    name->end(false);
    records::commitText(name, u"さくら"_s);
    // Used by けす, whose question has to be answered before its change can start to wait; OK asks
    // nothing.
    env.messages.answers = {true};
    QVERIFY(drive::click(&table, button));

    // The table waits, says so and takes nothing meanwhile: no other command, no typing, no
    // Escape, no closing.
    auto *notice = table.findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"成績のファイルに書きこんでいます。しばらくまってね。"_s);
    QCOMPARE(table.cursor().shape(), Qt::BusyCursor);
    // The notice's corner is translated into the table's coordinates, since its own count from
    // wherever it is placed. Its bottom right must still lie inside the window.
    QVERIFY(table.rect().contains(notice->mapTo(&table, notice->rect().bottomRight())));
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    // One for けす, whose question has been asked by now, and none for OK. The later checks compare
    // with this count, so they fit both rows.
    const qsizetype asked = env.messages.boxes.size();
    // Clicks the other of the two buttons. It must accept the click but start nothing: けす, for
    // example, must not put its question while OK is still saving.
    QVERIFY(drive::click(&table, button == u"cmdok" ? u"cmdkesu"_s : u"cmdok"_s));
    QTest::keyClicks(name, u"x"_s);
    QTest::keyClick(name, Qt::Key_Escape);
    table.close();
    QCOMPARE(env.messages.boxes.size(), asked);
    QCOMPARE(name->text(), u"なまえ3さくら"_s);
    QVERIFY(table.isVisible());
    // Nothing may reach the file while the other copy holds the lock.
    QCOMPARE(env.readBytes(shared), before);

    // From here the store can take the lock within its 20 seconds, make the change, and the table
    // then closes by itself. That happens on the work thread, so the next check waits.
    other.unlock();
    QTRY_VERIFY(!table.isVisible());
    QCOMPARE(table.result(), int(QDialog::Accepted));
    QCOMPARE(env.readBytes(shared), after);
    QCOMPARE(env.messages.boxes.size(), asked);
    QVERIFY(!notice->isVisible());
}

void TestFrmkekka::clearAsksFirst_data()
{
    QTest::addColumn<bool>("learner");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("button, No") << false << "cmdkesu" << false;
    QTest::newRow("button, Yes") << false << "cmdkesu" << true;
    QTest::newRow("menu, Yes") << false << "mnukesu" << true;
    QTest::newRow("Ctrl+K, Yes") << false << "ctrl+k" << true;
    QTest::newRow("learner, No") << true << "cmdkesu" << false;
    QTest::newRow("learner, Yes") << true << "mnukesu" << true;
}

void TestFrmkekka::clearAsksFirst()
{
    QFETCH(bool, learner);
    QFETCH(QString, how);
    QFETCH(bool, yes);
    TestEnvironment env;
    const QByteArray sharedBefore = resultsFile(sampleRecords(3));
    const QByteArray learnerBefore = resultsFile(sampleRecords(2));
    env.writeBytes(shared, sharedBefore);
    env.writeBytes(learnerFile, learnerBefore);
    env.state.kojin_kiroku = learner;
    env.state.siyousya = learner ? QStringLiteral("はなこ") : QString();
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    // Taken after load(), so the comparison at the end shows just what the clearing did.
    const QByteArray ownBefore = env.readBytes(learner ? learnerFile : shared);
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // Must be set before the command: the question is answered from this list as soon as it is
    // asked.
    env.messages.answers = {yes};

    if (how == u"cmdkesu")
        QVERIFY(drive::click(&table, how));
    else if (how == u"mnukesu")
        QVERIFY(drive::choose(&table, how));
    else
        QTest::keyClick(drive::find<QLineEdit>(&table, QStringLiteral("txtnamae")), Qt::Key_K,
                        Qt::ControlModifier);

    QCOMPARE(env.messages.boxes.size(), 1);
    QVERIFY(env.messages.boxes.at(0).question);
    QCOMPARE(env.messages.boxes.at(0).prompt, QStringLiteral("成績を消していいですか。"));
    QCOMPARE(env.messages.boxes.at(0).title, QStringLiteral("ふでぽん"));
    // No keeps the table open, Yes closes it.
    QCOMPARE(table.isVisible(), !yes);
    QCOMPARE(env.readBytes(learner ? learnerFile : shared), yes ? QByteArray("0\r\n") : ownBefore);
    // The file that is not in use must survive: clearing a learner's results leaves the shared
    // ones alone, and the other way round.
    QCOMPARE(env.readBytes(learner ? shared : learnerFile), learner ? sharedBefore : learnerBefore);
    // Looked at afresh, the table shows what the file holds and adds nothing to it.
    records::OpenResultsTable open_again(env.context());
    Frmkekka &again = open_again.table;
    open_again.load();
    QCOMPARE(gridCell(grid(&again), 1, 1), yes ? QString() : QStringLiteral("なまえ1"));
}

void TestFrmkekka::warnsWhenFull_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<bool>("warned");
    // The three rows mark the border. 100 and a run make 101, which does not fit; 100 just looked
    // at loses nothing; 99 and a run make exactly 100, which still fits.
    QTest::newRow("100 stored and a run") << 100 << true << true;
    QTest::newRow("100 stored, looked at") << 100 << false << false;
    QTest::newRow("99 stored and a run") << 99 << true << false;
}

void TestFrmkekka::warnsWhenFull()
{
    QFETCH(int, stored);
    QFETCH(bool, afterRun);
    QFETCH(bool, warned);
    TestEnvironment env;
    env.loadSampleSet(true);
    env.writeBytes(shared, resultsFile(sampleRecords(stored)));
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    if (afterRun)
        open_table.recordRun();
    QVERIFY(env.messages.boxes.isEmpty()); // not before the table is on screen
    table.show();
    QTest::qWait(20); // lets the window's own zero-delay timer run
    QCOMPARE(env.messages.boxes.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(env.messages.boxes.at(0).prompt,
                 QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"));
        QCOMPARE(env.messages.boxes.at(0).title, QStringLiteral("いっぱいだよ"));
        QVERIFY(!env.messages.boxes.at(0).question);
        // The run that cannot be saved is still shown in row 101; column 4 is the content, かく
        // because of loadSampleSet(true).
        QCOMPARE(gridCell(grid(&table), 101, 4), QStringLiteral("かく,sample"));
        // Neither the load nor OK writes the 101 records.
        QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
        QCOMPARE(env.readBytes(shared), resultsFile(sampleRecords(stored)));
    }
}

void TestFrmkekka::helpBox()
{
    TestEnvironment env;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    // load() is left out, since the help box has nothing to do with the records.
    table.show();
    QVERIFY(drive::choose(&table, QStringLiteral("mnuhelp")));
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(
        env.messages.boxes.at(0).prompt,
        QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"));
    QCOMPARE(env.messages.boxes.at(0).title, QStringLiteral("成績について"));
    QVERIFY(table.isVisible());
}

void TestFrmkekka::commandsNeedARecord_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no record") << QByteArray("0\r\n") << QString() << false << false;
    QTest::newRow("no file") << QByteArray() << QString() << false << false;
    QTest::newRow("one record") << resultsFile(sampleRecords(1)) << QString() << false << true;
    // Counts the records shown, so a run recorded on an empty file is enough to enable the
    // commands.
    QTest::newRow("a run on an empty file") << QByteArray("0\r\n") << QString() << true << true;
    // The shared file holds two records here. That the commands stay disabled shows the table does
    // not fall back on that file when the learner's name cannot be used.
    QTest::newRow("a learner name that names no file")
        << resultsFile(sampleRecords(2)) << u"../kanji25"_s << false << false;
}

void TestFrmkekka::commandsNeedARecord()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, learner);
    QFETCH(bool, afterRun);
    QFETCH(bool, enabled);
    TestEnvironment env;
    env.loadSampleSet(false);
    if (file.isEmpty())
        QVERIFY(QFile::remove(env.path(shared)));
    else
        env.writeBytes(shared, file);
    env.state.kojin_kiroku = !learner.isEmpty();
    env.state.siyousya = learner;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    if (afterRun)
        open_table.recordRun();
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // Loading or recording may have shown a box of its own. Emptying the list makes the last check
    // speak for the disabled commands alone.
    env.messages.boxes.clear();
    // Answers are ready even though no dialog is expected, so a command that got through by
    // mistake would run on and be noticed.
    env.dialogs.fileNames = {env.path(u"out.csv"_s)};
    env.dialogs.printFiles = {env.path(u"out.pdf"_s)};
    for (const auto &[item, button] :
         {std::pair{u"mnugurafu"_s, u"cmdgurafu"_s}, std::pair{u"mnuinsatu"_s, u"cmdinsatu"_s},
          std::pair{u"mnukakidasu"_s, u"cmdkakidasu"_s}}) {
        // The menu item and its button are checked side by side, since both have to follow the
        // number of records.
        QCOMPARE(drive::action(&table, item)->isEnabled(), enabled);
        QCOMPARE(drive::find<QPushButton>(&table, button)->isEnabled(), enabled);
    }
    if (enabled)
        return;
    // Neither a click, nor the menu, nor a shortcut gives a disabled command.
    QVERIFY(!drive::click(&table, u"cmdkakidasu"_s));
    QVERIFY(!drive::choose(&table, u"mnuinsatu"_s));
    auto *name = drive::find<QLineEdit>(&table, u"txtnamae"_s);
    name->setFocus();
    // Sent from the name box, where the shortcuts work when the commands are enabled.
    for (const Qt::Key key : {Qt::Key_G, Qt::Key_P, Qt::Key_E})
        QTest::keyClick(name, key, Qt::ControlModifier);
    QVERIFY(env.dialogs.fileDialogs.isEmpty());
    QVERIFY(env.dialogs.printDocuments.isEmpty());
    QVERIFY(!openChart(&table));
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmkekka::exportsThroughTheSaveDialog_data()
{
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer"); // the save dialog's answer, in the program folder
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("written");
    QTest::newRow("everybody, button") << QString() << "cmdkakidasu"
                                       << "みんな.csv"
                                       << "みんなの成績.csv" << true;
    // The comma in the file's name must come through to the written file and the message
    // unchanged.
    QTest::newRow("learner, menu") << "はなこ"
                                   << "mnukakidasu"
                                   << "a,b.csv"
                                   << "はなこの成績.csv" << true;
    QTest::newRow("Ctrl+E in the name box") << "はなこ"
                                            << "ctrl+e"
                                            << "x.csv"
                                            << "はなこの成績.csv" << true;
    // An empty answer stands for the dialog being cancelled: no file and no message.
    QTest::newRow("cancelled") << "はなこ"
                               << "cmdkakidasu"
                               << ""
                               << "はなこの成績.csv" << false;
    // The folder gone does not exist, so writing fails and the table has to say so.
    QTest::newRow("a folder that is not there") << QString() << "cmdkakidasu"
                                                << "gone/x.csv"
                                                << "みんなの成績.csv" << false;
}

void TestFrmkekka::exportsThroughTheSaveDialog()
{
    QFETCH(QString, learner);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(QString, offered);
    QFETCH(bool, written);
    TestEnvironment env;
    QList<QStringList> rows = sampleRecords(2);
    // Commas reach the file inside its quotes, and the CSV file must quote them in turn.
    rows[0][0] = u"山田,花子"_s;
    rows[1][3] = u"かく,山,川"_s;
    const QString file = learner.isEmpty() ? shared : u"k5%1.dat"_s.arg(learner);
    env.writeBytes(file, resultsFile(rows));
    env.state.kojin_kiroku = !learner.isEmpty();
    env.state.siyousya = learner;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // A cancelled dialog must answer with an empty path. Passing the empty text through env.path()
    // would no longer be sure to give one.
    const QString path = answer.isEmpty() ? QString() : env.path(answer);
    env.dialogs.fileNames = {path};

    if (how == u"cmdkakidasu")
        QVERIFY(drive::click(&table, how));
    else if (how == u"mnukakidasu")
        QVERIFY(drive::choose(&table, how));
    else
        QTest::keyClick(drive::find<QLineEdit>(&table, u"txtnamae"_s), Qt::Key_E,
                        Qt::ControlModifier);

    QCOMPARE(env.dialogs.fileDialogs.size(), 1);
    const ScriptedDialogs::FileDialog &dialog = env.dialogs.fileDialogs.at(0);
    QVERIFY(dialog.save);
    // Despite its name, the folder field holds the offered file with its path: the last part is
    // the suggested name, and the part before it must be a folder that exists.
    QCOMPARE(QFileInfo(dialog.folder).fileName(), offered);
    QVERIFY(QFileInfo(QFileInfo(dialog.folder).path()).isDir());
    QCOMPARE(dialog.filter, u"CSV ファイル|*.csv"_s);
    QCOMPARE(dialog.defaultSuffix, u"csv"_s);
    QVERIFY(table.isVisible());
    if (answer.isEmpty()) {
        QVERIFY(env.messages.boxes.isEmpty());
        return;
    }
    QCOMPARE(env.readBytes(answer), written ? resultsCsv(asRecords(rows)) : QByteArray());
    // Spells out one line of the file on its own, so the test does not rest on resultsCsv() alone.
    // Fields with a comma are quoted and the others are not, and the text is UTF-8. The leading
    // line break shows that another line comes before the first record.
    if (written)
        QVERIFY(env.readBytes(answer).contains(
            u"\r\n1回目,\"山田,花子\",26/11/2,２年,\"よむ,どうぶつ\",10点\r\n"_s.toUtf8()));
    QCOMPARE(env.exists(answer), written);
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.at(0).over.data(), &table);
    QCOMPARE(env.messages.boxes.at(0).title, u"書き出す"_s);
    QCOMPARE(env.messages.boxes.at(0).prompt,
             exportMessage(written ? DataStatus::Saved : DataStatus::Failed, path).prompt);
    // The prompt was just compared with what exportMessage() gives; this fixes the wording itself,
    // so a mix-up inside that function would be noticed too.
    QVERIFY(env.messages.boxes.at(0).prompt.startsWith(
        written ? u"成績を書き出しました。"_s : u"成績を書き出せませんでした。"_s));
    // The results file itself is left as it was.
    QCOMPARE(env.readBytes(file), resultsFile(rows));
}

void TestFrmkekka::printsThroughThePrintDialog_data()
{
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer"); // the print dialog's PDF file, in the program folder
    QTest::addColumn<QString>("caption");
    QTest::newRow("learner, button") << "はなこ"
                                     << "cmdinsatu"
                                     << "p.pdf"
                                     << "はなこの成績";
    QTest::newRow("everybody, Ctrl+P") << QString() << "ctrl+p"
                                       << "p.pdf"
                                       << "みんなの成績";
    QTest::newRow("cancelled") << "はなこ"
                               << "mnuinsatu"
                               << ""
                               << "はなこの成績";
    QTest::newRow("a file that cannot be written") << "はなこ"
                                                   << "mnuinsatu"
                                                   << "gone/p.pdf"
                                                   << "はなこの成績";
}

void TestFrmkekka::printsThroughThePrintDialog()
{
    QFETCH(QString, learner);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    if (!records::hasPdfText())
        QSKIP("pdftotext is missing (scripts/install-deps --test installs poppler-utils)");
    TestEnvironment env;
    env.loadSampleSet(true);
    const QString file = learner.isEmpty() ? shared : u"k5%1.dat"_s.arg(learner);
    env.writeBytes(file, resultsFile(sampleRecords(2)));
    env.state.kojin_kiroku = !learner.isEmpty();
    env.state.siyousya = learner;
    // Six right answers, which the printed page must show as 60点.
    env.state.seikai_su = 6;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    // Two records are in the file, so the run becomes the third, the 3回目 looked for on the page.
    open_table.recordRun();
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    env.dialogs.printFiles = {answer.isEmpty() ? QString() : env.path(answer)};

    if (how == u"cmdinsatu")
        QVERIFY(drive::click(&table, how));
    else if (how == u"mnuinsatu")
        QVERIFY(drive::choose(&table, how));
    else
        QTest::keyClick(drive::find<QLineEdit>(&table, u"txtnamae"_s), Qt::Key_P,
                        Qt::ControlModifier);

    // The caption is the name of the print job. A list of exactly one also shows that the dialog
    // came up once, even when it is then cancelled.
    QCOMPARE(env.dialogs.printDocuments, QStringList{caption});
    QVERIFY(table.isVisible());
    // Worked out from the answer: p.pdf can be written, while gone/p.pdf has a slash and points
    // into a folder that does not exist.
    const bool printed = !answer.isEmpty() && !answer.contains(u'/');
    if (answer.isEmpty()) {
        QVERIFY(env.messages.boxes.isEmpty());
        return;
    }
    QCOMPARE(env.exists(answer), printed);
    if (!printed) {
        QCOMPARE(env.messages.boxes.size(), 1);
        QCOMPARE(env.messages.boxes.at(0).prompt, u"成績をいんさつできませんでした。"_s);
        QCOMPARE(env.messages.boxes.at(0).title, u"いんさつ"_s);
        return;
    }
    // A successful print says nothing, unlike the export, which confirms with a message.
    QVERIFY(env.messages.boxes.isEmpty());
    // Whose records, the day they were printed, and the records with the run just recorded.
    const QStringList lines = pdfLines(env.path(answer));
    for (const QString &line : {caption, u"いんさつした日"_s, today(), u"なまえ1"_s, u"なまえ2"_s,
                                u"3回目"_s, u"かく,sample"_s, u"60点"_s})
        QVERIFY2(lines.contains(line), qPrintable(line + u" not in "_s + lines.join(u'|')));
}

void TestFrmkekka::chartShowsTheShownRecords()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.writeBytes(learnerFile, resultsFile(sampleRecords(4)));
    env.state.kojin_kiroku = true;
    env.state.siyousya = u"はなこ"_s;
    env.state.seikai_su = 7;
    env.screen.rect = QRect(0, 0, 1024, 768);
    {
        records::OpenResultsTable open_table(env.context());
        Frmkekka &table = open_table.table;
        open_table.load();
        open_table.recordRun();
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(drive::click(&table, u"cmdgurafu"_s));
        // A QPointer turns null by itself once the chart is deleted, which the end of the test
        // waits for.
        QPointer<Frmgurafu> chart = openChart(&table);
        QVERIFY(chart);
        QCOMPARE(chart->windowTitle(), u"せいせきのグラフ"_s);
        QCOMPARE(drive::textOf(chart, u"lblgurafu"_s), u"はなこの成績"_s);
        // Over the table, which waits until it is closed.
        QCOMPARE(chart->windowModality(), Qt::WindowModal);
        // Three quarters of the screen set above in each direction: 1024 * 3 / 4 = 768 and 768 * 3
        // / 4 = 576.
        QCOMPARE(chart->size(), QSize(768, 576));
        // The run just recorded is the fifth point, with today's date.
        auto *view = drive::find<ResultsChartView>(chart, u"picgurafu"_s);
        // The place of a point is asked of the view's own geometry, so the test has no pixel
        // positions to keep up to date. Four records in the file and the run just recorded make
        // five.
        const ChartGeometry geometry = view->chartGeometry();
        QCOMPARE(geometry.runs(), 5);
        const QPoint at = QPointF(geometry.x(5), geometry.y(70)).toPoint();
        // Sends the event that resting the mouse would cause, at the point for run 5 and 70
        // points, which spares the test the tooltip delay and a real pointer.
        QHelpEvent rest(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &rest);
        QCOMPARE(QToolTip::text(), u"5回目　"_s + today() + u"　よむ　70点"_s);
        // The tooltip is shared by the whole program, so it is taken down and does not linger into
        // what follows.
        QToolTip::hideText();
        QVERIFY(drive::click(chart, u"cmdtojiru"_s));
        // Closing hides the chart at once, but its deletion needs the event loop, so this waits
        // for the pointer to clear.
        QTRY_VERIFY(!chart);
        QVERIFY(table.isVisible());
    }
}

void TestFrmkekka::escapeKeepsTheTable()
{
    TestEnvironment env;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));
    QTest::keyClicks(drive::find<QLineEdit>(&table, QStringLiteral("txtnamae")),
                     QStringLiteral("ab"));
    // A QDialog closes on Escape unless told otherwise. Here the key must do nothing, or the name
    // being typed would be lost.
    drive::press(&table, Qt::Key_Escape);
    QVERIFY(table.isVisible());
    QCOMPARE(drive::textOf(&table, QStringLiteral("txtnamae")), QStringLiteral("ab"));
}

void TestFrmkekka::toldWhenNothingCanBeSaved_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("promptPart");
    // Each trouble that can strike both ways is tried with a run and with OK, since these are the
    // two ways the table writes records.
    QTest::newRow("damaged file, a run") << "damaged" << true << "一部が読めない";
    QTest::newRow("damaged file, OK") << "damaged" << false << "一部が読めない";
    QTest::newRow("a name not closed on its line, OK") << "unclosed" << false << "一部が読めない";
    QTest::newRow("a name not closed on its line, a run") << "unclosed" << true << "一部が読めない";
    QTest::newRow("folder gone, OK") << "gone" << false << "保存できませんでした";
    QTest::newRow("folder gone, a run") << "gone" << true << "保存できませんでした";
    // A name with a path in it must be refused and not followed out of the learner's own file.
    QTest::newRow("learner name with a path, a run") << "name" << true << "この名前では";
    QTest::newRow("quote in the set's name, a run") << "quote" << true << "保存できない文字";
}

void TestFrmkekka::toldWhenNothingCanBeSaved()
{
    QFETCH(QString, trouble);
    QFETCH(bool, afterRun);
    QFETCH(QString, promptPart);
    TestEnvironment env;
    env.loadSampleSet(false);
    // Undecodable bytes, or a name whose quote the next line's quote seems to close.
    const QByteArray damaged =
        trouble == u"unclosed"
            ? cp932(u"1\r\n\"い\r\n\"2026/12/02\"\r\n\"５年\"\r\n\"よむ,どうぶつ\"\r\n\"80点\"\r\n"
                    u"\"ろ\"\r\n\"2026/12/03\"\r\n\"５年\"\r\n\"よむ,どうぶつ\"\r\n\"90点\"\r\n"_s)
            : QByteArray("2\r\n\"") + cp932(QStringLiteral("たろう")) + "\"\r\n\"\x82\"\r\n";
    // The file is written before the window is made, so loading meets the damage. Saving must then
    // be refused, as it would throw away the part that could not be read.
    if (trouble == u"damaged" || trouble == u"unclosed")
        env.writeBytes(shared, damaged);
    // With a run the folder is gone before the table is even made. In the OK row it goes later,
    // after show(), so that loading succeeds and just the saving fails.
    if (trouble == u"gone" && afterRun)
        QVERIFY(env.dir.remove());
    if (trouble == u"name") {
        env.state.kojin_kiroku = true;
        env.state.siyousya = QStringLiteral("../kanji25");
    }
    // The set's content becomes a field of the recorded run, and a double quote cannot stand in a
    // field of the file.
    if (trouble == u"quote")
        env.state.gakusyu_naiyou = QStringLiteral("よむ,\"x\"");
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    if (afterRun)
        open_table.recordRun();
    // Recording a run saves at once and reports trouble even though the table is not on screen.
    // Without a run it takes OK to bring the trouble up.
    if (!afterRun) {
        table.show();
        if (trouble == u"gone")
            QVERIFY(env.dir.remove());
        QVERIFY(drive::click(&table, QStringLiteral("cmdok")));
    }
    // Exactly one box for the loading and the command together: the user is told once and not at
    // each step.
    QCOMPARE(env.messages.boxes.size(), 1);
    QVERIFY2(env.messages.boxes.at(0).prompt.contains(promptPart),
             qPrintable(env.messages.boxes.at(0).prompt));
    QCOMPARE(env.messages.boxes.at(0).title, QStringLiteral("成績のファイル"));
    // The damaged file must keep its bytes, so that whatever can still be read in it is not lost.
    if (trouble == u"damaged" || trouble == u"unclosed")
        QCOMPARE(env.readBytes(shared), damaged);
    // No file was written in these two cases, so the shared one must still be the one the
    // environment installed.
    if (trouble == u"name" || trouble == u"quote")
        QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    // A failed save must not bring the folder back either.
    if (trouble == u"gone")
        QVERIFY(!QDir(env.folder.path()).exists());
}

void TestFrmkekka::lookAtIt()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    env.writeBytes(shared, resultsFile(sampleRecords(14, QStringLiteral("５年"))));
    env.state.seikai_su = 9;
    records::OpenResultsTable open_table(env.context());
    Frmkekka &table = open_table.table;
    open_table.load();
    open_table.recordRun();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    // The picture is saved only when the variable names a folder; the checks below run either way.
    if (!out.isEmpty())
        QVERIFY(table.grab().save(out + QStringLiteral("/frmkekka.png")));
    // The 14 records and the run make row 15, and seikai_su 9 gives 90点.
    QCOMPARE(gridCell(grid(&table), 15, 0), QStringLiteral("15回目"));
    QCOMPARE(gridCell(grid(&table), 15, 5), QStringLiteral("90点"));
}

void TestFrmkekka::opensTheClassOverview_data()
{
    QTest::addColumn<bool>("fromOverview"); // the table the overview itself opened
    QTest::newRow("from the title screen") << false;
    QTest::newRow("from the overview") << true;
}

void TestFrmkekka::opensTheClassOverview()
{
    QFETCH(bool, fromOverview);
    TestEnvironment env;
    Frmkekka table(env.context());
    // Has to be called before the window is shown. It takes away both the button and the menu
    // item, so a table opened by the overview cannot open the overview again.
    if (fromOverview)
        table.leaveOutClassOverview();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    auto *button = drive::find<QPushButton>(&table, QStringLiteral("cmdkurasu"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("クラスのようす"));
    QCOMPARE(button->isVisible(), !fromOverview);
    // click() reports false for a button that is hidden, so its answer has to match the button's
    // visibility.
    QCOMPARE(drive::click(&table, QStringLiteral("cmdkurasu")), !fromOverview);
    QCOMPARE(drive::action(&table, QStringLiteral("mnukurasu"))->isVisible(), !fromOverview);
    // The scripted navigator notes what it is asked to open; one entry shows that the click led to
    // exactly one request.
    QCOMPARE(env.navigator.opened,
             fromOverview ? QStringList() : QStringList{QStringLiteral("overview")});
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestFrmkekka)
#include "tst_frmkekka.moc"
