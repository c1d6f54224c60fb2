/*
 * Tests the drill's rules as plain functions, apart from any drill or window: the random order of
 * questions, cutting a problem into reading and sentence, placing the highlight, comparing
 * readings, hints, captions and the kana table. The order is tested in two ways. Many seeds check
 * properties that must hold for all orders, and fixed lists of draws pin exact results, so a
 * change in how draws are used shows up even if the order remains valid. The other rules are
 * checked row by row against tables of input and expected output.
 */
#include "kana_grid.h"
#include "random_source.h"
#include "reading_rules.h"
#include "sequence_random.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A uniform source that starts again from its own seed whenever it is reseeded, so that every
// seed gives one reproducible question order.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint32 seed) : m_seed(seed), m_generator(seed) {}
    // Goes back to the start of the seed's sequence rather than to a new one, so the order depends
    // on the seed alone, even though ransu() reseeds before it draws.
    void reseed() override
    {
        m_generator.seed(m_seed);
        ++reseeds;
    }
    // Lies from 0 up to but not including 1; the case of exactly 1 is covered by a fixed list of
    // draws further down.
    double next() override { return m_generator.generateDouble(); }
    int reseeds = 0;

private:
    quint32 m_seed;
    QRandomGenerator m_generator;
};

QList<int> toList(const QuestionOrder &order)
{
    return QList<int>(order.begin(), order.end());
}

// The length of the cycle of the permutation that passes through start.
int cycleLength(const QuestionOrder &order, int start)
{
    // Counts steps until the walk is back at start. For the order 0 2 3 4 5 6 7 8 9 1 it goes from
    // 1 to 2 and on to 9, then back to 1, which makes 9. The limit lets the count reach 11 at
    // most, a value no cycle of ten entries can have, so an order that never leads back still ends
    // the loop and fails the test.
    int length = 0;
    int at = start;
    do {
        at = order[at];
        ++length;
    } while (at != start && length <= 10);
    return length;
}

} // namespace

class TestReadingRules : public QObject {
    Q_OBJECT
private slots:
    void ransuOverManySeeds_data();
    void ransuOverManySeeds();
    void ransuFollowsItsDraws_data();
    void ransuFollowsItsDraws();
    void cutsTheProblem_data();
    void cutsTheProblem();
    void placesTheHighlight_data();
    void placesTheHighlight();
    void comparesReadingsExactly_data();
    void comparesReadingsExactly();
    void givesTheFirstCharacterAsHint_data();
    void givesTheFirstCharacterAsHint();
    void numbersTheQuestions_data();
    void numbersTheQuestions();
    void kanaGridHoldsEveryKey_data();
    void kanaGridHoldsEveryKey();
    void kanaGridOffersExactlyTheHiragana();
};

void TestReadingRules::ransuOverManySeeds_data()
{
    QTest::addColumn<quint32>("firstSeed");
    QTest::addColumn<int>("seedCount");
    QTest::newRow("small seeds") << quint32(0) << 1500;
    // The highest seed of this row is 4000001499, which still fits into 32 bits.
    QTest::newRow("large seeds") << quint32(4000000000u) << 1500;
    QTest::newRow("clock-like seeds") << quint32(1766200000u) << 1500;
}

