#pragma once

#include "store_decorator.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <chrono>

#include <functional>
#include <optional>

class QSqlQuery;

// What a class keeps on a PostgreSQL server: the learner list, every run of every learner and
// of everybody, and each one's weak-problem memory, in the program's own tables (made on an
// empty database and upgraded by the program, see serverSchemaVersion). Every change is one
// transaction, every value a bound parameter. The display settings and the results switch stay
// in the local store.
//
// The server may be out of reach at any moment: what cannot be done then is Unreachable, the
// results read last are shown again, and the connection is opened afresh at the next use. What
// the server refuses to this account (a child's account may add but not delete) is
// NotAllowed.
class ServerStore final : public StoreDecorator {
public:
    // How long after a failed connection the server is taken to be still out of reach.
    static constexpr std::chrono::seconds reconnectPause{15};

    // connection is a libpq connection string ("host=… dbname=… user=…" or "service=…");
    // machine names the computer in the runs it saves.
    ServerStore(QString connection, Store &local, QString machine);
    ~ServerStore() override;
    ServerStore(const ServerStore &) = delete;
    ServerStore &operator=(const ServerStore &) = delete;

    LearnersRead readLearners() override;
    LearnersChange addLearner(const QString &name) override;
    LearnersChange removeLearners(const QStringList &names) override;

    ResultsTable readResults(const LearnerChoice &who) override;
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override;
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override;
    DataStatus clearResults(const LearnerChoice &who) override;
    QString resultsName(const LearnerChoice &who) const override;

    WeakFileRead readWeakProblems(const LearnerChoice &who) override;
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override;
    QString weakProblemsName(const LearnerChoice &who) const override;

    // The run and its weak problems in one transaction; a run whose id the server already
    // holds is saved already, and its weak problems are not counted again.
    RunSaving saveRun(const PendingRun &run) override;

    // Copies a class folder's learners, results and weak problems (see the module's
    // importFolder); false when the server cannot be reached.
    bool importFolder(const QString &folder, QStringList &report);

    // Why the last change or read failed, for the log; empty after a success.
    const QString &lastError() const { return m_lastError; }

private:
    // Runs work in one transaction on an open connection whose schema is ready; the status
    // work returns is kept when the transaction commits. A connection found broken when the
    // transaction begins is opened once more, since nothing was done on it yet.
    DataStatus transact(const std::function<DataStatus(QSqlDatabase &)> &work);
    std::optional<QSqlDatabase> database();
    QString threadConnectionName();
    DataStatus failure(const QSqlQuery &query);
    DataStatus insertRun(QSqlDatabase &db, const QString &runId, const LearnerChoice &who,
                         const ResultRecord &record, bool &inserted);
    // The id of the learner the choice names (null for everybody); NoFile when the learner is
    // not listed.
    DataStatus learnerId(QSqlQuery &query, const LearnerChoice &who, QVariant &id);
    // The latest runs of the learner (null id: everybody), oldest first, with their ids, each
    // field as long as the table shows at most.
    DataStatus latestRuns(QSqlQuery &query, const QVariant &id, QList<ResultRecord> &records,
                          QStringList &runIds);
    DataStatus readWeak(QSqlQuery &query, const QVariant &id, WeakFileRead &read);
    DataStatus changeWeak(QSqlDatabase &db, const LearnerChoice &who,
                          const std::function<void(QList<WeakEntry> &)> &change);
    // Runs work on the id of the learner the choice names (null for everybody) in one
    // transaction; a learner not listed is told as unlisted, and work is not run.
    using LearnerWork = std::function<DataStatus(QSqlQuery &, const QVariant &)>;
    DataStatus withLearner(const LearnerChoice &who, const LearnerWork &work,
                           DataStatus unlisted = DataStatus::NoFile);

    QString m_connection;
    // The names of the connections of the threads, made from this one.
    QString m_connectionName;
    QMutex m_connectionsMutex;
    QStringList m_threadConnections;
    QString m_machine;
    bool m_schemaReady = false;
    QDeadlineTimer m_nextTry{0};
    // The transaction under way was ended by a failed statement.
    bool m_rolledBack = false;
    QString m_lastError;
    DataStatus m_failed = DataStatus::Failed;
    // What was read last of each learner choice, shown again while the server is out of reach.
    QHash<QString, QList<ResultRecord>> m_lastResults;
};

// The version of the tables this program makes and reads. A database made by an older
// program is upgraded on the first connection; one made by a newer program is not touched.
inline constexpr int serverSchemaVersion = 2;

// Brings the tables of the open database to the version (made on an empty one); every step
// in one transaction with the others kept out. Error text on failure, else empty.
QString upgradeServerSchema(QSqlDatabase &db, int toVersion = serverSchemaVersion);

// The version of the program's tables in the database: 0 when there are none, nullopt when it
// cannot be read.
std::optional<int> serverSchemaVersionOf(QSqlDatabase &db);
