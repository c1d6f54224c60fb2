/*
 * Exercises the score screen from the outside: a test prepares a TestEnvironment, constructs
 * Frmtokuten on its context, shows and clicks it, then compares file bytes, told messages and
 * opened screens with what is expected. State, files and screen size have to be set before the
 * constructor runs, because the run is already recorded when it returns. Results go to a shared
 * file or to one named after the learner, and weak problems to a .nig file beside it. An answer
 * for a modal table has to be queued before the click that opens it, since that click does not
 * return until the table is closed.
 */
#include "app_context.h"
#include "background_work.h"
#include "data_file.h"
#include "failing_store.h"
#include "fonts.h"
#include "frmkekka.h"
#include "frmtokuten.h"
#include "records_driver.h"
#include "score_background.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using records::gridRecords;
using records::ModalAnswer;
using records::resultsFile;
using records::sampleRecords;

namespace {

// The results file when kojin_kiroku is off; with it on, a run goes to a file named after
// siyousya, such as k5はなこ.dat.
const QString shared = QStringLiteral("kanji25.dat");

// Fields stand in the file's order: name, date, grade, content, points. The name is left empty, as
// a run in shared use has none until OK is pressed in the table; tests that expect one overwrite
// field 0. The default content suits loadSampleSet(false); a writing drill passes かく instead of
// よむ.
QStringList runRecord(const QString &gakunen, const QString &points,
                      const QString &naiyou = QStringLiteral("よむ,sample"))
{
    // The date of the tests' fixed clock, whatever the system's locale.
    return {QString(), QStringLiteral("2026/12/20"), gakunen, naiyou, points};
}

// Closes the results table with OK, as a child done looking would.
void clickOk(QWidget *modal)
{
    // QVERIFY returns from this helper alone: if the modal is some other window, the failure is
    // recorded and no click is made, but the calling test carries on.
    QVERIFY(qobject_cast<Frmkekka *>(modal));
    QVERIFY(drive::click(modal, QStringLiteral("cmdok")));
}

// A paint device that draws nothing and keeps the size, in device pixels, of every pixmap
// painted on it.
class PixmapSizes final : public QPaintDevice {
public:
    PixmapSizes(QSize size, qreal ratio) : m_size(size), m_ratio(ratio) {}
    ~PixmapSizes() override = default;
    PixmapSizes(const PixmapSizes &) = delete;
    PixmapSizes &operator=(const PixmapSizes &) = delete;

    const QList<QSize> &sizes() const { return m_engine.sizes; }
    // The engine is handed out as a non-const pointer from a const method, which is why m_engine
    // is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return int(m_ratio);
        // The scaled form carries a fractional ratio through an int. With a ratio of 1.5 and Qt's
        // scale of 65536 this gives 98304, while the plain metric above it truncates to 1.
        case PdmDevicePixelRatioScaled:
            return int(m_ratio * devicePixelRatioFScale());
        // One density for the logical and physical queries, so text and lengths given in points
        // come out the same whatever display runs the test.
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    // A minimal engine: QPainter hands it finished drawing calls, and it notes pixmaps and drops
    // the rest.
    class Engine final : public QPaintEngine {
    public:
        // QPainter gives up on a device whose engine returns false here, and then nothing would be
        // recorded.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        // Takes the size of the source pixmap, not of the target rectangle, so a huge pixmap that
        // is clipped or scaled down while drawing still shows up with its full size.
        void drawPixmap(const QRectF &, const QPixmap &pixmap, const QRectF &) override
        {
            sizes.append(pixmap.size());
        }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        // Grows in paint order and is not cleared by begin(), so one device gathers the pixmaps of
        // everything painted on it during its life.
        QList<QSize> sizes;
    };

    QSize m_size;
    qreal m_ratio;
    mutable Engine m_engine;
};

// Keyboard focus belongs to the active window, so the tests that click, press keys or read
// focusWidget() wait here until activation has really happened.
void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

// Qt Test calls initTestCase once and then the other slots in the order declared. A slot ending in
// _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once per row with a fresh TestEnvironment.
class TestFrmtokuten : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsPoints_data();
    void showsPoints();
    void placesForTheScreen_data();
    void placesForTheScreen();
    void fullScoreShowsThreeWholeDigits_data();
    void fullScoreShowsThreeWholeDigits();
    void resultsOffTouchesNothing();
    void resultsOnSavesBeforeShowing_data();
    void resultsOnSavesBeforeShowing();
    void tableTwiceAddsOnce_data();
    void tableTwiceAddsOnce();
    void tableShowsWhatOkSaved();
    void warnsWhenTheTableIsFull();
    void recordingTroubleIsToldOverTheScoreScreen_data();
    void recordingTroubleIsToldOverTheScoreScreen();
    void waysOn_data();
    void waysOn();
    void tabOrderAndEnter_data();
    void tabOrderAndEnter();
    void backgroundPicture_data();
    void backgroundPicture();
    void hugePictureIsDrawnAtTheShownSize();
    void runThatWaitsIsSavedOnce_data();
    void runThatWaitsIsSavedOnce();
    void aSaveThatWaitsLeavesTheWindowWorking_data();
    void aSaveThatWaitsLeavesTheWindowWorking();
    void weakProblemsAreRemembered_data();
    void weakProblemsAreRemembered();
    void weakFileTroubleIsToldOnce_data();
    void weakFileTroubleIsToldOnce();
};

