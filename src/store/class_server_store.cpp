/*
 * Passes the calls for learners, results and weak problems on to a store that the module opens at
 * the first of them. Calls that read or change data go through server(), which keeps the opened
 * store for later ones; without a store they answer Unreachable. The functions that only give a
 * name do not open anything.
 */
#include "class_server_store.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString serverName = u"クラスのサーバー"_s;

LearnersChange unreachableChange()
{
    LearnersChange change;
    change.status = DataStatus::Unreachable;
    change.fileName = serverName;
    return change;
}

} // namespace

ClassServerStore::ClassServerStore(Store &local, QString modulePath, QString connection)
    : StoreDecorator(local), m_module(std::move(modulePath)), m_connection(std::move(connection))
{
}

// A failure is not remembered here: while m_server is empty, each call asks m_module again.
Store *ClassServerStore::server()
{
    if (!m_server) {
        if (ClassServerModuleInterface *module = m_module.get())
            m_server = module->openStore(m_connection, m_inner);
    }
    return m_server.get();
}

// The list is also empty when the server is unreachable, so only the status tells that from a
// class without learners.
LearnersRead ClassServerStore::readLearners()
{
    if (Store *store = server())
        return store->readLearners();
    return {{}, DataStatus::Unreachable};
}

LearnersChange ClassServerStore::addLearner(const QString &name)
{
    if (Store *store = server())
        return store->addLearner(name);
    return unreachableChange();
}

LearnersChange ClassServerStore::removeLearners(const QStringList &names)
{
    if (Store *store = server())
        return store->removeLearners(names);
    return unreachableChange();
}

ResultsTable ClassServerStore::readResults(const LearnerChoice &who)
{
    if (Store *store = server())
        return store->readResults(who);
    return ResultsTable({}, DataStatus::Unreachable);
}

DataStatus ClassServerStore::addRun(const LearnerChoice &who, const ResultRecord &record)
{
    Store *store = server();
    return store ? store->addRun(who, record) : DataStatus::Unreachable;
}

DataStatus ClassServerStore::editRecord(const LearnerChoice &who, const RecordEdit &edit)
{
    Store *store = server();
    return store ? store->editRecord(who, edit) : DataStatus::Unreachable;
}

DataStatus ClassServerStore::clearResults(const LearnerChoice &who)
{
    Store *store = server();
    return store ? store->clearResults(who) : DataStatus::Unreachable;
}

// Being const, this cannot call server(): until another call has opened the store, the fixed
// server name is given.
QString ClassServerStore::resultsName(const LearnerChoice &who) const
{
    return m_server ? m_server->resultsName(who) : serverName;
}

WeakFileRead ClassServerStore::readWeakProblems(const LearnerChoice &who)
{
    if (Store *store = server())
        return store->readWeakProblems(who);
    return {{}, DataStatus::Unreachable};
}

DataStatus ClassServerStore::recordWeakProblems(const LearnerChoice &who,
                                                const QList<WeakOutcome> &outcomes,
                                                const QDate &today)
{
    Store *store = server();
    return store ? store->recordWeakProblems(who, outcomes, today) : DataStatus::Unreachable;
}

QString ClassServerStore::weakProblemsName(const LearnerChoice &who) const
{
    return m_server ? m_server->weakProblemsName(who) : serverName;
}

RunSaving ClassServerStore::saveRun(const PendingRun &run)
{
    if (Store *store = server())
        return store->saveRun(run);
    // Only record is set; the other fields keep their defaults.
    RunSaving saving;
    saving.record = DataStatus::Unreachable;
    return saving;
}

// Turns "host=db password='a b' dbname=k" into "server:host=db dbname=k". A new value in the
// password pair therefore leaves the place unchanged, and runs filed under it still match.
QString classServerPlace(const QString &connection)
{
    // A password is a key=value pair of the connection string, its value plain or quoted.
    static const QRegularExpression password(uR"((^|\s)password\s*=\s*('(\\.|[^'\\])*'|\S*))"_s);
    QString place = connection;
    // The first group puts back the space matched before the key; simplified() then reduces the
    // doubled space to one.
    place.replace(password, u"\\1"_s);
    return u"server:"_s + place.simplified();
}