// Checks for each seed that the order is a permutation, that problems 1 to 9 avoid their own
// places and that the cycle has the right length. The permutation comes first, because the walk
// through the cycle uses the entries as indexes.
void TestReadingRules::ransuOverManySeeds()
{
    QFETCH(quint32, firstSeed);
    QFETCH(int, seedCount);
    QSet<int> firstQuestions;
    for (int n = 0; n < seedCount; ++n) {
        const quint32 seed = firstSeed + quint32(n);
        SeededRandom random(seed);
        const QuestionOrder jyun = ransu(random);
        QCOMPARE(random.reseeds, 1);

        QList<int> sorted = toList(jyun);
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // Starts at 1 because problem 0 may be asked first, in its own place.
        for (int i = 1; i < 10; ++i) {
            if (jyun[i] == i)
                QFAIL(qPrintable(
                    QStringLiteral("seed %1: problem %2 asked in its own place").arg(seed).arg(i)));
        }
        // Positions 1..9 form one cycle; when position 0 took part in the last swap, it joins
        // that cycle, else it stays on its own.
        const int expectedCycle = jyun[0] == 0 ? 9 : 10;
        // For the order 6 9 1 7 2 0 3 8 4 5 the walk is 1, 9, 5, 0, 6, 3, 7, 8, 4, 2 and back to
        // 1. It passes through 0, so its length is 10.
        if (cycleLength(jyun, 1) != expectedCycle)
            QFAIL(qPrintable(QStringLiteral("seed %1: the cycle through 1 has length %2")
                                 .arg(seed)
                                 .arg(cycleLength(jyun, 1))));
        firstQuestions.insert(jyun[0]);
    }
    // Over the seeds of one row each problem has to come first at least once, so position 0 must
    // not be left out of the shuffle.
    QCOMPARE(firstQuestions, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TestReadingRules::ransuFollowsItsDraws_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("expected");
    // The empty list stands for nine draws of 0, which SequenceRandom gives when it has no values.
    // The drill tests rely on this same order.
    QTest::newRow("all draws 0") << QList<double>() << QList<int>({0, 2, 3, 4, 5, 6, 7, 8, 9, 1});
    QTest::newRow("all draws just below 1")
        << QList<double>(9, 0.9999) << QList<int>({8, 9, 1, 2, 3, 4, 5, 6, 7, 0});
    QTest::newRow("all draws one half")
        << QList<double>(9, 0.5) << QList<int>({6, 9, 1, 7, 2, 0, 3, 8, 4, 5});
    // Differs from the row above only in the last draw, and in the result only in positions 0 and
    // 5: with 0.5 they trade their 0 and 6, with 0 they stay as they are.
    QTest::newRow("last draw 0 keeps position 0")
        << (QList<double>(8, 0.5) << 0.0) << QList<int>({0, 9, 1, 7, 2, 6, 3, 8, 4, 5});
    QTest::newRow("mixed draws") << QList<double>({0.25, 0.75, 0.1, 0.9, 0.5, 0.3, 0.6, 0.2, 0.45})
                                 << QList<int>({7, 8, 4, 2, 0, 9, 5, 1, 6, 3});
    // Expects the same order as draws just below 1, so a draw of 1 must pick the last allowed
    // position and not the one behind it.
    QTest::newRow("a faulty source giving 1 stays in range")
        << QList<double>(9, 1.0) << QList<int>({8, 9, 1, 2, 3, 4, 5, 6, 7, 0});
}

void TestReadingRules::ransuFollowsItsDraws()
{
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, expected);
    SequenceRandom random;
    random.values = draws;
    QCOMPARE(toList(ransu(random)), expected);
    QCOMPARE(random.reseeds, 1);
    // Ten problems take exactly nine draws; one more or less would shift the meaning of the lists
    // above.
    QCOMPARE(random.draws, 9);
}

void TestReadingRules::cutsTheProblem_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("kotae");
    QTest::addColumn<QString>("hyouji");
    QTest::newRow("word at the start")
        << u"かわであそぶ"_s << u"川"_s << 1 << 2 << true << u"かわ"_s << u"川であそぶ"_s;
    // Position 3 and length 2 take であ out as the reading and put the kanji in its place, between
    // かわ and そぶ.
    QTest::newRow("word inside") << u"かわであそぶ"_s << u"遊"_s << 3 << 2 << true << u"であ"_s
                                 << u"かわ遊そぶ"_s;
    QTest::newRow("word at the end")
        << u"あおいそら"_s << u"空"_s << 4 << 2 << true << u"そら"_s << u"あおい空"_s;
    QTest::newRow("whole sentence")
        << u"やま"_s << u"山"_s << 1 << 2 << true << u"やま"_s << u"山"_s;
    // With length 0 nothing is taken out, so the reading is empty and the kanji goes in before the
    // third character.
    QTest::newRow("length 0 inserts the kanji")
        << u"あいうえ"_s << u"字"_s << 3 << 0 << true << QString() << u"あい字うえ"_s;
    // Position 4 in a sentence of 3 is allowed for length 0, since 3 + 0 characters fit; it
    // appends the kanji.
    QTest::newRow("length 0 behind the end")
        << u"あいう"_s << u"字"_s << 4 << 0 << true << QString() << u"あいう字"_s;
    QTest::newRow("empty sentence, position 1, length 0")
        << QString() << u"字"_s << 1 << 0 << true << QString() << u"字"_s;
    QTest::newRow("longer kanji word")
        << u"おおきなき。"_s << u"大木"_s << 1 << 5 << true << u"おおきなき"_s << u"大木。"_s;
    QTest::newRow("position 0") << u"かわ"_s << u"川"_s << 0 << 2 << false << QString()
                                << QString();
    QTest::newRow("negative position")
        << u"かわ"_s << u"川"_s << -1 << 2 << false << QString() << QString();
    QTest::newRow("negative length")
        << u"かわ"_s << u"川"_s << 1 << -1 << false << QString() << QString();
    // The three characters before the word and its length of 3 make 6, but the sentence has 5. One
    // less, as in the row for a word at the end, is usable.
    QTest::newRow("one past the end")
        << u"あおいそら"_s << u"空"_s << 4 << 3 << false << QString() << QString();
    QTest::newRow("empty sentence")
        << QString() << u"川"_s << 1 << 2 << false << QString() << QString();
    QTest::newRow("empty sentence, position 0")
        << QString() << QString() << 0 << 0 << false << QString() << QString();
}

