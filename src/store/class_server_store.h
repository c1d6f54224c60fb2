#pragma once

#include "class_server_module_interface.h"
#include "lazy_module.h"
#include "store_decorator.h"

#include <memory>

// The store of a class that keeps its learners, results and weak problems on a class server:
// the server's module is loaded at the first use of any of them (never at the start, which
// needs only the display settings), and until it can be loaded everything kept on the server
// is Unreachable. The display settings and the results switch stay in the local store.
class ClassServerStore final : public StoreDecorator {
public:
    ClassServerStore(Store &local, QString modulePath, QString connection);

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

    RunSaving saveRun(const PendingRun &run) override;
    // The server itself refuses a run of a learner it no longer lists (NoFile).
    std::optional<bool> keepsResultsOf(const LearnerChoice &) override { return true; }

private:
    // The server's store, or nullptr when its module cannot be loaded.
    Store *server();

    LazyModule<ClassServerModuleInterface> m_module;
    QString m_connection;
    std::unique_ptr<Store> m_server;
};

// The name under which runs kept on this computer for the class server are filed: the
// connection without any password it may hold, which is never written into a file.
QString classServerPlace(const QString &connection);
