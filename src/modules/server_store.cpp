#include "server_store.h"

#include "item_reader.h"
#include "learner_list.h"
#include "learner_name.h"
#include "results_file.h"
#include "sjis.h"
#include "weak_file.h"
#include "weak_list.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString serverName = u"クラスのサーバー"_s;

// The advisory lock keys: one for the tables' upgrade, and one per weak-problem memory, so
// that two programs finishing at the same moment add to the memory one after the other.
constexpr qint64 schemaLockKey = 1;
constexpr qint64 weakLockBase = 1'000'000'000;

// No field the program writes comes near these; what a hand-made row holds beyond them is
// never shown.
constexpr int shownFieldLength = 300;

// Each version's statements, run in order on the tables of the version before.
const QStringList &schemaSteps(int version)
{
    // Learner names are stored as the program maps them (sjis::mapLookalikes), so a name
    // holding one of the unmapped look-alikes was not written by it.
    static const QStringList first = {
        uR"(CREATE TABLE learners (
            id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
            name text NOT NULL UNIQUE
                CHECK (char_length(name) BETWEEN 1 AND 100
                       AND name !~ '[\u301C\u2016\u2212\u2014\u00A2\u00A3\u00AC\u00A6]'),
            added_at timestamptz NOT NULL DEFAULT now()))"_s,
        // Two names that differ only in case would name the same results file of a folder.
        u"CREATE UNIQUE INDEX learners_folded_name ON learners (lower(name))"_s,
        uR"(CREATE TABLE runs (
            seq bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
            run_id uuid NOT NULL UNIQUE,
            learner_id bigint REFERENCES learners (id) ON DELETE CASCADE,
            namae text NOT NULL CHECK (char_length(namae) <= 100),
            hiduke text NOT NULL CHECK (hiduke ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
            gakunen text NOT NULL CHECK (char_length(gakunen) <= 10),
            naiyou text NOT NULL
                CHECK (char_length(naiyou) <= 300 AND naiyou ~ '^(よむ|かく),'),
            tokuten text NOT NULL CHECK (tokuten ~ '^(0|[1-9]0|100)点$'),
            machine text NOT NULL CHECK (char_length(machine) <= 255),
            saved_at timestamptz NOT NULL DEFAULT now()))"_s,
        u"CREATE INDEX runs_by_learner ON runs (learner_id, seq)"_s,
        uR"(CREATE TABLE weak_problems (
            learner_id bigint REFERENCES learners (id) ON DELETE CASCADE,
            place integer NOT NULL CHECK (place BETWEEN 0 AND 199),
            mondai_bun text NOT NULL CHECK (char_length(mondai_bun) <= 300),
            kanji text NOT NULL CHECK (char_length(kanji) <= 100),
            iti smallint NOT NULL CHECK (iti >= 0),
            mojisu smallint NOT NULL CHECK (mojisu >= 0),
            kaki boolean NOT NULL,
            asked smallint NOT NULL CHECK (asked >= 0),
            wrong smallint NOT NULL CHECK (wrong BETWEEN 0 AND asked),
            last_wrong date,
            last_right date,
            right_in_a_row smallint NOT NULL CHECK (right_in_a_row >= 0),
            UNIQUE NULLS NOT DISTINCT (learner_id, place)))"_s,
    };
    // Who saved a run: the server's account, which a teacher may need to trace a record; not
    // known of the runs saved before.
    static const QStringList second = {
        u"ALTER TABLE runs ADD COLUMN saved_by text"_s,
        u"ALTER TABLE runs ALTER COLUMN saved_by SET DEFAULT current_user"_s,
    };
    static const QStringList none;
    switch (version) {
    case 1:
        return first;
    case 2:
        return second;
    default:
        return none;
    }
}

// The rights of the two group roles the school's set-up makes: the children's accounts add
// learners and runs and keep their weak problems; the teachers' may also change and delete.
const QString grants = uR"(DO $$ BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'manapon_class') THEN
        GRANT SELECT ON manapon_schema, learners, runs, weak_problems TO manapon_class;
        GRANT INSERT ON learners, runs, weak_problems TO manapon_class;
        GRANT UPDATE, DELETE ON weak_problems TO manapon_class;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'manapon_teacher') THEN
        GRANT SELECT, INSERT, UPDATE, DELETE ON manapon_schema, learners, runs, weak_problems
            TO manapon_teacher;
    END IF;