void TestReadingRules::cutsTheProblem()
{
    QFETCH(QString, sentence);
    QFETCH(QString, kanji);
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, usable);
    QFETCH(QString, kotae);
    QFETCH(QString, hyouji);
    const auto cut = cutProblem(sentence, kanji, iti, mojisu);
    QCOMPARE(cut.has_value(), usable);
    // Only a usable cut has texts to compare; in the other rows the expected texts are empty and
    // not looked at.
    if (cut) {
        QCOMPARE(cut->kotae, kotae);
        QCOMPARE(cut->hyouji_bun, hyouji);
    }
}

void TestReadingRules::placesTheHighlight_data()
{
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<int>("sentenceLeft");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("left");
    QTest::newRow("first character") << 1 << 2 << 100 << 50.0 << true << 100;
    // Each character before the word counts 1.32 times the point size: two characters at 50 points
    // make 132, added to the left edge at 100.
    QTest::newRow("third character") << 3 << 2 << 100 << 50.0 << true << 232;
    QTest::newRow("scaled font") << 4 << 1 << 134 << 67.0 << true << 399; // 134 + 265.32
    QTest::newRow("rounds to the nearest pixel") << 2 << 1 << 100 << 50.5 << true << 167; // 66.66
    // Hiding the highlight does not change its place: the result is the same 232 as for a word of
    // length 2 at this position.
    QTest::newRow("length 0 hides it") << 3 << 0 << 100 << 50.0 << false << 232;
    // The formula is not clamped: position 0 lies one character left of the sentence, 100 - 66 =
    // 34.
    QTest::newRow("position 0 hides it") << 0 << 2 << 100 << 50.0 << false << 34;
}

void TestReadingRules::placesTheHighlight()
{
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(int, sentenceLeft);
    QFETCH(double, points);
    QFETCH(bool, shown);
    QFETCH(int, left);
    QCOMPARE(highlightShown(iti, mojisu), shown);
    QCOMPARE(highlightLeft(sentenceLeft, points, iti), left);
}

// The rows fix that the typed text is neither trimmed nor normalised: a blank at either end,
// katakana, a kana of the other size or a voiced kana makes the answer wrong.
void TestReadingRules::comparesReadingsExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kotae");
    QTest::addColumn<bool>("right");
    QTest::newRow("exact") << u"かわ"_s << u"かわ"_s << true;
    QTest::newRow("katakana for hiragana") << u"カワ"_s << u"かわ"_s << false;
    QTest::newRow("trailing blank") << u"かわ "_s << u"かわ"_s << false;
    QTest::newRow("trailing full-width blank") << u"かわ　"_s << u"かわ"_s << false;
    QTest::newRow("leading blank") << u" かわ"_s << u"かわ"_s << false;
    QTest::newRow("large for small kana") << u"きや"_s << u"きゃ"_s << false;
    QTest::newRow("small for large kana") << u"きゃ"_s << u"きや"_s << false;
    QTest::newRow("empty against a reading") << QString() << u"かわ"_s << false;
    // This has to be right, because a problem with length 0 has an empty reading and could not be
    // answered otherwise.
    QTest::newRow("empty against empty") << QString() << QString() << true;
    QTest::newRow("reading against empty") << u"か"_s << QString() << false;
    QTest::newRow("voiced for plain") << u"がわ"_s << u"かわ"_s << false;
}

void TestReadingRules::comparesReadingsExactly()
{
    QFETCH(QString, typed);
    QFETCH(QString, kotae);
    QFETCH(bool, right);
    QCOMPARE(readingMatches(typed, kotae), right);
}

void TestReadingRules::givesTheFirstCharacterAsHint_data()
{
    QTest::addColumn<QString>("kotae");
    QTest::addColumn<QString>("hint");
    QTest::newRow("two kana") << u"かわ"_s << u"か"_s;
    QTest::newRow("one kana") << u"ひ"_s << u"ひ"_s;
    QTest::newRow("small kana first") << u"ゃあ"_s << u"ゃ"_s;
    // An empty reading gives an empty hint rather than an error.
    QTest::newRow("empty reading") << QString() << QString();
}

