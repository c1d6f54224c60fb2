/*
 * Checks the rules by which a WeakList counts answers, picks drill questions and drops entries at
 * its size limit. Most tests write a history as short strings, which play() feeds one by one to
 * record(); numbers() turns the resulting drill set back into plain problem numbers to compare.
 * The data-driven tests pair each history with the outcome it must give. The limit tests build
 * their lists directly, because they need one entry per day up to weakFileLimit.
 */
#include "weak_list.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate day1(2026, 12, 1);

// Problem n of a drill kind: "もんだいn", its kanji "字n".
WeakProblem problem(int n, bool kaki = false)
{
    return {u"もんだい%1"_s.arg(n), u"字%1"_s.arg(n), 1, 2, kaki};
}

int numberOf(const WeakProblem &p)
{
    // The sentence starts with the four characters "もんだい", so the number begins at index 4:
    // "もんだい12" gives 12. This undoes problem() and must change with it.
    return p.mondai_bun.mid(4).toInt();
}

// A history is a list of answers "n+" (right) or "n-" (wrong), optionally "@d" for the day
// (day1 + d), and "k" for a writing-drill problem; given in the order they were answered.
WeakList play(const QStringList &history)
{
    WeakList list;
    for (const QString &step : history) {
        const QStringList parts = step.split(u'@');
        // Without "@d" every answer falls on day1, so only the order of the answers can tell
        // problems apart.
        const int day = parts.size() > 1 ? parts.at(1).toInt() : 0;
        QString answer = parts.at(0);
        const bool kaki = answer.endsWith(u'k');
        // The "k" stands after the sign and has to go first: "3-k" becomes "3-", which reads as
        // wrong, and then "3".
        if (kaki)
            answer.chop(1);
        const bool right = answer.endsWith(u'+');
        answer.chop(1);
        list.record(problem(answer.toInt(), kaki), right, day1.addDays(day));
    }
    return list;
}

QList<int> numbers(const QList<WeakProblem> &set)
{
    QList<int> out;
    for (const WeakProblem &p : set)
        out.append(numberOf(p));
    return out;
}

} // namespace

class TestWeakList : public QObject {
    Q_OBJECT
private slots:
    void countsAnswers();
    void leavesAfterThreeRightInARow_data();
    void leavesAfterThreeRightInARow();
    void drillSet_data();
    void drillSet();
    void keepsTheLimit();
    void limitOnAListReadFromAFile();
};

void TestWeakList::countsAnswers()
{
    // Problem 1 is missed on days 0 and 5 and right on day 2, so its last miss ends the row at 0.
    // Problem 2 is asked last, on day 6, and so stands second.
    const WeakList list = play({u"1-@0"_s, u"2+@0"_s, u"1+@2"_s, u"1-@5"_s, u"2+@6"_s});
    QCOMPARE(list.entries().size(), 2);
    // Least recently asked first.
    const WeakEntry &one = list.entries().at(0);
    const WeakEntry &two = list.entries().at(1);
    QCOMPARE(one.problem, problem(1));
    QCOMPARE(one.asked, qint16(3));
    QCOMPARE(one.wrong, qint16(2));
    QCOMPARE(one.lastWrong, day1.addDays(5));
    QCOMPARE(one.lastRight, day1.addDays(2));
    QCOMPARE(one.rightInARow, qint16(0));
    QCOMPARE(two.problem, problem(2));
    QCOMPARE(two.asked, qint16(2));
    QCOMPARE(two.wrong, qint16(0));
    QVERIFY(two.lastWrong.isNull());
    QCOMPARE(two.lastRight, day1.addDays(6));
    QCOMPARE(two.rightInARow, qint16(2));
    QVERIFY(WeakList::isWeak(one));
    // Two right answers in a row would not take a problem off, but this one was never missed and
    // so was never weak.
    QVERIFY(!WeakList::isWeak(two));
    // The same sentence and word in the other drill is another problem.
    QVERIFY(!list.hasWeak(true));
    QVERIFY(list.hasWeak(false));
}

