#include <QTest>

class Test_frmhyosi : public QObject {
    Q_OBJECT
private slots:
    void pending() { QSKIP("being written"); }
};

QTEST_MAIN(Test_frmhyosi)
#include "tst_frmhyosi.moc"