END $$)"_s;

// The tables belong to the teachers' role rather than to the account that happened to make
// them, so that any teacher's program can upgrade them.
const QString ownedByTeachers = uR"(DO $$ BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'manapon_teacher')
       AND pg_has_role('manapon_teacher', 'MEMBER') THEN
        SET LOCAL ROLE manapon_teacher;
    END IF;
END $$)"_s;

QVariant nullId()
{
    return QVariant(QMetaType::fromType<qlonglong>());
}

// Statements with values are prepared and given them as parameters; those without (the tables'
// definitions, which cannot be prepared) are sent as they are. Qt would give a null string as
// SQL's NULL, which the tables refuse; the program means an empty text by it.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values) {
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QString(u""_s));
        else
            query.addBindValue(value);
    }
    return query.exec();
}

// What a read of the server gives, taken through the same rules as the files' readers, so
// that a row no program of ours wrote is shown as safely as a damaged file.
WeakFileRead checkedWeakEntries(const QList<WeakEntry> &entries)
{
    const auto bytes = sjis::encode(weakFileItems(entries).text());
    if (!bytes)
        return {{}, DataStatus::Damaged};
    ItemReader reader(*bytes);
    WeakFileRead read = readWeakItems(reader);
    if (read.state == DataStatus::Short && entries.isEmpty())
        read.state = DataStatus::Missing;
    return read;
}

QString choiceKey(const LearnerChoice &who)
{
    return who.kojin_kiroku ? u"1:"_s + who.siyousya : u"0:"_s;
}

QString runIdOf(const QString &given)
{
    const QUuid id(given);
    return id.isNull() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                       : id.toString(QUuid::WithoutBraces);
}

} // namespace

