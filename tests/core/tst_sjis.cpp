/*
 * Checks conversion between QString and code page 932 bytes. Encoding either gives the bytes of
 * the whole text or no value at all, and canEncode must agree with it; decoding likewise gives no
 * value for malformed bytes. unstorableCharacter names the character that stands in the way, so
 * that a message can show it.
 */
#include "item_writer.h"
#include "sjis.h"

#include <QTest>

class TestSjis : public QObject {
    Q_OBJECT
private slots:
    void codecIsAvailable() { QVERIFY(sjis::available()); }
    void encodes_data();
    void encodes();
    void refusesTextWithoutCp932Form();
    void encodesAfterRefusal_data();
    void encodesAfterRefusal();
    void decodeRefusesBrokenBytes_data();
    void decodeRefusesBrokenBytes();
};

void TestSjis::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("hiragana") << QStringLiteral("あい") << QByteArray("\x82\xa0\x82\xa2");
    QTest::newRow("ascii") << QStringLiteral("a,\"") << QByteArray("a,\"");
    QTest::newRow("half-width katakana") << QStringLiteral("ｱ") << QByteArray("\xb1");
    // Code page 932 gives 81 60 to the fullwidth tilde U+FF5E, so U+301C is stored as its
    // look-alike. The minus sign and the em dash below are handled in the same way.
    QTest::newRow("wave dash becomes fullwidth tilde")
        << QString(QChar(0x301C)) << QByteArray("\x81\x60");
    QTest::newRow("minus sign becomes fullwidth hyphen-minus")
        << QString(QChar(0x2212)) << QByteArray("\x81\x7c");
    QTest::newRow("double vertical line") << QString(QChar(0x2016)) << QByteArray("\x81\x61");
    QTest::newRow("em dash becomes horizontal bar")
        << QString(QChar(0x2014)) << QByteArray("\x81\x5c");
    // Row 13 is a vendor extension outside the plain JIS X 0208 set, so this row fails with a
    // strict Shift_JIS converter.
    QTest::newRow("circled digit (NEC row 13)") << QStringLiteral("①") << QByteArray("\x87\x40");
}

void TestSjis::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(sjis::encode(text).value(), bytes);
    QVERIFY(sjis::canEncode(text));
}

void TestSjis::refusesTextWithoutCp932Form()
{
    // The emoji takes two QChars, a surrogate pair; unstorableCharacter has to return both, since
    // half a pair is no character.
    const QString text = QStringLiteral("あ😀い");
    QVERIFY(!sjis::encode(text).has_value());
    QVERIFY(!sjis::canEncode(text));
    QCOMPARE(unstorableCharacter(text), QStringLiteral("😀"));
    QCOMPARE(unstorableCharacter(QStringLiteral("あい")), QString());
}

void TestSjis::encodesAfterRefusal_data()
{
    QTest::addColumn<QString>("refused");
    QTest::newRow("emoji") << QStringLiteral("あ😀");
    // A converter that keeps state would hold this half pair back, waiting for the other half, and
    // let it spoil the next text.
    QTest::newRow("lone high surrogate at the end") << QStringLiteral("い") + QChar(0xD83D);
    QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) + QStringLiteral("う");
}

// A refusal leaves nothing behind: the next text is encoded whole and alike.
void TestSjis::encodesAfterRefusal()
{
    QFETCH(QString, refused);
    QVERIFY(!sjis::encode(refused).has_value());
    QCOMPARE(sjis::encode(QStringLiteral("あい")).value(), QByteArray("\x82\xa0\x82\xa2"));
    QVERIFY(!sjis::canEncode(refused));
    QVERIFY(sjis::canEncode(QStringLiteral("ｱ①")));
}

void TestSjis::decodeRefusesBrokenBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 0x81 opens a two-byte character, but the data ends before the second byte.
    QTest::newRow("cut-off lead byte") << QByteArray("\x82\xa0\x81", 3);
    QTest::newRow("0xFF") << QByteArray("\xff", 1);
    QTest::newRow("0x80") << QByteArray("\x80", 1);
    // 0x82 needs a second byte of 0x40 or above, so the blank 0x20 cannot complete it.
    QTest::newRow("lead byte with a blank") << QByteArray("\x82\x20", 2);
}

void TestSjis::decodeRefusesBrokenBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!sjis::decode(bytes).has_value());
}

QTEST_GUILESS_MAIN(TestSjis)
#include "tst_sjis.moc"
