// How often the stroke check is right, over every answer kanji of the installed sets: strokes
// made from the reference itself with a hand's noise, drawn right, with two strokes swapped and
// with one stroke reversed.
//   stroke_accuracy DATA_FILE SETS_FOLDER [DRAWINGS_PER_KANJI]
#include "problem_set_file.h"
#include "shared_state.h"
#include "stroke_check.h"
#include "stroke_counts.h"
#include "stroke_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineF>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <random>
#include <set>

using namespace Qt::StringLiterals;
using kakijyun::ReferenceStroke;

namespace {

// The noise of a hand, as the accuracy figures are measured with it.
struct Noise {
    // The board at the scales of an 800, a 1024 and a 1920 pixel wide screen.
    static constexpr double boardScales[] = {800.0 / 1016, 1.0, 1920.0 / 1016};
    // The kanji's height as a share of the board's height, and how much wider or narrower than
    // its reference shape it may be written.
    static constexpr double smallest = 0.45, largest = 0.95, stretch = 0.10;
    // The points move by up to this share of the kanji's drawn size in each direction: the
    // whole stroke together (where the hand puts it), or, in the other measure, each end on its
    // own (where the pen lands and where it lifts), which leaves the stroke's length and
    // direction less like the reference's.
    static constexpr double jitter = 0.08;
    // A stroke bends by up to this share of its length (the arc's height over its chord).
    static constexpr double bend = 0.10;
    // The pointer's positions lie about this many board pixels apart.
    static constexpr double step = 4.0;
};

class Hand {
public:
    Hand(unsigned seed, bool endsOnTheirOwn) : m_random(seed), m_endsOnTheirOwn(endsOnTheirOwn) {}

    double uniform(double from, double to)
    {
        return std::uniform_real_distribution<>(from, to)(m_random);
    }
    int index(int below) { return std::uniform_int_distribution<>(0, below - 1)(m_random); }

