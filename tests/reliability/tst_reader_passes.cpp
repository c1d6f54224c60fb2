// Every reader of the program's files reads in one pass: however its items and blank lines are
// laid out, the bytes the item reader looks at grow with the size of the file, never with the
// size times the number of items. Counted, not timed.

#include "item_reader.h"
#include "learner_list.h"
#include "problem_set_file.h"
#include "results_file.h"
#include "settings_file.h"
#include "shared_state.h"
#include "test_environment.h"
#include "weak_file.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Read = std::function<void(ItemReader &)>;

// What comes before the blank lines, and how it is read. Every blank line is an item of its
// own (an empty one) as long as something follows it, which the data's last line does; inside
// quotes the blank lines belong to the quoted item.
struct Kind {
    QByteArray head;
    Read read;
    QByteArray tail = "x\r\n"; // the data's last line
};

QByteArray repeated(const QByteArray &piece, qsizetype times)
{
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

Kind kind(const QString &name)
{
    if (name == u"learner list")
        return {" 32767 \r\n", [](ItemReader &r) { QCOMPARE(readLearnerList(r).size(), 32767); }};
    if (name == u"results file")
        return {"100\r\n", [](ItemReader &r) { QCOMPARE(int(readResults(r).kiroku_su()), 100); }};
    if (name == u"settings file")
        return {QByteArray(), [](ItemReader &r) { QVERIFY(!readSettings(r).has_value()); }};
    if (name == u"weak file")
        return {"200\r\n", [](ItemReader &r) {
                    const WeakFileRead read = readWeakItems(r);
                    QCOMPARE(read.state, DataStatus::Damaged);
                    QCOMPARE(read.entries.size(), 0);
                }};
    // One problem whose sentence holds all the blank lines: one huge line.
    if (name == u"weak file, one sentence")
        return {cp932(u"1\r\n\"かわ"_s),
                [](ItemReader &r) {
                    const WeakFileRead read = readWeakItems(r);
                    QCOMPARE(read.state, DataStatus::Read);
                    QCOMPARE(read.entries.size(), 1);
                    QVERIFY(read.entries.first().problem.mondai_bun.startsWith(u"かわ"_s));
                    QCOMPARE(read.entries.first().problem.kanji, u"川"_s);
                },
                cp932(u"\",\"川\",1,2,\"よむ\",1,1,\"2026/12/18\",\"\",0\r\n"_s)};
    if (name == u"problem set")
        return {"9\r\n", [](ItemReader &r) {
                    SharedState state;
                    QVERIFY(readProblemSet(state, r, false));
                    QCOMPARE(state.mondai_bun[9], QString());
                }};
    // Plain items, each followed by a question whether the data has ended.
    return {QByteArray(), [](ItemReader &r) {
                for (int items = 0; items < 20000; ++items) {
                    QVERIFY(r.readString().has_value());
                    QVERIFY(!r.atEnd());
                }
            }};
}

} // namespace

class TestReaderPasses : public QObject {
    Q_OBJECT
private slots:
    void blankLinesAreReadOnce_data();
    void blankLinesAreReadOnce();
};

void TestReaderPasses::blankLinesAreReadOnce_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("blank");
    QTest::addColumn<int>("megabytes"); // of blank lines after the items
    for (const QString &reader :
         {u"learner list"_s, u"results file"_s, u"settings file"_s, u"problem set"_s,
          u"weak file"_s, u"weak file, one sentence"_s, u"items"_s}) {
        for (const auto &[blankName, blank] : {std::pair{"CR LF", QByteArray("\r\n")},
                                               std::pair{"blanks and LF", QByteArray(" \t\n")}})
            for (int megabytes : {1, 4})
                QTest::newRow(qPrintable(
                    u"%1, %2, %3 MB"_s.arg(reader, QLatin1String(blankName)).arg(megabytes)))
                    << reader << blank << megabytes;
    }
    // The largest file the reader takes: 32767 names and then blank lines up to 16 MiB.
    QTest::newRow("learner list, CR LF, 16 MiB") << u"learner list"_s << QByteArray("\r\n") << 16;
}

void TestReaderPasses::blankLinesAreReadOnce()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, blank);
    QFETCH(int, megabytes);
    const Kind k = kind(reader);
    const qsizetype room =
        qMin<qsizetype>(qsizetype(megabytes) * 1024 * 1024, ItemReader::maxFileSize) -
        k.head.size();
    const QByteArray &tail = k.tail;
    const QByteArray data = k.head + repeated(blank, (room - tail.size()) / blank.size()) + tail;
    QVERIFY(data.size() <= ItemReader::maxFileSize);
    ItemReader r(data);
    k.read(r);
    if (QTest::currentTestFailed())
        return;
    const double perByte = double(r.bytesExamined()) / double(data.size());
    qInfo("%s: %lld bytes, %lld looked at, %.2f a byte", qPrintable(reader), qlonglong(data.size()),
          qlonglong(r.bytesExamined()), perByte);
    // A few looks at each byte at most, whatever the size: one pass.
    QVERIFY2(perByte <= 4.0, qPrintable(QString::number(perByte)));
}

QTEST_GUILESS_MAIN(TestReaderPasses)
#include "tst_reader_passes.moc"