void TestFrmtokuten::initTestCase()
{
    // Runs before any form exists. Fonts and style decide glyph widths and point sizes, which
    // several tests measure, so both have to be settled before the first widget is built.
    installFontSubstitutions();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestFrmtokuten::showsPoints_data()
{
    // Column types must match the QFETCH types exactly, so the count is an int here and is
    // narrowed to qint16 when it is put into the state.
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("points");
    QTest::newRow("none right") << 0 << "0";
    // A right answer is worth ten points: 7 gives 70 and 10 gives 100. Zero shows as a plain 0,
    // not as an empty label.
    QTest::newRow("seven right") << 7 << "70";
    QTest::newRow("all right") << 10 << "100";
}

void TestFrmtokuten::showsPoints()
{
    QFETCH(int, seikai_su);
    QFETCH(QString, points);
    TestEnvironment env;
    env.state.seikai_su = qint16(seikai_su);
    Frmtokuten score(env.context());
    QCOMPARE(score.windowTitle(), QStringLiteral("まなぽん　５年　得点"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("Label1")), QStringLiteral("あなたのとくてんは"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("Label2")), points);
    QCOMPARE(drive::textOf(&score, QStringLiteral("Label3")), QStringLiteral("てん"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("cmdkekka")), QStringLiteral("せいせきを見る"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("Command1")), QStringLiteral("もういちどする"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("Command2")),
             QStringLiteral("ちがうもんだいをする"));
    QCOMPARE(drive::textOf(&score, QStringLiteral("Command3")), QStringLiteral("おわりにする"));
    // menuWidget() merely looks. QMainWindow::menuBar() would create an empty bar when there is
    // none, so it cannot be used to prove its absence.
    QVERIFY(score.menuWidget() == nullptr);
}

void TestFrmtokuten::placesForTheScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("label2");
    QTest::addColumn<QRect>("command3");
    QTest::addColumn<QList<int>>("points"); // Label1, Label2, Label3, cmdkekka, Command1..3
    QTest::newRow("800 x 569") << QRect(0, 0, 800, 569) << QRect(226, 113, 226, 226)
                               << QRect(574, 508, 226, 28)
                               << QList<int>{58, 117, 39, 13, 14, 14, 14};
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QRect(240, 120, 240, 240)
                               << QRect(560, 540, 240, 30)
                               << QList<int>{62, 124, 41, 13, 14, 14, 14};
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QRect(306, 153, 306, 306)
                                << QRect(718, 688, 306, 38)
                                << QList<int>{79, 159, 53, 13, 18, 18, 18};
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QRect(432, 216, 432, 432)
                                 << QRect(1488, 972, 432, 54)
                                 << QList<int>{111, 223, 74, 13, 26, 26, 26};
}

void TestFrmtokuten::placesForTheScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, label2);
    QFETCH(QRect, command3);
    QFETCH(QList<int>, points);
    TestEnvironment env;
    // The form takes its position and size from this screen object, not from the real display, so
    // the rows run alike on a monitor of another size.
    env.screen.rect = screen;
    env.state.seikai_su = 10;
    env.state.seiseki_siyou = true;
    QVERIFY(QFile::copy(QStringLiteral(MANAPON_DATA_DIR "/tokuten.svg"),
                        env.path(QStringLiteral("tokuten.svg"))));
    Frmtokuten score(env.context());
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    QCOMPARE(score.frameGeometry().topLeft(), screen.topLeft());
    QCOMPARE(score.size(), screen.size());
    // With MANAPON_GRAB_DIR set, each row also leaves a picture for looking at, named by the
    // screen's height, for example frmtokuten_600.png. The heights differ between the rows, so no
    // picture overwrites another.
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    if (!out.isEmpty())
        QVERIFY(score.grab().save(out + QStringLiteral("/frmtokuten_%1.png").arg(screen.height())));
    QCOMPARE(drive::find<QWidget>(&score, QStringLiteral("Label2"))->geometry(), label2);
    QCOMPARE(drive::find<QWidget>(&score, QStringLiteral("Command3"))->geometry(), command3);
    const QStringList names{"Label1",   "Label2",   "Label3",  "cmdkekka",
                            "Command1", "Command2", "Command3"};
    // Sizes are compared after truncation to whole points, which is how 13.5 becomes the 13 in the
    // table. The exact comparison after the loop pins the half point for cmdkekka, whose size does
    // not change with the screen.
    for (int i = 0; i < int(names.size()); ++i)
        QCOMPARE(int(drive::find<QWidget>(&score, names.at(i))->font().pointSizeF()), points.at(i));
    QCOMPARE(drive::find<QWidget>(&score, QStringLiteral("cmdkekka"))->font().pointSizeF(), 13.5);
    QVERIFY(drive::find<QWidget>(&score, QStringLiteral("Label2"))->font().bold());
    QVERIFY(!drive::find<QWidget>(&score, QStringLiteral("Label1"))->font().bold());
    QVERIFY(drive::find<QWidget>(&score, QStringLiteral("cmdkekka"))->font().bold());
}

void TestFrmtokuten::fullScoreShowsThreeWholeDigits_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("800 x 569") << QRect(0, 0, 800, 569);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080);
}

