// In-process benchmarks, each measured side by side with a floor in alternating runs and
// printed as rows of the benchmark table: | figure | program | floor | ratio | goal |
//   bench_inprocess [RUNS [stroke|title|results|overview|saving]]
#include "app_context.h"
#include "background_work.h"
#include "data_file.h"
#include "drawing_board.h"
#include "fonts.h"
#include "frmhyosi.h"
#include "frmkakikata.h"
#include "frmkekka.h"
#include "frmkurasu.h"
#include "frmtokuten.h"
#include "item_writer.h"
#include "paint_counter.h"
#include "results_file.h"
#include "shared_state.h"
#include "test_environment.h"
#include "weak_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void row(const char *figure, double ours, double floor, const char *unit, const char *goal)
{
    std::printf("| %s | %.2f %s | %.2f %s | %.3f | %s |\n", figure, ours, unit, floor, unit,
                ours / floor, goal);
    std::fflush(stdout);
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets every posted event run, repaints included, without waiting for new ones.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The floor of a pen stroke: a plain retained image with one unsmoothed QPainter::drawLine per
// move, the same dirty rectangle and the same paint of that rectangle.
class RawBoard final : public QWidget {
public:
    RawBoard(QSize size, int penWidth, QWidget *parent)
        : QWidget(parent), m_image(size, QImage::Format_RGB32), m_penWidth(penWidth)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_image.fill(DrawingBoard::boardColour());
        resize(size);
    }

    const QImage &image() const { return m_image; }

protected:
    void mousePressEvent(QMouseEvent *event) override { m_current = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint to = event->position().toPoint();
        QPainter painter(&m_image);
        painter.setPen(QPen(DrawingBoard::penWhite(), m_penWidth));
        painter.drawLine(m_current, to);
        painter.end();
        const int reach = m_penWidth / 2 + 2;
        update(QRect(m_current, to).normalized().adjusted(-reach, -reach, reach, reach));
        m_current = to;
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_image, event->rect());
    }

private:
    QImage m_image;
    int m_penWidth;
    QPoint m_current;
};

