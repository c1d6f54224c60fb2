// The class server's store on a real PostgreSQL server of the test's own: the tables it makes
// and upgrades, what it keeps and gives back (names and set names that look like SQL among
// them), the rights of the children's and the teachers' accounts, a server that goes away
// while a drill runs, eight programs finishing at once, hostile rows, and a class folder
// copied in twice.
#include "class_fixture.h"
#include "class_overview.h"
#include "data_messages.h"
#include "learner_name.h"
#include "memory_settings_store.h"
#include "postgres_server.h"
#include "run_outbox.h"
#include "server_store.h"
#include "store.h"
#include "test_environment.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The two group roles and two accounts, as the README's set-up makes them.
const QString roles = uR"(
    CREATE ROLE manapon_teacher NOLOGIN;
    CREATE ROLE manapon_class NOLOGIN;
    CREATE ROLE sensei LOGIN IN ROLE manapon_teacher;
    CREATE ROLE kodomo LOGIN IN ROLE manapon_class;)"_s;

const LearnerChoice everybody{false, QString()};

WeakOutcome outcome(const QString &sentence, const QString &kanji, bool right)
{
    return {{sentence, kanji, 1, qint16(kanji.size()), false}, right};
}

PendingRun run(const LearnerChoice &who, const QString &naiyou, const QString &points,
               QList<WeakOutcome> weak = {})
{
    PendingRun pending;
    pending.who = who;
    pending.record = {who.siyousya, u"2027/01/03"_s, u"５年"_s, naiyou, points};
    pending.day = QDate(2027, 1, 3);
    pending.weak = std::move(weak);
    pending.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return pending;
}

// A direct connection to a database, for what the program itself never does.
class Direct {
public:
    explicit Direct(const QString &connection)
        : m_name(u"direct-"_s + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, m_name);
        db.setConnectOptions(connection);
        db.open();
    }
    ~Direct()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // The first column of the query's first row.
    QVariant value(const QString &sql) const
    {
        QSqlQuery query(db());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString m_name;
};

} // namespace

class TestServerStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void makesAndUpgradesItsTables();
    void keepsWhatIsGivenUnchanged_data();
    void keepsWhatIsGivenUnchanged();
    void childrenAddAndOnlyTeachersChange();
    void aServerThatGoesAwayLosesNoRun();
    void eightProgramsFinishingAtOnce();
    void hostileRowsAreShownSafely();
    void aClassFolderIsCopiedInOnce();
    void theClassAtAGlanceIsTheFolders();

private:
    // A database of its own for the test that runs now, owned by the teachers' role.
    QString freshDatabase();
    // A store over the database as the account.
    std::unique_ptr<ServerStore> store(const QString &user, const QString &database);

    std::unique_ptr<PostgresServer> m_server;
    int m_databases = 0;
    TestEnvironment m_local;
};

void TestServerStore::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    if (!m_server->problem().isEmpty())
        QSKIP(qPrintable(u"no PostgreSQL server for the test: "_s + m_server->problem()));
    QVERIFY2(m_server->psql(roles), qPrintable(m_server->output()));
    QVERIFY(QSqlDatabase::isDriverAvailable(u"QPSQL"_s));
}

void TestServerStore::init()
{
    if (!m_server || !m_server->problem().isEmpty())
        QSKIP("no PostgreSQL server");
}

QString TestServerStore::freshDatabase()
{
    const QString name = u"class%1"_s.arg(++m_databases);
    if (!m_server->psql(u"CREATE DATABASE %1 OWNER manapon_teacher"_s.arg(name)))
        return QString();
    return name;
}

std::unique_ptr<ServerStore> TestServerStore::store(const QString &user, const QString &database)
{
    return std::make_unique<ServerStore>(m_server->connection(user, database), m_local.folderStore,
                                         u"pc-1"_s);
}