std::optional<int> serverSchemaVersionOf(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!exec(query, u"SELECT to_regclass('manapon_schema') IS NOT NULL"_s) || !query.next())
        return std::nullopt;
    if (!query.value(0).toBool())
        return 0;
    if (!exec(query, u"SELECT coalesce(max(version), 0) FROM manapon_schema"_s) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

QString upgradeServerSchema(QSqlDatabase &db, int toVersion)
{
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery query(db);
    const auto fail = [&db, &query]() {
        const QString error = query.lastError().text();
        db.rollback();
        return error.isEmpty() ? u"the tables could not be read"_s : error;
    };
    if (!exec(query, u"SELECT pg_advisory_xact_lock(?)"_s, {schemaLockKey}))
        return fail();
    // Read again under the lock: another program may have made the tables meanwhile.
    const auto version = serverSchemaVersionOf(db);
    if (!version)
        return fail();
    if (*version >= toVersion) {
        db.rollback();
        return QString();
    }
    if (!exec(query, ownedByTeachers))
        return fail();
    if (*version == 0 && !exec(query, u"CREATE TABLE manapon_schema (version integer NOT NULL)"_s))
        return fail();
    for (int step = *version + 1; step <= toVersion; ++step) {
        for (const QString &statement : schemaSteps(step)) {
            if (!exec(query, statement))
                return fail();
        }
    }
    if (!exec(query, u"DELETE FROM manapon_schema"_s) ||
        !exec(query, u"INSERT INTO manapon_schema (version) VALUES (?)"_s, {toVersion}) ||
        !exec(query, grants))
        return fail();
    if (!db.commit())
        return fail();
    return QString();
}

ServerStore::ServerStore(QString connection, Store &local, QString machine)
    : StoreDecorator(local), m_connection(std::move(connection)),
      m_connectionName(u"manapon-class-server-"_s + QUuid::createUuid().toString()),
      m_machine(std::move(machine))
{
}

ServerStore::~ServerStore()
{
    // Each connection closes as it is removed, on whichever thread used it.
    const QMutexLocker lock(&m_connectionsMutex);
    for (const QString &name : std::as_const(m_threadConnections))
        QSqlDatabase::removeDatabase(name);
}

QString ServerStore::threadConnectionName()
{
    // A connection may be used only on the thread that made it: each thread that works on the
    // server (the windows' thread, the thread that saves runs) has one of its own.
    const QString name =
        m_connectionName + u'-' + QString::number(quintptr(QThread::currentThread()), 16);
    const QMutexLocker lock(&m_connectionsMutex);
    if (QSqlDatabase::contains(name)) {
        const QSqlDriver *driver = QSqlDatabase::database(name, false).driver();
        if (!driver || driver->thread() == QThread::currentThread())
            return name;
        // Left by an ended thread whose place a new one took.
        QSqlDatabase::removeDatabase(name);
    } else {
        m_threadConnections.append(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
    // A server out of reach is told within seconds, not after the system's long TCP wait; the
    // school's own connection string may set its own.
    db.setConnectOptions(u"connect_timeout=3 application_name=manapon "_s + m_connection);
    return name;
}

std::optional<QSqlDatabase> ServerStore::database()
{
    QSqlDatabase db = QSqlDatabase::database(threadConnectionName(), false);
    m_failed = DataStatus::Unreachable;
    if (!db.isValid()) {
        m_lastError = u"the PostgreSQL driver of Qt (QPSQL) is not installed"_s;
        return std::nullopt;
    }
    if (!db.isOpen()) {
        m_schemaReady = false;
        // Every try at a server out of reach waits for its answer, which a window waits for
        // too: after one that failed, the next is made only a while later.
        if (!m_nextTry.hasExpired())
            return std::nullopt;
        if (!db.open()) {
            m_lastError = db.lastError().text();
            m_nextTry.setRemainingTime(reconnectPause);
            return std::nullopt;
        }
    }
    if (!m_schemaReady) {
        const auto version = serverSchemaVersionOf(db);
        if (!version) {
            m_lastError = db.lastError().text();
            db.close();
            return std::nullopt;
        }
        if (*version > serverSchemaVersion) {
            m_lastError = u"the tables were made by a newer program (version %1)"_s.arg(*version);
            m_failed = DataStatus::NotAllowed;
            return std::nullopt;
        }
        if (*version < serverSchemaVersion) {
            const QString error = upgradeServerSchema(db);
            if (!error.isEmpty()) {
                m_lastError = error;
                qWarning("The class server's tables could not be made or upgraded: %s",
                         qPrintable(error));
                // An account that may not make or change the tables cannot use them yet.
                m_failed = DataStatus::NotAllowed;
                return std::nullopt;
            }
        }
        m_schemaReady = true;
    }
    return db;
}

DataStatus ServerStore::failure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    m_lastError = error.text();
    // Ended at once, so that the statements prepared in it can still be freed.
    QSqlDatabase::database(threadConnectionName(), false).rollback();
    m_rolledBack = true;
    const QString state = error.nativeErrorCode();
    if (state == u"42501"_s)
        return DataStatus::NotAllowed;
    // A value the tables' rules refuse.
    if (state.startsWith(u"22"_s) || state.startsWith(u"23"_s))
        return DataStatus::Unstorable;
    // No answer from the server (the connection broke, the server shut down).
    if (state.isEmpty() || state.startsWith(u"08"_s) || state.startsWith(u"57P"_s)) {
        QSqlDatabase db = QSqlDatabase::database(threadConnectionName(), false);
        db.close();
        return DataStatus::Unreachable;
    }
    return DataStatus::Failed;
}

DataStatus ServerStore::transact(const std::function<DataStatus(QSqlDatabase &)> &work)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = database();
        if (!db)
            return m_failed;
        if (!db->transaction()) {
            m_lastError = db->lastError().text();
            db->close();
            continue;
        }
        m_rolledBack = false;
        const DataStatus status = work(*db);
        if (!wasStored(status) && !wasRead(status)) {
            if (!m_rolledBack)
                db->rollback();
            return status;
        }
        if (!db->commit()) {
            m_lastError = db->lastError().text();
            db->rollback();
            db->close();
            return DataStatus::Unreachable;
        }
        m_lastError.clear();
        return status;
    }
    return DataStatus::Unreachable;
}