// Looks for clipped or merged digits by ink rather than by font metrics. The label is grabbed
// alone, every pixel column is marked as inked or blank, and unbroken runs of inked columns are
// counted: the text 100 has to give three runs with blank columns at both ends.
void TestFrmtokuten::fullScoreShowsThreeWholeDigits()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    env.screen.rect = screen;
    env.state.seikai_su = 10;
    Frmtokuten score(env.context());
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    auto *points = drive::find<QLabel>(&score, QStringLiteral("Label2"));
    QVERIFY(points);
    QCOMPARE(points->text(), QStringLiteral("100"));
    // The label is drawn over the picture: what it lays down itself is its ink.
    const QImage image = points->grab().toImage();
    // One flag per pixel column, left to right.
    QList<bool> inked(image.width(), false);
    for (int x = 0; x < image.width(); ++x) {
        // Stops at the column's first solid pixel. The threshold of 128 leaves out faint
        // antialiasing, which could otherwise join two neighbouring digits or appear to touch the
        // edge.
        for (int y = 0; y < image.height() && !inked.at(x); ++y)
            inked[x] = qAlpha(image.pixel(x, y)) >= 128;
    }
    // A glyph cut by the label's edge reaches the edge; whole ones leave it blank.
    QVERIFY2(!inked.first() && !inked.last(), "the points are cut by the label's edge");
    int runs = 0;
    // A run is counted at its first column, the one with no ink to its left. Blank, ink, ink,
    // blank, ink counts 2. Column 0 has no left neighbour and is tested separately, which also
    // keeps at(x - 1) in range.
    for (int x = 0; x < image.width(); ++x)
        runs += inked.at(x) && (x == 0 || !inked.at(x - 1)) ? 1 : 0;
    QCOMPARE(runs, 3);
}

// With results off the run must leave no trace: no visible button, no table, no message, and a
// results file that is not even rewritten.
void TestFrmtokuten::resultsOffTouchesNothing()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 5;
    env.state.seiseki_siyou = false;
    const QByteArray before = resultsFile(sampleRecords(3));
    env.writeBytes(shared, before);
    // Comparing bytes alone would miss a save that writes the same content back, so the
    // modification time is kept as well. A new QFileInfo is made for the later reading because the
    // class caches what it has read.
    const QDateTime modified = QFileInfo(env.path(shared)).lastModified();
    Frmtokuten score(env.context());
    showActive(&score);
    QVERIFY(!drive::find<QPushButton>(&score, QStringLiteral("cmdkekka"))->isVisible());
    // The click is expected to fail, as the button is hidden; cmdkekka exists but cannot be used.
    QVERIFY(!drive::click(&score, QStringLiteral("cmdkekka")));
    QVERIFY(score.findChildren<Frmkekka *>().isEmpty());
    QCOMPARE(env.readBytes(shared), before);
    QCOMPARE(QFileInfo(env.path(shared)).lastModified(), modified);
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmtokuten::resultsOnSavesBeforeShowing_data()
{
    QTest::addColumn<bool>("learner");
    QTest::newRow("everybody") << false;
    QTest::newRow("learner") << true;
}

// Nothing has been shown when the file is read, so the record can only have come from the
// constructor. That order matters: a child who switches off at the score screen has already been
// recorded.
void TestFrmtokuten::resultsOnSavesBeforeShowing()
{
    QFETCH(bool, learner);
    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.seikai_su = 10;
    env.state.seiseki_siyou = true;
    env.state.kojin_kiroku = learner;
    env.state.siyousya = learner ? QStringLiteral("はなこ") : QString();
    const QString file = learner ? QStringLiteral("k5はなこ.dat") : shared;
    // The learner's own file starts with a count of zero, so the run becomes its first record.
    if (learner)
        env.writeBytes(file, QByteArray(" 0 \r\n"));
    Frmtokuten score(env.context());
    QVERIFY(!score.isVisible());
    QList<QStringList> expected{
        runRecord(QStringLiteral("１年"), QStringLiteral("100点"), QStringLiteral("かく,sample"))};
    // In learner use the name is known from siyousya and is stored at once. In shared use the
    // field stays empty.
    if (learner)
        expected[0][0] = QStringLiteral("はなこ");
    QCOMPARE(env.readBytes(file), resultsFile(expected));
    // A learner's run must not also land in the shared file, which still has the bytes it was
    // installed with.
    if (learner)
        QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    {
        // The run is recorded once: a table loaded afterwards only shows the file.
        records::OpenResultsTable open_later(env.context());
        open_later.load();
        QCOMPARE(env.readBytes(file), resultsFile(expected));
    }
    // No table is built until it is asked for.
    QVERIFY(score.findChildren<Frmkekka *>().isEmpty());
    showActive(&score);
    QVERIFY(drive::find<QPushButton>(&score, QStringLiteral("cmdkekka"))->isVisible());
    QVERIFY(score.findChildren<Frmkekka *>().isEmpty());
}

void TestFrmtokuten::tableTwiceAddsOnce_data()
{
    QTest::addColumn<bool>("closeBox"); // the first look ends with the frame's close box
    QTest::newRow("closed with OK") << false;
    QTest::newRow("closed from its frame") << true;
}

// The run was stored when the screen was built, so opening the table, even twice, must not append
// it again. The first look ends either with OK or with the frame's close box; the second reads the
// file anew.
void TestFrmtokuten::tableTwiceAddsOnce()
{
    QFETCH(bool, closeBox);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 3;
    env.state.seiseki_siyou = true;
    QList<QStringList> records = sampleRecords(2, QStringLiteral("３年"));
    env.writeBytes(shared, resultsFile(records));
    Frmtokuten score(env.context());
    showActive(&score);
    // Appended after the form was built, so that records now matches what the constructor is
    // expected to have written: 3 right gives 30点. The grade is that of the records already there,
    // ３年, where the tests that start without records expect １年.
    records.append(runRecord(QStringLiteral("３年"), QStringLiteral("30点")));

    QList<QStringList> shown;
    // Queued before the click, because the table runs modally inside it and nobody else could
    // close it.
    ModalAnswer::next([&](QWidget *modal) {
        // Four rows are read for three records, so that a run added twice would show up in the
        // fourth.
        shown = gridRecords(modal->findChild<QTableWidget *>(QStringLiteral("Grid1")), 4);
        if (closeBox)
            modal->close();
        else
            clickOk(modal);
    });
    QVERIFY(drive::click(&score, QStringLiteral("cmdkekka")));
    QCOMPARE(shown.mid(0, 3), records);
    // The table does not outlive its closing; the next look builds a new one.
    QVERIFY(score.findChildren<Frmkekka *>().isEmpty());
    // In shared use the name box offers the previous record's name, and OK gives it to the run.
    if (!closeBox)
        records[2][0] = records[1][0];
    QCOMPARE(env.readBytes(shared), resultsFile(records));

    // Loaded again, the table reads the file afresh and adds nothing.
    ModalAnswer::next([&](QWidget *modal) {
        shown = gridRecords(modal->findChild<QTableWidget *>(QStringLiteral("Grid1")), 4);
        clickOk(modal);
    });
    QVERIFY(drive::click(&score, QStringLiteral("cmdkekka")));
    QCOMPARE(shown.mid(0, 3), records);
    // The row below the last record is blank in all five fields, so the second look added nothing.
    QCOMPARE(shown.at(3), QStringList(5, QString()));
    QCOMPARE(env.readBytes(shared), resultsFile(records));
    QVERIFY(score.isVisible());
}