void TestReadingRules::givesTheFirstCharacterAsHint()
{
    QFETCH(QString, kotae);
    QFETCH(QString, hint);
    QCOMPARE(hintOf(kotae), hint);
}

void TestReadingRules::numbersTheQuestions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    // The rows begin at question 2 and expect half-width digits; the drill's first caption, with
    // its full-width １, is checked in the drill's own test.
    QTest::newRow("2") << 2 << u"だい2もん"_s;
    QTest::newRow("9") << 9 << u"だい9もん"_s;
    QTest::newRow("10") << 10 << u"だい10もん"_s;
}

void TestReadingRules::numbersTheQuestions()
{
    QFETCH(int, number);
    QFETCH(QString, caption);
    QCOMPARE(questionCaption(number), caption);
}

void TestReadingRules::kanaGridHoldsEveryKey_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("small");
    // Indexes run along rows of 18 keys, so index 36 is the first key of the third row. The small
    // flag goes with the four small kana ゃ, ゅ, ょ and っ.
    QTest::newRow("0 small ya") << 0 << u"ゃ"_s << quint32(0x808080) << true;
    QTest::newRow("1 small tsu") << 1 << u"っ"_s << quint32(0x808080) << true;
    QTest::newRow("2 pa") << 2 << u"ぱ"_s << quint32(0x00FFFF) << false;
    QTest::newRow("3 ba") << 3 << u"ば"_s << quint32(0x00FF00) << false;
    QTest::newRow("6 ga") << 6 << u"が"_s << quint32(0x00FF00) << false;
    QTest::newRow("7 n") << 7 << u"ん"_s << quint32(0xFFFF00) << false;
    QTest::newRow("17 a") << 17 << u"あ"_s << quint32(0xFFFF00) << false;
    // A blank key still has a colour, that of its column: grey below the small ゃ here, yellow for
    // blank 28 below や. It is not marked small.
    QTest::newRow("18 blank grey") << 18 << QString() << quint32(0x808080) << false;
    QTest::newRow("22 dji") << 22 << u"ぢ"_s << quint32(0x00FF00) << false;
    QTest::newRow("28 blank yellow") << 28 << QString() << quint32(0xFFFF00) << false;
    QTest::newRow("35 i") << 35 << u"い"_s << quint32(0xFFFF00) << false;
    QTest::newRow("36 small yu") << 36 << u"ゅ"_s << quint32(0x808080) << true;
    QTest::newRow("46 yu") << 46 << u"ゆ"_s << quint32(0xFFFF00) << false;
    QTest::newRow("56 pe") << 56 << u"ぺ"_s << quint32(0x00FFFF) << false;
    QTest::newRow("72 small yo") << 72 << u"ょ"_s << quint32(0x808080) << true;
    QTest::newRow("79 blank") << 79 << QString() << quint32(0xFFFF00) << false;
    QTest::newRow("80 wo") << 80 << u"を"_s << quint32(0xFFFF00) << false;
    QTest::newRow("89 o") << 89 << u"お"_s << quint32(0xFFFF00) << false;
}

void TestReadingRules::kanaGridHoldsEveryKey()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(quint32, colour);
    QFETCH(bool, small);
    const kana::Key key = kana::key(index);
    QCOMPARE(key.caption, caption);
    QCOMPARE(key.colour, colour);
    QCOMPARE(key.small, small);
}

// Walks through the whole table once and sorts the keys into blanks and captions, so a kana put on
// a wrong key is caught here if it fills a blank or leaves one.
void TestReadingRules::kanaGridOffersExactlyTheHiragana()
{
    QList<int> blanks;
    QString all;
    for (int i = 0; i < kana::keyCount; ++i) {
        const kana::Key key = kana::key(i);
        if (key.caption.isEmpty())
            blanks << i;
        else
            all += key.caption;
    }
    QCOMPARE(blanks, QList<int>({18, 19, 25, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79}));
    const QString expected = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
                             u"まみむめもやゆよらりるれろわをん"
                             u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっ"_s;
    // Sorting both texts compares them without regard to the order of the keys, yet still finds a
    // kana that is lacking or there twice.
    QString sortedAll = all;
    QString sortedExpected = expected;
    std::sort(sortedAll.begin(), sortedAll.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(sortedAll, sortedExpected);
    // 75 captions and the 15 blanks above make up the 90 keys. As the captions hold 75 characters
    // in total, none of them can be longer than one.
    QCOMPARE(all.size(), 75);
}

QTEST_GUILESS_MAIN(TestReadingRules)
#include "tst_reading_rules.moc"
