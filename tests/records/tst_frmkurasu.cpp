/*
 * Drives the class window Frmkurasu through its real widgets and compares what it shows, prints
 * and writes with the data classfixture lays down. Most tests make a ClassWindow, adjust its
 * environment, call open(), then click captions, rows or buttons. The outcome is read from the two
 * grids, from the shared state, or from what the environment's navigator, dialogs and messages
 * recorded. Printed and exported files are read back by outside programs, pdftotext and Python, so
 * the window's output is not judged by its own code. One test holds the store's reads back to see
 * the window while it is still loading.
 */
#include "background_work.h"
#include "class_fixture.h"
#include "fonts.h"
#include "frmkurasu.h"
#include "held_store.h"
#include "records_driver.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using records::gridRows;

// The class folder of the fixture, and the class window over it, opened by open() once the
// test has set up what the window reads as it opens.
struct ClassWindow {
    ClassWindow() { classfixture::write(env); }
    // True once the window is on screen.
    bool open()
    {
        // Builds the window in place, so changes made to env before this call are there when its
        // constructor runs.
        window.emplace(env.context());
        window->show();
        // Clicks are aimed at on-screen positions, so the tests go on only once the window is
        // exposed. The result must be checked, which is why callers wrap open() in QVERIFY.
        return QTest::qWaitForWindowExposed(&*window);
    }
    // Needs open() first, since it dereferences the optional.
    QTableWidget *grid(const QString &name) const
    {
        return drive::find<QTableWidget>(&*window, name);
    }

    // Declared before the window so that it is destroyed after it: the window works on the context
    // taken from env.
    TestEnvironment env;
    std::optional<Frmkurasu> window;
};

// Needs a header item set for each column, as horizontalHeaderItem() gives null where there is
// none.
QStringList captionsOf(const QTableWidget *grid)
{
    QStringList captions;
    for (int c = 0; c < grid->columnCount(); ++c)
        captions.append(grid->horizontalHeaderItem(c)->text());
    return captions;
}

// The names in the order the rows stand on screen, which is how the tests see a sort.
QStringList firstColumn(const QTableWidget *grid)
{
    QStringList names;
    for (const QStringList &row : gridRows(grid))
        names.append(row.first());
    return names;
}

// A click on a column's caption, as the teacher sorts by it.
void clickCaption(QTableWidget *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // The point is in the header viewport's coordinates, so a scrolled header is allowed for. A
    // section that starts at 100 and is 60 wide is clicked at x = 130.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// Looks the row up by its name at the time of the call, so it finds the right one after a sort
// too.
void doubleClickRow(QTableWidget *grid, const QString &name)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->text() != name)
            continue;
        // This rectangle is in viewport coordinates, the same the clicks are given in. Nothing
        // scrolls here, so the row has to be in view already.
        const QRect cell = grid->visualItemRect(grid->item(row, 0));
        // The first click of the two, then the second, which the platform reports as double.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    // QFAIL marks the test as failed but returns only from this helper; the calling test runs on
    // to its next check.
    QFAIL(qPrintable(u"no row for "_s + name));
}

// The text of every line of a PDF file as pdftotext lays its pages out, without any space.
QString pdfLetters(const QString &path)
{
    QProcess tool;
    tool.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    // A tool that cannot start, takes over a minute or reports an error gives an empty string,
    // which the caller has to check for.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QString();
    // The spaces that -layout puts between columns depend on the page, so they can't be compared.
    // The ideographic space is named by itself because \s covers only ASCII white space here; \s
    // also takes out the line ends and page breaks.
    return QString::fromUtf8(tool.readAllStandardOutput())
        .remove(QRegularExpression(u"[\\s\\x{3000}]"_s));
}

// Strings a list together caption by caption, then row by row, as its lines read down a page.
// Captions "a b" and "c" over a row "1", "2" give "abc12", to be looked for in what pdfLetters()
// returns.
QString lettersOf(const QStringList &captions, const QList<QStringList> &rows)
{
    QString letters = captions.join(QString());
    for (const QStringList &row : rows)
        letters += row.join(QString());
    return letters.remove(QRegularExpression(u"[\\s\\x{3000}]"_s));
}

