/*
 * Checks how the results file is named, read, appended to, edited and cleared, byte for byte on
 * real files in temporary folders. The helpers build files in the stored form: a count line, then
 * five quoted lines for each record, in cp932. Most tests write such a file, let kiroku_yomu() or
 * a FolderStore work on it, and compare the status and the bytes left behind. The data rows stress
 * what must not be lost: a file that is short, damaged or full keeps its bytes when a run is
 * added. The last test has a second thread replace the file during a save.
 */
#include "folder_store.h"
#include "item_reader.h"
#include "memory_settings_store.h"
#include "program_folder.h"
#include "results_file.h"
#include "sample_data.h"
#include "shared_state.h"
#include "sjis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// One record as the file holds it: five quoted fields, each on its own line.
QString recordLines(const QString &namae, const QString &hiduke, const QString &gakunen,
                    const QString &naiyou, const QString &tokuten)
{
    // The fields go in as they are, with no escaping, so a caller that passes a quote inside a
    // field builds a malformed record.
    QString text;
    for (const QString &field : {namae, hiduke, gakunen, naiyou, tokuten})
        text += u'"' + field + QStringLiteral("\"\r\n");
    return text;
}

// The points go round in steps of eleven: record 1 has 10点, record 10 has 100点 and record 11 has
// 0点 again. The day is padded to two digits but not limited, so record 101 carries 2026/01/101;
// the reader has to take the date as plain text.
QString sampleRecord(int n)
{
    return recordLines(QStringLiteral("なまえ%1").arg(n),
                       QStringLiteral("2026/01/%1").arg(n, 2, 10, QChar(u'0')),
                       QStringLiteral("３年"), QStringLiteral("よむ,どうぶつ"),
                       QStringLiteral("%1点").arg((n % 11) * 10));
}

// A file holding count and then the sample records 1 to present.
QByteArray sampleFile(int count, int present)
{
    // The count is written without regard to the records that follow, so a row can make the two
    // disagree. sampleFile(3, 2) with one more record added by hand is also how the expected
    // result of an append is built.
    QString text = QString::number(count) + QStringLiteral("\r\n");
    for (int n = 1; n <= present; ++n)
        text += sampleRecord(n);
    return cp932(text);
}

// The order must be that of the lines in the file, since the result is compared with lists written
// in that order.
QStringList fieldsOf(const ResultRecord &r)
{
    return {r.namae, r.hiduke, r.gakunen, r.naiyou, r.tokuten};
}

// A file that is missing or cannot be opened gives the same empty array as an empty file. Tests
// that need to tell these apart ask QFile::exists() as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QFile closes when it goes out of scope, which flushes its buffer, so code that reads the
// path after this call sees all the bytes.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The learner file belongs to the name はなこ. runsOperations() puts that same name into the state,
// and the two must be changed together.
const QString shared = QStringLiteral("kanji25.dat");
const QString learner = QStringLiteral("k5はなこ.dat");

} // namespace

Q_DECLARE_METATYPE(DataStatus)

class TestResultsFile : public QObject {
    Q_OBJECT
private slots:
    void choosesFile_data();
    void choosesFile();
    void reads_data();
    void reads();
    void readsNoFileAndFolder();
    void writesOrKeeps_data();
    void writesOrKeeps();
    void runsOperations_data();
    void runsOperations();
    void failedWriteKeepsNothingHalf();
    void shortFileIsReadAgainUntilWhole();
};

void TestResultsFile::choosesFile_data()
{
    QTest::addColumn<bool>("kojin_kiroku");
    QTest::addColumn<QString>("siyousya");
    QTest::addColumn<QString>("expected"); // empty: no file may be used
    QTest::newRow("everybody") << false << QString() << shared;
    // With the shared file in use the name plays no part, so one left from an earlier learner must
    // not change the result.
    QTest::newRow("everybody, a name left over") << false << QStringLiteral("はなこ") << shared;
    QTest::newRow("learner") << true << QStringLiteral("はなこ") << learner;
    // The name becomes part of a file name. One that holds a path must give no file at all, not a
    // file somewhere outside the folder.
    QTest::newRow("learner with a path") << true << QStringLiteral("../x") << QString();
    QTest::newRow("learner absolute") << true << QStringLiteral("/tmp/x") << QString();
    QTest::newRow("learner without a name") << true << QString() << QString();
    QTest::newRow("learner with a quote") << true << QStringLiteral("a\"b") << QString();
}