void TestServerStore::makesAndUpgradesItsTables()
{
    // On an empty database the first use makes the tables, owned by the teachers' role.
    const QString empty = freshDatabase();
    QVERIFY(!empty.isEmpty());
    QCOMPARE(store(u"sensei"_s, empty)->readLearners().status, DataStatus::Read);
    {
        Direct direct(m_server->connection(u"postgres"_s, empty));
        QCOMPARE(direct.value(u"SELECT version FROM manapon_schema"_s).toInt(),
                 serverSchemaVersion);
        QCOMPARE(
            direct.value(u"SELECT tableowner FROM pg_tables WHERE tablename = 'runs'"_s).toString(),
            u"manapon_teacher"_s);
    }

    // A database of the first version, with a run in it, is upgraded and keeps the run.
    const QString older = freshDatabase();
    {
        Direct direct(m_server->connection(u"sensei"_s, older));
        QSqlDatabase db = direct.db();
        QCOMPARE(upgradeServerSchema(db, 1), QString());
        QCOMPARE(serverSchemaVersionOf(db), std::optional<int>(1));
        QSqlQuery query(db);
        QVERIFY(query.exec(u"INSERT INTO runs (run_id, namae, hiduke, gakunen, naiyou, tokuten, "
                           u"machine) VALUES (gen_random_uuid(), '', '2026/12/01', '５年', "
                           u"'よむ,むかし', '80点', 'old-pc')"_s));
    }
    const ResultsTable table = store(u"sensei"_s, older)->readResults(everybody);
    QCOMPARE(table.readState(), DataStatus::Read);
    QCOMPARE(table.records(), (QList<ResultRecord>{{QString(), u"2026/12/01"_s, u"５年"_s,
                                                    u"よむ,むかし"_s, u"80点"_s}}));
    Direct direct(m_server->connection(u"postgres"_s, older));
    QCOMPARE(direct.value(u"SELECT version FROM manapon_schema"_s).toInt(), serverSchemaVersion);
    // Who saved a run is known from the upgrade on.
    QVERIFY(direct.value(u"SELECT saved_by FROM runs"_s).isNull());

    // A child's account cannot make the tables: it is told so, and nothing is made.
    const QString untouched = freshDatabase();
    QCOMPARE(store(u"kodomo"_s, untouched)->readLearners().status, DataStatus::NotAllowed);
    Direct empty2(m_server->connection(u"postgres"_s, untouched));
    QCOMPARE(empty2.value(u"SELECT to_regclass('runs') IS NULL"_s).toBool(), true);
}

void TestServerStore::keepsWhatIsGivenUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("naiyou");
    QTest::newRow("plain") << u"はなこ"_s << u"よむ,5年の漢字"_s;
    QTest::newRow("SQL text") << u"'); DROP TABLE runs; --"_s
                              << u"かく,'); DELETE FROM learners; --"_s;
    QTest::newRow("quotes and backslashes") << u"O'Brien"_s << u"よむ,\"引用\" \\ '' \\n %"_s;
    QTest::newRow("placeholders") << u"$1 @name %s"_s << u"かく,$1 ?, :x"_s;
    QTest::newRow("look-alikes mapped") << u"はな〜こ"_s << u"よむ,〜"_s;
}

