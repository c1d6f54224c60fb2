/*
 * Tests the drill rules by themselves: the question order from ransu, the question captions, the
 * left edge of the word label and the kanji word set into a sentence. The order is tested in two
 * ways. Fixed draws from SequenceRandom must give exactly the listed orders, and thousands of
 * seeded orders go through orderFault, which looks only at the properties an order must have. The
 * other slots are plain tables whose rows set out the edge cases, and no state passes from one row
 * to the next.
 */
#include "drill_rules.h"
#include "random_source.h"
#include "sequence_random.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

// Registers the enum as a meta type, which is how addColumn and QFETCH carry the look column. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(drill::CaptionLook)

namespace {

// A uniform source that starts again from its own seed whenever it is reseeded, so that every
// seed gives one reproducible question order.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint32 seed) : m_seed(seed), m_generator(seed) {}
    void reseed() override
    {
        // Goes back to the start of the seed's sequence, so a second order from this source would
        // equal the first.
        m_generator.seed(m_seed);
        ++reseeds;
    }
    double next() override { return m_generator.generateDouble(); }
    int reseeds = 0;

private:
    quint32 m_seed;
    QRandomGenerator m_generator;
};

// Draws from one seeded engine that a reseed does not restart, so that one source gives a run
// of different orders no one wrote down by hand.
class EngineRandom final : public RandomSource {
public:
    explicit EngineRandom(unsigned seed) : m_engine(seed) {}
    // Only counted. Restarting the engine here would make all orders of a run the same.
    void reseed() override { ++reseeds; }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    int reseeds = 0;

private:
    std::mt19937 m_engine;
};

QList<int> toList(const drill::QuestionOrder &order)
{
    return QList<int>(order.begin(), order.end());
}

// The length of the cycle of the permutation that passes through start.
int cycleLength(const drill::QuestionOrder &order, int start)
{
    int length = 0;
    int at = start;
    // Follows order[at] from place to place until it is back at start. In {0, 2, 3, 4, 5, 6, 7, 8,
    // 9, 1} the walk from 1 goes through 2, 3 and on to 9, then back to 1: nine steps. The limit
    // stops the walk at 11 steps if it never comes back, which cannot happen in a true
    // permutation.
    do {
        at = order[at];
        ++length;
    } while (at != start && length <= 10);
    return length;
}

// What is wrong with an order ransu gave, or nothing.
QString orderFault(const drill::QuestionOrder &jyun)
{
    // This has to come first, because cycleLength uses the entries as indices and needs them all
    // within 0 to 9.
    QList<int> sorted = toList(jyun);
    std::sort(sorted.begin(), sorted.end());
    if (sorted != QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
        return u"not every problem asked once"_s;
    // Starts at 1, since problem 0 may keep its place when the last draw picks position 0.
    for (int i = 1; i < 10; ++i) {
        if (jyun[i] == i)
            return u"problem %1 asked in its own place"_s.arg(i);
    }
    // Positions 1..9 form one cycle; when position 0 took part in the last swap, it joins that
    // cycle, else it stays on its own.
    const int expectedCycle = jyun[0] == 0 ? 9 : 10;
    // In {8, 9, 1, 2, 3, 4, 5, 6, 7, 0} the walk from 1 goes 9, 0, 8, 7 and on down to 1: ten
    // steps, because position 0 has joined the cycle.
    if (cycleLength(jyun, 1) != expectedCycle)
        return u"the cycle through 1 has length %1"_s.arg(cycleLength(jyun, 1));
    return QString();
}

} // namespace

class TestDrillRules : public QObject {
    Q_OBJECT
private slots:
    void ransuFollowsItsDraws_data();
    void ransuFollowsItsDraws();
    void ransuOverManyDraws_data();
    void ransuOverManyDraws();
    void numbersTheQuestions_data();
    void numbersTheQuestions();
    void placesTheWordLabel_data();
    void placesTheWordLabel();
    void putsTheKanjiWordIn_data();
    void putsTheKanjiWordIn();
};

