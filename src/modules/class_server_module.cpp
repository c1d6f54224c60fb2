// The class server module, loaded by ClassServerStore at the first use of what a class keeps
// on its server.
#include "class_server_module_interface.h"
#include "server_store.h"

#include <QObject>
#include <QSysInfo>

class ClassServerModule final : public QObject, public ClassServerModuleInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClassServerModuleInterface_iid)
    Q_INTERFACES(ClassServerModuleInterface)
public:
    std::unique_ptr<Store> openStore(const QString &connection, Store &local) override
    {
        return std::make_unique<ServerStore>(connection, local, QSysInfo::machineHostName());
    }

    bool importFolder(const QString &connection, const QString &folder, Store &local,
                      QStringList &report) override
    {
        ServerStore store(connection, local, QSysInfo::machineHostName());
        return store.importFolder(folder, report);
    }
};

#include "class_server_module.moc"