// A name and grade changed in the table must reach the file on OK, and the next table must show
// them from there.
void TestFrmtokuten::tableShowsWhatOkSaved()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 8;
    env.state.seiseki_siyou = true;
    Frmtokuten score(env.context());
    showActive(&score);
    ModalAnswer::next([](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("txtnamae"));
        name->setText(QStringLiteral("ゆうき"));
        // Choosing op1_4 turns the run's grade into ５年; left alone, a first run is stored as １年.
        QVERIFY(drive::click(modal, QStringLiteral("op1_4")));
        clickOk(modal);
    });
    QVERIFY(drive::click(&score, QStringLiteral("cmdkekka")));
    QList<QStringList> expected{runRecord(QStringLiteral("５年"), QStringLiteral("80点"))};
    expected[0][0] = QStringLiteral("ゆうき");
    QCOMPARE(env.readBytes(shared), resultsFile(expected));

    QString nameShown;
    ModalAnswer::next([&](QWidget *modal) {
        nameShown = drive::textOf(modal, QStringLiteral("txtnamae"));
        clickOk(modal);
    });
    QVERIFY(drive::click(&score, QStringLiteral("cmdkekka")));
    QCOMPARE(nameShown, QStringLiteral("ゆうき"));
    QCOMPARE(env.readBytes(shared), resultsFile(expected));
}

// A file of 100 records takes no more. The constructor leaves it untouched and stays silent; the
// warning comes when the table is opened, and the run is shown there without being stored.
void TestFrmtokuten::warnsWhenTheTableIsFull()
{
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 6;
    env.state.seiseki_siyou = true;
    const QByteArray full = resultsFile(sampleRecords(100));
    env.writeBytes(shared, full);
    Frmtokuten score(env.context());
    QCOMPARE(env.readBytes(shared), full);
    QVERIFY(env.messages.boxes.isEmpty());
    showActive(&score);

    QString lastRow;
    bool overTheTable = false;
    // Answers once the warning has been told, not as soon as the table appears. Closing the table
    // earlier would leave the message list empty when the lambda reads its first entry.
    ModalAnswer::when([&env] { return !env.messages.boxes.isEmpty(); },
                      [&](QWidget *modal) {
                          // Row 101 is the one after the 100 stored records and column 5 holds the
                          // points, so this is the unsaved run: 6 right, 60点.
                          lastRow = records::gridCell(
                              modal->findChild<QTableWidget *>(QStringLiteral("Grid1")), 101, 5);
                          // The table's book speaks over the table, not the score screen.
                          overTheTable = env.messages.boxes.at(0).over.data() == modal &&
                                         env.messages.boxes.at(0).overShown;
                          clickOk(modal);
                      });
    QVERIFY(drive::click(&score, QStringLiteral("cmdkekka")));
    QCOMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.at(0).title, QStringLiteral("いっぱいだよ"));
    QVERIFY(overTheTable);
    QCOMPARE(lastRow, QStringLiteral("60点"));
    // OK in the table does not push an old record out to make room either.
    QCOMPARE(env.readBytes(shared), full);
}

void TestFrmtokuten::recordingTroubleIsToldOverTheScoreScreen_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("prompt"); // how the message begins
    QTest::newRow("damaged file") << QStringLiteral("damaged")
                                  << QStringLiteral("成績のファイルの一部が読めないので");
    QTest::newRow("failed save") << QStringLiteral("no folder")
                                 << QStringLiteral("成績を保存できませんでした。");
    QTest::newRow("name that names no file")
        << QStringLiteral("learner name") << QStringLiteral("この名前では成績を保存できません。");
}

// Trouble met while the constructor records the run is held back until the score screen is
// visible, then told once with that screen as its owner. The three rows reach it through reading,
// writing and the file name.
void TestFrmtokuten::recordingTroubleIsToldOverTheScoreScreen()
{
    QFETCH(QString, trouble);
    QFETCH(QString, prompt);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 4;
    env.state.seiseki_siyou = true;
    if (trouble == u"damaged") {
        // The results file begins with the number of records, so a first line that is no number
        // makes it unreadable from the start.
        env.writeBytes(shared, "not a count\r\n");
    } else if (trouble == u"no folder") {
        // Nothing can be written where the program folder was.
        QVERIFY(QDir(env.dir.path()).removeRecursively());
    } else {
        // A learner's name becomes part of a file name. This one contains a path separator and
        // would lead out of the folder, so it has to be refused.
        env.state.kojin_kiroku = true;
        env.state.siyousya = QStringLiteral("../そと");
    }
    Frmtokuten score(env.context());
    // While the screen loads, the drill that ended is still all there is on screen.
    QVERIFY(env.messages.boxes.isEmpty());
    showActive(&score);
    // The message arrives through the event loop after the window is shown, hence the retrying
    // comparison.
    QTRY_COMPARE(env.messages.boxes.size(), 1);
    // Refers into the message list, so it is used up before the screen is shown again, when
    // another message could make the list move its storage.
    const ScriptedMessages::Box &box = env.messages.boxes.at(0);
    QVERIFY2(box.prompt.startsWith(prompt), qPrintable(box.prompt));
    QCOMPARE(box.title, QStringLiteral("成績のファイル"));
    QVERIFY(!box.question);
    QCOMPARE(box.over.data(), &score);
    QVERIFY(box.overShown);
    // Told once: the screen shown again tells nothing anew.
    score.hide();
    score.show();
    // Gives a repeated message the chance to come up before the count is taken; without it the
    // check could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(env.messages.boxes.size(), 1);
}