void TestDrillRules::ransuFollowsItsDraws_data()
{
    // Nine draws make one order. The first eight serve n = 9 down to 2, where position n trades
    // with a = floor((n - 1) * draw) + 1; the ninth gives b = floor(10 * draw), the position that
    // trades with 0.
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("expected");
    // All draws 0: every exchange is with position 1, and position 0 stays.
    QTest::newRow("all draws 0") << QList<double>() << QList<int>({0, 2, 3, 4, 5, 6, 7, 8, 9, 1});
    // Draws just below 1: each n trades with n - 1, and the last draw picks position 9.
    QTest::newRow("all draws just below 1")
        << QList<double>(9, 0.9999) << QList<int>({8, 9, 1, 2, 3, 4, 5, 6, 7, 0});
    // For n = 9 down to 2 the partners are 5, 4, 4, 3, 3, 2, 2 and 1. Then b = 5 exchanges the 6
    // at position 5 with the 0 in front.
    QTest::newRow("all draws one half")
        << QList<double>(9, 0.5) << QList<int>({6, 9, 1, 7, 2, 0, 3, 8, 4, 5});
    // The same eight trades as in the row above, but b = 0 lets position 0 trade with itself, so 6
    // stays at position 5. The parentheses make << append 0.0 to the list of draws instead of
    // adding a column to the row.
    QTest::newRow("last draw 0 keeps position 0")
        << (QList<double>(8, 0.5) << 0.0) << QList<int>({0, 9, 1, 7, 2, 6, 3, 8, 4, 5});
    // n = 9 draws 0.5: a = floor(8 * 0.5) + 1 = 5; the rest 0; the last picks b = 3.
    QTest::newRow("one exchange then position 3") << QList<double>{0.5, 0, 0, 0, 0, 0, 0, 0, 0.35}
                                                  << QList<int>{4, 2, 3, 0, 9, 6, 7, 8, 1, 5};
    // The trades are 9 with 3, 8 with 6, 7 with 1, 6 with 5, 5 with 3, 4 with 1, 3 with 2 and 2
    // with 1; then 0.45 gives b = 4.
    QTest::newRow("mixed draws") << QList<double>({0.25, 0.75, 0.1, 0.9, 0.5, 0.3, 0.6, 0.2, 0.45})
                                 << QList<int>({7, 8, 4, 2, 0, 9, 5, 1, 6, 3});
    // By the bare formula a draw of 1 gives a = n and b = 10, the latter past the last position.
    // The expected order is that of draws just below 1, so a is held to n - 1 and b to 9.
    QTest::newRow("a faulty source giving 1 stays in range")
        << QList<double>(9, 1.0) << QList<int>({8, 9, 1, 2, 3, 4, 5, 6, 7, 0});
}

void TestDrillRules::ransuFollowsItsDraws()
{
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, expected);
    SequenceRandom random;
    random.values = draws;
    QCOMPARE(toList(drill::ransu(random)), expected);
    QCOMPARE(random.reseeds, 1);
    // Eight trades and the last pick, whatever the values drawn.
    QCOMPARE(random.draws, 9);
}

void TestDrillRules::ransuOverManyDraws_data()
{
    QTest::addColumn<bool>("restarting"); // a new source restarted at each seed, or one engine
    QTest::addColumn<quint32>("seed");    // the first seed, or the engine's
    QTest::addColumn<int>("orders");
    QTest::newRow("small seeds") << true << quint32(0) << 1500;
    QTest::newRow("large seeds") << true << quint32(4000000000u) << 1500;
    QTest::newRow("clock-like seeds") << true << quint32(1766200000u) << 1500;
    for (quint32 seed : {1u, 7u, 42u, 1234u, 99991u})
        QTest::newRow(qPrintable(u"one engine, seed %1"_s.arg(seed))) << false << seed << 200;
}

