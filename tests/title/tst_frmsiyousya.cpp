#include <QTest>

class Test_frmsiyousya : public QObject {
    Q_OBJECT
private slots:
    void pending() { QSKIP("being written"); }
};

QTEST_MAIN(Test_frmsiyousya)
#include "tst_frmsiyousya.moc"
