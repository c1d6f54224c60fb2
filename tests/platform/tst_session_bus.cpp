/*
 * Checks when sessionBusReachable expects a session bus, given an address, a runtime folder and
 * whether a helper can start one. All three are passed in, so the test needs no running bus and
 * does not depend on the machine's own environment. The rows offer one way at a time, and the last
 * offers none.
 */
#include "session_bus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    void reachableFromTheEnvironment_data();
    void reachableFromTheEnvironment();
};

void TestSessionBus::reachableFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("busInRuntimeFolder");
    QTest::addColumn<bool>("helper");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("an address given")
        << QByteArray("unix:path=/run/user/1000/bus") << false << false << true;
    QTest::newRow("a bus in the runtime folder") << QByteArray() << true << false << true;
    QTest::newRow("a helper to start one") << QByteArray() << false << true << true;
    QTest::newRow("none of them") << QByteArray() << false << false << false;
}

void TestSessionBus::reachableFromTheEnvironment()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, busInRuntimeFolder);
    QFETCH(bool, helper);
    QFETCH(bool, reachable);
    QTemporaryDir runtime;
    if (busInRuntimeFolder) {
        QFile bus(QDir(runtime.path()).filePath(u"bus"_s));
        // An empty ordinary file takes the place of the socket, so a file of this name in the
        // folder has to be enough.
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    QCOMPARE(sessionBusReachable(address, runtime.path(), helper), reachable);
    // No runtime folder at all is no bus in it.
    if (!busInRuntimeFolder)
        QCOMPARE(sessionBusReachable(address, QString(), helper), reachable);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