// The CSV file as Python's csv module reads it.
QList<QStringList> pythonCsv(const QString &path)
{
    QProcess python;
    // The utf-8-sig codec drops a byte order mark if there is one, and the empty newline leaves
    // line ends to the csv module. The rows come back as JSON, whose default output is plain
    // ASCII, so the console's encoding can't spoil the Japanese text.
    python.start(u"python3"_s, {u"-c"_s,
                                u"import csv, json, sys\n"
                                u"with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                u"    print(json.dumps(list(csv.reader(f))))\n"_s,
                                path});
    // On failure the list is empty and so can't equal a table that has captions.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    // A blank line in the file arrives as an empty JSON array and becomes an empty QStringList, so
    // the gap between two lists is kept.
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

} // namespace

// Qt Test runs initTestCase() first, then the other slots in the order declared, calling a test
// once for each row of its _data slot. Each run makes its own environment and window, so no test
// leans on another.
class TestFrmkurasu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheClass();
    void sortsByTheColumnClicked_data();
    void sortsByTheColumnClicked();
    void doubleClickOpensThatResultsTable_data();
    void doubleClickOpensThatResultsTable();
    void startsTheClassWeakDrill_data();
    void startsTheClassWeakDrill();
    void printsTheListsAsShown();
    void writesTheListsAsShown();
    void toldWhenTheLearnerListIsCut();
    void aSlowReadHoldsTheWindow();
    void fitsEveryScreen_data();
    void fitsEveryScreen();
};

void TestFrmkurasu::initTestCase()
{
    installFontSubstitutions();
    // Fusion is drawn by Qt itself, so the sizes checked below don't hang on the desktop's own
    // style. It is set before the first window is made.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestFrmkurasu::showsTheClass()
{
    ClassWindow w;
    QVERIFY(w.open());
    QCOMPARE(w.window->windowTitle(), u"クラスのようす"_s);
    const auto *grid1 = w.grid(u"Grid1"_s);
    const auto *grid2 = w.grid(u"Grid2"_s);
    QVERIFY(grid1 && grid2);
    QCOMPARE(gridRows(grid1), classfixture::learnerRows());
    QCOMPARE(gridRows(grid2), classfixture::weakRows());
    // Only reading: no message, nothing written.
    QVERIFY(w.env.messages.boxes.isEmpty());
    // Compared byte for byte, so even a changed line end in a learner's file would show as a
    // write.
    QCOMPARE(w.env.readBytes(u"k5けん.dat"_s), QByteArray("abc\r\n"));
}

void TestFrmkurasu::sortsByTheColumnClicked_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("names");
    // はなこ and みんな have equally many runs. One click gives たろう, はなこ, みんな, じろう, けん; a plain reversal
    // would put みんな before はなこ, but the second click must leave はなこ first.
    QTest::newRow("runs, most first")
        << 1 << 1 << QStringList{u"たろう"_s, u"はなこ"_s, u"みんな"_s, u"じろう"_s, u"けん"_s};
    // The second click turns the order round; those alike keep the order they stood in.
    QTest::newRow("runs, fewest first")
        << 1 << 2 << QStringList{u"けん"_s, u"じろう"_s, u"はなこ"_s, u"みんな"_s, u"たろう"_s};
    // The first click's direction depends on the column: names and last runs go upwards, runs and
    // averages start from the highest.
    QTest::newRow("names") << 0 << 1
                           << QStringList{u"けん"_s, u"じろう"_s, u"たろう"_s, u"はなこ"_s,
                                          u"みんな"_s};
    QTest::newRow("reading average, best first")
        << 4 << 1 << QStringList{u"はなこ"_s, u"たろう"_s, u"みんな"_s, u"じろう"_s, u"けん"_s};
    QTest::newRow("last run, newest last")
        << 2 << 1 << QStringList{u"じろう"_s, u"けん"_s, u"たろう"_s, u"はなこ"_s, u"みんな"_s};
}