LearnersRead ServerStore::readLearners()
{
    LearnersRead read;
    read.status = transact([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!exec(query, u"SELECT left(name, 101) FROM learners ORDER BY id LIMIT ?"_s,
                  {learnerListLimit}))
            return failure(query);
        while (query.next()) {
            // A name no program of ours could have added is left out, never shown half.
            const QString name = query.value(0).toString();
            if (isUsableLearnerName(name) && learnerName(name) == name)
                read.names.append(name);
        }
        return DataStatus::Read;
    });
    return read;
}

LearnersChange ServerStore::addLearner(const QString &typed)
{
    const QString name = learnerName(typed);
    LearnersChange change;
    change.fileName = serverName;
    if (!isUsableLearnerName(name)) {
        change.status = DataStatus::Unstorable;
        return change;
    }
    change.status = transact([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!exec(query,
                  u"INSERT INTO learners (name) VALUES (?) ON CONFLICT DO NOTHING RETURNING id"_s,
                  {name}))
            return failure(query);
        return query.next() ? DataStatus::Saved : DataStatus::Exists;
    });
    const LearnersRead now = readLearners();
    change.names = now.names;
    return change;
}

LearnersChange ServerStore::removeLearners(const QStringList &names)
{
    LearnersChange change;
    change.fileName = serverName;
    QStringList removed;
    change.status = transact([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        for (const QString &name : names) {
            if (!exec(query, u"DELETE FROM learners WHERE name = ? RETURNING name"_s, {name}))
                return failure(query);
            if (query.next())
                removed.append(name);
        }
        return removed.isEmpty() ? DataStatus::Unchanged : DataStatus::Saved;
    });
    if (wasStored(change.status))
        change.removed = removed;
    change.names = readLearners().names;
    return change;
}

QString ServerStore::resultsName(const LearnerChoice &) const
{
    return serverName;
}

QString ServerStore::weakProblemsName(const LearnerChoice &) const
{
    return serverName;
}

DataStatus ServerStore::latestRuns(QSqlQuery &query, const QVariant &id,
                                   QList<ResultRecord> &records, QStringList &runIds)
{
    query.setForwardOnly(true);
    const QString sql =
        u"SELECT run_id::text, left(namae, %1), left(hiduke, %1), left(gakunen, %1), "
        u"left(naiyou, %1), left(tokuten, %1) FROM (SELECT * FROM runs "
        u"WHERE learner_id IS NOT DISTINCT FROM ? ORDER BY seq DESC LIMIT ?) latest "
        u"ORDER BY seq"_s.arg(shownFieldLength);
    if (!exec(query, sql, {id, ResultsTable::storedLimit}))
        return failure(query);
    while (query.next()) {
        runIds.append(query.value(0).toString());
        records.append({query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(),
                        query.value(5).toString()});
    }
    return DataStatus::Read;
}

ResultsTable ServerStore::readResults(const LearnerChoice &who)
{
    QList<ResultRecord> records;
    const DataStatus status = withLearner(
        who,
        [&](QSqlQuery &query, const QVariant &id) {
            QStringList runIds;
            return latestRuns(query, id, records, runIds);
        },
        DataStatus::Missing);
    const QString key = choiceKey(who);
    if (status == DataStatus::Unreachable)
        return ResultsTable(m_lastResults.value(key), DataStatus::Unreachable);
    if (wasRead(status))
        m_lastResults.insert(key, records);
    return ResultsTable(records, status);
}

DataStatus ServerStore::insertRun(QSqlDatabase &db, const QString &runId, const LearnerChoice &who,
                                  const ResultRecord &record, bool &inserted)
{
    inserted = false;
    QSqlQuery query(db);
    QVariant id;
    const DataStatus found = learnerId(query, who, id);
    if (found != DataStatus::Read)
        return found;
    if (!exec(query,
              u"INSERT INTO runs (run_id, learner_id, namae, hiduke, gakunen, naiyou, tokuten, "
              u"machine) VALUES (?::uuid, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (run_id) DO NOTHING "
              u"RETURNING seq"_s,
              {runId, id, record.namae, record.hiduke, record.gakunen, record.naiyou,
               record.tokuten, m_machine.left(255)}))
        return failure(query);
    inserted = query.next();
    return DataStatus::Saved;
}