void TestServerStore::keepsWhatIsGivenUnchanged()
{
    QFETCH(QString, name);
    QFETCH(QString, naiyou);
    const QString database = freshDatabase();
    auto server = store(u"sensei"_s, database);
    const LearnersChange added = server->addLearner(name);
    QCOMPARE(added.status, DataStatus::Saved);
    const QString stored = learnerName(name);
    QCOMPARE(added.names, QStringList{stored});
    QCOMPARE(server->addLearner(name).status, DataStatus::Exists);

    const LearnerChoice learner{true, stored};
    const QList<WeakOutcome> weak{outcome(u"かわであそぶ。"_s, u"川"_s, false)};
    const PendingRun first = run(learner, naiyou, u"70点"_s, weak);
    const RunSaving saving = server->saveRun(first);
    QCOMPARE(saving.record, DataStatus::Saved);
    QCOMPARE(saving.weak, DataStatus::Saved);
    QVERIFY2(server->saveRun(run(everybody, naiyou, u"100点"_s)).record == DataStatus::Saved,
             qPrintable(server->lastError()));

    // A fresh store (another program) reads back exactly what was given.
    auto other = store(u"sensei"_s, database);
    QCOMPARE(other->readLearners().names, QStringList{stored});
    QCOMPARE(other->readResults(learner).records(), QList<ResultRecord>{first.record});
    QCOMPARE(other->readResults(everybody).records().size(), 1);
    const WeakFileRead memory = other->readWeakProblems(learner);
    QCOMPARE(memory.state, DataStatus::Read);
    QCOMPARE(memory.entries.size(), 1);
    QCOMPARE(memory.entries.first().problem, weak.first().problem);
    QCOMPARE(memory.entries.first().asked, qint16(1));
    QCOMPARE(memory.entries.first().wrong, qint16(1));

    // The record edit names the record as read; clearing empties only this learner's.
    QCOMPARE(other->editRecord(learner, {0, first.record, u"はなこ2"_s, u"６年"_s}),
             DataStatus::Saved);
    ResultRecord edited = first.record;
    edited.namae = u"はなこ2"_s;
    edited.gakunen = u"６年"_s;
    QCOMPARE(other->readResults(learner).records(), QList<ResultRecord>{edited});
    QCOMPARE(other->clearResults(learner), DataStatus::Saved);
    QCOMPARE(other->readResults(learner).kiroku_su(), qint16(0));
    QCOMPARE(other->readResults(everybody).kiroku_su(), qint16(1));

    // Removing the learner takes its runs and weak problems along; the tables stand.
    const LearnersChange removed = other->removeLearners({stored});
    QCOMPARE(removed.status, DataStatus::Saved);
    QCOMPARE(removed.removed, QStringList{stored});
    QVERIFY(removed.names.isEmpty());
    Direct direct(m_server->connection(u"postgres"_s, database));
    QCOMPARE(direct.value(u"SELECT count(*) FROM weak_problems"_s).toInt(), 0);
    QCOMPARE(direct
                 .value(u"SELECT count(*) FROM pg_tables WHERE tablename IN "
                        u"('learners', 'runs', 'weak_problems', 'manapon_schema')"_s)
                 .toInt(),
             4);
    QCOMPARE(direct.value(u"SELECT count(*) FROM runs"_s).toInt(), 1);
}

void TestServerStore::childrenAddAndOnlyTeachersChange()
{
    const QString database = freshDatabase();
    auto teacher = store(u"sensei"_s, database);
    QCOMPARE(teacher->addLearner(u"たろう"_s).status, DataStatus::Saved);
    auto child = store(u"kodomo"_s, database);
    const LearnerChoice taro{true, u"たろう"_s};
    const PendingRun drill =
        run(taro, u"よむ,5年の漢字"_s, u"60点"_s, {outcome(u"やまにのぼる。"_s, u"山"_s, false)});

    // A child's account adds learners, runs and weak problems.
    QCOMPARE(child->addLearner(u"じろう"_s).status, DataStatus::Saved);
    const RunSaving saving = child->saveRun(drill);
    QCOMPARE(saving.record, DataStatus::Saved);
    QCOMPARE(saving.weak, DataStatus::Saved);

    // It may neither change nor delete, and is told so in words.
    QCOMPARE(child->editRecord(taro, {0, drill.record, u"x"_s, u"１年"_s}), DataStatus::NotAllowed);
    QCOMPARE(child->clearResults(taro), DataStatus::NotAllowed);
    const LearnersChange refused = child->removeLearners({u"たろう"_s});
    QCOMPARE(refused.status, DataStatus::NotAllowed);
    QCOMPARE(refused.names, (QStringList{u"たろう"_s, u"じろう"_s}));
    QCOMPARE(dataMessage(DataSubject::ResultsClear, DataStatus::NotAllowed, QString())->prompt,
             u"先生のアカウントでないと消せません。"_s);
    QCOMPARE(dataMessage(DataSubject::LearnerList, DataStatus::NotAllowed, QString())->prompt,
             u"先生のアカウントでないと消せません。"_s);
    QCOMPARE(dataMessage(DataSubject::RecordEdit, DataStatus::NotAllowed, QString())->prompt,
             u"先生のアカウントでないと変えられません。"_s);
    QCOMPARE(teacher->readResults(taro).records(), QList<ResultRecord>{drill.record});

    // A teacher's account may.
    QCOMPARE(teacher->editRecord(taro, {0, drill.record, u"たろう"_s, u"６年"_s}),
             DataStatus::Saved);
    QCOMPARE(teacher->clearResults(taro), DataStatus::Saved);
    QCOMPARE(teacher->removeLearners({u"たろう"_s}).removed, QStringList{u"たろう"_s});
    QCOMPARE(child->readLearners().names, QStringList{u"じろう"_s});
}