void TestFrmkurasu::sortsByTheColumnClicked()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, names);
    ClassWindow w;
    QVERIFY(w.open());
    auto *grid1 = w.grid(u"Grid1"_s);
    for (int i = 0; i < clicks; ++i)
        clickCaption(grid1, column);
    // The names prove the order and that no row is lost or doubled; the loop after it proves that
    // the other cells moved with their name.
    QCOMPARE(firstColumn(grid1), names);
    // The rows move whole.
    for (const QStringList &row : gridRows(grid1))
        QVERIFY(classfixture::learnerRows().contains(row));
}

void TestFrmkurasu::doubleClickOpensThatResultsTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opened");
    QTest::newRow("a learner") << u"はなこ"_s << u"results of はなこ"_s;
    QTest::newRow("everybody") << u"みんな"_s << u"results of everybody"_s;
}

void TestFrmkurasu::doubleClickOpensThatResultsTable()
{
    QFETCH(QString, name);
    QFETCH(QString, opened);
    ClassWindow w;
    // A learner is already chosen before the window opens, so that a change of choice by the
    // double click would be seen.
    w.env.state.kojin_kiroku = true;
    w.env.state.siyousya = u"たろう"_s;
    QVERIFY(w.open());
    auto *grid1 = w.grid(u"Grid1"_s);
    clickCaption(grid1, 1); // the rows no longer in the list's order
    doubleClickRow(grid1, name);
    // Comparing the whole list also proves that the clicks opened one table and not several.
    QCOMPARE(w.env.navigator.opened, QStringList{opened});
    // Looking chooses nobody.
    QCOMPARE(w.env.state.siyousya, u"たろう"_s);
}

void TestFrmkurasu::startsTheClassWeakDrill_data()
{
    QTest::addColumn<bool>("kaki");
    QTest::addColumn<QList<int>>("samples"); // the sample problem each question asks
    QTest::addColumn<QString>("opened");
    // There are fewer weak problems than the ten questions, so they come round again: problems 0
    // and 1 take turns for reading, and problem 3 fills all ten for writing.
    QTest::newRow("reading") << false << QList<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}
                             << u"reading instead"_s;
    QTest::newRow("writing") << true << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}
                             << u"writing instead"_s;
}

void TestFrmkurasu::startsTheClassWeakDrill()
{
    QFETCH(bool, kaki);
    QFETCH(QList<int>, samples);
    QFETCH(QString, opened);
    ClassWindow w;
    w.env.state.kaki_mode = kaki;
    // Starts from a learner's own records so that the checks at the end can see the drill switch
    // them off.
    w.env.state.kojin_kiroku = true;
    w.env.state.siyousya = u"たろう"_s;
    QVERIFY(w.open());
    QVERIFY(drive::click(&*w.window, u"cmdnigate"_s));
    QCOMPARE(w.env.navigator.opened, QStringList{opened});
    for (int k = 0; k < 10; ++k) {
        const SampleProblem &p = sampleProblems().at(samples.at(k));
        const auto at = std::size_t(k);
        QCOMPARE(w.env.state.mondai_bun[at], p.sentence);
        // Writing keeps its answers in kotae, reading in kanji_kotae, so the mode decides which
        // array is checked.
        QCOMPARE(kaki ? w.env.state.kotae[at] : w.env.state.kanji_kotae[at], p.kanji);
        QCOMPARE(int(w.env.state.iti[at]), p.position);
    }
    // Everybody's drill: its run goes to the shared results.
    QVERIFY(!w.env.state.kojin_kiroku);
    QVERIFY(w.env.state.siyousya.isEmpty());
    QCOMPARE(w.env.state.gakusyu_naiyou, kaki ? u"かく,にがて"_s : u"よむ,にがて"_s);
}

