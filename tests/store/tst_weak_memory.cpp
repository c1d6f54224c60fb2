#include "data_messages.h"
#include "folder_store.h"
#include "sample_data.h"
#include "test_environment.h"
#include "weak_list.h"
#include "weak_memory.h"

#include <QDir>
#include <QLockFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate today(2026, 12, 20);

// The sample set after a drill in which the problems listed were the ones answered right.
void drillEnded(TestEnvironment &env, bool kaki_mode, const QList<int> &right)
{
    env.loadSampleSet(kaki_mode);
    env.state.seikai_mondai.fill(false);
    for (int k : right)
        env.state.seikai_mondai[std::size_t(k)] = true;
}

// The line the file holds for sample problem k.
QString line(int k, const QString &mode, int asked, int wrong, const QString &lastWrong,
             const QString &lastRight, int inARow)
{
    const SampleProblem &p = sampleProblems().at(k);
    return u"\"%1\",\"%2\",%3,%4,\"%5\",%6,%7,\"%8\",\"%9\",%10\r\n"_s.arg(p.sentence, p.kanji)
        .arg(p.position)
        .arg(p.length)
        .arg(mode)
        .arg(asked)
        .arg(wrong)
        .arg(lastWrong, lastRight)
        .arg(inARow);
}

// Remembers the weak problems of the drill that just ended the way the score screen has them
// remembered, and what the user is told of it.
std::optional<Message> recordWeak(TestEnvironment &env, Store &store, const QDate &day)
{
    const LearnerChoice who = learnerChoice(env.state);
    const DataStatus status = store.recordWeakProblems(who, weakOutcomes(env.state), day);
    return dataMessage(DataSubject::WeakProblems, status, store.weakProblemsName(who),
                       env.state.siyousya);
}

WeakList readWeak(const SharedState &state, Store &store)
{
    return WeakList(store.readWeakProblems(learnerChoice(state)).entries);
}

} // namespace

class TestWeakMemory : public QObject {
    Q_OBJECT
private slots:
    void drillsWriteTheirProblems();
    void theFileKeepsItsLimit();
    void damagedFileIsKept_data();
    void damagedFileIsKept();
    void tamperedNameWritesNothing();
    void busyFileIsLeftAlone();
    void weakSetIsLoadedLikeASet_data();
    void weakSetIsLoadedLikeASet();
};

void TestWeakMemory::drillsWriteTheirProblems()
{
    TestEnvironment env;
    // A reading drill with problems 2 and 7 wrong.
    drillEnded(env, false, {0, 1, 3, 4, 5, 6, 8, 9});
    QCOMPARE(recordWeak(env, env.store, today), std::nullopt);
    QString expected = u"10\r\n"_s;
    for (int k = 0; k < 10; ++k) {
        const bool wrong = k == 2 || k == 7;
        expected += line(k, u"よむ"_s, 1, wrong ? 1 : 0, wrong ? u"2026/12/20"_s : QString(),
                         wrong ? QString() : u"2026/12/20"_s, wrong ? 0 : 1);
    }
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), cp932(expected));
    QVERIFY(!env.exists(u"kanji25.nig.lock"_s));

    // The next day a writing drill over the same set, everything right but problem 2: the
    // problems of the other drill are problems of their own, asked after the first ten.
    drillEnded(env, true, {0, 1, 3, 4, 5, 6, 7, 8, 9});
    QCOMPARE(recordWeak(env, env.store, today.addDays(1)), std::nullopt);
    QString second = u"20\r\n"_s + expected.mid(expected.indexOf(u"\r\n"_s) + 2);
    for (int k = 0; k < 10; ++k)
        second += line(k, u"かく"_s, 1, k == 2 ? 1 : 0, k == 2 ? u"2026/12/21"_s : QString(),
                       k == 2 ? QString() : u"2026/12/21"_s, k == 2 ? 0 : 1);
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), cp932(second));

    // A learner's drill goes to the learner's own file only.
    env.state.kojin_kiroku = true;
    env.state.siyousya = u"たろう"_s;
    drillEnded(env, false, {});
    QCOMPARE(recordWeak(env, env.store, today), std::nullopt);
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), cp932(second));
    QString learner = u"10\r\n"_s;
    for (int k = 0; k < 10; ++k)
        learner += line(k, u"よむ"_s, 1, 1, u"2026/12/20"_s, QString(), 0);
    QCOMPARE(env.readBytes(u"k5たろう.nig"_s), cp932(learner));
}