void TestResultsFile::choosesFile()
{
    QFETCH(bool, kojin_kiroku);
    QFETCH(QString, siyousya);
    QFETCH(QString, expected);
    // No file name comes back as an empty optional, which value_or() turns into the empty string
    // used for it in the rows.
    const auto name = resultsFileName(kojin_kiroku, siyousya);
    QCOMPARE(name.value_or(QString()), expected);
}

// Three outcomes are told apart here. Read means that the records asked for were there, Short that
// the file ended before them, and Damaged that something in it could not be understood. In the
// last two cases the records read up to that point are still handed over.
void TestResultsFile::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DataStatus>("state");
    QTest::addColumn<QList<QStringList>>("records");

    const QStringList r1{QStringLiteral("なまえ1"), QStringLiteral("2026/01/01"),
                         QStringLiteral("３年"), QStringLiteral("よむ,どうぶつ"),
                         QStringLiteral("10点")};
    const QStringList r2{QStringLiteral("なまえ2"), QStringLiteral("2026/01/02"),
                         QStringLiteral("３年"), QStringLiteral("よむ,どうぶつ"),
                         QStringLiteral("20点")};

    QTest::newRow("count 0") << QByteArray("0\r\n") << DataStatus::Read << QList<QStringList>{};
    QTest::newRow("count 0 printed with blanks")
        << QByteArray(" 0 \r\n") << DataStatus::Read << QList<QStringList>{};
    QTest::newRow("two records") << sampleFile(2, 2) << DataStatus::Read
                                 << QList<QStringList>{r1, r2};
    // Commas inside the quotes belong to the field, so the content stays one field. The name
    // written as two quotes is read as an empty string and still takes its place as the first of
    // the five.
    QTest::newRow("comma inside content and empty name")
        << cp932(QStringLiteral(
               "1\r\n\"\"\r\n\"26/12/20\"\r\n\"５年\"\r\n\"かく,山,川\"\r\n\"100点\"\r\n"))
        << DataStatus::Read
        << QList<QStringList>{{QString(), QStringLiteral("26/12/20"), QStringLiteral("５年"),
                               QStringLiteral("かく,山,川"), QStringLiteral("100点")}};
    QTest::newRow("line feeds only") << QByteArray(sampleFile(1, 1)).replace("\r\n", "\n")
                                     << DataStatus::Read << QList<QStringList>{r1};
    // The count decides: with a count of 1 the second record is ignored, and the file still passes
    // as fully read.
    QTest::newRow("count below the records present")
        << sampleFile(1, 2) << DataStatus::Read << QList<QStringList>{r1};

    // The same values as sampleRecord() writes, but without quotes and line ends. A change to one
    // must be made to the other.
    QList<QStringList> first101;
    for (int n = 1; n <= 101; ++n) {
        first101.append({QStringLiteral("なまえ%1").arg(n),
                         QStringLiteral("2026/01/%1").arg(n, 2, 10, QChar(u'0')),
                         QStringLiteral("３年"), QStringLiteral("よむ,どうぶつ"),
                         QStringLiteral("%1点").arg((n % 11) * 10)});
    }
    // Reading stops at 101 records, and stopping there is not an error: the state is Read although
    // two more records follow.
    QTest::newRow("count above 101 reads 101")
        << sampleFile(103, 103) << DataStatus::Read << first101;
    // Held in 16 signed bits, 99999 would turn into -31073 and look like a negative count. It has
    // to be limited to 101 as a larger number instead.
    QTest::newRow("count beyond 16 bits reads 101")
        << sampleFile(99999, 103) << DataStatus::Read << first101;
    // Even after the limit of 101 the file has just two records to offer, so it is Short.
    QTest::newRow("count above what is there")
        << sampleFile(150, 2) << DataStatus::Short << QList<QStringList>{r1, r2};
    // The file ends after two of the five fields of record 2. The record still counts, with its
    // three other fields empty, so the table has two rows.
    QTest::newRow("cut inside a record keeps its fields")
        << cp932(QStringLiteral("2\r\n") + sampleRecord(1) +
                 QStringLiteral("\"なまえ2\"\r\n\"2026/01/02\"\r\n"))
        << DataStatus::Short
        << QList<QStringList>{r1, {r2.at(0), r2.at(1), QString(), QString(), QString()}};
    // A file without a count is Short, not Damaged and not a table with 0 records. That matters
    // for saving, because a Short file is not written over when a run is added.
    QTest::newRow("empty file") << QByteArray() << DataStatus::Short << QList<QStringList>{};
    QTest::newRow("blank lines only")
        << QByteArray("\r\n  \r\n") << DataStatus::Short << QList<QStringList>{};
    // The byte 0x82 begins a two-byte character in Shift_JIS, and the quote after it cannot be the
    // second byte. Reading ends there: record 1 is kept, and the sound record 3 is not reached.
    QTest::newRow("not Shift_JIS in record 2")
        << (cp932(QStringLiteral("3\r\n") + sampleRecord(1)) + QByteArray("\"\x82\"\r\n") +
            cp932(sampleRecord(3)))
        << DataStatus::Damaged << QList<QStringList>{r1};
    // Unlike a file that ends between two fields, one that ends inside a quoted field is Damaged.
    QTest::newRow("quote never closed")
        << (cp932(QStringLiteral("2\r\n") + sampleRecord(1)) + QByteArray("\"abc\r\n"))
        << DataStatus::Damaged << QList<QStringList>{r1};
    // The name's quote runs to the line end: the next line's quote does not close it, and
    // the file is not read as a record whose name holds a line end.
    QTest::newRow("name not closed before its line end")
        << cp932(QStringLiteral("1\r\n\"い\r\n\"2026/12/02\"\r\n\"５年\"\r\n\"よむ,どうぶつ\"\r\n"
                                "\"80点\"\r\n") +
                 sampleRecord(2))
        << DataStatus::Damaged << QList<QStringList>{};
    QTest::newRow("count is a word") << cp932(QStringLiteral("さん\r\n") + sampleRecord(1))
                                     << DataStatus::Damaged << QList<QStringList>{};
    // The number itself is well formed, but a count below zero is treated as damage, not as an
    // empty table.
    QTest::newRow("negative count")
        << QByteArray("-1\r\n") << DataStatus::Damaged << QList<QStringList>{};
}

void TestResultsFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DataStatus, state);
    QFETCH(QList<QStringList>, records);
    QTemporaryDir dir;
    const QString path = dir.filePath(shared);
    writeAll(path, bytes);

    const ResultsTable table = kiroku_yomu(path);
    QCOMPARE(table.readState(), state);
    QCOMPARE(int(table.kiroku_su()), int(records.size()));
    QList<QStringList> read;
    for (const ResultRecord &r : table.records())
        read.append(fieldsOf(r));
    QCOMPARE(read, records);
    QCOMPARE(readAll(path), bytes); // reading never changes the file
}

void TestResultsFile::readsNoFileAndFolder()
{
    QTemporaryDir dir;
    const ResultsTable missing = kiroku_yomu(dir.filePath(shared));
    QCOMPARE(missing.readState(), DataStatus::Missing);
    QCOMPARE(int(missing.kiroku_su()), 0);
    QVERIFY(!QFile::exists(dir.filePath(shared)));

    // A folder takes the very name of the results file, so the path exists but cannot be read as a
    // file. This has to be told apart from Missing, which stands for no file yet.
    QVERIFY(QDir(dir.path()).mkdir(shared));
    const ResultsTable folder = kiroku_yomu(dir.filePath(shared));
    // Anything but a regular file is never read.
    QCOMPARE(folder.readState(), DataStatus::Refused);
    QCOMPARE(int(folder.kiroku_su()), 0);
}