void TestFrmkurasu::printsTheListsAsShown()
{
    // Checked first, so that a machine without the tool reports a skip and not a failed print.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed");
    ClassWindow w;
    QVERIFY(w.open());
    auto *grid1 = w.grid(u"Grid1"_s);
    clickCaption(grid1, 7); // the most weak problems first
    const QString pdf = w.env.path(u"class.pdf"_s);
    w.env.dialogs.printFiles = {pdf};
    QVERIFY(drive::click(&*w.window, u"cmdinsatu"_s));
    QCOMPARE(w.env.dialogs.printDocuments, QStringList{u"クラスのようす"_s});
    const QString printed = pdfLetters(pdf);
    // Tells a file that could not be read apart from one with the wrong contents.
    QVERIFY(!printed.isEmpty());
    // Taken from the grid after the sort, so the print has to follow the order on screen.
    const QString learners = lettersOf(captionsOf(grid1), gridRows(grid1));
    const auto *grid2 = w.grid(u"Grid2"_s);
    const QString weak = lettersOf(captionsOf(grid2), gridRows(grid2));
    QVERIFY2(printed.contains(learners), qPrintable(printed));
    QVERIFY2(printed.contains(weak), qPrintable(printed));
    QVERIFY(printed.indexOf(learners) < printed.indexOf(weak));
    QVERIFY(w.env.messages.boxes.isEmpty());
}

void TestFrmkurasu::writesTheListsAsShown()
{
    ClassWindow w;
    QVERIFY(w.open());
    auto *grid1 = w.grid(u"Grid1"_s);
    clickCaption(grid1, 4);
    const QString csv = w.env.path(u"class.csv"_s);
    // The answer the file dialog will give; it has to be in place before the button is clicked.
    w.env.dialogs.fileNames = {csv};
    QVERIFY(drive::click(&*w.window, u"cmdkakidasu"_s));
    QCOMPARE(w.env.dialogs.fileDialogs.size(), 1);
    QVERIFY(w.env.dialogs.fileDialogs.first().folder.endsWith(u"/クラスのようす.csv"_s));
    QCOMPARE(w.env.messages.boxes.size(), 1);
    QCOMPARE(w.env.messages.boxes.first().prompt,
             u"成績を書き出しました。\r"_s + QDir::toNativeSeparators(csv));
    // Looked for in the raw bytes, because pythonCsv() reads a file the same with or without the
    // mark.
    QVERIFY(w.env.readBytes(u"class.csv"_s).startsWith("\xEF\xBB\xBF"));

    const auto *grid2 = w.grid(u"Grid2"_s);
    // The file holds the first grid's captions and rows, an empty line, then the second grid's
    // captions and rows.
    QList<QStringList> expected{captionsOf(grid1)};
    expected += gridRows(grid1);
    expected.append(QStringList());
    expected.append(captionsOf(grid2));
    expected += gridRows(grid2);
    QCOMPARE(pythonCsv(csv), expected);
    // Expected and written rows both come from the grid, so they would agree even if the click had
    // sorted nothing. This pins the order: はなこ has the best reading average.
    QCOMPARE(gridRows(grid1).first().first(), u"はなこ"_s); // as sorted on screen
}

void TestFrmkurasu::toldWhenTheLearnerListIsCut()
{
    ClassWindow w;
    // The first line promises 3 names but only 2 follow. It replaces the fixture's list, and must
    // do so before open() reads it.
    const QByteArray list = cp932(u" 3 \r\nたろう\r\nはなこ\r\n"_s);
    w.env.writeBytes(u"k5siyou.dat"_s, list);
    QVERIFY(w.open());
    // Polls with the event loop running, since the message may come after the window is already on
    // screen.
    QTRY_COMPARE(w.env.messages.boxes.size(), 1);
    QCOMPARE(w.env.messages.boxes.first().prompt, u"「k5siyou.dat」を、さいごまで読めません。"_s);
    QCOMPARE(w.env.messages.boxes.first().title, u"クラスのようす"_s);
    QVERIFY(w.env.messages.boxes.first().overShown);
    // The names that could be read are shown all the same; the list is left as it is.
    QCOMPARE(firstColumn(w.grid(u"Grid1"_s)), (QStringList{u"たろう"_s, u"はなこ"_s, u"みんな"_s}));
    QCOMPARE(w.env.readBytes(u"k5siyou.dat"_s), list);
}

