/*
 * Checks the rules of a reading drill as plain functions, without a window: cutting the answer out
 * of a sentence, showing the highlight, comparing a typed reading, giving a hint, and the layout
 * of the kana keys. Apart from the last test, each check is a pair: the _data slot fills a table
 * and the slot of the same name runs once for every row of it. The tests share no state, so their
 * order does not matter. A new case is normally one more row, with its values streamed in the
 * order of the addColumn calls.
 */
#include "kana_grid.h"
#include "reading_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test finds the slots by name: X_data runs before X and supplies its rows, so the two have to
// be renamed together. A slot without a _data partner runs once.
class TestReadingRules : public QObject {
    Q_OBJECT
private slots:
    void cutsTheProblem_data();
    void cutsTheProblem();
    void showsTheHighlight_data();
    void showsTheHighlight();
    void comparesReadingsExactly_data();
    void comparesReadingsExactly();
    void givesTheFirstCharacterAsHint_data();
    void givesTheFirstCharacterAsHint();
    void kanaGridHoldsEveryKey_data();
    void kanaGridHoldsEveryKey();
    void kanaGridOffersExactlyTheHiragana();
};

// iti counts characters from 1 and mojisu is how many are cut. In かわであそぶ, iti 3 and mojisu 2 take
// であ as kotae, and hyouji puts the kanji in the gap: かわ遊そぶ. The cut goes by position only and does
// not ask whether the kanji fits the reading.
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
    QTest::newRow("word inside") << u"かわであそぶ"_s << u"遊"_s << 3 << 2 << true << u"であ"_s
                                 << u"かわ遊そぶ"_s;
    QTest::newRow("word at the end")
        << u"あおいそら"_s << u"空"_s << 4 << 2 << true << u"そら"_s << u"あおい空"_s;
    QTest::newRow("whole sentence")
        << u"やま"_s << u"山"_s << 1 << 2 << true << u"やま"_s << u"山"_s;
    // With nothing cut, the kanji goes in before character iti: position 3 of あいうえ gives あい字うえ,
    // and kotae is empty though the cut counts as usable.
    QTest::newRow("length 0 inserts the kanji")
        << u"あいうえ"_s << u"字"_s << 3 << 0 << true << QString() << u"あい字うえ"_s;
    // The cut has to end within the sentence, iti - 1 + mojisu <= size. Here 4 - 1 + 0 = 3 equals
    // the size of あいう, so the place just behind the last character is still allowed. The next row
    // is the same limit for an empty sentence: 1 - 1 + 0 = 0.
    QTest::newRow("length 0 behind the end")
        << u"あいう"_s << u"字"_s << 4 << 0 << true << QString() << u"あいう字"_s;
    QTest::newRow("empty sentence, position 1, length 0")
        << QString() << u"字"_s << 1 << 0 << true << QString() << u"字"_s;
    QTest::newRow("longer kanji word")
        << u"おおきなき。"_s << u"大木"_s << 1 << 5 << true << u"おおきなき"_s << u"大木。"_s;
    // From here on the cut is refused. The empty kotae and hyouji only fill their columns, because
    // the test does not look at them when usable is false.
    QTest::newRow("position 0") << u"かわ"_s << u"川"_s << 0 << 2 << false << QString()
                                << QString();
    QTest::newRow("negative position")
        << u"かわ"_s << u"川"_s << -1 << 2 << false << QString() << QString();
    QTest::newRow("negative length")
        << u"かわ"_s << u"川"_s << 1 << -1 << false << QString() << QString();
    // 4 - 1 + 3 = 6 is more than the 5 characters of あおいそら. The cut is refused as a whole, not
    // shortened to what is left.
    QTest::newRow("one past the end")
        << u"あおいそら"_s << u"空"_s << 4 << 3 << false << QString() << QString();
    QTest::newRow("empty sentence")
        << QString() << u"川"_s << 1 << 2 << false << QString() << QString();
    // Position 0 is refused even when nothing would be cut, unlike position 1 in the same empty
    // sentence above.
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
    // QCOMPARE leaves the test when it fails, so here cut has a value exactly when the row is
    // usable. The check keeps the refused rows from reading an empty optional.
    if (cut) {
        QCOMPARE(cut->kotae, kotae);
        QCOMPARE(cut->hyouji_bun, hyouji);
    }
}

// The highlight depends on the two numbers alone; no sentence is passed, so a position past the
// end is not a question for this rule.
void TestReadingRules::showsTheHighlight_data()
{
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first character") << 1 << 2 << true;
    QTest::newRow("third character") << 3 << 2 << true;
    QTest::newRow("one character") << 4 << 1 << true;
    QTest::newRow("second character") << 2 << 1 << true;
    QTest::newRow("length 0 hides it") << 3 << 0 << false;
    QTest::newRow("position 0 hides it") << 0 << 2 << false;
}

void TestReadingRules::showsTheHighlight()
{
    QFETCH(int, iti);
    QFETCH(int, mojisu);
    QFETCH(bool, shown);
    QCOMPARE(highlightShown(iti, mojisu), shown);
}

// A typed reading has to equal the answer character for character: no trimming, no folding of
// katakana to hiragana, no leniency about small or voiced kana. Loosening the comparison in any of
// these ways turns a row red.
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
    // Empty equals empty, which matters because a cut of length 0 yields an empty kotae.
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
    // The hint is the first character as it stands; a small kana is neither enlarged nor joined to
    // the one after it.
    QTest::newRow("small kana first") << u"ゃあ"_s << u"ゃ"_s;
    QTest::newRow("empty reading") << QString() << QString();
}

void TestReadingRules::givesTheFirstCharacterAsHint()
{
    QFETCH(QString, kotae);
    QFETCH(QString, hint);
    QCOMPARE(hintOf(kotae), hint);
}

// A sample of keys by index. The indexes run along rows of 18: あ at 17, い at 17 + 18 = 35 and お at
// 17 + 4 * 18 = 89 stand in one column. Blank keys have a colour too, grey at 18 and yellow at 28,
// and only the four small kana are marked small.
void TestReadingRules::kanaGridHoldsEveryKey_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("small");
    QTest::newRow("0 small ya") << 0 << u"ゃ"_s << quint32(0x808080) << true;
    QTest::newRow("1 small tsu") << 1 << u"っ"_s << quint32(0x808080) << true;
    QTest::newRow("2 pa") << 2 << u"ぱ"_s << quint32(0x00FFFF) << false;
    QTest::newRow("3 ba") << 3 << u"ば"_s << quint32(0x00FF00) << false;
    QTest::newRow("6 ga") << 6 << u"が"_s << quint32(0x00FF00) << false;
    QTest::newRow("7 n") << 7 << u"ん"_s << quint32(0xFFFF00) << false;
    QTest::newRow("17 a") << 17 << u"あ"_s << quint32(0xFFFF00) << false;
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

// Covers the whole grid where the table above only samples it. The loop goes up by index, so
// blanks comes out sorted and can be compared with a written list.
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
    // 46 plain kana, 25 voiced or half-voiced and 4 small ones make the 75 counted below.
    const QString expected = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
                             u"まみむめもやゆよらりるれろわをん"
                             u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっ"_s;
    QString sortedAll = all;
    QString sortedExpected = expected;
    // The keys lie in another order than this list, so both are sorted first. Sorting keeps
    // duplicates, so a kana that is missing, or there twice, still shows as a difference.
    std::sort(sortedAll.begin(), sortedAll.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(sortedAll, sortedExpected);
    QCOMPARE(all.size(), 75);
}

QTEST_GUILESS_MAIN(TestReadingRules)
#include "tst_reading_rules.moc"
