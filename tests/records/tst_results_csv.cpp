/*
 * Checks the CSV text made from a list of result records, the saving of that text to disk and the
 * message that reports the outcome. The data rows spell out the expected bytes, so bytes() pins
 * down the format itself. savesTheBytes() compares the saved file with what resultsCsv() returns
 * and therefore relies on those rows for the content. The tests that save work in temporary
 * folders of their own and can run in any order.
 */
#include "results_csv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QByteArray bom("\xEF\xBB\xBF");
const QByteArray header = u"回数,名前,学習した日,学年,学習した内容,得点\r\n"_s.toUtf8();

// Name and content vary while date, grade and points stay fixed, so an expected row differs from
// its neighbours just in the two fields under test.
ResultRecord record(const QString &namae, const QString &naiyou)
{
    return ResultRecord{namae, u"2026/12/20"_s, u"５年"_s, naiyou, u"70点"_s};
}

} // namespace

class TestResultsCsv : public QObject {
    Q_OBJECT
private slots:
    void bytes_data();
    void bytes();
    void savesTheBytes();
    void failedSaveLeavesNoFile();
    void messages_data();
    void messages();
};

void TestResultsCsv::bytes_data()
{
    QTest::addColumn<QList<ResultRecord>>("records");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("no records: the captions alone") << QList<ResultRecord>{} << bom + header;
    QTest::newRow("kanji and kana as UTF-8")
        << QList<ResultRecord>{record(u"山田花子"_s, u"よむ"_s)}
        << bom + header + u"1回目,山田花子,2026/12/20,５年,よむ,70点\r\n"_s.toUtf8();
    QTest::newRow("a comma: quoted")
        << QList<ResultRecord>{record(u"はなこ"_s, u"かく,どうぶつ"_s)}
        << bom + header + u"1回目,はなこ,2026/12/20,５年,\"かく,どうぶつ\",70点\r\n"_s.toUtf8();
    // The name holds two quotes. Each is doubled, and the pair around the field then puts three in
    // a row at its end.
    QTest::newRow("double quotes: doubled and quoted")
        << QList<ResultRecord>{record(u"た\"ろう\""_s, u"よむ,x"_s)}
        << bom + header +
               u"1回目,\"た\"\"ろう\"\"\",2026/12/20,５年,\"よむ,x\",70点\r\n"_s.toUtf8();
    QTest::newRow("line breaks: kept inside quotes")
        << QList<ResultRecord>{record(u"a\r\nb"_s, u"c\nd"_s)}
        << bom + header + u"1回目,\"a\r\nb\",2026/12/20,５年,\"c\nd\",70点\r\n"_s.toUtf8();
    // The first column comes from the position in the list, not from the record: the second one
    // gets 2回目. An empty name leaves nothing between its commas, not a pair of quotes.
    QTest::newRow("an empty name, two rows")
        << QList<ResultRecord>{record(QString(), u"よむ"_s), record(u"じろう"_s, u"かく"_s)}
        << bom + header + u"1回目,,2026/12/20,５年,よむ,70点\r\n"_s.toUtf8() +
               u"2回目,じろう,2026/12/20,５年,かく,70点\r\n"_s.toUtf8();
    // Text that a spreadsheet program would run as a formula is written after an apostrophe.
    for (const auto &[namae, written] :
         {std::pair{u"=1+1"_s, u"'=1+1"_s}, std::pair{u"+81"_s, u"'+81"_s},
          std::pair{u"-x"_s, u"'-x"_s}, std::pair{u"@SUM(A1)"_s, u"'@SUM(A1)"_s},
          std::pair{u"\tx"_s, u"'\tx"_s}, std::pair{u"=山田"_s, u"'=山田"_s},
          std::pair{u"山田花子"_s, u"山田花子"_s}, std::pair{u"はなこ=1"_s, u"はなこ=1"_s},
          std::pair{u"Hanako"_s, u"Hanako"_s}})
        QTest::addRow("name \"%s\"", qPrintable(QString(namae).replace(u'\t', u"\\t"_s)))
            << QList<ResultRecord>{record(namae, u"よむ"_s)}
            << bom + header +
                   (u"1回目,"_s + written + u",2026/12/20,５年,よむ,70点\r\n"_s).toUtf8();
    // The name =1,2 first becomes '=1,2 and is then quoted because of its comma. In the other
    // order the apostrophe would stand before the opening quote, and the comma would split the
    // field. A leading carriage return calls for both the apostrophe and the quotes.
    QTest::newRow("the apostrophe comes before the quoting")
        << QList<ResultRecord>{record(u"=1,2"_s, u"+\"x\""_s), record(u"\rx"_s, u"よむ"_s)}
        << bom + header + u"1回目,\"'=1,2\",2026/12/20,５年,\"'+\"\"x\"\"\",70点\r\n"_s.toUtf8() +
               u"2回目,\"'\rx\",2026/12/20,５年,よむ,70点\r\n"_s.toUtf8();
    // A results file brought from elsewhere can hold any text in any field; the points and the
    // dates the program writes begin with a digit and stay as they are.
    QTest::newRow("every field of a planted record")
        << QList<ResultRecord>{{u"-1"_s, u"=NOW()"_s, u"@x"_s, u"かく,=A1"_s, u"=1+1"_s},
                               {u"じろう"_s, u"2026/12/21"_s, u"６年"_s, u"-かく"_s, u"100点"_s}}
        << bom + header + u"1回目,'-1,'=NOW(),'@x,\"かく,=A1\",'=1+1\r\n"_s.toUtf8() +
               u"2回目,じろう,2026/12/21,６年,'-かく,100点\r\n"_s.toUtf8();
}

void TestResultsCsv::bytes()
{
    QFETCH(QList<ResultRecord>, records);
    QFETCH(QByteArray, csv);
    QCOMPARE(resultsCsv(records), csv);
}

void TestResultsCsv::savesTheBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"はなこの成績.csv"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older, longer file that must be replaced whole");
    old.close();
    const QList<ResultRecord> records{record(u"はなこ"_s, u"よむ,やま"_s)};
    QCOMPARE(saveResultsCsv(path, records), DataStatus::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), resultsCsv(records));
}

void TestResultsCsv::failedSaveLeavesNoFile()
{
    // The folder "gone" is not created, so there is nowhere to write the file. The empty listing
    // at the end also shows that the save did not make that folder itself.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gone/はなこの成績.csv"_s);
    QCOMPARE(saveResultsCsv(path, {record(u"はなこ"_s, u"よむ"_s)}), DataStatus::Failed);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

void TestResultsCsv::messages_data()
{
    QTest::addColumn<DataStatus>("result");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("saved") << DataStatus::Saved << u"成績を書き出しました。\r/x/a.csv"_s;
    // A failed and a refused save share this text. The carriage returns set the path on a line of
    // its own.
    const QString failed =
        u"成績を書き出せませんでした。\r/x/a.csv\rほかの場所か名前をえらんで、もう一度書き出して"
        u"ください。"_s;
    QTest::newRow("write failed") << DataStatus::Failed << failed;
    QTest::newRow("refused") << DataStatus::Refused << failed;
}

void TestResultsCsv::messages()
{
    QFETCH(DataStatus, result);
    QFETCH(QString, prompt);
    const Message message = exportMessage(result, u"/x/a.csv"_s);
    QCOMPARE(message.prompt, prompt);
    QCOMPARE(message.title, u"書き出す"_s);
}

QTEST_GUILESS_MAIN(TestResultsCsv)
#include "tst_results_csv.moc"