// The pointer's positions of one stroke: a loop across the board in steps a hand makes.
std::vector<QPoint> strokePoints(QSize board, int moves, int phase)
{
    std::vector<QPoint> points;
    const double cx = board.width() / 2.0, cy = board.height() / 2.0;
    const double rx = board.width() * 0.4, ry = board.height() * 0.4;
    for (int i = 0; i <= moves; ++i) {
        const double t = (i + phase * 0.37) * 0.05;
        points.emplace_back(int(cx + rx * std::sin(t * 1.3)), int(cy + ry * std::sin(t * 2.1)));
    }
    return points;
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    const QPointF local(at);
    QMouseEvent event(type, local, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One stroke: press, every move followed by the repaint it asked for, release. The repaint of
// each move is forced at once, so that every segment is painted on its own as a slow pointer
// would have it.
void stroke(QWidget *target, QWidget *window, const std::vector<QPoint> &points)
{
    sendMouse(target, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
    for (size_t i = 1; i < points.size(); ++i) {
        sendMouse(target, QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
    sendMouse(target, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
}

bool endsDrawn(const QImage &image, const std::vector<QPoint> &points, QColor pen)
{
    return std::all_of(points.begin(), points.end(),
                       [&](QPoint p) { return image.pixelColor(p) == pen; });
}

void penStroke(int runs)
{
    TestEnvironment env;
    env.screen.rect = QRect(0, 0, 1920, 1080);
    env.loadSampleSet(true);
    Frmkakikata drill(env.context());
    drill.show();
    if (!QTest::qWaitForWindowExposed(&drill))
        std::fprintf(stderr, "the writing drill was not exposed\n");
    auto *board = drill.findChild<DrawingBoard *>(QStringLiteral("pickotae"));
    if (!board) {
        std::fprintf(stderr, "no drawing board\n");
        std::exit(1);
    }

    // The floor's window has the drill's size and its board lies where the drill's does.
    QWidget floorWindow;
    floorWindow.setGeometry(drill.geometry());
    auto *raw = new RawBoard(board->size(), board->penWidth(), &floorWindow);
    raw->move(board->mapTo(&drill, QPoint(0, 0)));
    floorWindow.show();
    if (!QTest::qWaitForWindowExposed(&floorWindow))
        std::fprintf(stderr, "the floor window was not exposed\n");
    settle();

    // Board and floor take turns stroke by stroke, so that a slow spell of the machine falls
    // on both alike; every stroke is one sample.
    constexpr int strokesPerRun = 10;
    constexpr int movesPerStroke = 100;
    PaintCounter ourPaints(board), floorPaints(raw);
    std::vector<double> ours, floor;
    bool allDrawn = true;
    for (int run = 0; run < runs; ++run) {
        const int before = ourPaints.paints, floorBefore = floorPaints.paints;
        std::vector<QPoint> last;
        for (int s = 0; s < strokesPerRun; ++s) {
            last = strokePoints(board->size(), movesPerStroke, run * strokesPerRun + s);
            const auto draw = [&](QWidget *target, QWidget *window) {
                return elapsedMs([&] { stroke(target, window, last); }) * 1000.0 / movesPerStroke;
            };
            if ((run * strokesPerRun + s) % 2) {
                floor.push_back(draw(raw, &floorWindow));
                ours.push_back(draw(board, &drill));
            } else {
                ours.push_back(draw(board, &drill));
                floor.push_back(draw(raw, &floorWindow));
            }
        }
        const int sent = strokesPerRun * movesPerStroke;
        allDrawn = allDrawn && ourPaints.paints - before == sent &&
                   floorPaints.paints - floorBefore == sent &&
                   endsDrawn(board->image(), last, DrawingBoard::penWhite()) &&
                   endsDrawn(raw->image(), last, DrawingBoard::penWhite());
    }
    char figure[200];
    std::snprintf(figure, sizeof figure,
                  "P2 pen stroke per move, board %d × %d, pen %d px (median of %d strokes of "
                  "%d moves; every move painted: %s)",
                  board->width(), board->height(), board->penWidth(), runs * strokesPerRun,
                  movesPerStroke, allDrawn ? "yes" : "NO");
    row(figure, median(ours), median(floor), "µs", "≤ 1.2");
}

// A problem-set file as the editor writes it, for a folder of many sets.
void fillProblemFolder(const QString &path, int count)
{
    const QByteArray bytes = sampleProblemSetBytes();
    for (int i = 0; i < count; ++i) {
        QFile file(
            QDir(path).filePath(QStringLiteral("5年の漢字%1.ka5").arg(i, 5, 10, QChar('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }
}

// Builds the window, readies it as its opener does (when ready is given), shows it and paints
// it whole, then closes it; the mean of a few openings, so that one sample is not one
// scheduler tick.
template <class Window> double openingMs(AppContext &context, void (*ready)(Window &) = nullptr)
{
    constexpr int openings = 4;
    return elapsedMs([&] {
               for (int i = 0; i < openings; ++i) {
                   auto *window = new Window(context);
                   if (ready)
                       ready(*window);
                   window->show();
                   const QPixmap painted = window->grab();
                   if (painted.isNull())
                       std::fprintf(stderr, "nothing painted\n");
                   delete window;
                   settle();
               }
           }) /
           openings;
}

void titleList(int runs)
{
    QTemporaryDir many, none;
    fillProblemFolder(many.path(), 10000);
    TestEnvironment manyEnv, noneEnv;
    for (TestEnvironment *env : {&manyEnv, &noneEnv})
        env->screen.rect = QRect(0, 0, 1920, 1080);
    manyEnv.state.mondai_folder = many.path();
    noneEnv.state.mondai_folder = none.path();
    const auto plainListing = [&] {
        return elapsedMs([&] {
            const QStringList names =
                QDir(many.path())
                    .entryList({QStringLiteral("*.ka5")}, QDir::Files | QDir::Readable,
                               QDir::Name | QDir::LocaleAware);
            if (names.size() != 10000)
                std::fprintf(stderr, "listed %lld sets\n", static_cast<long long>(names.size()));
        });
    };
    // One unmeasured round warms the file cache and the fonts for all three alike.
    openingMs<Frmhyosi>(manyEnv.context());
    openingMs<Frmhyosi>(noneEnv.context());
    plainListing();
    std::vector<double> withMany, withNone, listing;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            listing.push_back(plainListing());
            withNone.push_back(openingMs<Frmhyosi>(noneEnv.context()));
            withMany.push_back(openingMs<Frmhyosi>(manyEnv.context()));
        } else {
            withMany.push_back(openingMs<Frmhyosi>(manyEnv.context()));
            withNone.push_back(openingMs<Frmhyosi>(noneEnv.context()));
            listing.push_back(plainListing());
        }
    }
    const double listed = median(withMany) - median(withNone);
    char figure[200];
    std::snprintf(figure, sizeof figure,
                  "P4 title screen: cost of listing 10,000 sets (opening with them %.1f ms − "
                  "with an empty folder %.1f ms) vs plain QDir listing (median of %d)",
                  median(withMany), median(withNone), runs);
    row(figure, listed, median(listing), "ms", "≤ 1.2");
}

ResultRecord sampleRecord(int i)
{
    return ResultRecord{QStringLiteral("まなぶ"), QStringLiteral("2026/12/%1").arg(1 + i % 28),
                        QStringLiteral("５年"),
                        QStringLiteral("かく,5年の漢字%1").arg(i % 10 + 1, 2, 10, QChar('0')),
                        QStringLiteral("%1点").arg(i % 11 * 10)};
}

void resultsTable(int runs)
{
    TestEnvironment full, empty;
    for (TestEnvironment *env : {&full, &empty}) {
        env->screen.rect = QRect(0, 0, 1920, 1080);
        env->state.kojin_kiroku = false;
    }
    QList<ResultRecord> records;
    for (int i = 0; i < ResultsTable::storedLimit; ++i)
        records.append(sampleRecord(i));
    const QString fileName = resultsFileName(false, QString()).value_or(QString());
    if (saveDataItems(full.path(fileName), resultsFileItems(ResultsTable(
                                               records, DataStatus::Read))) != DataStatus::Saved ||
        saveDataItems(empty.path(fileName), resultsFileItems(ResultsTable())) !=
            DataStatus::Saved) {
        std::fprintf(stderr, "cannot write the results files\n");
        std::exit(1);
    }
    // Looked at, as from the title screen: the file is read and nothing is recorded.
    const auto opening = [](TestEnvironment &env) { return openingMs<Frmkekka>(env.context()); };
    opening(full);
    opening(empty);
    std::vector<double> hundred, zero;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            zero.push_back(opening(empty));
            hundred.push_back(opening(full));
        } else {
            hundred.push_back(opening(full));
            zero.push_back(opening(empty));
        }
    }
    char figure[200];
    std::snprintf(figure, sizeof figure,
                  "P4 results table opening with 100 records vs 0 records (median of %d)", runs);
    row(figure, median(hundred), median(zero), "ms", "≤ 1.2");
}

// A class of 40 learners with 100 runs each and 30 weak problems each, and no shared runs.
constexpr int classLearners = 40;

void writeClass(TestEnvironment &env)
{
    QList<ResultRecord> records;
    for (int i = 0; i < ResultsTable::storedLimit; ++i)
        records.append(sampleRecord(i));
    for (int learner = 0; learner < classLearners; ++learner) {
        const QString name = QStringLiteral("まなぶ%1").arg(learner + 1);
        QList<WeakEntry> weak;
        for (int k = 0; k < 30; ++k)
            weak.append({{QStringLiteral("もんだい%1をとく。").arg((k * 7 + learner) % 60),
                          QStringLiteral("字"), 1, 4, k % 2 == 0},
                         qint16(3 + k % 4),
                         qint16(1 + (k + learner) % 3),
                         QDate(2026, 12, 1 + k % 28),
                         QDate(),
                         0});
        if (env.store.addLearner(name).status != DataStatus::Saved ||
            saveDataItems(env.path(resultsFileName(true, name).value_or(QString())),
                          resultsFileItems(ResultsTable(records, DataStatus::Read))) !=
                DataStatus::Saved ||
            saveDataItems(env.path(weakFileName(true, name).value_or(QString())),
                          weakFileItems(weak)) != DataStatus::Saved) {
            std::fprintf(stderr, "cannot write the class's files\n");
            std::exit(1);
        }
    }
}

void classOverview(int runs)
{
    TestEnvironment klass, one;
    for (TestEnvironment *env : {&klass, &one}) {
        env->screen.rect = QRect(0, 0, 1920, 1080);
        env->state.seiseki_siyou = true;
    }
    writeClass(klass);
    // One learner of the class, alone: the results table of one learner, 100 records.
    QList<ResultRecord> records;
    for (int i = 0; i < ResultsTable::storedLimit; ++i)
        records.append(sampleRecord(i));
    one.state.kojin_kiroku = true;
    one.state.siyousya = QStringLiteral("まなぶ1");
    if (one.store.addLearner(one.state.siyousya).status != DataStatus::Saved ||
        saveDataItems(one.path(resultsFileName(true, one.state.siyousya).value_or(QString())),
                      resultsFileItems(ResultsTable(records, DataStatus::Read))) !=
            DataStatus::Saved) {
        std::fprintf(stderr, "cannot write the learner's results\n");
        std::exit(1);
    }
    // Every learner's row is there with all the runs, so that the figure is of the whole class.
    const auto wholeClass = [](Frmkurasu &window) {
        const QList<QStringList> rows = window.learnerRows();
        if (rows.size() != classLearners + 1 || rows.first().value(1) != QStringLiteral("100回") ||
            window.weakRows().size() != ClassOverview::weakListLength) {
            std::fprintf(stderr, "the overview does not show the whole class\n");
            std::exit(1);
        }
    };
    const auto overview = [&klass, wholeClass] {
        return openingMs<Frmkurasu>(klass.context(), +wholeClass);
    };
    const auto table = [&one] { return openingMs<Frmkekka>(one.context()); };
    overview();
    table();
    std::vector<double> ours, learner;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            learner.push_back(table());
            ours.push_back(overview());
        } else {
            ours.push_back(overview());
            learner.push_back(table());
        }
    }
    char figure[240];
    std::snprintf(figure, sizeof figure,
                  "P5 class overview opening, %d learners × 100 runs on a local folder (%.1f ms), "
                  "vs %d × one learner's results table of 100 runs (median of %d)",
                  classLearners, median(ours), classLearners, runs);
    row(figure, median(ours), classLearners * median(learner), "ms", "≤ 1, and < 1000 ms");
}

// The times at which a widget was painted.
class PaintTimes final : public QObject {
public:
    explicit PaintTimes(QWidget *watched)
    {
        m_clock.start();
        watched->installEventFilter(this);
    }
    // The longest time between two paints, or from the first to now.
    double longestGapMs() const
    {
        double longest = 0;
        for (size_t i = 1; i < m_times.size(); ++i)
            longest = std::max(longest, m_times[i] - m_times[i - 1]);
        return m_times.empty() ? 0 : std::max(longest, nowMs() - m_times.back());
    }
    size_t paints() const { return m_times.size(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_times.push_back(nowMs());
        return false;
    }

private:
    double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    QElapsedTimer m_clock;
    std::vector<double> m_times;
};

// The score screen of a run with the results on, asked to repaint every 10 ms for the whole
// span from its first paint; another copy holds the results for lockHeld meanwhile, and the
// store waits for it as long as the program does. Gives the longest time between two paints.
double scorePaintGapMs(std::chrono::milliseconds lockHeld)
{
    constexpr std::chrono::milliseconds span{5500};
    TestEnvironment env;
    env.screen.rect = QRect(0, 0, 1920, 1080);
    env.loadSampleSet(false);
    env.state.seikai_su = 7;
    env.state.seiseki_siyou = true;
    FolderStore folder(env.folder, env.settings, DataFileLock::defaultWait);
    KeptRunsStore store(folder, env.outbox, env.folder.path());
    WorkThread work;
    AppContext context = env.contextWith(store, work);
    QLockFile other(env.path(QStringLiteral("kanji25.dat.lock")));
    if (lockHeld.count() > 0 && !other.tryLock(0)) {
        std::fprintf(stderr, "cannot hold the results' lock\n");
        std::exit(1);
    }
    QTimer::singleShot(lockHeld, [&other] { other.unlock(); });
    double gap = 0;
    {
        Frmtokuten score(context);
        PaintTimes times(&score);
        QTimer repaint;
        QObject::connect(&repaint, &QTimer::timeout, &score, [&score] { score.update(); });
        repaint.start(10);
        score.show();
        QTest::qWait(int(span.count()));
        gap = times.longestGapMs();
        if (times.paints() < 2) {
            std::fprintf(stderr, "the score screen was not painted\n");
            std::exit(1);
        }
    }
    // The saving is over before its window went.
    const ResultsTable results = env.folderStore.readResults({});
    if (results.kiroku_su() + int(QFile::exists(env.outbox.path())) < 1) {
        std::fprintf(stderr, "the run was neither saved nor kept\n");
        std::exit(1);
    }
    return gap;
}

void savingPaintGap(int runs)
{
    runs = std::min(runs, 3);
    std::vector<double> waiting, quick;
    for (int run = 0; run < runs; ++run) {
        waiting.push_back(scorePaintGapMs(std::chrono::milliseconds(5200)));
        quick.push_back(scorePaintGapMs(std::chrono::milliseconds(0)));
    }
    char figure[240];
    std::snprintf(figure, sizeof figure,
                  "P6 longest time between two paints of the score screen while its save waits "
                  "5 s for another copy's lock vs with no lock held (repaint asked every 10 ms; "
                  "median of %d)",
                  runs);
    row(figure, median(waiting), median(quick), "ms", "< 100 ms");
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform says at every window that it keeps no size hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.contains(u"propagateSizeHints"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutions();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // A second argument runs one figure alone: stroke, title, results, overview or saving.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only.isEmpty() || only == u"stroke")
        penStroke(runs);
    if (only.isEmpty() || only == u"title")
        titleList(runs);
    if (only.isEmpty() || only == u"results")
        resultsTable(runs);
    if (only.isEmpty() || only == u"overview")
        classOverview(runs);
    if (only.isEmpty() || only == u"saving")
        savingPaintGap(runs);
    return 0;
}