DataStatus ServerStore::addRun(const LearnerChoice &who, const ResultRecord &record)
{
    const QString runId = runIdOf(QString());
    return transact([&](QSqlDatabase &db) {
        bool inserted = false;
        return insertRun(db, runId, who, record, inserted);
    });
}

DataStatus ServerStore::editRecord(const LearnerChoice &who, const RecordEdit &edit)
{
    return withLearner(who, [&](QSqlQuery &query, const QVariant &id) {
        QStringList runIds;
        QList<ResultRecord> records;
        const DataStatus read = latestRuns(query, id, records, runIds);
        if (read != DataStatus::Read)
            return read;
        // Only the record that was edited takes the name and the grade, wherever records that
        // other programs added since have put it.
        qsizetype row = edit.row;
        if (row < 0 || row >= records.size() || records.at(row) != edit.asRead)
            row = records.lastIndexOf(edit.asRead);
        if (row < 0)
            return DataStatus::Unchanged;
        if (!exec(query, u"UPDATE runs SET namae = ?, gakunen = ? WHERE run_id = ?::uuid"_s,
                  {edit.namae, edit.gakunen, runIds.at(row)}))
            return failure(query);
        return DataStatus::Saved;
    });
}

DataStatus ServerStore::clearResults(const LearnerChoice &who)
{
    return withLearner(who, [&](QSqlQuery &query, const QVariant &id) {
        if (!exec(query, u"DELETE FROM runs WHERE learner_id IS NOT DISTINCT FROM ?"_s, {id}))
            return failure(query);
        return DataStatus::Saved;
    });
}

DataStatus ServerStore::changeWeak(QSqlDatabase &db, const LearnerChoice &who,
                                   const std::function<void(QList<WeakEntry> &)> &change)
{
    QSqlQuery query(db);
    QVariant id;
    const DataStatus found = learnerId(query, who, id);
    if (found != DataStatus::Read)
        return found;
    if (!exec(query, u"SELECT pg_advisory_xact_lock(?)"_s,
              {weakLockBase + (id.isNull() ? 0 : id.toLongLong())}))
        return failure(query);
    WeakFileRead read;
    const DataStatus status = readWeak(query, id, read);
    if (status != DataStatus::Read)
        return status;
    // A memory that cannot be read whole is never replaced by what was read of it.
    if (read.state == DataStatus::Damaged)
        return DataStatus::Damaged;
    QList<WeakEntry> entries = read.entries;
    change(entries);
    if (!exec(query, u"DELETE FROM weak_problems WHERE learner_id IS NOT DISTINCT FROM ?"_s, {id}))
        return failure(query);
    for (qsizetype place = 0; place < entries.size(); ++place) {
        const WeakEntry &entry = entries.at(place);
        if (!exec(query,
                  u"INSERT INTO weak_problems (learner_id, place, mondai_bun, kanji, iti, mojisu, "
                  u"kaki, asked, wrong, last_wrong, last_right, right_in_a_row) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {id, int(place), entry.problem.mondai_bun, entry.problem.kanji,
                   int(entry.problem.iti), int(entry.problem.mojisu), entry.problem.kaki,
                   int(entry.asked), int(entry.wrong),
                   entry.lastWrong.isValid() ? QVariant(entry.lastWrong)
                                             : QVariant(QMetaType::fromType<QDate>()),
                   entry.lastRight.isValid() ? QVariant(entry.lastRight)
                                             : QVariant(QMetaType::fromType<QDate>()),
                   int(entry.rightInARow)}))
            return failure(query);
    }
    return DataStatus::Saved;
}