// Command1 goes back to the kind of drill just done, so kaki_mode decides between reading and
// writing. Command2 opens the title whatever the drill was.
void TestFrmtokuten::waysOn_data()
{
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<bool>("results");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("closes");
    QTest::newRow("again after reading") << false << true << "Command1"
                                         << "reading" << true;
    QTest::newRow("again after writing") << true << true << "Command1"
                                         << "writing" << true;
    QTest::newRow("again, results off") << true << false << "Command1"
                                        << "writing" << true;
    QTest::newRow("another set") << false << true << "Command2"
                                 << "title" << true;
    // Ending leaves the score screen standing, unlike the other ways on; tests that press Command3
    // have to delete the form themselves.
    QTest::newRow("end") << true << true << "Command3"
                         << "end" << false;
}

void TestFrmtokuten::waysOn()
{
    QFETCH(bool, kaki_mode);
    QFETCH(bool, results);
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(bool, closes);
    TestEnvironment env;
    env.loadSampleSet(kaki_mode);
    env.state.seiseki_siyou = results;
    Frmtokuten score(env.context());
    showActive(&score);
    QVERIFY(drive::click(&score, button));
    // Compares the whole list, so a second screen opened by the same click would fail too.
    QCOMPARE(env.navigator.opened, QStringList{opened});
    QCOMPARE(score.isVisible(), !closes);
    // The hidden results table goes with the score screen.
    if (closes)
        QVERIFY(score.findChildren<Frmkekka *>().isEmpty());
    QVERIFY(env.messages.boxes.isEmpty());
}

// The first button stands again at the end of each list: Tab has to wrap round. With results off,
// cmdkekka is hidden and drops out of the chain.
void TestFrmtokuten::tabOrderAndEnter_data()
{
    QTest::addColumn<bool>("results");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("results on") << true
                                << QStringList{"cmdkekka", "Command1", "Command2", "Command3",
                                               "cmdkekka"};
    QTest::newRow("results off") << false
                                 << QStringList{"Command1", "Command2", "Command3", "Command1"};
}

void TestFrmtokuten::tabOrderAndEnter()
{
    QFETCH(bool, results);
    QFETCH(QStringList, order);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seiseki_siyou = results;
    Frmtokuten score(env.context());
    showActive(&score);
    for (int i = 0; i < int(order.size()); ++i) {
        // Guards the dereference that follows; focusWidget() is null when no child holds the
        // focus.
        QVERIFY(score.focusWidget());
        QCOMPARE(score.focusWidget()->objectName(), order.at(i));
        // No Tab follows the last entry, so the focus is left on the first button, ready for
        // Enter.
        if (i + 1 < int(order.size()))
            drive::press(&score, Qt::Key_Tab);
    }
    // Back on the first button, Enter presses it.
    bool tableShown = false;
    // With results on, the first button opens the table and an answer must be waiting for it. With
    // results off it is Command1, which opens the drill and shows no modal to answer.
    if (results) {
        ModalAnswer::next([&](QWidget *modal) {
            tableShown = true;
            clickOk(modal);
        });
    }
    drive::press(&score, Qt::Key_Return);
    QCOMPARE(tableShown, results);
    QCOMPARE(env.navigator.opened, results ? QStringList{} : QStringList{"reading"});
}

void TestFrmtokuten::backgroundPicture_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("picture installed") << true;
    QTest::newRow("picture missing") << false;
}

void TestFrmtokuten::backgroundPicture()
{
    QFETCH(bool, installed);
    TestEnvironment env;
    env.screen.rect = QRect(0, 0, 1024, 768);
    // The picture is looked up in the environment's folder, so leaving out the copy is how its
    // absence is tried.
    if (installed)
        QVERIFY(QFile::copy(QStringLiteral(MANAPON_DATA_DIR "/tokuten.svg"),
                            env.path(QStringLiteral("tokuten.svg"))));
    Frmtokuten score(env.context());
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    const QImage image = score.grab().toImage();
    // The big star at the lower left of the picture, below the caption and left of the points,
    // is drawn at its own size from the window's corner.
    const QColor starYellow(0xFF, 0xD4, 0x00);
    const QColor window = score.palette().color(QPalette::Window);
    // The same point shows yellow with the picture and the window colour without it.
    QCOMPARE(image.pixelColor(58, 240), installed ? starYellow : window);
    // The window colour is expected here in both rows.
    QCOMPARE(image.pixelColor(600, 420), window);
    // A missing picture counts as no trouble: the screen works without it and tells nothing.
    QVERIFY(env.messages.boxes.isEmpty());
}

