/*
 * Checks the reading and writing of problem set files through SharedState: mondai_yomikomi() fills
 * it from a file and mondai_hozon() writes it out. The file begins with the index of the last
 * record, and each record holds a sentence, an answer, a position and a length in characters. The
 * third argument of the read decides whether the answers go to kotae or to kanji_kotae. Files come
 * from a TestEnvironment folder or from the fixtures, and most text is turned into bytes by
 * cp932().
 */
#include "problem_set_file.h"
#include "sjis.h"
#include "test_environment.h"

#include <QFile>
#include <QTest>

namespace {

// MANAPON_FIXTURES has to be a string literal, because it is joined to the slash at compile time.
// The name is taken as Latin-1, so it must not hold Japanese.
QString fixture(const char *name)
{
    return QStringLiteral(MANAPON_FIXTURES "/") + QLatin1String(name);
}

} // namespace

class TestProblemSetFile : public QObject {
    Q_OBJECT
private slots:
    void readsEditorFileInBothModes();
    void readsFileMadeByIndependentEncoder();
    void partialReads_data();
    void partialReads();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void writesEditorBytes();
    void commaInSentenceSurvives();
    void failedWriteKeepsOldFile();
};

void TestProblemSetFile::readsEditorFileInBothModes()
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("s.ka5"), sampleProblemSetBytes());
    // Each mode gets a state of its own, so that the answer array it does not fill can be seen to
    // stay empty.
    SharedState reading;
    QVERIFY(mondai_yomikomi(reading, env.path(QStringLiteral("s.ka5")), false));
    SharedState writing;
    QVERIFY(mondai_yomikomi(writing, env.path(QStringLiteral("s.ka5")), true));

    // The index of the last record, not the number of records: 9 stands for the ten records 0 to
    // 9.
    QCOMPARE(reading.mondai_saigo, qint16(9));
    QCOMPARE(reading.mondai_bun[0], QStringLiteral("かわであそぶ。"));
    QCOMPARE(reading.kanji_kotae[0], QStringLiteral("川"));
    QCOMPARE(reading.kotae[0], QString());
    QCOMPARE(writing.kotae[0], QStringLiteral("川"));
    QCOMPARE(writing.kanji_kotae[0], QString());
    QCOMPARE(reading.mondai_bun, writing.mondai_bun);
    QCOMPARE(reading.iti, writing.iti);
    QCOMPARE(reading.mojisu, writing.mojisu);
    QCOMPARE(reading.iti[2], qint16(4));
    QCOMPARE(reading.mojisu[4], qint16(1));
    QCOMPARE(reading.mondai_bun[10], QString());
}

void TestProblemSetFile::readsFileMadeByIndependentEncoder()
{
    // Made with: iconv -f UTF-8 -t CP932
    SharedState state;
    // The bytes do not come from cp932(), so a mistake in the program's own encoding cannot cancel
    // itself out here.
    QVERIFY(mondai_yomikomi(state, fixture("iconv_set.ka5"), true));
    QCOMPARE(state.mondai_bun[9], QStringLiteral("いしをひろう。"));
    QCOMPARE(state.kotae[9], QStringLiteral("石"));
    QCOMPARE(state.mojisu[4], qint16(1));
}

void TestProblemSetFile::partialReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("saigo");
    QTest::addColumn<int>("recordsStored");

    QString nine = QStringLiteral("9\r\n");
    // One arg() call fills both places, so record 3 reads "s3","k3",1,1. Records 0 to 8 are made,
    // and the read fails on looking for record 9.
    for (int k = 0; k < 9; ++k)
        nine += QStringLiteral("\"s%1\",\"k%1\",1,1\r\n").arg(k);
    QTest::newRow("count 9 with nine records") << nine << false << 9 << 9;

    QString twelve = QStringLiteral("12\r\n");
    // Thirteen records match the count of 12, yet only records 0 to 9 are stored and the read
    // fails.
    for (int k = 0; k < 13; ++k)
        twelve += QStringLiteral("\"s%1\",\"k%1\",1,1\r\n").arg(k);
    QTest::newRow("count 12") << twelve << false << 12 << 10;

    QString four = QStringLiteral("4\r\n");
    // A count of 4 needs the five records 0 to 4, so this shorter set is complete.
    for (int k = 0; k < 5; ++k)
        four += QStringLiteral("\"s%1\",\"k%1\",1,1\r\n").arg(k);
    QTest::newRow("count 4") << four << true << 4 << 5;

    QTest::newRow("record on one line with line ends as separators")
        << QStringLiteral("0\r\n\"s0\"\r\n\"k0\"\r\n1\r\n1\r\n") << true << 0 << 1;
    // Record 1 ends after its answer, but its sentence is already stored: records are not held
    // back until they are whole.
    QTest::newRow("end of file inside a record")
        << QStringLiteral("1\r\n\"s0\",\"k0\",1,1\r\n\"s1\",\"k1\"") << false << 1 << 2;
}

