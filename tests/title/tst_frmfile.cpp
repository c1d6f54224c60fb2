#include <QTest>

class Test_frmfile : public QObject {
    Q_OBJECT
private slots:
    void pending() { QSKIP("being written"); }
};

QTEST_MAIN(Test_frmfile)
#include "tst_frmfile.moc"
