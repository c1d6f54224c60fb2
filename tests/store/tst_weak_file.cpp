/*
 * Checks the file of weak problems in both directions and the rules for its name. One pair of
 * constants, twoEntries and twoEntriesBytes, holds the same two problems as values and as CP932
 * bytes: the write test goes from the first to the second through weakFileItems and saveDataItems,
 * the read tests go back through ItemReader and readWeakItems. A change of the format therefore
 * has to be made in both constants. The damaged files are partly cut from the same bytes.
 */
#include "data_file.h"
#include "item_reader.h"
#include "sample_data.h"
#include "weak_file.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest hands the values of data columns over as QVariant, so both types have to be known to Qt's
// meta-type system before a column uses them.
Q_DECLARE_METATYPE(DataStatus)
Q_DECLARE_METATYPE(WeakEntry)

namespace {

// Takes plain int and casts, because braces refuse to narrow an int variable to qint16. The first
// five values make up the problem itself, the rest its record.
WeakEntry entry(const QString &sentence, const QString &kanji, int iti, int mojisu, bool kaki,
                int asked, int wrong, const QDate &lastWrong, const QDate &lastRight, int inARow)
{
    return {{sentence, kanji, qint16(iti), qint16(mojisu), kaki},
            qint16(asked),
            qint16(wrong),
            lastWrong,
            lastRight,
            qint16(inARow)};
}

// The two differ where the format has a choice: kaki false is written as よむ and true as かく, and
// the second problem's null date, never answered right, becomes an empty text.
const QList<WeakEntry> twoEntries = {
    entry(u"かわであそぶ。"_s, u"川"_s, 1, 2, false, 3, 2, QDate(2026, 12, 18), QDate(2026, 12, 20),
          1),
    entry(u"あおいそら。"_s, u"空"_s, 4, 2, true, 1, 1, QDate(2026, 1, 5), QDate(), 0),
};

// The count comes first, then ten items for each problem. Months and days have two digits:
// QDate(2026, 1, 5) is 2026/01/05.
const QByteArray twoEntriesBytes =
    cp932(u"2\r\n"
          u"\"かわであそぶ。\",\"川\",1,2,\"よむ\",3,2,\"2026/12/18\",\"2026/12/20\",1\r\n"
          u"\"あおいそら。\",\"空\",4,2,\"かく\",1,1,\"2026/01/05\",\"\",0\r\n"_s);

// The bytes of the file the entries are saved in, the way every data file is saved.
QByteArray savedBytes(const QList<WeakEntry> &entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kanji25.nig"_s);
    // A failed save gives no bytes, which matches no expected file, as even an empty list has its
    // count line.
    if (saveDataItems(path, weakFileItems(entries)) != DataStatus::Saved)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWeakFile : public QObject {
    Q_OBJECT
private slots:
    void writesBytes();
    void readsBack_data();
    void readsBack();
    void damagedOrShort_data();
    void damagedOrShort();
    void fileStates();
    void fileNames_data();
    void fileNames();
};

void TestWeakFile::writesBytes()
{
    QCOMPARE(weakFileItems(twoEntries).refused(), QString());
    QCOMPARE(savedBytes(twoEntries), twoEntriesBytes);
    QCOMPARE(savedBytes({}), QByteArray("0\r\n"));
}

void TestWeakFile::readsBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<WeakEntry>>("expected");
    QTest::newRow("as written") << twoEntriesBytes << twoEntries;
    QTest::newRow("empty list") << QByteArray("0\r\n") << QList<WeakEntry>{};
    // Line breaks part items just as commas do, and blanks around the count are allowed.
    QTest::newRow("printed count, one item a line")
        << cp932(u" 1 \r\n\"あおいそら。\"\r\n\"空\"\r\n4\r\n2\r\n\"かく\"\r\n1\r\n1\r\n"
                 u"\"2026/01/05\"\r\n\"\"\r\n0\r\n"_s)
        << QList<WeakEntry>{twoEntries.at(1)};
}

void TestWeakFile::readsBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<WeakEntry>, expected);
    ItemReader reader(bytes);
    const WeakFileRead read = readWeakItems(reader);
    QCOMPARE(read.state, DataStatus::Read);
    QCOMPARE(read.entries, expected);
}