void TestResultsFile::writesOrKeeps_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("naiyou"); // content of a record appended before writing
    QTest::addColumn<DataStatus>("result");
    QTest::addColumn<QByteArray>("after"); // empty: the file is left as it was

    // The record that writesOrKeeps() is expected to add. Its grade is ３年 because the sample
    // records have that grade and the test copies the grade of the last one; for a missing file
    // the row below has １年 instead.
    const QByteArray added = cp932(
        QStringLiteral("\"\"\r\n\"26/12/20\"\r\n\"３年\"\r\n\"かく,テスト\"\r\n\"80点\"\r\n"));
    QTest::newRow("appended to two") << sampleFile(2, 2) << QStringLiteral("かく,テスト")
                                     << DataStatus::Saved << QByteArray(sampleFile(3, 2) + added);
    QTest::newRow("missing file is made")
        << QByteArray() << QStringLiteral("かく,テスト") << DataStatus::Saved
        << cp932(QStringLiteral(
               "1\r\n\"\"\r\n\"26/12/20\"\r\n\"１年\"\r\n\"かく,テスト\"\r\n\"80点\"\r\n"));
    // A file that ends before its count is never written back: on a network share it is
    // another machine's save not all in sight yet, and its records would be lost.
    QTest::newRow("short file is left as it was")
        << sampleFile(9, 2) << QStringLiteral("かく,テスト") << DataStatus::Short << QByteArray();
    QTest::newRow("a count whose records are not in sight")
        << QByteArray("4\r\n") << QStringLiteral("かく,テスト") << DataStatus::Short
        << QByteArray();
    // Reading accepts 101 records but storing stops at 100. The file here is already at that
    // limit, so the new record is turned down and the 100 old ones stay untouched.
    QTest::newRow("101 records are not written")
        << sampleFile(100, 100) << QStringLiteral("かく,テスト") << DataStatus::Full
        << QByteArray();
    QTest::newRow("damaged file is kept")
        << (cp932(QStringLiteral("3\r\n") + sampleRecord(1)) + QByteArray("\"\x82\"\r\n"))
        << QStringLiteral("かく,テスト") << DataStatus::Damaged << QByteArray();
    QTest::newRow("a name not closed before its line end is kept")
        << cp932(QStringLiteral("1\r\n\"い\r\n\"2026/12/02\"\r\n\"５年\"\r\n\"よむ,どうぶつ\"\r\n"
                                "\"80点\"\r\n") +
                 sampleRecord(2))
        << QStringLiteral("かく,テスト") << DataStatus::Damaged << QByteArray();
    // A field that cannot be stored stops the whole save. No character is dropped or replaced, and
    // the two records already there keep their bytes.
    QTest::newRow("quote in a field") << sampleFile(2, 2) << QStringLiteral("かく,\"テスト\"")
                                      << DataStatus::Unstorable << QByteArray();
    QTest::newRow("character without cp932 form")
        << sampleFile(2, 2) << QStringLiteral("かく,테스트") << DataStatus::Unstorable
        << QByteArray();
}

void TestResultsFile::writesOrKeeps()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, naiyou);
    QFETCH(DataStatus, result);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(shared);
    // An empty array stands for no file, so these rows cannot describe a file of zero length.
    if (!before.isEmpty())
        writeAll(path, before);

    const ResultsTable table = kiroku_yomu(path);
    // The pointer from lastRecord() is null for a table without records, as with a missing file,
    // so it is tested before its grade is used.
    const QString grade = table.lastRecord() ? table.lastRecord()->gakunen : QStringLiteral("１年");
    const ProgramFolder folder(dir.path());
    MemorySettingsStore settings;
    FolderStore store(folder, settings);
    QCOMPARE(store.addRun(LearnerChoice{}, ResultRecord{QString(), QStringLiteral("26/12/20"),
                                                        grade, naiyou, QStringLiteral("80点")}),
             result);
    // An empty "after" stands for the bytes from before. For the rows that expect a refusal this
    // proves that the file was not even rewritten in another form.
    QCOMPARE(readAll(path), after.isEmpty() ? before : after);
}