void TestWeakList::leavesAfterThreeRightInARow_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("weak");
    QTest::newRow("never asked") << QStringList{} << false;
    QTest::newRow("always right") << QStringList{"1+", "1+", "1+", "1+"} << false;
    QTest::newRow("one miss") << QStringList{"1-"} << true;
    QTest::newRow("miss, two right") << QStringList{"1-", "1+", "1+"} << true;
    QTest::newRow("miss, three right") << QStringList{"1-", "1+", "1+", "1+"} << false;
    // Four right answers in all, but only the two after the miss count towards the three needed.
    QTest::newRow("right before the miss do not count")
        << QStringList{"1+", "1+", "1-", "1+", "1+"} << true;
    QTest::newRow("broken row") << QStringList{"1-", "1+", "1+", "1-", "1+", "1+"} << true;
    QTest::newRow("back after leaving") << QStringList{"1-", "1+", "1+", "1+", "1-"} << true;
    // The row is counted per problem: the answers to 2 and 3 neither break nor lengthen the row of
    // problem 1.
    QTest::newRow("other problems between")
        << QStringList{"1-", "1+", "2-", "1+", "3+", "1+"} << false;
}

void TestWeakList::leavesAfterThreeRightInARow()
{
    QFETCH(QStringList, history);
    QFETCH(bool, weak);
    const WeakList list = play(history);
    QCOMPARE(numbers(list.drillSet(false)).contains(1), weak);
}

void TestWeakList::drillSet_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("kaki");
    QTest::addColumn<QList<int>>("expected"); // the problem numbers of the ten questions
    QTest::newRow("nothing wrong") << QStringList{"1+", "2+"} << false << QList<int>{};
    QTest::newRow("one weak problem, ten times")
        << QStringList{"1+", "2-", "3+"} << false << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // Three weak problems fill ten questions by going round in the same order: three full rounds
    // and then the first one again.
    QTest::newRow("most often wrong first, repeated in order")
        << QStringList{"1-", "2-", "2-", "3-", "3-", "3-"} << false
        << QList<int>{3, 2, 1, 3, 2, 1, 3, 2, 1, 3};
    // All three are missed once. Problem 3 was never right, 2 was last right on day 1 and 1 on day
    // 3, which gives 3, 2, 1.
    QTest::newRow("equally wrong: never right before least recently right")
        << QStringList{"1-@0", "1+@3", "2-@0", "2+@1", "3-@0"} << false
        << QList<int>{3, 2, 1, 3, 2, 1, 3, 2, 1, 3};
    QTest::newRow("equally wrong and right on one day: least recently asked first")
        << QStringList{"4-", "5-", "6-"} << false << QList<int>{4, 5, 6, 4, 5, 6, 4, 5, 6, 4};
    // Problem 6 was never right and leads. 5 and 4 were right on the same day, so the order of
    // asking decides, and 5 was answered before 4.
    QTest::newRow("right on one day: least recently asked first")
        << QStringList{"4-", "5-", "6-", "5+", "4+"} << false
        << QList<int>{6, 5, 4, 6, 5, 4, 6, 5, 4, 6};
    // Problem 1 has three misses against one for problem 2, yet its three right answers take it
    // out of the set altogether.
    QTest::newRow("left the list, not offered")
        << QStringList{"1-", "1-", "1-", "1+", "1+", "1+", "2-"} << false
        << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    QTest::newRow("only the drill asked for") << QStringList{"1-k", "1-k", "2-", "3-k"} << true
                                              << QList<int>{1, 3, 1, 3, 1, 3, 1, 3, 1, 3};
    QTest::newRow("the other drill") << QStringList{"1-k", "1-k", "2-", "3-k"} << false
                                     << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // 12 is missed three times, 11 and 3 twice each, with 11 asked before 3. The other nine are
    // missed once and follow in the order asked, so the seven places left go to 1, 2 and 4 to 8,
    // while 9 and 10 drop out.
    QTest::newRow("more than ten: the ten most often wrong")
        << QStringList{"1-", "2-",  "3-",  "4-",  "5-",  "6-",  "7-", "8-",
                       "9-", "10-", "11-", "12-", "12-", "11-", "3-", "12-"}
        << false << QList<int>{12, 11, 3, 1, 2, 4, 5, 6, 7, 8};
}