void TestWeakFile::damagedOrShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DataStatus>("state");
    QTest::addColumn<int>("entriesRead");
    // Cuts out the first problem's line without its line end: it skips the three bytes of the
    // count line, then stops at the next CR LF, searched from there on.
    const QByteArray first = twoEntriesBytes.mid(3, twoEntriesBytes.indexOf("\r\n", 3) - 3);
    QTest::newRow("nothing at all") << QByteArray() << DataStatus::Short << 0;
    // The count promises three and one follows. Ending between two problems is Short and keeps
    // what was read; ending inside one, as in the next row, is Damaged.
    QTest::newRow("ends between problems") << QByteArray("3\r\n") + first << DataStatus::Short << 1;
    QTest::newRow("ends inside a problem")
        << QByteArray("1\r\n\"かわ\",\"川\",1,2") << DataStatus::Damaged << 0;
    QTest::newRow("count not a number")
        << QByteArray("\"x\"\r\n") + first << DataStatus::Damaged << 0;
    QTest::newRow("negative count") << QByteArray("-1\r\n") << DataStatus::Damaged << 0;
    // Refused for the count itself: were 201 accepted, a file with no problems after it would be
    // Short.
    QTest::newRow("count above the limit") << QByteArray("201\r\n") << DataStatus::Damaged << 0;
    QTest::newRow("unknown drill")
        << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"みる\",1,1,\"2026/12/18\",\"\",0\r\n"_s)
        << DataStatus::Damaged << 0;
    QTest::newRow("date in another form")
        << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"よむ\",1,1,\"18.12.2026\",\"\",0\r\n"_s)
        << DataStatus::Damaged << 0;
    QTest::newRow("negative times asked")
        << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"よむ\",-1,1,\"2026/12/18\",\"\",0\r\n"_s)
        << DataStatus::Damaged << 0;
    QTest::newRow("word for a number")
        << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"よむ\",many,1,\"2026/12/18\",\"\",0\r\n"_s)
        << DataStatus::Damaged << 0;
    QTest::newRow("number outside 16 bits")
        << cp932(u"1\r\n\"かわ\",\"川\",1,2,\"よむ\",99999,1,\"2026/12/18\",\"\",0\r\n"_s)
        << DataStatus::Damaged << 0;
    // The first problem is still handed over although the second one is damaged. The added line
    // break is needed because first has none.
    QTest::newRow("second problem damaged")
        << QByteArray("2\r\n") + first + QByteArray("\r\n\"\x82\",\"x\"\r\n") << DataStatus::Damaged
        << 1;
}

void TestWeakFile::damagedOrShort()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DataStatus, state);
    QFETCH(int, entriesRead);
    ItemReader reader(bytes);
    const WeakFileRead read = readWeakItems(reader);
    QCOMPARE(read.state, state);
    QCOMPARE(int(read.entries.size()), entriesRead);
    if (entriesRead > 0)
        QCOMPARE(read.entries.first(), twoEntries.first());
}

void TestWeakFile::fileStates()
{
    QTemporaryDir dir;
    QCOMPARE(readWeakFile(dir.filePath(u"kanji25.nig"_s)).state, DataStatus::Missing);
    QFile file(dir.filePath(u"kanji25.nig"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(twoEntriesBytes);
    file.close();
    const WeakFileRead read = readWeakFile(dir.filePath(u"kanji25.nig"_s));
    QCOMPARE(read.state, DataStatus::Read);
    QCOMPARE(read.entries, twoEntries);
    // The link leads to the very file that was just read without trouble, so Refused is for the
    // link and not for the contents.
    QVERIFY(QFile::link(dir.filePath(u"kanji25.nig"_s), dir.filePath(u"k5たろう.nig"_s)));
    QCOMPARE(readWeakFile(dir.filePath(u"k5たろう.nig"_s)).state, DataStatus::Refused);
}

void TestWeakFile::fileNames_data()
{
    QTest::addColumn<bool>("kojin_kiroku");
    QTest::addColumn<QString>("siyousya");
    QTest::addColumn<QString>("fileName"); // empty: no file
    QTest::newRow("everybody") << false << QString() << u"kanji25.nig"_s;
    // Without personal records the learner's name is not looked at, so even one that would be
    // refused does no harm.
    QTest::newRow("everybody, a name left over") << false << u"../x"_s << u"kanji25.nig"_s;
    QTest::newRow("a learner") << true << u"たろう"_s << u"k5たろう.nig"_s;
    QTest::newRow("a path") << true << u"../そと"_s << QString();
    QTest::newRow("a folder separator") << true << u"a/b"_s << QString();
    // k5siyou is the name of the learner list, so no learner may be given it.
    QTest::newRow("the learner list's name") << true << u"siyou"_s << QString();
    QTest::newRow("empty") << true << QString() << QString();
}

void TestWeakFile::fileNames()
{
    QFETCH(bool, kojin_kiroku);
    QFETCH(QString, siyousya);
    QFETCH(QString, fileName);
    // No file name at all is turned into an empty text here, to match the rows that expect none.
    QCOMPARE(weakFileName(kojin_kiroku, siyousya).value_or(QString()), fileName);
}

QTEST_GUILESS_MAIN(TestWeakFile)
#include "tst_weak_file.moc"