void TestServerStore::aServerThatGoesAwayLosesNoRun()
{
    const QString database = freshDatabase();
    QTemporaryDir user;
    RunOutbox outbox(user.filePath(u"mihozon.dat"_s));
    const QString place = u"server:test"_s;
    const QList<WeakOutcome> weak{outcome(u"そらをみる。"_s, u"空"_s, false)};
    QCOMPARE(store(u"sensei"_s, database)->readLearners().status, DataStatus::Read);
    const PendingRun before = run(everybody, u"よむ,5年の漢字"_s, u"90点"_s, weak);
    PendingRun during = run(everybody, u"かく,5年の漢字"_s, u"40点"_s, weak);
    during.programFolder = place;
    {
        auto server = store(u"kodomo"_s, database);
        KeptRunsStore kept(*server, outbox, place);
        QCOMPARE(kept.saveRun(before).record, DataStatus::Saved);
        QCOMPARE(kept.readResults(everybody).kiroku_su(), qint16(1));

        // The server stops while a drill runs: the child is told, the run is kept here, and
        // the results table shows what it read last.
        QVERIFY(m_server->stop());
        const RunSaving saving = kept.saveRun(during);
        QCOMPARE(saving.record, DataStatus::Unreachable);
        QCOMPARE(saving.kept, DataStatus::Saved);
        const auto told = dataMessage(DataSubject::RunKept, saving.record, QString());
        QVERIFY(told);
        QCOMPARE(told->prompt, u"クラスのサーバーにつながりません。\r"
                               u"成績は、このコンピュータにのこしておいて、あとで保存します。"_s);
        const ResultsTable shown = kept.readResults(everybody);
        QCOMPARE(shown.readState(), DataStatus::Unreachable);
        QCOMPARE(shown.records(), QList<ResultRecord>{before.record});
        QVERIFY(dataMessage(DataSubject::ResultsShown, shown.readState(), QString()));
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
    }

    // At the next start the run arrives, once, with its weak problems.
    for (int start = 0; start < 2; ++start) {
        auto server = store(u"kodomo"_s, database);
        KeptRunsStore kept(*server, outbox, place);
        kept.saveWaitingRuns();
        QCOMPARE(kept.readResults(everybody).records(),
                 (QList<ResultRecord>{before.record, during.record}));
        QCOMPARE(kept.readWeakProblems(everybody).entries.first().asked, qint16(2));
    }

    // Sent twice (a program that died before it could forget it), it is still taken once.
    auto server = store(u"kodomo"_s, database);
    const RunSaving again = server->saveRun(during);
    QCOMPARE(again.record, DataStatus::Saved);
    QCOMPARE(again.weak, DataStatus::Unchanged);
    QCOMPARE(server->readResults(everybody).kiroku_su(), qint16(2));
    QCOMPARE(server->readWeakProblems(everybody).entries.first().asked, qint16(2));
}

