// Draws each main window at 1024 x 768 and at 1280 x 1024 (or at the sizes given) into the
// README's pictures, over a copy of a program folder with the installed problem sets, and the
// writing drill once more after the check, with the stroke count and with the stroke-order card:
//   take_screenshots OUTPUT_FOLDER PROGRAM_FOLDER [WIDTHxHEIGHT...]
#include "chosen_set.h"
#include "data_file.h"
#include "drawing_board.h"
#include "every_window.h"
#include "fonts.h"
#include "frmkakikata.h"
#include "frmkekka.h"
#include "learner_name.h"
#include "problem_set_file.h"
#include "score_screen.h"
#include "scripted_conversation.h"
#include "stroke_counts.h"
#include "stroke_data.h"
#include "test_environment.h"
#include "weak_file.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>

namespace {

// The answer's strokes as the stroke data gives them, with the first two drawn in each other's
// place, in a square a kanji side by side on the board; empty when the data lacks a kanji.
QList<QList<QPoint>> swappedStrokes(const QString &answer, const kakijyun::StrokeData &data,
                                    QSize board)
{
    const QList<char32_t> kanji = kakijyun::characters(answer);
    if (kanji.isEmpty())
        return {};
    const double side = std::min(board.height() * 0.85, board.width() * 0.9 / kanji.size());
    const QPointF origin(board.width() * 0.05, board.height() * 0.07);
    QList<QList<QPoint>> strokes;
    for (qsizetype k = 0; k < kanji.size(); ++k) {
        const auto reference = data.strokesOf(kanji.at(k));
        if (!reference)
            return {};
        for (const kakijyun::ReferenceStroke &r : *reference) {
            const auto at = [&](QPoint p) {
                return (origin + QPointF(side * double(k) + p.x() * side / 256, p.y() * side / 256))
                    .toPoint();
            };
            strokes.append({at(r.start), (at(r.start) + at(r.end)) / 2, at(r.end)});
        }
    }
    if (strokes.size() > 1)
        strokes.swapItemsAt(0, 1);
    return strokes;
}

// Writes as many strokes as the answer has on the board: the answer's own with its first two
// swapped where the stroke data knows it, else a child's lines across and down it; then checks
// the answer; with the card, shows its stroke order too.
bool checkWithStrokes(QWidget *window, const SharedState &state, const kakijyun::StrokeData &data,
                      bool card)
{
    auto *board = window->findChild<DrawingBoard *>(QStringLiteral("pickotae"));
    if (!qobject_cast<Frmkakikata *>(window) || !board)
        return false;
    // The answer of the problem whose sentence is shown.
    const auto shown = std::find(state.mondai_bun.begin(), state.mondai_bun.begin() + 10,
                                 drive::textOf(window, QStringLiteral("lblmondai")));
    if (shown == state.mondai_bun.begin() + 10)
        return false;
    const QString answer = state.kotae[std::size_t(shown - state.mondai_bun.begin())];
    const int strokes = kakijyun::strokeTotal(answer).value_or(3);
    const int w = board->width(), h = board->height();
    const QList<QList<QPoint>> own = swappedStrokes(answer, data, board->size());
    for (const QList<QPoint> &points : own)
        drive::stroke(board, points);
    for (int i = 0; own.isEmpty() && i < strokes; ++i) {
        const int step = i / 2 + 1, steps = strokes / 2 + 2;
        if (i % 2 == 0)
            drive::stroke(board,
                          {QPoint(w / 5, h * step / steps), QPoint(w / 2, h * step / steps + 4),
                           QPoint(w * 4 / 5, h * step / steps)});
        else
            drive::stroke(board,
                          {QPoint(w * step / steps, h / 6), QPoint(w * step / steps - 6, h / 2),
                           QPoint(w * step / steps, h * 5 / 6)});
    }
    if (!drive::click(window, QStringLiteral("cmdtasikame")))
        return false;
    return !card || drive::click(window, QStringLiteral("cmdkakijyun"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutions();
    QApplication::setFont(applicationFont());
    if (argc < 3) {
        qWarning("usage: take_screenshots OUTPUT_FOLDER PROGRAM_FOLDER [WIDTHxHEIGHT...]");
        return 2;
    }
    QList<QSize> sizes;
    for (int i = 3; i < argc; ++i) {
        const QList<QByteArray> size = QByteArray(argv[i]).split('x');
        if (size.size() != 2 || size.at(0).toInt() <= 0 || size.at(1).toInt() <= 0) {
            qWarning("not a size: %s", argv[i]);
            return 2;
        }
        sizes.append(QSize(size.at(0).toInt(), size.at(1).toInt()));
    }
    if (sizes.isEmpty())
        sizes = {QSize(1024, 768), QSize(1280, 1024)};
    const QDir output(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QDir installed(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    const QStringList sets =
        installed.entryList({QStringLiteral("*.ka5")}, QDir::Files, QDir::Name);
    if (sets.isEmpty()) {
        qWarning("no problem sets in %s", qPrintable(installed.path()));
        return 2;
    }
    // The windows work on a copy of the folder beside the pictures' build, so that the
    // program folder itself stays as it is and no temporary path shows in a window.
    const QString copy = output.absoluteFilePath(QStringLiteral(".screenshot-folder"));
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    for (const QString &name : installed.entryList(QDir::Files))
        QFile::copy(installed.filePath(name), QDir(copy).filePath(name));
    const QList<std::pair<QString, QString>> shots = {
        {QStringLiteral("Frmhyosi"), QStringLiteral("title")},
        {QStringLiteral("Frmhyosi"), QStringLiteral("title_weak_problems")},
        {QStringLiteral("Frmyomikata"), QStringLiteral("reading_drill")},
        {QStringLiteral("Frmkakikata"), QStringLiteral("writing_drill")},
        {QStringLiteral("Frmkakikata"), QStringLiteral("writing_stroke_count")},
        {QStringLiteral("Frmkakikata"), QStringLiteral("writing_stroke_order")},
        {QStringLiteral("Frmtokuten"), QStringLiteral("score_screen")},
        {QStringLiteral("Frmkekka"), QStringLiteral("results_table")},
        {QStringLiteral("Frmgurafu"), QStringLiteral("results_chart")},
        {QStringLiteral("Frmkurasu"), QStringLiteral("class_overview")},
        {QStringLiteral("Frmmondai"), QStringLiteral("editor")},
        {QStringLiteral("Frmsiyousya"), QStringLiteral("learner_selection")},
        {QStringLiteral("Frmfile"), QStringLiteral("folder_chooser")},
    };
    int failures = 0;
    const kakijyun::StrokeData strokeData =
        kakijyun::StrokeData::read(QDir(copy).filePath(kakijyun::StrokeData::fileName()));
    for (const QSize size : std::as_const(sizes)) {
        for (const auto &[window, file] : shots) {
            // The overview writes a class of its own, which the copy must not keep.
            std::unique_ptr<TestEnvironment> own = window == u"Frmkurasu"
                                                       ? std::make_unique<TestEnvironment>()
                                                       : std::make_unique<TestEnvironment>(copy);
            TestEnvironment &env = *own;
            env.screen.rect = QRect(QPoint(0, 0), size);
            // The drills and the table show the first installed set rather than the tests' sample.
            if (window == u"Frmkekka") {
                mondai_yomikomi(env.state, QDir(copy).filePath(sets.first()), false);
                env.state.gakusyu_naiyou = learnedContent(false, sets.first());
                env.state.seikai_su = 8;
            }
            // The title screen with the results feature on and a problem of the first set missed.
            const QString weakFile = QDir(copy).filePath(sharedWeakFileName);
            if (file == u"title_weak_problems") {
                env.state.seiseki_siyou = true;
                SharedState set;
                mondai_yomikomi(set, QDir(copy).filePath(sets.first()), false);
                const WeakEntry missed{
                    {set.mondai_bun[0], set.kanji_kotae[0], set.iti[0], set.mojisu[0], false},
                    1,
                    1,
                    QDate(2026, 12, 20),
                    QDate(),
                    0};
                saveDataItems(weakFile, weakFileItems({missed}));
            }
            if (window == u"Frmkekka") {
                // The table as it stands after a finished drill: the score screen recorded
                // the run before the table is opened.
                env.state.seiseki_siyou = true;
                ScriptedConversation talk;
                ScoreScreen score(env.state, env.store, env.clock, env.navigator, talk);
                score.load();
            }
            const std::unique_ptr<QWidget> shown =
                windows::open(window, env, QDir(copy).filePath(sets.first()));
            if (!shown) {
                ++failures;
                continue;
            }
            shown->show();
            if (!QTest::qWaitForWindowExposed(shown.get())) {
                qWarning("%s was not shown", qPrintable(window));
                ++failures;
            }
            if (file.startsWith(u"writing_stroke") &&
                !checkWithStrokes(shown.get(), env.state, strokeData,
                                  file == u"writing_stroke_order")) {
                qWarning("%s: the stroke order could not be shown", qPrintable(file));
                ++failures;
            }
            // The folder list fills in the background.
            QTest::qWait(window == u"Frmfile" ? 1000 : 50);
            const QString path = output.absoluteFilePath(
                QStringLiteral("%1_%2x%3.png").arg(file).arg(size.width()).arg(size.height()));
            if (!shown->grab().save(path, "PNG")) {
                qWarning("could not write %s", qPrintable(path));
                ++failures;
            }
            shown->close();
            QFile::remove(weakFile);
        }
    }
    QDir(copy).removeRecursively();
    return failures == 0 ? 0 : 1;
}