DataStatus ServerStore::readWeak(QSqlQuery &query, const QVariant &id, WeakFileRead &read)
{
    query.setForwardOnly(true);
    const QString sql =
        u"SELECT left(mondai_bun, %1), left(kanji, %1), iti, mojisu, kaki, asked, wrong, "
        u"last_wrong, last_right, right_in_a_row FROM weak_problems "
        u"WHERE learner_id IS NOT DISTINCT FROM ? ORDER BY place LIMIT ?"_s.arg(shownFieldLength);
    if (!exec(query, sql, {id, weakFileLimit}))
        return failure(query);
    QList<WeakEntry> entries;
    while (query.next()) {
        WeakEntry entry;
        entry.problem = {query.value(0).toString(), query.value(1).toString(),
                         qint16(query.value(2).toInt()), qint16(query.value(3).toInt()),
                         query.value(4).toBool()};
        entry.asked = qint16(query.value(5).toInt());
        entry.wrong = qint16(query.value(6).toInt());
        entry.lastWrong = query.value(7).toDate();
        entry.lastRight = query.value(8).toDate();
        entry.rightInARow = qint16(query.value(9).toInt());
        entries.append(entry);
    }
    read = checkedWeakEntries(entries);
    return DataStatus::Read;
}

WeakFileRead ServerStore::readWeakProblems(const LearnerChoice &who)
{
    WeakFileRead read;
    const DataStatus status = withLearner(
        who, [&](QSqlQuery &query, const QVariant &id) { return readWeak(query, id, read); },
        DataStatus::Missing);
    if (status != DataStatus::Read)
        read = {{}, status};
    return read;
}

DataStatus ServerStore::recordWeakProblems(const LearnerChoice &who,
                                           const QList<WeakOutcome> &outcomes, const QDate &today)
{
    return transact([&](QSqlDatabase &db) {
        return changeWeak(db, who, [&](QList<WeakEntry> &entries) {
            WeakList list(entries);
            for (const WeakOutcome &outcome : outcomes)
                list.record(outcome.problem, outcome.right, today);
            entries = list.entries();
        });
    });
}

RunSaving ServerStore::saveRun(const PendingRun &run)
{
    RunSaving saving;
    const QString runId = runIdOf(run.runId);
    saving.record = transact([&](QSqlDatabase &db) {
        bool inserted = false;
        const DataStatus record = insertRun(db, runId, run.who, run.record, inserted);
        if (record != DataStatus::Saved)
            return record;
        // A run the server holds already had its weak problems counted with it.
        if (!inserted) {
            saving.weak = DataStatus::Unchanged;
            return record;
        }
        // The weak problems go with the run. A memory that cannot be read whole is left as it
        // is (nothing of it was written) and the run is kept without them, as a folder keeps
        // it; a failure of the server keeps neither, and the run waits whole.
        saving.weak = changeWeak(db, run.who, [&](QList<WeakEntry> &entries) {
            WeakList list(entries);
            for (const WeakOutcome &outcome : run.weak)
                list.record(outcome.problem, outcome.right, run.day);
            entries = list.entries();
        });
        if (saving.weak == DataStatus::Damaged || wasStored(saving.weak))
            return record;
        return saving.weak;
    });
    if (saving.record != DataStatus::Saved)
        saving.weak = DataStatus::Unchanged;
    return saving;
}

DataStatus ServerStore::learnerId(QSqlQuery &query, const LearnerChoice &who, QVariant &id)
{
    id = nullId();
    if (!who.kojin_kiroku)
        return DataStatus::Read;
    if (!exec(query, u"SELECT id FROM learners WHERE name = ?"_s, {learnerName(who.siyousya)}))
        return failure(query);
    if (!query.next())
        return DataStatus::NoFile; // not listed (any more)
    id = query.value(0);
    return DataStatus::Read;
}

DataStatus ServerStore::withLearner(const LearnerChoice &who, const LearnerWork &work,
                                    DataStatus unlisted)
{
    return transact([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        QVariant id;
        const DataStatus found = learnerId(query, who, id);
        if (found != DataStatus::Read)
            return found == DataStatus::NoFile ? unlisted : found;
        return work(query, id);
    });
}