void TestProblemSetFile::partialReads()
{
    QFETCH(QString, text);
    QFETCH(bool, succeeds);
    QFETCH(int, saigo);
    QFETCH(int, recordsStored);
    TestEnvironment env;
    env.writeBytes(QStringLiteral("p.ka5"), cp932(text));
    SharedState state;
    // Marks each sentence beforehand, so that one the read never reached can be told from one it
    // stored.
    for (int k = 0; k < 10; ++k)
        state.mondai_bun[k] = QStringLiteral("old");
    QCOMPARE(mondai_yomikomi(state, env.path(QStringLiteral("p.ka5")), true), succeeds);
    // Holds for the failing rows too: the count is kept even when the records after it cannot be
    // read. A caller must not expect the earlier contents after a failed read.
    QCOMPARE(int(state.mondai_saigo), saigo);
    for (int k = 0; k < 10; ++k) {
        const QString expected =
            k < recordsStored ? QStringLiteral("s%1").arg(k) : QStringLiteral("old");
        QCOMPARE(state.mondai_bun[k], expected);
    }
}

void TestProblemSetFile::damagedFilesFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    // The length is given because the first byte is zero, at which a plain literal would end and
    // leave an empty array.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x01\x82", 5);
    QTest::newRow("invalid Shift_JIS in a sentence")
        << QByteArray("0\r\n\"\xff\xff\",\"k\",1,1\r\n");
    QTest::newRow("count outside 16 bits") << QByteArray("70000\r\n");
    QTest::newRow("position outside 16 bits") << QByteArray("0\r\n\"s\",\"k\",40000,1\r\n");
    // As an index of the last record, -1 would mean a set without records; it is taken as damage.
    QTest::newRow("negative count") << QByteArray("-1\r\n");
    QTest::newRow("unclosed quote") << QByteArray("0\r\n\"s,k,1,1\r\n");
}

void TestProblemSetFile::damagedFilesFail()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeBytes(QStringLiteral("bad.ka5"), bytes);
    SharedState state;
    QVERIFY(!mondai_yomikomi(state, env.path(QStringLiteral("bad.ka5")), false));
    QVERIFY(!mondai_yomikomi(state, env.path(QStringLiteral("missing.ka5")), false));
}

void TestProblemSetFile::writesEditorBytes()
{
    TestEnvironment env;
    SharedState state;
    // Read with true so that the answers are in kotae, the array mondai_hozon() takes them from.
    QVERIFY(mondai_yomikomi(state, fixture("iconv_set.ka5"), true));
    QCOMPARE(mondai_hozon(state, env.path(QStringLiteral("out.ka5"))), DataStatus::Saved);
    QFile original(fixture("iconv_set.ka5"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(env.readBytes(QStringLiteral("out.ka5")), original.readAll());
}

void TestProblemSetFile::commaInSentenceSurvives()
{
    TestEnvironment env;
    SharedState state;
    // An index of 0 means one record, so one line follows the count in the file.
    state.mondai_saigo = 0;
    state.mondai_bun[0] = QStringLiteral("あ、い,う");
    state.kotae[0] = QStringLiteral("字");
    state.iti[0] = 3;
    state.mojisu[0] = 0;
    QCOMPARE(mondai_hozon(state, env.path(QStringLiteral("c.ka5"))), DataStatus::Saved);
    QCOMPARE(env.readBytes(QStringLiteral("c.ka5")),
             cp932(QStringLiteral("0\r\n\"あ、い,う\",\"字\",3,0\r\n")));
    // A fresh state, so that the values compared below can only have come from the file.
    SharedState back;
    QVERIFY(mondai_yomikomi(back, env.path(QStringLiteral("c.ka5")), true));
    QCOMPARE(back.mondai_bun[0], state.mondai_bun[0]);
    QCOMPARE(back.iti[0], qint16(3));
}

void TestProblemSetFile::failedWriteKeepsOldFile()
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("keep.ka5"), sampleProblemSetBytes());
    SharedState state;
    // CP932 has no code for this character, so the text cannot be stored. The file must still hold
    // its old bytes, which rules out emptying it before the text is encoded.
    state.mondai_bun[0] = QStringLiteral("😀");
    QCOMPARE(mondai_hozon(state, env.path(QStringLiteral("keep.ka5"))), DataStatus::Unstorable);
    QCOMPARE(env.readBytes(QStringLiteral("keep.ka5")), sampleProblemSetBytes());
}

QTEST_GUILESS_MAIN(TestProblemSetFile)
#include "tst_problem_set_file.moc"