void TestWeakMemory::theFileKeepsItsLimit()
{
    TestEnvironment env;
    // A full file of other problems, problem n last missed on day n: the ten new ones push out
    // the ten missed longest ago.
    QString text = QString::number(weakFileLimit) + u"\r\n"_s;
    for (int n = 0; n < weakFileLimit; ++n)
        text += u"\"ほか%1\",\"他\",1,2,\"よむ\",1,1,\"%2\",\"\",0\r\n"_s.arg(n).arg(
            QDate(2026, 1, 1).addDays(n).toString(u"yyyy/MM/dd"_s));
    env.writeBytes(u"kanji25.nig"_s, cp932(text));
    drillEnded(env, false, {0});
    QCOMPARE(recordWeak(env, env.store, today), std::nullopt);
    const QList<QByteArray> lines = env.readBytes(u"kanji25.nig"_s).split('\n');
    QCOMPARE(lines.size(), weakFileLimit + 2); // the count, the problems, the empty tail
    QCOMPARE(lines.first(), QByteArray::number(weakFileLimit) + "\r");
    // The right one was never missed and went; nine misses pushed out problems 0 .. 8.
    QVERIFY(lines.at(1).startsWith(cp932(u"\"ほか9\","_s)));
    QVERIFY(lines.at(weakFileLimit - 9).startsWith(cp932(u"\"ほか199\","_s)));
    QCOMPARE(lines.at(weakFileLimit),
             cp932(line(9, u"よむ"_s, 1, 1, u"2026/12/20"_s, QString(), 0)).chopped(1));
    QVERIFY(!env.readBytes(u"kanji25.nig"_s).contains(cp932(sampleProblems().at(0).sentence)));
}

void TestWeakMemory::damagedFileIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("count gone") << QByteArray("x\r\n");
    QTest::newRow("a problem cut") << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"よむ\",1"_s);
    QTest::newRow("not Shift_JIS") << QByteArray("1\r\n\"\x82\",\"\x82\"\r\n");
}

void TestWeakMemory::damagedFileIsKept()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeBytes(u"kanji25.nig"_s, bytes);
    drillEnded(env, false, {});
    const auto message = recordWeak(env, env.store, today);
    QVERIFY(message);
    QCOMPARE(message->title, u"にがてな問題"_s);
    QCOMPARE(message->prompt, u"にがてな問題のファイル「kanji25.nig」の一部が読めないので、"
                              u"にがてな問題をおぼえておけません。\r"
                              u"ファイルは、そのままにしてあります。"_s);
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), bytes);
    // The same again the next time: never replaced without being told.
    QVERIFY(recordWeak(env, env.store, today));
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), bytes);
    // What can be read of it is still offered.
    QCOMPARE(readWeak(env.state, env.store).entries().size(), 0);
}

