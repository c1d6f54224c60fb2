#include "every_window.h"
#include "fonts.h"
#include "test_environment.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>

// Which text boxes the platform's input method composes Japanese in: every box of every
// window, except the editor's position and length boxes, which take plain digits.
class TestInputMethod : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void textBoxesTakeInputMethod_data();
    void textBoxesTakeInputMethod();
};

void TestInputMethod::textBoxesTakeInputMethod_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("boxes"); // name and "on" or "off", in name order
    // The windows that have text boxes, and what each box answers; the others have none.
    const QMap<QString, QStringList> boxes{
        {QStringLiteral("Frmsiyousya"), {QStringLiteral("Text1 on")}},
        {QStringLiteral("Frmfile"), {QStringLiteral("txthenko on")}},
        {QStringLiteral("Frmyomikata"), {QStringLiteral("txtkana on")}},
        {QStringLiteral("Frmkekka"), {QStringLiteral("txtnamae on")}},
        {QStringLiteral("Frmmondai"),
         {QStringLiteral("Text1 on"), QStringLiteral("Text2 on"), QStringLiteral("Text3 off"),
          QStringLiteral("Text4 off")}},
    };
    for (const QString &name : windows::names())
        QTest::newRow(qPrintable(name)) << name << boxes.value(name);
}

void TestInputMethod::textBoxesTakeInputMethod()
{
    QFETCH(QString, window);
    QFETCH(QStringList, boxes);
    TestEnvironment env;
    const std::unique_ptr<QWidget> shown = windows::open(window, env);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QStringList answers;
    for (QWidget *control : windows::controlsOf(shown.get())) {
        auto *box = qobject_cast<QLineEdit *>(control);
        if (!box || box->objectName().isEmpty() || box->isReadOnly())
            continue;
        // Asked as the platform asks the box that has the focus.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(box, &query);
        answers << box->objectName() + (query.value(Qt::ImEnabled).toBool()
                                            ? QStringLiteral(" on")
                                            : QStringLiteral(" off"));
    }
    answers.sort();
    QCOMPARE(answers, boxes);
}

QTEST_MAIN(TestInputMethod)
#include "tst_input_method.moc"