    // The strokes in the given order, each drawn from start to end, or from end to start where
    // reversed holds its position.
    QList<QList<QPointF>> draw(const QList<ReferenceStroke> &reference, const QList<int> &order,
                               int reversed)
    {
        const double scale = Noise::boardScales[index(3)];
        const QSizeF board(500 * scale, 380 * scale);
        const double height = board.height() * uniform(Noise::smallest, Noise::largest);
        const double width = height * (1 + uniform(-Noise::stretch, Noise::stretch));
        const QPointF origin(uniform(0, board.width() - width),
                             uniform(0, board.height() - height));
        const auto onBoard = [&](QPoint p) {
            return origin + QPointF(p.x() / 256.0 * width, p.y() / 256.0 * height);
        };
        const double shake = Noise::jitter * std::max(width, height);
        QList<QList<QPointF>> strokes;
        for (qsizetype k = 0; k < order.size(); ++k) {
            const ReferenceStroke &r = reference[order[k]];
            QPointF from = onBoard(r.start), to = onBoard(r.end);
            if (order[k] == reversed)
                std::swap(from, to);
            const QLineF chord(from, to);
            const int points = std::max(2, int(chord.length() / Noise::step) + 1);
            const QPointF across =
                chord.length() > 0 ? QPointF(-chord.dy(), chord.dx()) / chord.length() : QPointF();
            const double sagitta = uniform(-Noise::bend, Noise::bend) * chord.length();
            // The whole stroke moves with the hand, its ends a little more on their own.
            const QPointF offset(uniform(-shake, shake), uniform(-shake, shake));
            QList<QPointF> stroke;
            for (int i = 0; i < points; ++i) {
                const double t = double(i) / (points - 1);
                QPointF p = chord.pointAt(t) + across * (4 * sagitta * t * (1 - t)) + offset;
                // A pixel's tremor at every point.
                p += QPointF(uniform(-1, 1), uniform(-1, 1));
                if (m_endsOnTheirOwn && (i == 0 || i == points - 1))
                    p += QPointF(uniform(-shake, shake), uniform(-shake, shake)) - offset;
                stroke.append(p);
            }
            strokes.append(stroke);
        }
        return strokes;
    }

private:
    std::mt19937 m_random;
    bool m_endsOnTheirOwn;
};

void measure(QTextStream &out, const kakijyun::StrokeData &data, const std::set<char32_t> &kanji,
             int drawings, bool endsOnTheirOwn)
{
    Hand hand(20270103, endsOnTheirOwn);
    long right = 0, rightAll = 0, swapped = 0, swappedAll = 0, reversed = 0, reversedAll = 0;
    QStringList missed;
    for (const char32_t c : kanji) {
        const QList<ReferenceStroke> reference = *data.strokesOf(c);
        const kakijyun::StrokeCheck check({reference});
        const int n = int(reference.size());
        QList<int> inOrder;
        for (int i = 0; i < n; ++i)
            inOrder.append(i);
        int wrong = 0;
        for (int d = 0; d < drawings; ++d) {
            const auto remark = check.judge(hand.draw(reference, inOrder, -1));
            ++rightAll;
            if (remark && remark->kind == kakijyun::StrokeRemark::Kind::Right)
                ++right;
            else
                ++wrong;
            if (n >= 2) {
                int a = hand.index(n), b = hand.index(n - 1);
                if (b >= a)
                    ++b;
                QList<int> order = inOrder;
                order.swapItemsAt(a, b);
                const auto swap = check.judge(hand.draw(reference, order, -1));
                ++swappedAll;
                if (swap && swap->kind == kakijyun::StrokeRemark::Kind::Order &&
                    swap->strokes == QList<int>{std::min(a, b), std::max(a, b)})
                    ++swapped;
            }
            const int r = hand.index(n);
            const auto back = check.judge(hand.draw(reference, inOrder, r));
            ++reversedAll;
            if (back && back->kind == kakijyun::StrokeRemark::Kind::Direction &&
                back->strokes == QList<int>{r})
                ++reversed;
        }
        if (wrong * 20 > drawings)
            missed.append(QString::fromUcs4(&c, 1) + u' ' + QString::number(wrong));
    }
    const auto share = [](long a, long all) { return all ? 100.0 * double(a) / double(all) : 0.0; };
    out << "\n| stroke check over " << kanji.size() << " answer kanji, " << drawings
        << " drawings of each; ends "
        << (endsOnTheirOwn ? "each moved on its own" : "moved with their stroke")
        << " | share | goal |\n|---|---|---|\n";
    out << "| drawn right, judged right (" << right << " of " << rightAll << ") | "
        << QString::number(share(right, rightAll), 'f', 2) << " % | ≥ 99 % |\n";
    out << "| two strokes swapped, the pair named (" << swapped << " of " << swappedAll << ") | "
        << QString::number(share(swapped, swappedAll), 'f', 2) << " % | ≥ 95 % |\n";
    out << "| one stroke reversed, the stroke named (" << reversed << " of " << reversedAll
        << ") | " << QString::number(share(reversed, reversedAll), 'f', 2) << " % | ≥ 95 % |\n";
    if (!missed.isEmpty())
        out << "kanji judged wrong in more than 5 % of right drawings: " << missed.join(u", "_s)
            << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: stroke_accuracy DATA_FILE SETS_FOLDER [DRAWINGS]\n");
        return 2;
    }
    const kakijyun::StrokeData data = kakijyun::StrokeData::read(args.at(1));
    if (data.status() != kakijyun::StrokeData::Status::Read) {
        std::fprintf(stderr, "the stroke data cannot be read\n");
        return 1;
    }
    const int drawings = args.size() > 3 ? args.at(3).toInt() : 100;
    std::set<char32_t> kanji;
    const QDir sets(args.at(2));
    for (const QString &name : sets.entryList({u"*.ka5"_s}, QDir::Files, QDir::Name)) {
        SharedState state;
        if (!mondai_yomikomi(state, sets.filePath(name), true))
            continue;
        for (const QString &answer : state.kotae)
            for (const char32_t c : kakijyun::characters(answer))
                if (data.strokesOf(c))
                    kanji.insert(c);
    }

    QTextStream out(stdout);
    for (const bool endsOnTheirOwn : {false, true})
        measure(out, data, kanji, drawings, endsOnTheirOwn);
    return 0;
}