void TestResultsFile::runsOperations_data()
{
    // What one opening of the results table does to the files: "run" is the table loaded
    // after a drill (the record of the run appended and saved), "ok:name:grade" the table
    // opened to be looked at and closed with OK after a name was typed and a grade chosen,
    // "run+ok:name:grade" both in one opening, "clear" emptying the file. Each row starts
    // from the files given and checks both files byte for byte afterwards.
    QTest::addColumn<QByteArray>("sharedBefore");  // empty: no such file
    QTest::addColumn<QByteArray>("learnerBefore"); // empty: no such file
    QTest::addColumn<bool>("kojin_kiroku");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QByteArray>("sharedAfter");
    QTest::addColumn<QByteArray>("learnerAfter");

    // This is the form in which the program writes an empty table. The one with blanks, below, is
    // accepted when read and gives way to this form at the next save.
    const QByteArray zero("0\r\n");
    const QByteArray printedZero(" 0 \r\n");
    // The run that the state in runsOperations() produces on an empty shared file: no name, the
    // first grade caption, and 70点 for seikai_su 7.
    const QString run1 = recordLines(QString(), QStringLiteral("26/12/20"), QStringLiteral("１年"),
                                     QStringLiteral("かく,どうぶつ"), QStringLiteral("70点"));

    QTest::newRow("count 0, a run")
        << zero << QByteArray() << false << QStringList{QStringLiteral("run")}
        << cp932(QStringLiteral("1\r\n") + run1) << QByteArray();
    QTest::newRow("count 0 printed, a run")
        << printedZero << QByteArray() << false << QStringList{QStringLiteral("run")}
        << cp932(QStringLiteral("1\r\n") + run1) << QByteArray();
    QTest::newRow("three records, a run takes the grade of record 3")
        << cp932(QStringLiteral("3\r\n") + sampleRecord(1) + sampleRecord(2) +
                 recordLines(QStringLiteral("じろう"), QStringLiteral("26/12/19"),
                             QStringLiteral("６年"), QStringLiteral("よむ,やま"),
                             QStringLiteral("0点")))
        << QByteArray() << false << QStringList{QStringLiteral("run")}
        << cp932(QStringLiteral("4\r\n") + sampleRecord(1) + sampleRecord(2) +
                 recordLines(QStringLiteral("じろう"), QStringLiteral("26/12/19"),
                             QStringLiteral("６年"), QStringLiteral("よむ,やま"),
                             QStringLiteral("0点")) +
                 recordLines(QString(), QStringLiteral("26/12/20"), QStringLiteral("６年"),
                             QStringLiteral("かく,どうぶつ"), QStringLiteral("70点")))
        << QByteArray();
    // The run is first stored with an empty name and １年, then OK replaces those two fields. Date,
    // content and points must come through the edit unchanged.
    QTest::newRow("a run, then OK with a name and grade")
        << zero << QByteArray() << false << QStringList{QStringLiteral("run+ok:たろう:５年")}
        << QByteArray("1\r\n\"") + cp932(QStringLiteral("たろう")) + "\"\r\n\"26/12/20\"\r\n\"" +
               cp932(QStringLiteral("５年")) + "\"\r\n\"" + cp932(QStringLiteral("かく,どうぶつ")) +
               "\"\r\n\"70" + cp932(QStringLiteral("点")) + "\"\r\n"
        << QByteArray();
    QTest::newRow("OK with an empty name writes two quotes")
        << cp932(QStringLiteral("1\r\n") + sampleRecord(1)) << QByteArray() << false
        << QStringList{QStringLiteral("ok::２年")}
        << cp932(QStringLiteral("1\r\n") +
                 recordLines(QString(), QStringLiteral("2026/01/01"), QStringLiteral("２年"),
                             QStringLiteral("よむ,どうぶつ"), QStringLiteral("10点")))
        << QByteArray();
    // There is no record to take the name and grade, yet OK still saves: the count changes from
    // its form with blanks to the plain one.
    QTest::newRow("OK on an empty file writes the count 0")
        << printedZero << QByteArray() << false << QStringList{QStringLiteral("ok:たろう:３年")}
        << zero << QByteArray();
    // The run does not fit, so the OK after it has no record of its own. The name and grade must
    // not land on record 100, which belongs to an earlier run.
    QTest::newRow("100 records, a run leaves the file as it was")
        << sampleFile(100, 100) << QByteArray() << false
        << QStringList{QStringLiteral("run+ok:たろう:５年")} << sampleFile(100, 100)
        << QByteArray();
    QTest::newRow("clear leaves the count 0")
        << sampleFile(3, 3) << QByteArray() << false << QStringList{QStringLiteral("clear")} << zero
        << QByteArray();
    // Adding a run to a damaged file is turned down, but clearing replaces the file whatever it
    // holds. The run that follows then finds a count of 0 and becomes record 1.
    QTest::newRow("clear mends a damaged file")
        << QByteArray("3\r\n\"\x82\"\r\n") << QByteArray() << false
        << QStringList{QStringLiteral("clear"), QStringLiteral("run")}
        << cp932(QStringLiteral("1\r\n") + run1) << QByteArray();
    // In a learner's own file the new record carries the learner's name at once, while a run in
    // the shared file starts with an empty name.
    QTest::newRow("learner run leaves the shared file alone")
        << sampleFile(2, 2) << printedZero << true << QStringList{QStringLiteral("run")}
        << sampleFile(2, 2)
        << cp932(QStringLiteral("1\r\n") +
                 recordLines(QStringLiteral("はなこ"), QStringLiteral("26/12/20"),
                             QStringLiteral("１年"), QStringLiteral("かく,どうぶつ"),
                             QStringLiteral("70点")));
    QTest::newRow("learner clear leaves the shared file alone")
        << sampleFile(2, 2) << sampleFile(1, 1) << true << QStringList{QStringLiteral("clear")}
        << sampleFile(2, 2) << zero;
    QTest::newRow("shared clear leaves the learner file alone")
        << sampleFile(2, 2) << sampleFile(1, 1) << false << QStringList{QStringLiteral("clear")}
        << zero << sampleFile(1, 1);
}