void TestFrmkurasu::aSlowReadHoldsTheWindow()
{
    TestEnvironment env;
    classfixture::write(env);
    // Wraps the environment's store and keeps reads waiting until letReadsThrough() is called,
    // which freezes the window in its loading state.
    HeldStore held(env.store);
    WorkThread work;
    // The window gets the held store and a real work thread, so the held read blocks that thread
    // and the window can still paint.
    AppContext context = env.contextWith(held, work);
    // Let through at the end, whatever fails, so that the work thread can finish.
    const auto letThrough = qScopeGuard([&held] { held.letReadsThrough(1000); });
    Frmkurasu window(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window is on screen while the class is read, says so, and takes nothing meanwhile.
    auto *notice = window.findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"クラスのようすを読みこんでいます。しばらくまってね。"_s);
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    auto *grid1 = drive::find<QTableWidget>(&window, u"Grid1"_s);
    QCOMPARE(grid1->rowCount(), 0);
    // The click itself is delivered, but the window must stay open while the reading goes on.
    QVERIFY(drive::click(&window, u"cmdtojiru"_s));
    QVERIFY(window.isVisible());

    // The learner list, then each learner's results and everybody's.
    held.letReadsThrough(1000);
    // Waiting this way keeps events running, which the window needs to take over what the work
    // thread has read.
    QTRY_COMPARE(gridRows(grid1), classfixture::learnerRows());
    QVERIFY(!notice->isVisible());
    // The same button that did nothing during the read closes the window now.
    QVERIFY(drive::click(&window, u"cmdtojiru"_s));
    QVERIFY(!window.isVisible());
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmkurasu::fitsEveryScreen_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize &size :
         {QSize(800, 600), QSize(1024, 768), QSize(1280, 800), QSize(1280, 1024), QSize(1366, 768),
          QSize(1920, 1080), QSize(1920, 1200)})
        QTest::newRow(qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height()))) << size;
}

void TestFrmkurasu::fitsEveryScreen()
{
    QFETCH(QSize, screen);
    ClassWindow w;
    // Set before open(), because the window takes its size from the screen as it is built.
    w.env.screen.rect = QRect(QPoint(0, 0), screen);
    QVERIFY(w.open());
    const QRect frame(w.window->pos(), w.window->size());
    // Edges count as inside, so a window that fills the screen exactly still passes. The message
    // gives its position and size.
    QVERIFY2(
        QRect(QPoint(0, 0), screen).contains(frame),
        qPrintable(
            u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // The window grows with the screen, up to the design's shape.
    QCOMPARE(w.window->width(), qRound(760 * w.window->bairitu()));
    for (const char *name : {"Grid1", "Grid2", "cmdnigate", "cmdinsatu", "cmdkakidasu", "cmdtojiru",
                             "lblgakusyusya", "lblnigate"}) {
        const auto *control = drive::find<QWidget>(&*w.window, QString::fromLatin1(name));
        QVERIFY(control);
        // Positions are relative to the parent, so this check relies on the controls sitting
        // directly in the window.
        QVERIFY2(w.window->rect().contains(control->geometry()), name);
    }
    // The learners' rows all show without scrolling on every screen.
    const auto *grid1 = w.grid(u"Grid1"_s);
    // With the grid unscrolled, the last row lying wholly in the viewport means those above it do
    // too.
    const int last = grid1->rowCount() - 1;
    QVERIFY(grid1->viewport()->rect().contains(grid1->visualItemRect(grid1->item(last, 0))));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFrmkurasu)
#include "tst_frmkurasu.moc"
