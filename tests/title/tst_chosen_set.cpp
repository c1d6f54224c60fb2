/*
 * Checks how a chosen problem set is named as learned content and how it is loaded into the
 * program state. The naming test calls learnedContent alone. The loading tests put a set, a
 * damaged set or no file at all into a fresh TestEnvironment, call loadChosenSet, and compare the
 * returned message and the state.
 */
#include "chosen_set.h"

#include "test_environment.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestChosenSet : public QObject {
    Q_OBJECT
private slots:
    void namesLearnedContent_data();
    void namesLearnedContent();
    void loadsForTheMode_data();
    void loadsForTheMode();
    void refusesUnreadableSet_data();
    void refusesUnreadableSet();
};

void TestChosenSet::namesLearnedContent_data()
{
    QTest::addColumn<bool>("kaki_mode");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("content");
    QTest::newRow("reading") << false << u"どうぶつ.ka5"_s << u"よむ,どうぶつ"_s;
    QTest::newRow("writing") << true << u"どうぶつ.ka5"_s << u"かく,どうぶつ"_s;
    // The extension is cut whatever its case.
    QTest::newRow("capital extension") << false << u"SETS.KA5"_s << u"よむ,SETS"_s;
    // Just the last extension goes, so the dot in 5.1 stays.
    QTest::newRow("dots inside the name") << true << u"5.1 くみ.ka5"_s << u"かく,5.1 くみ"_s;
    // Nothing is left of the name, but the comma after the mode is still written.
    QTest::newRow("only the extension") << false << u".ka5"_s << u"よむ,"_s;
}

void TestChosenSet::namesLearnedContent()
{
    QFETCH(bool, kaki_mode);
    QFETCH(QString, fileName);
    QFETCH(QString, content);
    QCOMPARE(learnedContent(kaki_mode, fileName), content);
}

void TestChosenSet::loadsForTheMode_data()
{
    QTest::addColumn<bool>("kaki_mode");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestChosenSet::loadsForTheMode()
{
    QFETCH(bool, kaki_mode);
    TestEnvironment env;
    // The set lies in a problem folder of its own, not in the program folder.
    const QString sets = env.path(u"もんだい"_s);
    QVERIFY(QDir().mkpath(sets));
    QFile file(QDir(sets).filePath(u"どうぶつ.ka5"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(sampleProblemSetBytes());
    // Closing flushes the buffered bytes, so the whole set is on disk before it is loaded.
    file.close();
    env.state.kaki_mode = kaki_mode;

    const std::optional<Message> message = loadChosenSet(env.state, sets, u"どうぶつ.ka5"_s);
    // No message becomes an empty prompt, so a failing run prints the text of the message that
    // came instead.
    QCOMPARE(message.value_or(Message{}).prompt, QString());
    QCOMPARE(env.state.gakusyu_naiyou, kaki_mode ? u"かく,どうぶつ"_s : u"よむ,どうぶつ"_s);
    // This is the index of the last problem, not the count: ten problems run from 0 to 9.
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    for (int k = 0; k <= 9; ++k) {
        const SampleProblem &problem = sampleProblems().at(k);
        QCOMPARE(env.state.mondai_bun[k], problem.sentence);
        // The word goes where the chosen drill looks for it.
        QCOMPARE(kaki_mode ? env.state.kotae[k] : env.state.kanji_kotae[k], problem.kanji);
        // The other drill's array has to stay empty at the same index.
        QCOMPARE(kaki_mode ? env.state.kanji_kotae[k] : env.state.kotae[k], QString());
        QCOMPARE(env.state.iti[k], qint16(problem.position));
    }
}

void TestChosenSet::refusesUnreadableSet_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    // A missing and an empty file both have no bytes; the first column tells them apart.
    QTest::newRow("missing file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    // The first line says 9, but a single problem line follows.
    QTest::newRow("fewer problems than counted")
        << true << QByteArray("9\r\n\"only one\",\"x\",1,1\r\n");
    QTest::newRow("negative count") << true << QByteArray("-1\r\n");
}

void TestChosenSet::refusesUnreadableSet()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    if (present)
        env.writeBytes(u"こわれた.ka5"_s, bytes);
    // An earlier content that this file name could not produce, so any overwriting would show.
    env.state.gakusyu_naiyou = u"よむ,まえ"_s;

    const std::optional<Message> message =
        loadChosenSet(env.state, env.folder.path(), u"こわれた.ka5"_s);
    QVERIFY(message.has_value());
    QCOMPARE(message->prompt, u"この問題は読み込めません。"_s);
    QCOMPARE(message->title, u"エラー"_s);
    // A refused set leaves the learned content of the drill before.
    QCOMPARE(env.state.gakusyu_naiyou, u"よむ,まえ"_s);
}

QTEST_GUILESS_MAIN(TestChosenSet)
#include "tst_chosen_set.moc"