void TestResultsFile::runsOperations()
{
    QFETCH(QByteArray, sharedBefore);
    QFETCH(QByteArray, learnerBefore);
    QFETCH(bool, kojin_kiroku);
    QFETCH(QStringList, operations);
    QFETCH(QByteArray, sharedAfter);
    QFETCH(QByteArray, learnerAfter);

    QTemporaryDir dir;
    if (!sharedBefore.isEmpty())
        writeAll(dir.filePath(shared), sharedBefore);
    if (!learnerBefore.isEmpty())
        writeAll(dir.filePath(learner), learnerBefore);

    SharedState state;
    state.kojin_kiroku = kojin_kiroku;
    state.siyousya = kojin_kiroku ? QStringLiteral("はなこ") : QString();
    state.gakusyu_naiyou = QStringLiteral("かく,どうぶつ");
    state.seikai_su = 7;
    // Calling value() needs a usable name. Both cases here give one: the shared file, or the file
    // of はなこ.
    const QString path = dir.filePath(resultsFileName(kojin_kiroku, state.siyousya).value());
    const ProgramFolder folder(dir.path());
    MemorySettingsStore settings;
    FolderStore store(folder, settings);
    const LearnerChoice who = learnerChoice(state);

    for (const QString &operation : operations) {
        // Empty parts are kept by split(), so "ok::２年" still gives three parts, with an empty name
        // in the middle. "run" and "clear" give a single part.
        const QStringList parts = operation.split(u':');
        if (parts.at(0) == u"clear") {
            QCOMPARE(store.clearResults(who), DataStatus::Saved);
            continue;
        }
        // Read before the run is added, because its last record supplies the grade for the new one
        // and its size tells whether there is still room.
        const ResultsTable table = kiroku_yomu(path);
        const bool full = table.kiroku_su() >= ResultsTable::storedLimit;
        if (parts.at(0).startsWith(u"run")) {
            const ResultRecord *last = table.lastRecord();
            QCOMPARE(store.addRun(who, runRecord(state, QStringLiteral("26/12/20"),
                                                 last ? last->gakunen : gradeCaptions().at(0))),
                     full ? DataStatus::Full : DataStatus::Saved);
        }
        // This matches both "ok" and "run+ok", so in the combined form the edit follows the run
        // within the same pass.
        if (parts.at(0).endsWith(u"ok")) {
            QCOMPARE(parts.size(), 3);
            // The newest record takes the name and the grade; a run the full file did not
            // take has no record to edit.
            const ResultsTable now = kiroku_yomu(path);
            const bool dropped = parts.at(0).startsWith(u"run") && full;
            // For an empty table the row works out as 0 - 1 = -1 and asRead is a default record,
            // the same pair that is set below for a dropped run.
            RecordEdit edit{now.kiroku_su() - 1,
                            now.lastRecord() ? *now.lastRecord() : ResultRecord(), parts.at(1),
                            parts.at(2)};
            if (dropped) {
                edit.row = -1;
                edit.asRead = ResultRecord();
            }
            QCOMPARE(store.editRecord(who, edit), DataStatus::Saved);
        }
    }
    // Both files are compared even when the operations touch just one of them, which would reveal
    // a write to the wrong file.
    QCOMPARE(readAll(dir.filePath(shared)), sharedAfter);
    QCOMPARE(readAll(dir.filePath(learner)), learnerAfter);
    // The comparison above cannot tell a missing learner file from an empty one, so its existence
    // is checked separately.
    QCOMPARE(QFile::exists(dir.filePath(learner)), !learnerAfter.isEmpty());
}