void TestServerStore::eightProgramsFinishingAtOnce()
{
    const QString database = freshDatabase();
    // The tables are made by a teacher's program first, as the README's set-up does.
    QCOMPARE(store(u"sensei"_s, database)->readLearners().status, DataStatus::Read);
    constexpr int programs = 8;
    constexpr int runsEach = 5;
    QList<QProcess *> writers;
    for (int k = 0; k < programs; ++k) {
        auto *writer = new QProcess(this);
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer->start(QStringLiteral(MANAPON_SERVER_WRITER),
                      {m_server->connection(u"kodomo"_s, database), u"learner%1"_s.arg(k),
                       QString::number(runsEach)});
        writers.append(writer);
    }
    for (QProcess *writer : std::as_const(writers)) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitCode(), 0);
    }
    qDeleteAll(writers);
    auto server = store(u"sensei"_s, database);
    QCOMPARE(server->readLearners().names.size(), programs);
    QCOMPARE(server->readResults(everybody).kiroku_su(), qint16(programs * runsEach));
    const WeakFileRead memory = server->readWeakProblems(everybody);
    QCOMPARE(memory.entries.size(), 1);
    QCOMPARE(memory.entries.first().asked, qint16(programs * runsEach));
    QCOMPARE(memory.entries.first().wrong, qint16(programs * runsEach));
    for (int k = 0; k < programs; ++k)
        QCOMPARE(server->readResults({true, u"learner%1"_s.arg(k)}).kiroku_su(), qint16(runsEach));
}

void TestServerStore::hostileRowsAreShownSafely()
{
    const QString database = freshDatabase();
    QCOMPARE(store(u"sensei"_s, database)->readLearners().status, DataStatus::Read);
    // Rows no program of ours writes, in tables whose rules were taken away.
    QVERIFY2(m_server->psql(uR"(
        ALTER TABLE learners DROP CONSTRAINT learners_name_check;
        ALTER TABLE runs DROP CONSTRAINT runs_hiduke_check, DROP CONSTRAINT runs_namae_check,
                         DROP CONSTRAINT runs_tokuten_check;
        ALTER TABLE weak_problems DROP CONSTRAINT weak_problems_check,
                                  DROP CONSTRAINT weak_problems_mondai_bun_check;
        INSERT INTO learners (name) VALUES (repeat('長', 800)), (E'tab\there'), ('a/b'),
                                           ('よしこ');
        INSERT INTO runs (run_id, namae, hiduke, gakunen, naiyou, tokuten, machine)
            VALUES (gen_random_uuid(), repeat('x', 1000000), '9999/99/99', '５年', 'よむ,x',
                    '999999点', 'pc');
        INSERT INTO weak_problems (learner_id, place, mondai_bun, kanji, iti, mojisu, kaki, asked,
                                   wrong, right_in_a_row)
            VALUES (NULL, 0, '😀' || repeat('か', 1000000), '川', 30000, 30000, false, 1, 5, 0);)"_s,
                            database),
             qPrintable(m_server->output()));
    auto server = store(u"kodomo"_s, database);
    QCOMPARE(server->readLearners().names, QStringList{u"よしこ"_s});
    const ResultsTable table = server->readResults(everybody);
    QCOMPARE(table.kiroku_su(), qint16(1));
    QVERIFY(table.records().first().namae.size() <= 300);
    QCOMPARE(table.records().first().hiduke, u"9999/99/99"_s);
    // A character no file of the program could hold makes the memory unreadable as a whole.
    const WeakFileRead memory = server->readWeakProblems(everybody);
    QVERIFY(memory.entries.isEmpty());
    QCOMPARE(memory.state, DataStatus::Damaged);
    // A memory that cannot be read is never written over.
    QCOMPARE(server->recordWeakProblems(everybody, {outcome(u"かわ"_s, u"川"_s, true)},
                                        QDate(2027, 1, 3)),
             DataStatus::Damaged);
    Direct direct(m_server->connection(u"postgres"_s, database));
    QCOMPARE(direct.value(u"SELECT wrong FROM weak_problems"_s).toInt(), 5);
}