// Rendered in full, this picture would have 625 million pixels, about 2.5 GB at four bytes each.
// The test checks both that the visible part looks right and that no pixmap larger than that part
// is made on the way.
void TestFrmtokuten::hugePictureIsDrawnAtTheShownSize()
{
    TestEnvironment env;
    env.screen.rect = QRect(0, 0, 800, 600);
    // A picture that claims 25000 × 25000: red in its top-left corner, green beyond.
    env.writeBytes(QStringLiteral("tokuten.svg"),
                   "<svg xmlns='http://www.w3.org/2000/svg' width='25000' height='25000'>"
                   "<rect width='25000' height='25000' fill='#00FF00'/>"
                   "<rect width='100' height='100' fill='#FF0000'/></svg>");
    Frmtokuten score(env.context());
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    auto *picture = score.findChild<ScoreBackground *>();
    QVERIFY(picture);
    const QImage image = picture->grab().toImage();
    // Drawn at its own size from the corner, only as far as the screen shows it.
    QCOMPARE(image.pixelColor(50, 50), QColor(0xFF, 0x00, 0x00));
    // Two points tell cropping from scaling. Shrunk to a height of 600, the red square of 100
    // would be about 2.4 pixels wide and the point at 50, 50 would be green; at the picture's own
    // size it is red there and green at 300, 200.
    QCOMPARE(image.pixelColor(300, 200), QColor(0x00, 0xFF, 0x00));
    // The pixmaps the area paints with, painted on a device that keeps their sizes: none larger
    // than the area it shows.
    const QSize shown = picture->size() * picture->devicePixelRatio();
    PixmapSizes device(picture->size(), picture->devicePixelRatio());
    picture->render(&device);
    // With nothing recorded the loop below would pass without testing anything.
    QVERIFY(!device.sizes().isEmpty());
    for (const QSize &drawn : device.sizes())
        QVERIFY2(
            drawn.width() <= shown.width() && drawn.height() <= shown.height(),
            qPrintable(QStringLiteral("%1 x %2 drawn").arg(drawn.width()).arg(drawn.height())));
}

// Crosses two causes with six ways of leaving, twelve rows. The message depends on the cause
// alone, while the saved file must be the same for all of them.
void TestFrmtokuten::runThatWaitsIsSavedOnce_data()
{
    QTest::addColumn<QString>("way");   // how the child leaves the score screen
    QTest::addColumn<QString>("cause"); // why the run cannot be saved when the screen loads
    QTest::addColumn<QString>("told");  // the one message of it
    const QString busy =
        QStringLiteral("ほかのコンピュータが成績のファイルを使っているので、"
                       "まだ保存できません。\r"
                       "成績は、このコンピュータにのこしておいて、あとで保存します。");
    const QString failed =
        QStringLiteral("成績を保存できませんでした。\r「kanji25.dat」に書きこめません。\r"
                       "成績は、このコンピュータにのこしておいて、あとで保存します。");
    const QList<std::pair<QString, QString>> ways{
        {QStringLiteral("OK in the table"), QStringLiteral("ok")},
        {QStringLiteral("the table closed by its frame"), QStringLiteral("close")},
        {QStringLiteral("again"), QStringLiteral("Command1")},
        {QStringLiteral("another set"), QStringLiteral("Command2")},
        {QStringLiteral("the end"), QStringLiteral("Command3")},
        {QStringLiteral("the window's close box"), QStringLiteral("closeBox")},
    };
    // The row name joins the way and the cause, which keeps the twelve names distinct for picking
    // one on the command line.
    for (const auto &[cause, told] :
         {std::pair{QStringLiteral("busy"), busy}, std::pair{QStringLiteral("failed"), failed}}) {
        for (const auto &[name, way] : ways)
            QTest::newRow(qPrintable(name + QStringLiteral(", ") +
                                     (cause == u"busy" ? QStringLiteral("another copy's lock")
                                                       : QStringLiteral("a write that fails"))))
                << way << cause << told;
    }
}

// Follows a run that cannot be saved at first: it is told once, kept in the outbox, and written
// after the obstacle is gone. Each way of leaving gives the screen a different chance to save it,
// and the file must end with exactly one copy.
void TestFrmtokuten::runThatWaitsIsSavedOnce()
{
    QFETCH(QString, way);
    QFETCH(QString, cause);
    QFETCH(QString, told);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 7;
    // The points come from seikai_su, so the record says 70点 although every problem is marked
    // right here. The marks feed the weak-problem file.
    env.state.seikai_mondai.fill(true);
    env.state.seiseki_siyou = true;
    // The store of what is kept, with records that cannot be written while it is told so.
    FailingStore failing(env.folderStore);
    // The stores are layered: KeptRunsStore passes a run to failing, which passes it on to the
    // real folder store, and keeps it in env.outbox when the layers below cannot take it.
    KeptRunsStore store(failing, env.outbox, env.folder.path());
    // Put together by hand because the environment's own context would use its own store instead
    // of this chain.
    AppContext context{env.state,  env.folder, store,      env.messages,  env.dialogs,   env.sound,
                       env.random, env.clock,  env.screen, env.navigator, testDrillPause};
    // Stands in for another computer by holding the lock file that goes with the results,
    // kanji25.dat.lock.
    QLockFile other(env.path(shared + QStringLiteral(".lock")));
    if (cause == u"busy")
        QVERIFY(other.tryLock(0));
    else
        failing.recordFailure = DataStatus::Failed;
    // Undoes both causes without asking which one was set; unlocking a QLockFile that is not
    // locked does nothing.
    const auto release = [&] {
        other.unlock();
        failing.recordFailure.reset();
    };

    // On the heap because WA_DeleteOnClose deletes the form, which would be fatal for one on the
    // stack. The QPointer turns null at that moment and so shows that the form is really gone.
    auto *score = new Frmtokuten(context);
    score->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Frmtokuten> watched(score);
    showActive(score);
    // Told as soon as the score screen is on screen, with the promise that the run is kept;
    // the file is as it was, and the run waits in the user's own folder.
    QTRY_COMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.first().prompt, told);
    QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);
    QVERIFY(QFile::exists(env.outbox.path()));

    const QList<QStringList> saved{runRecord(QStringLiteral("１年"), QStringLiteral("70点"))};
    if (way == u"ok" || way == u"close") {
        // While the results still cannot take it, the table shows the run below the records.
        ModalAnswer::next([](QWidget *modal) { modal->close(); });
        QVERIFY(drive::click(score, QStringLiteral("cmdkekka")));
        // Between the two looks, so that the first meets the obstacle and the second finds the
        // results writable.
        release();
        if (way == u"ok")
            ModalAnswer::next(clickOk);
        else
            ModalAnswer::next([](QWidget *modal) { modal->close(); });
        QVERIFY(drive::click(score, QStringLiteral("cmdkekka")));
        score->close();
    } else if (way == u"closeBox") {
        release();
        score->close();
    } else {
        release();
        QVERIFY(drive::click(score, way));
        // Command3 does not close the window, so deletion on close does not happen and the test
        // does it.
        if (way == u"Command3")
            delete score;
    }
    // Deletion on close is deferred to the event loop, so this has to be waited for.
    QTRY_VERIFY(watched.isNull());
    // However the screen was left, the next save (here the start's) saves the run, once.
    store.saveWaitingRuns();
    // A repeated save must find nothing waiting; if the run stayed in the outbox, the file would
    // now hold it twice.
    store.saveWaitingRuns();
    QCOMPARE(env.readBytes(shared), resultsFile(saved));
    // Its weak problems come with it.
    QVERIFY(env.exists(QStringLiteral("kanji25.nig")));
    // Still the message from the beginning: neither leaving nor the later saves tell anything
    // more.
    QCOMPARE(env.messages.boxes.size(), 1);
}

