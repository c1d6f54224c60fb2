/*
 * Drives the modal width dialog Frmfutosa with scripted clicks and checks its look, its opening
 * position and the number it reports afterwards. The _data functions fill rows, and Qt Test runs
 * the test of the same name once per row with a fresh TestEnvironment and dialog. Because exec()
 * blocks, the script is queued on a timer first and runs inside the dialog's own event loop. The
 * result is read from the dialog, while the stored width in env.state must stay as it was.
 */
#include "design_font.h"
#include "fonts.h"
#include "frmfutosa.h"
#include "test_environment.h"
#include "widget_driver.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog modally and, once it is up, lets answer act on it as the learner would.
void runModal(QDialog &dialog, const std::function<void(QWidget *)> &answer)
{
    // This has to be queued before exec(), which returns only after the dialog has finished. The
    // zero timer then fires once that event loop turns. The lambda keeps its own copy of answer,
    // and naming dialog as the context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal)
            answer(modal);
    });
    // Never left waiting on a dialog the answer could not close.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    dialog.exec();
}

} // namespace

class TestFrmfutosa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void choosingAWidth_data();
    void choosingAWidth();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void opensCentredAtNormal_data();
    void opensCentredAtNormal();
};

void TestFrmfutosa::initTestCase()
{
    // Qt Test calls this once before the first test, so the substitutions are in place before a
    // dialog is built.
    installFontSubstitutions();
}

void TestFrmfutosa::choosingAWidth_data()
{
    // before is the width stored in the state, futosa the number expected from the dialog. OptionN
    // stands for N - 1, so Option5 gives 4. closing is either a button's object name or the word
    // close, which stands for the window's close box.
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("futosa");
    QTest::newRow("open and OK gives ふつう") << 4 << QStringList{} << "Command1" << 2;
    // The stored 0 does not carry over: the dialog starts at ふつう, so OK alone gives 2 here as
    // well.
    QTest::newRow("open and OK from もっとほそい") << 0 << QStringList{} << "Command1" << 2;
    QTest::newRow("one click then OK") << 2 << QStringList{"Option5"} << "Command1" << 4;
    QTest::newRow("several clicks: the last counts")
        << 2 << QStringList{"Option1", "Option5", "Option2"} << "Command1" << 1;
    QTest::newRow("the same button twice")
        << 2 << QStringList{"Option4", "Option4"} << "Command1" << 3;
    QTest::newRow("close box keeps the last choice")
        << 2 << QStringList{"Option1", "Option4"} << "close" << 3;
    QTest::newRow("close box at once keeps ふつう") << 0 << QStringList{} << "close" << 2;
}

void TestFrmfutosa::choosingAWidth()
{
    QFETCH(int, before);
    QFETCH(QStringList, clicks);
    QFETCH(QString, closing);
    QFETCH(int, futosa);
    TestEnvironment env;
    env.state.futosa = qint16(before);
    Frmfutosa dialog(env.context());
    // Failed clicks are collected and checked after exec(), since a QVERIFY inside the lambda
    // would return from the lambda only and let the test run on.
    QStringList failures;
    bool closed = false;
    runModal(dialog, [&](QWidget *modal) {
        for (const QString &name : clicks)
            if (!drive::click(modal, name))
                failures << name;
        if (closing == u"close")
            closed = modal->close();
        else if (!drive::click(modal, closing))
            failures << closing;
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u',')));
    QVERIFY(!dialog.isVisible());
    if (closing == u"close")
        QVERIFY(closed);
    // The dialog lives on the stack, so its choice can still be read after it has closed. The
    // casts give QCOMPARE two operands of the same type.
    QCOMPARE(int(dialog.futosa()), futosa);
    // The choice is the caller's to store.
    QCOMPARE(int(env.state.futosa), before);
}

void TestFrmfutosa::controlsAsDesigned_data()
{
    // place is in pixels inside the dialog. The options stand 32 apart but are 33 high, so
    // neighbours share one row: Option1 covers y 16 to 48 and Option2 starts at 48.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("option");
    QTest::newRow("Option1") << "Option1"
                             << "もっとほそい" << QRect(16, 16, 129, 33) << 14.25 << true;
    QTest::newRow("Option2") << "Option2"
                             << "ほそい" << QRect(16, 48, 129, 33) << 14.25 << true;
    QTest::newRow("Option3") << "Option3"
                             << "ふつう" << QRect(16, 80, 129, 33) << 14.25 << true;
    QTest::newRow("Option4") << "Option4"
                             << "ふとい" << QRect(16, 112, 129, 33) << 14.25 << true;
    QTest::newRow("Option5") << "Option5"
                             << "もっとふとい" << QRect(16, 144, 129, 33) << 14.25 << true;
    QTest::newRow("Command1") << "Command1"
                              << "OK" << QRect(32, 192, 97, 33) << 15.75 << false;
}

void TestFrmfutosa::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(double, points);
    QFETCH(bool, option);
    TestEnvironment env;
    Frmfutosa dialog(env.context());
    auto *button = drive::find<QPushButton>(&dialog, name);
    // Stops here when the name is not found, before the pointer is used below.
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->font().pointSizeF(), points);
    QVERIFY(button->font().bold());
    QVERIFY2(isDesignFamily(button->font().family(), msPGothic),
             qPrintable(button->font().family()));
    QCOMPARE(button->isCheckable(), option);
    if (option)
        QCOMPARE(button->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0x00));
    else
        QCOMPARE(button->toolTip(), QStringLiteral("太さをえらんだらおしてね"));
}

void TestFrmfutosa::opensCentredAtNormal_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080);
}

void TestFrmfutosa::opensCentredAtNormal()
{
    QFETCH(QRect, screen);
    TestEnvironment env;
    // Set before the dialog is built, because its position is read straight after construction
    // without showing it. On 1024 x 768 the corner is expected at (430, 269).
    env.screen.rect = screen;
    env.state.futosa = 0;
    Frmfutosa dialog(env.context());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("線の太さ"));
    QCOMPARE(dialog.size(), QSize(164, 230));
    QCOMPARE(dialog.pos(), QPoint((screen.width() - 164) / 2, (screen.height() - 230) / 2));
    // The hint combines the minimise and maximise bits, so the test fails if either one is set.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(drive::find<QPushButton>(&dialog, QStringLiteral("Option3"))->isChecked());
    QCOMPARE(int(dialog.futosa()), 2);
    QCOMPARE(int(env.state.futosa), 0);
    const QStringList others{"Option1", "Option2", "Option4", "Option5"};
    for (const QString &name : others)
        QVERIFY(!drive::find<QPushButton>(&dialog, name)->isChecked());
}

// Generates main() with a QApplication. The moc output has to be included below the class because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFrmfutosa)
#include "tst_frmfutosa.moc"
