// The store of a class whose results live on a class server, before its module is loaded or
// where it cannot be: what it says of itself, and what it files kept runs under.
#include "class_server_store.h"
#include "test_environment.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestClassServerStore : public QObject {
    Q_OBJECT
private slots:
    void keptRunsAreFiledWithoutThePassword_data();
    void keptRunsAreFiledWithoutThePassword();
    void withoutItsModuleNothingIsLost();
};

void TestClassServerStore::keptRunsAreFiledWithoutThePassword_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("place");
    QTest::newRow("no password") << u"host=s dbname=m user=kodomo"_s
                                 << u"server:host=s dbname=m user=kodomo"_s;
    QTest::newRow("plain") << u"host=s password=himitsu dbname=m"_s << u"server:host=s dbname=m"_s;
    QTest::newRow("quoted, with blanks and quotes")
        << u"password = 'hi mi\\'tsu' host=s"_s << u"server:host=s"_s;
    QTest::newRow("a key that only ends so")
        << u"host=s xpassword=1"_s << u"server:host=s xpassword=1"_s;
}

void TestClassServerStore::keptRunsAreFiledWithoutThePassword()
{
    QFETCH(QString, connection);
    QFETCH(QString, place);
    QCOMPARE(classServerPlace(connection), place);
}

void TestClassServerStore::withoutItsModuleNothingIsLost()
{
    TestEnvironment env;
    ClassServerStore server(env.folderStore, env.dir.filePath(u"missing.so"_s), u"host=s"_s);
    KeptRunsStore store(server, env.outbox, classServerPlace(u"host=s"_s));
    QCOMPARE(store.readLearners().status, DataStatus::Unreachable);
    QCOMPARE(store.addLearner(u"はなこ"_s).status, DataStatus::Unreachable);
    QCOMPARE(store.readResults({false, QString()}).readState(), DataStatus::Unreachable);
    QCOMPARE(store.clearResults({false, QString()}), DataStatus::Unreachable);
    // The display settings stay in the program folder.
    QCOMPARE(store.readDisplaySettings().state, DataStatus::Read);

    PendingRun run;
    run.who = {false, QString()};
    run.record = {QString(), u"2027/01/03"_s, u"５年"_s, u"よむ,5年の漢字"_s, u"50点"_s};
    run.day = QDate(2027, 1, 3);
    run.runId = u"3f2b8c1e-0d4a-4e6b-9a71-2c5d8e9f0a11"_s;
    const RunSaving saving = store.saveRun(run);
    QCOMPARE(saving.record, DataStatus::Unreachable);
    QCOMPARE(saving.kept, DataStatus::Saved);
    // Nothing of it went into the folder's own results.
    QCOMPARE(env.readBytes(u"kanji25.dat"_s), installedSharedResultsBytes);
}

QTEST_GUILESS_MAIN(TestClassServerStore)
#include "tst_class_server_store.moc"