void TestWeakList::drillSet()
{
    QFETCH(QStringList, history);
    QFETCH(bool, kaki);
    QFETCH(QList<int>, expected);
    const WeakList list = play(history);
    const QList<WeakProblem> set = list.drillSet(kaki);
    QCOMPARE(numbers(set), expected);
    // hasWeak() and drillSet() must agree: a drill has weak problems exactly when its set is not
    // empty.
    QCOMPARE(list.hasWeak(kaki), !expected.isEmpty());
    for (const WeakProblem &p : set) {
        QCOMPARE(p.kaki, kaki);
        QCOMPARE(p.kanji, u"字%1"_s.arg(numberOf(p)));
    }
}

void TestWeakList::keepsTheLimit()
{
    // Problems 1 .. limit, each missed once, problem n on day n.
    WeakList list;
    for (int n = 1; n <= weakFileLimit; ++n)
        list.record(problem(n), false, day1.addDays(n));
    QCOMPARE(list.entries().size(), weakFileLimit);
    // A problem never missed is the least recently missed: it goes first, though just asked.
    list.record(problem(1000), true, day1.addDays(weakFileLimit + 1));
    QCOMPARE(list.entries().size(), weakFileLimit);
    // The last entry is still the one from the filling loop, so it is problem 1000 itself that was
    // dropped.
    QCOMPARE(list.entries().last().problem, problem(weakFileLimit));
    // A new miss pushes out the least recently missed, problem 1.
    list.record(problem(1001), false, day1.addDays(weakFileLimit + 1));
    QCOMPARE(list.entries().size(), weakFileLimit);
    QCOMPARE(list.entries().first().problem, problem(2));
    QCOMPARE(list.entries().last().problem, problem(1001));
    // Of two missed on the same day, the one asked longer ago goes.
    list.record(problem(1002), false, day1.addDays(2));
    // With problem 1 gone, problem 2 and the new 1002 share the oldest miss, day 2. Problem 2 was
    // asked earlier and gives way.
    QCOMPARE(list.entries().size(), weakFileLimit);
    QCOMPARE(list.entries().first().problem, problem(3));
    QCOMPARE(list.entries().last().problem, problem(1002));
    // A missed problem asked again is kept, however old its miss.
    list.record(problem(1002), true, day1.addDays(weakFileLimit + 2));
    // Problem 1002 now has the oldest miss in the list, but asking it again adds no entry, so the
    // size stays at the limit and nothing has to go.
    QCOMPARE(list.entries().size(), weakFileLimit);
    QCOMPARE(list.entries().last().problem, problem(1002));
    QCOMPARE(list.entries().last().asked, qint16(2));
}

void TestWeakList::limitOnAListReadFromAFile()
{
    // A list longer than the limit, as no writer leaves it, is cut as it is taken.
    QList<WeakEntry> entries;
    // The dates run against the positions: problem 0 has the latest miss and the last five entries
    // the oldest, on days 5 to 1. The cut must therefore go by date and take those five from the
    // end.
    for (int n = 0; n < weakFileLimit + 5; ++n)
        entries.append({problem(n), 1, 1, day1.addDays(weakFileLimit + 5 - n), QDate(), 0});
    const WeakList list(entries);
    QCOMPARE(list.entries().size(), weakFileLimit);
    QCOMPARE(list.entries().first().problem, problem(0));
    QCOMPARE(list.entries().last().problem, problem(weakFileLimit - 1));
}

// The test needs no window, so it runs without a display. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWeakList)
#include "tst_weak_list.moc"