void TestResultsFile::failedWriteKeepsNothingHalf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/kanji25.dat"));
    // The store is given a folder that does not exist. Adding and clearing both have to report
    // Failed, and neither may leave a results file behind.
    const ProgramFolder folder(dir.filePath(QStringLiteral("gone")));
    MemorySettingsStore settings;
    FolderStore store(folder, settings);
    QCOMPARE(
        store.addRun(LearnerChoice{},
                     ResultRecord{QString(), QStringLiteral("26/12/20"), QStringLiteral("１年"),
                                  QStringLiteral("よむ,やま"), QStringLiteral("0点")}),
        DataStatus::Failed);
    QCOMPARE(store.clearResults(LearnerChoice{}), DataStatus::Failed);
    QVERIFY(!QFile::exists(path));
}

void TestResultsFile::shortFileIsReadAgainUntilWhole()
{
    // On a network share another machine's save can be in sight only in part for a moment:
    // the count of the new file with the old file's length. The save reads it again until it
    // is whole and keeps every record of it.
    QTemporaryDir dir;
    const QString path = dir.filePath(shared);
    // The first three bytes are the count line "3\r\n" alone, so the file promises three records
    // and shows none.
    writeAll(path, QByteArray(sampleFile(3, 3)).left(3));
    std::thread otherMachine([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile whole(dir.filePath(u"whole"_s));
        // The new file is written in full under another name and then renamed over the old one, so
        // a reader finds either the short file or the whole one. Without the flush, part of the
        // bytes could still be in the buffer at the time of the rename.
        if (whole.open(QIODevice::WriteOnly) && whole.write(sampleFile(3, 3)) > 0 && whole.flush())
            ::rename(QFile::encodeName(whole.fileName()).constData(),
                     QFile::encodeName(path).constData());
    });
    const ProgramFolder folder(dir.path());
    MemorySettingsStore settings;
    // Five seconds leave ample room for the whole file, which is due after about 100 ms, even on a
    // slow machine.
    FolderStore store(folder, settings, std::chrono::seconds(5));
    const ResultRecord run{QString(), u"26/12/20"_s, u"３年"_s, u"よむ,テスト"_s, u"80点"_s};
    const DataStatus saved = store.addRun(LearnerChoice{}, run);
    // Joined before the first check. A failing QCOMPARE returns from the function, and destroying
    // a thread that is still joinable ends the whole program. The thread also uses dir and path by
    // reference, so it must be done before they go.
    otherMachine.join();

    QCOMPARE(saved, DataStatus::Saved);
    const ResultsTable after = kiroku_yomu(path);
    // The expected records are parsed straight from the bytes, without a file or a store, so the
    // result does not depend on what the two threads did.
    const ResultsTable whole = [] {
        ItemReader reader(sampleFile(3, 3));
        return readResults(reader);
    }();
    QCOMPARE(after.readState(), DataStatus::Read);
    QCOMPARE(after.records().mid(0, 3), whole.records());
    // The size is checked before last() is called, because last() must not be called on an empty
    // list. Four records mean that the three of the other machine were kept and the run was added
    // once.
    QCOMPARE(after.records().size(), 4);
    QCOMPARE(after.records().last(), run);
}

// The tests need no windows, so this main function sets up a QCoreApplication, and they can run
// without a display.
QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_results_file.moc"