void TestWeakMemory::tamperedNameWritesNothing()
{
    TestEnvironment env;
    // Inside the program folder "sub", the name would make "sub/k5/../../そと.nig", a file
    // beside it.
    QVERIFY(QDir(env.folder.path()).mkpath(u"sub/k5"_s));
    const ProgramFolder inner(env.path(u"sub"_s));
    FolderStore innerStore(inner, env.settings);
    env.loadSampleSet(false);
    env.state.kojin_kiroku = true;
    env.state.siyousya = u"/../../そと"_s;
    const QStringList before = QDir(env.folder.path()).entryList(QDir::AllEntries);
    const auto message = recordWeak(env, innerStore, today);
    QVERIFY(message);
    QCOMPARE(message->title, u"にがてな問題"_s);
    QCOMPARE(message->prompt,
             u"この名前では、にがてな問題をおぼえておけません。\r「/../../そと」"_s);
    QCOMPARE(QDir(env.folder.path()).entryList(QDir::AllEntries), before);
    QVERIFY(QDir(inner.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Nor is such a name read.
    env.writeBytes(u"そと.nig"_s,
                   cp932(u"1\r\n"_s + line(0, u"よむ"_s, 1, 1, u"2026/12/01"_s, QString(), 0)));
    QVERIFY(!readWeak(env.state, innerStore).hasWeak(false));
}

void TestWeakMemory::busyFileIsLeftAlone()
{
    TestEnvironment env;
    const QByteArray before =
        cp932(u"1\r\n"_s + line(0, u"よむ"_s, 1, 1, u"2026/12/01"_s, QString(), 0));
    env.writeBytes(u"kanji25.nig"_s, before);
    QLockFile other(env.path(u"kanji25.nig.lock"_s));
    QVERIFY(other.tryLock(0));
    drillEnded(env, false, {});
    const auto message = recordWeak(env, env.store, today);
    QVERIFY(message);
    QCOMPARE(message->prompt,
             u"ほかのコンピュータが「kanji25.nig」を使っているので、"
             u"いまは書きこめません。\rしばらくしてから、もういちどしてください。"_s);
    QCOMPARE(env.readBytes(u"kanji25.nig"_s), before);
}

void TestWeakMemory::weakSetIsLoadedLikeASet_data()
{
    QTest::addColumn<bool>("kaki_mode");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestWeakMemory::weakSetIsLoadedLikeASet()
{
    QFETCH(bool, kaki_mode);
    TestEnvironment env;
    // Problem 3 missed twice, problem 5 once, in the drill asked for; problem 1 in the other.
    env.writeBytes(
        u"kanji25.nig"_s,
        cp932(u"3\r\n"_s +
              line(5, kaki_mode ? u"かく"_s : u"よむ"_s, 1, 1, u"2026/12/01"_s, QString(), 0) +
              line(1, kaki_mode ? u"よむ"_s : u"かく"_s, 1, 1, u"2026/12/01"_s, QString(), 0) +
              line(3, kaki_mode ? u"かく"_s : u"よむ"_s, 2, 2, u"2026/12/01"_s, QString(), 0)));
    SharedState &state = env.state;
    state.kaki_mode = kaki_mode;
    state.kanji_kotae.fill(u"前"_s);
    state.kotae.fill(u"前"_s);
    QVERIFY(loadWeakSet(state, readWeak(state, env.store)));
    QCOMPARE(state.mondai_saigo, qint16(9));
    QCOMPARE(state.gakusyu_naiyou, kaki_mode ? u"かく,にがて"_s : u"よむ,にがて"_s);
    for (int k = 0; k < 10; ++k) {
        const SampleProblem &p = sampleProblems().at(k % 2 == 0 ? 3 : 5);
        QCOMPARE(state.mondai_bun[k], p.sentence);
        QCOMPARE(state.iti[k], qint16(p.position));
        QCOMPARE(state.mojisu[k], qint16(p.length));
        // The kanji goes where reading a set puts it for the drill; the other array is left.
        QCOMPARE(kaki_mode ? state.kotae[k] : state.kanji_kotae[k], p.kanji);
        QCOMPARE(kaki_mode ? state.kanji_kotae[k] : state.kotae[k], u"前"_s);
    }
    QCOMPARE(state.mondai_bun[10], QString());

    // Nothing weak in the drill: nothing changes.
    SharedState untouched = state;
    untouched.kaki_mode = kaki_mode;
    env.writeBytes(u"kanji25.nig"_s, "0\r\n");
    QVERIFY(!loadWeakSet(state, readWeak(state, env.store)));
    QCOMPARE(state.gakusyu_naiyou, untouched.gakusyu_naiyou);
    QVERIFY(state.mondai_bun == untouched.mondai_bun);
}

QTEST_GUILESS_MAIN(TestWeakMemory)
#include "tst_weak_memory.moc"
