/*
 * Checks a panel of kana keys from the outside: what a click on a key reports, and where a scale
 * factor puts the panel and its keys. Both tests are data-driven, so Qt Test runs the body once
 * per row of its _data partner. initTestCase runs before them and sets fonts and style for the
 * whole process. Keys are found by object name through keyAt, so renaming the panel's buttons
 * breaks both tests.
 */
#include "fonts.h"
#include "kana_keyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Key index of the panel: lbl1_0 .. lbl1_89, row by row.
QPushButton *keyAt(const KanaKeyboard &keyboard, int index)
{
    // Null when no button has that name.
    return keyboard.findChild<QPushButton *>(u"lbl1_%1"_s.arg(index));
}

} // namespace

class TestKanaKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachKeyReportsItsKana_data();
    void eachKeyReportsItsKana();
    void placesKeysEdgeToEdge_data();
    void placesKeysEdgeToEdge();
};

void TestKanaKeyboard::initTestCase()
{
    installFontSubstitutions();
    // The application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestKanaKeyboard::eachKeyReportsItsKana_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kana"); // empty: a blank key, which reports nothing
    QTest::newRow("small ya") << 0 << u"ゃ"_s;
    QTest::newRow("pa") << 2 << u"ぱ"_s;
    QTest::newRow("n") << 7 << u"ん"_s;
    QTest::newRow("a") << 17 << u"あ"_s;
    QTest::newRow("blank 19") << 19 << QString();
    // 40 = 2 × 18 + 4, so this key is expected at x 160, y 80.
    QTest::newRow("dzu") << 40 << u"づ"_s;
    QTest::newRow("blank 64") << 64 << QString();
    QTest::newRow("small yo") << 72 << u"ょ"_s;
    QTest::newRow("wo") << 80 << u"を"_s;
    QTest::newRow("o") << 89 << u"お"_s;
}

void TestKanaKeyboard::eachKeyReportsItsKana()
{
    QFETCH(int, index);
    QFETCH(QString, kana);
    KanaKeyboard keyboard;
    keyboard.place(1.0f);
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QSignalSpy pressed(&keyboard, &KanaKeyboard::kanaPressed);
    QPushButton *key = keyAt(keyboard, index);
    QVERIFY(key);
    // The key of that name stands at the index's place: row by row, 18 keys a row.
    QCOMPARE(key->geometry(), QRect(40 * (index % 18), 40 * (index / 18), 40, 40));
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    if (kana.isEmpty()) {
        // A disabled button emits no clicked signal, so the click above must leave the spy empty.
        QVERIFY(!key->isEnabled());
        QCOMPARE(pressed.count(), 0);
    } else {
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toString(), kana);
    }
}

void TestKanaKeyboard::placesKeysEdgeToEdge_data()
{
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("key19"); // row 1, column 1
    QTest::addColumn<QRect>("key89"); // row 4, column 17
    QTest::newRow("1") << 1.0f << QRect(40, 320, 720, 203) << QRect(40, 40, 40, 40)
                       << QRect(680, 160, 40, 40);
    // The height, 203 × 1.25 = 253.75, is expected as 254.
    QTest::newRow("1.25") << 1.25f << QRect(50, 400, 900, 254) << QRect(50, 50, 50, 50)
                          << QRect(850, 200, 50, 50);
    // 40 × 1.3125 = 52.5: each place comes from the unrounded step, halves to even.
    QTest::newRow("1.3125") << 1.3125f << QRect(52, 420, 945, 266) << QRect(52, 52, 52, 52)
                            << QRect(892, 210, 52, 52);
}

void TestKanaKeyboard::placesKeysEdgeToEdge()
{
    QFETCH(float, bairitu);
    QFETCH(QRect, panel);
    QFETCH(QRect, key19);
    QFETCH(QRect, key89);
    QWidget window;
    window.resize(1200, 800);
    // The window owns the panel and deletes it; the panel's geometry is relative to the window.
    auto *keyboard = new KanaKeyboard(&window);
    keyboard->place(bairitu);
    keyboard->setFontSizes(bairitu);
    QCOMPARE(keyboard->geometry(), panel);
    QCOMPARE(keyAt(*keyboard, 0)->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(keyAt(*keyboard, 19)->geometry(), key19);
    // Column 17 is where summed rounding would show: at 1.3125 its left edge is 17 × 52.5 = 892.5,
    // expected as 892, while adding steps of 52 would give 884.
    QCOMPARE(keyAt(*keyboard, 89)->geometry(), key89);
    // Font sizes are not rounded: at 1.3125 this key expects 36.75 points and key 1 expects 26.25.
    QCOMPARE(keyAt(*keyboard, 89)->font().pointSizeF(), 28 * double(bairitu));
    QCOMPARE(keyAt(*keyboard, 1)->font().pointSizeF(), 20 * double(bairitu));
    QCOMPARE(keyboard->palette().color(QPalette::Window), QColor(Qt::white));
}

// Widgets need the QApplication this main creates.
QTEST_MAIN(TestKanaKeyboard)
#include "tst_kana_keyboard.moc"