void TestDrillRules::ransuOverManyDraws()
{
    QFETCH(bool, restarting);
    QFETCH(quint32, seed);
    QFETCH(int, orders);
    // Made outside the loop, so its draws run on from one order to the next. The restarting rows
    // leave it unused.
    EngineRandom engine(seed);
    QSet<int> firstQuestions;
    for (int n = 0; n < orders; ++n) {
        SeededRandom seeded(seed + quint32(n));
        const int reseedsBefore = engine.reseeds;
        // The two sources are unrelated classes, so one branch needs the cast to give the
        // conditional a common type.
        const drill::QuestionOrder jyun =
            drill::ransu(restarting ? static_cast<RandomSource &>(seeded) : engine);
        // The engine's counter runs through the whole row, so only its growth belongs to this
        // order.
        QCOMPARE(restarting ? seeded.reseeds : engine.reseeds - reseedsBefore, 1);
        const QString fault = orderFault(jyun);
        if (!fault.isEmpty())
            QFAIL(qPrintable(u"order %1: %2"_s.arg(n).arg(fault)));
        firstQuestions.insert(jyun[0]);
    }
    // Over a row's orders each problem must come first at least once, which also shows that the
    // last pick reaches every position, 0 included.
    QCOMPARE(firstQuestions, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TestDrillRules::numbersTheQuestions_data()
{
    QTest::addColumn<drill::CaptionLook>("look");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    const auto reading = drill::CaptionLook::Reading;
    const auto writing = drill::CaptionLook::Writing;
    // The digit here is the full-width １, which the other rows do not have. Writing differs too:
    // its 1 stands without spaces, while 2 and 10 have one on either side.
    QTest::newRow("reading 1") << reading << 1 << u"だい１もん"_s;
    QTest::newRow("reading 2") << reading << 2 << u"だい2もん"_s;
    QTest::newRow("reading 9") << reading << 9 << u"だい9もん"_s;
    QTest::newRow("reading 10") << reading << 10 << u"だい10もん"_s;
    QTest::newRow("writing 1") << writing << 1 << u"だい1もん"_s;
    QTest::newRow("writing 2") << writing << 2 << u"だい 2 もん"_s;
    QTest::newRow("writing 10") << writing << 10 << u"だい 10 もん"_s;
}

void TestDrillRules::numbersTheQuestions()
{
    QFETCH(drill::CaptionLook, look);
    QFETCH(int, number);
    QFETCH(QString, caption);
    QCOMPARE(drill::questionCaption(number, look), caption);
}

void TestDrillRules::placesTheWordLabel_data()
{
    QTest::addColumn<double>("sentenceLeft");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("left");
    QTest::newRow("first character") << 100.0 << 50.0 << 1 << 100;
    QTest::newRow("first character, writing") << 50.0 << 64.0 << 1 << 50;
    // Each character is points * 1.32 wide, so the left edge is sentenceLeft + (iti - 1) * points
    // * 1.32, rounded: 100 + 2 * 66 = 232.
    QTest::newRow("third character") << 100.0 << 50.0 << 3 << 232;
    QTest::newRow("fourth character") << 50.0 << 64.0 << 4 << 303;             // 303.44
    QTest::newRow("scaled font") << 134.0 << 67.0 << 4 << 399;                 // 134 + 265.32
    QTest::newRow("smaller screen") << 39.0 << 50.0 << 2 << 105;               // 105.0
    QTest::newRow("rounds to the nearest pixel") << 100.0 << 50.5 << 2 << 167; // 166.66
    // 12.5 × 1.32 is 16.5 exactly: a half goes to the even neighbour, down or up.
    QTest::newRow("half down to even") << 100.0 << 12.5 << 2 << 116;
    QTest::newRow("half up to even") << 101.0 << 12.5 << 2 << 118;
    // With iti - 1 = -1 the label moves back by one width: 100 - 66 = 34.
    QTest::newRow("position 0 lies one character left") << 100.0 << 50.0 << 0 << 34;
    // 32766 * 66 is over two million, so the result is held at the largest signed 16-bit value.
    QTest::newRow("far past any screen stays in 16 bits") << 0.0 << 50.0 << 32767 << 32767;
}

void TestDrillRules::placesTheWordLabel()
{
    QFETCH(double, sentenceLeft);
    QFETCH(double, points);
    QFETCH(int, iti);
    QFETCH(int, left);
    QCOMPARE(int(drill::wordLeft(sentenceLeft, points, iti)), left);
}

void TestDrillRules::putsTheKanjiWordIn_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    // A word fits when iti is at least 1, mojisu is not negative and iti - 1 + mojisu does not
    // exceed the sentence length. At the end of あおいそら, 3 + 2 = 5 fits its five characters, while 3
    // + 3 = 6 does not.
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("shown");
    QTest::newRow("word at the start")
        << u"かわであそぶ"_s << u"川"_s << 1 << 2 << true << u"川であそぶ"_s;
    // The four characters before position 5 stay, one is replaced, and ぶ follows the kanji.
    QTest::newRow("word inside") << u"かわであそぶ"_s << u"遊"_s << 5 << 1 << true
                                 << u"かわであ遊ぶ"_s;
    QTest::newRow("word at the end")
        << u"あおいそら"_s << u"空"_s << 4 << 2 << true << u"あおい空"_s;
    QTest::newRow("whole sentence") << u"やま"_s << u"山"_s << 1 << 2 << true << u"山"_s;
    QTest::newRow("kanji longer than the word")
        << u"きをみる。"_s << u"大木"_s << 1 << 1 << true << u"大木をみる。"_s;
    QTest::newRow("empty word puts the kanji in")
        << u"あいうえ"_s << u"字"_s << 3 << 0 << true << u"あい字うえ"_s;
    QTest::newRow("empty word behind the end")
        << u"あいう"_s << u"字"_s << 4 << 0 << true << u"あいう字"_s;
    // In the rows that do not fit, shown is only a filler: the slot compares it just when a
    // sentence was made.
    QTest::newRow("position 0") << u"かわ"_s << u"川"_s << 0 << 2 << false << QString();
    QTest::newRow("negative length") << u"かわ"_s << u"川"_s << 1 << -1 << false << QString();
    QTest::newRow("one past the end") << u"あおいそら"_s << u"空"_s << 4 << 3 << false << QString();
    QTest::newRow("empty word two behind the end")
        << u"あいう"_s << u"字"_s << 5 << 0 << false << QString();
    QTest::newRow("empty sentence") << QString() << u"川"_s << 1 << 1 << false << QString();
}

void TestDrillRules::putsTheKanjiWordIn()
{
    QFETCH(QString, sentence);
    QFETCH(QString, kanji);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, fits);
    QFETCH(QString, shown);
    const std::optional<QString> made = drill::sentenceWithKanjiWord(sentence, kanji, iti, mojisu);
    QCOMPARE(made.has_value(), fits);
    if (made)
        QCOMPARE(*made, shown);
    // The rule and the check of the word's place agree.
    QCOMPARE(drill::wordFits(sentence, iti, mojisu), fits);
}

QTEST_GUILESS_MAIN(TestDrillRules)
#include "tst_drill_rules.moc"