void TestFrmtokuten::aSaveThatWaitsLeavesTheWindowWorking_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("again") << u"Command1"_s << QStringList{u"reading"_s};
    QTest::newRow("another set") << u"Command2"_s << QStringList{u"title"_s};
    QTest::newRow("the end") << u"Command3"_s << QStringList{u"end"_s};
    QTest::newRow("the results table") << u"cmdkekka"_s << QStringList{};
    QTest::newRow("the window's close box") << u"closeBox"_s << QStringList{};
}

// Here the save runs on a WorkThread and is held up by a lock, so the window can be watched while
// it waits. Presses made in the meantime must be held and carried out after the save, without
// being lost or done too early.
void TestFrmtokuten::aSaveThatWaitsLeavesTheWindowWorking()
{
    QFETCH(QString, way);
    QFETCH(QStringList, opened);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 7;
    env.state.seiseki_siyou = true;
    // Another copy holds the results while the run is saved, and the store waits for it
    // longer than the saving line takes to show.
    FolderStore patient(env.folder, env.settings, std::chrono::seconds(20));
    // Wraps the patient store so that the run would go to the outbox if the wait ran out; the end
    // of the test checks that this did not happen.
    KeptRunsStore store(patient, env.outbox, env.folder.path());
    // With the environment's plain context the save is finished when the constructor returns.
    // Given this thread, the constructor returns while the save is still waiting and the event
    // loop stays free.
    WorkThread work;
    AppContext context = env.contextWith(store, work);
    QLockFile other(env.path(shared + u".lock"_s));
    // Has to be held before the form is constructed, as that is when the save starts.
    QVERIFY(other.tryLock(0));

    auto *score = new Frmtokuten(context);
    score->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Frmtokuten> watched(score);
    showActive(score);
    // The window goes on while the save waits: it says so, with a busy cursor, and draws.
    auto *notice = score->findChild<QLabel *>(u"savingNotice"_s);
    QVERIFY(notice);
    // The line appears after a short delay, not together with the window.
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), u"成績を保存しています。しばらくまってね。"_s);
    QCOMPARE(score->cursor().shape(), Qt::BusyCursor);
    QVERIFY(score->rect().contains(notice->geometry()));
    // The whole sentence fits the label, so no part of it is cut off.
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    const QImage shown = score->grab().toImage();
    const QRect line = notice->geometry();
    bool lineDrawn = false;
    // Being visible does not prove that the line was painted. This scans the label's middle row in
    // the grabbed image for one pixel of its pure blue ink and stops at the first.
    for (int x = line.left(); x <= line.right() && !lineDrawn; ++x)
        lineDrawn = shown.pixelColor(x, line.center().y()) == QColor(0x00, 0x00, 0xFF);
    QVERIFY(lineDrawn);
    QCOMPARE(env.readBytes(shared), installedSharedResultsBytes);

    // What the child presses meanwhile is taken once the run is in the results.
    if (way == u"cmdkekka")
        ModalAnswer::next(clickOk);
    if (way == u"closeBox")
        score->close();
    else
        QVERIFY(drive::click(score, way));
    // Time for a press that was wrongly acted on at once to show its effect; then no screen has
    // been opened, the form still exists and no table has been built.
    QTest::qWait(100);
    QVERIFY(env.navigator.opened.isEmpty());
    QVERIFY(!watched.isNull());
    QVERIFY(score->findChildren<Frmkekka *>().isEmpty());

    // From here the waiting save can take the lock, and the held press follows it.
    other.unlock();
    const QList<QStringList> saved{runRecord(u"１年"_s, u"70点"_s)};
    QTRY_COMPARE(env.readBytes(shared), resultsFile(saved));
    QTRY_COMPARE(env.navigator.opened, opened);
    // These two ways leave the screen open, so the notice and the busy cursor must be seen to go
    // away, and the test deletes the form. The others close it, which deletes it.
    if (way == u"cmdkekka" || way == u"Command3") {
        QVERIFY(!watched.isNull());
        QTRY_VERIFY(!notice->isVisible());
        QCOMPARE(score->cursor().shape(), Qt::ArrowCursor);
        delete score;
    } else {
        QTRY_VERIFY(watched.isNull());
    }
    // The run went straight into the results, so nothing is left waiting in the outbox.
    QVERIFY(!QFile::exists(env.outbox.path()));
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmtokuten::weakProblemsAreRemembered_data()
{
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<bool>("learner");
    QTest::newRow("results off") << false << false;
    QTest::newRow("everybody") << true << false;
    QTest::newRow("learner") << true << true;
}