void TestServerStore::aClassFolderIsCopiedInOnce()
{
    TestEnvironment folder;
    // Two learners, with a run each and one for everybody, and weak problems for everybody.
    folder.writeBytes(u"k5siyou.dat"_s, cp932(u"2\r\nはなこ\r\n'); DROP TABLE runs; --\r\n"_s));
    folder.writeBytes(u"kanji25.dat"_s, cp932(u"1\r\n\"\"\r\n\"2026/12/20\"\r\n\"５年\"\r\n"
                                              u"\"よむ,5年の漢字\"\r\n\"70点\"\r\n"_s));
    folder.writeBytes(
        u"k5はなこ.dat"_s,
        cp932(u"2\r\n\"はなこ\"\r\n\"2026/12/21\"\r\n\"５年\"\r\n\"かく,5年の漢字\"\r\n"
              u"\"100点\"\r\n\"はなこ\"\r\n\"2026/12/22\"\r\n\"５年\"\r\n"
              u"\"かく,5年の漢字\"\r\n\"いっぱい\"\r\n"_s));
    folder.writeBytes(u"kanji25.nig"_s,
                      cp932(u"1\r\n\"かわであそぶ。\",\"川\",1,2,\"よむ\",3,2,\"2026/12/20\","
                            u"\"2026/12/19\",0\r\n"_s));
    const QString database = freshDatabase();
    QStringList first;
    QVERIFY(store(u"sensei"_s, database)->importFolder(folder.folder.path(), first));
    QVERIFY2(first.contains(u"学習者: 2人を加えました。0人は、もうありました。"_s),
             qPrintable(first.join(u'\n')));
    QVERIFY(first.contains(u"みんなの成績: 1件をうつしました。0件は、もうありました。0件は、"
                           u"うつせませんでした。"_s));
    // A record whose points are no points is refused, and told.
    QVERIFY(first.contains(u"はなこの成績: 1件をうつしました。0件は、もうありました。1件は、"
                           u"うつせませんでした。"_s));
    QVERIFY(first.contains(u"みんなのにがてな問題: 1問をうつしました。"_s));

    QStringList second;
    QVERIFY(store(u"sensei"_s, database)->importFolder(folder.folder.path(), second));
    QVERIFY(second.contains(u"学習者: 0人を加えました。2人は、もうありました。"_s));
    QVERIFY(second.contains(u"みんなの成績: 0件をうつしました。1件は、もうありました。0件は、"
                            u"うつせませんでした。"_s));
    QVERIFY(
        second.contains(u"みんなのにがてな問題は、サーバーにもうあるので、うつしませんでした。"_s));

    auto server = store(u"sensei"_s, database);
    QCOMPARE(server->readLearners().names,
             (QStringList{u"はなこ"_s, u"'); DROP TABLE runs; --"_s}));
    QCOMPARE(server->readResults(everybody).kiroku_su(), qint16(1));
    QCOMPARE(server->readResults({true, u"はなこ"_s}).kiroku_su(), qint16(1));
    const WeakFileRead memory = server->readWeakProblems(everybody);
    QCOMPARE(memory.entries.size(), 1);
    QCOMPARE(memory.entries.first().asked, qint16(3));
    QCOMPARE(memory.entries.first().lastWrong, QDate(2026, 12, 20));
}

void TestServerStore::theClassAtAGlanceIsTheFolders()
{
    // The class of the overview's own tests, copied into the server, shows the same rows; the
    // learner whose results file is damaged arrives without runs.
    TestEnvironment folder;
    classfixture::write(folder);
    const QString database = freshDatabase();
    QStringList report;
    QVERIFY(store(u"sensei"_s, database)->importFolder(folder.folder.path(), report));
    auto server = store(u"kodomo"_s, database);
    ClassOverview overview(*server);
    overview.load();
    QList<QStringList> expected = classfixture::learnerRows();
    expected[3] = {u"けん"_s, u"0回"_s,  QString(), QString(), QString(),
                   QString(), QString(), u"0問"_s,  QString()};
    QList<QStringList> rows;
    for (const LearnerSummary &row : overview.rows()) {
        QStringList cells;
        for (int c = 0; c < int(learnerColumnCaptions().size()); ++c)
            cells.append(learnerColumn(row, c));
        rows.append(cells);
    }
    QCOMPARE(rows, expected);
    QList<QStringList> weak;
    for (const ClassWeakProblem &problem : overview.weakProblems()) {
        QStringList cells;
        for (int c = 0; c < int(weakColumnCaptions().size()); ++c)
            cells.append(weakColumn(problem, c));
        weak.append(cells);
    }
    QCOMPARE(weak, classfixture::weakRows());
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_server_store.moc"