namespace {

// The name a learner choice is told by in the import's report.
QString reportedName(const LearnerChoice &who)
{
    return who.kojin_kiroku ? who.siyousya : u"みんな"_s;
}

// Runs copied from a folder get ids made from where they stood and what they hold, so that a
// second copy of the same folder finds them there already.
QString importedRunId(const LearnerChoice &who, qsizetype row, const ResultRecord &record)
{
    static const QUuid space(u"6f1c2a8e-93d4-4c55-8a0b-5b2f4e7d9c31"_s);
    const QString key =
        QStringList{choiceKey(who), QString::number(row), record.namae,  record.hiduke,
                    record.gakunen, record.naiyou,        record.tokuten}
            .join(u'\n');
    return QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces);
}

} // namespace

bool ServerStore::importFolder(const QString &folder, QStringList &report)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        report.append(u"フォルダー「%1」がありません。"_s.arg(folder));
        return false;
    }
    if (!database()) {
        report.append(u"クラスのサーバーにつながりません（%1）。"_s.arg(m_lastError));
        return false;
    }
    const LearnerListRead listed = readLearnerListFile(dir.filePath(learnerListFileName));
    if (!wasRead(listed.state) || listed.state == DataStatus::Short)
        report.append(u"学習者の一覧「%1」の一部が読めないので、読めた名前だけをうつします。"_s.arg(
            learnerListFileName));
    QList<LearnerChoice> choices{{false, QString()}};
    int added = 0;
    int present = 0;
    for (const QString &name : listed.names) {
        const LearnersChange change = addLearner(name);
        if (change.status == DataStatus::Saved)
            ++added;
        else if (change.status == DataStatus::Exists)
            ++present;
        else {
            report.append(u"学習者「%1」は、うつせませんでした。"_s.arg(name));
            continue;
        }
        choices.append({true, learnerName(name)});
    }
    report.append(u"学習者: %1人を加えました。%2人は、もうありました。"_s.arg(added).arg(present));

    for (const LearnerChoice &who : choices) {
        const auto resultsFile = resultsFileName(who.kojin_kiroku, who.siyousya);
        const ResultsTable table =
            resultsFile ? kiroku_yomu(dir.filePath(*resultsFile)) : ResultsTable();
        if (table.readState() != DataStatus::Read && table.readState() != DataStatus::Missing)
            report.append(
                u"「%1」の成績のファイルは、読めたところまでうつします。"_s.arg(reportedName(who)));
        int copied = 0;
        int already = 0;
        int refused = 0;
        for (qsizetype row = 0; row < table.records().size(); ++row) {
            const ResultRecord &record = table.records().at(row);
            bool inserted = false;
            const DataStatus status = transact([&](QSqlDatabase &db) {
                return insertRun(db, importedRunId(who, row, record), who, record, inserted);
            });
            if (status == DataStatus::Unreachable) {
                report.append(
                    u"クラスのサーバーにつながらなくなりました（%1）。"_s.arg(m_lastError));
                return false;
            }
            if (status != DataStatus::Saved)
                ++refused;
            else if (inserted)
                ++copied;
            else
                ++already;
        }
        report.append(u"%1の成績: %2件をうつしました。%3件は、もうありました。%4件は、うつせません"
                      u"でした。"_s.arg(reportedName(who))
                          .arg(copied)
                          .arg(already)
                          .arg(refused));

        const auto weakFile = weakFileName(who.kojin_kiroku, who.siyousya);
        const WeakFileRead weak = weakFile ? readWeakFile(dir.filePath(*weakFile)) : WeakFileRead();
        if (weak.entries.isEmpty())
            continue;
        bool serverHadSome = false;
        const DataStatus status = transact([&](QSqlDatabase &db) {
            return changeWeak(db, who, [&](QList<WeakEntry> &entries) {
                serverHadSome = !entries.isEmpty();
                // The server's memory is newer than any folder's: it is never mixed with one.
                if (!serverHadSome)
                    entries = weak.entries;
            });
        });
        if (!wasStored(status))
            report.append(u"%1のにがてな問題は、うつせませんでした。"_s.arg(reportedName(who)));
        else if (serverHadSome)
            report.append(u"%1のにがてな問題は、サーバーにもうあるので、うつしませんでした。"_s.arg(
                reportedName(who)));
        else
            report.append(u"%1のにがてな問題: %2問をうつしました。"_s.arg(reportedName(who))
                              .arg(weak.entries.size()));
    }
    return true;
}