// Checks the weak-problem file byte for byte after nine right answers and one wrong. It follows
// the results: none is written with results off, and a learner has a file of his own.
void TestFrmtokuten::weakProblemsAreRemembered()
{
    QFETCH(bool, resultsOn);
    QFETCH(bool, learner);
    TestEnvironment env;
    env.loadSampleSet(false);
    // A reading drill that got every problem but the first right.
    env.state.seikai_mondai.fill(true);
    env.state.seikai_mondai[0] = false;
    env.state.seikai_su = 9;
    env.state.seiseki_siyou = resultsOn;
    env.state.kojin_kiroku = learner;
    env.state.siyousya = learner ? QStringLiteral("はなこ") : QString();
    if (learner)
        env.writeBytes(QStringLiteral("k5はなこ.dat"), QByteArray(" 0 \r\n"));
    Frmtokuten score(env.context());
    showActive(&score);
    const QString file = learner ? QStringLiteral("k5はなこ.nig") : QStringLiteral("kanji25.nig");
    // With results off, the absence of the file is the whole expectation.
    if (!resultsOn) {
        QVERIFY(!env.exists(file));
        return;
    }
    // The file starts with the number of problems, then has one line for each, those answered
    // right included.
    QString expected = QStringLiteral("10\r\n");
    for (int k = 0; k < 10; ++k) {
        const SampleProblem &p = sampleProblems().at(k);
        // The line for problem 0, the missed one, ends in 1,1,"2026/12/20","",0 after よむ; the
        // others end in 1,0,"","2026/12/20",1. Each arg() call fills the lowest markers still
        // open, so the order of the calls is the order of the fields.
        expected += QStringLiteral("\"%1\",\"%2\",%3,%4,\"よむ\",1,%5,\"%6\",\"%7\",%8\r\n")
                        .arg(p.sentence, p.kanji)
                        .arg(p.position)
                        .arg(p.length)
                        .arg(k == 0 ? 1 : 0)
                        .arg(k == 0 ? QStringLiteral("2026/12/20") : QString(),
                             k == 0 ? QString() : QStringLiteral("2026/12/20"))
                        .arg(k == 0 ? 0 : 1);
    }
    // The file is in code page 932, so the expected text is encoded before the bytes are compared.
    QCOMPARE(env.readBytes(file), cp932(expected));
    // The weak problems went to one file; the other user's was not created.
    QVERIFY(!env.exists(learner ? QStringLiteral("kanji25.nig") : QStringLiteral("k5はなこ.nig")));
    QVERIFY(env.messages.boxes.isEmpty());
}

void TestFrmtokuten::weakFileTroubleIsToldOnce_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("title"); // of the one message told
    QTest::newRow("weak file damaged")
        << QStringLiteral("weak damaged") << QStringLiteral("にがてな問題");
    QTest::newRow("results damaged")
        << QStringLiteral("results damaged") << QStringLiteral("成績のファイル");
    // With both files damaged a single message is told, and it is the one about the results.
    QTest::newRow("both damaged") << QStringLiteral("both damaged")
                                  << QStringLiteral("成績のファイル");
}

void TestFrmtokuten::weakFileTroubleIsToldOnce()
{
    QFETCH(QString, trouble);
    QFETCH(QString, title);
    TestEnvironment env;
    env.loadSampleSet(false);
    env.state.seikai_su = 4;
    env.state.seiseki_siyou = true;
    // A believable count followed by a line that is no problem: the damage is found after the
    // first line, unlike in the results file below.
    const QByteArray damaged("1\r\nnot a problem\r\n");
    const bool weakDamaged = trouble != u"results damaged";
    if (weakDamaged)
        env.writeBytes(QStringLiteral("kanji25.nig"), damaged);
    if (trouble != u"weak damaged")
        env.writeBytes(shared, "not a count\r\n");
    Frmtokuten score(env.context());
    // As with the results, nothing is told while the form is still being built.
    QVERIFY(env.messages.boxes.isEmpty());
    showActive(&score);
    QTRY_COMPARE(env.messages.boxes.size(), 1);
    QCOMPARE(env.messages.boxes.at(0).title, title);
    QCOMPARE(env.messages.boxes.at(0).over.data(), &score);
    if (trouble == u"weak damaged")
        QVERIFY(env.messages.boxes.at(0).prompt.startsWith(
            QStringLiteral("にがてな問題のファイル「kanji25.nig」の一部が読めないので")));
    // A run the results could not keep is not remembered as weak problems either.
    if (weakDamaged)
        QCOMPARE(env.readBytes(QStringLiteral("kanji25.nig")), damaged);
    else
        QVERIFY(!env.exists(QStringLiteral("kanji25.nig")));
    QCoreApplication::processEvents();
    QCOMPARE(env.messages.boxes.size(), 1);
}

// Creates the QApplication that widgets need and runs the slots. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(TestFrmtokuten)
#include "tst_frmtokuten.moc"
