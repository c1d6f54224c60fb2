#include "lazy_module.h"

#include <QJsonObject>
#include <QPluginLoader>

QObject *loadModule(const QString &path, const char *iid)
{
    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    // The interface is read from the file before it is loaded, so that a module of another kind
    // does not bring in its libraries.
    if (loader.metaData().value(QLatin1StringView("IID")).toString() != QLatin1StringView(iid))
        return nullptr;
    return loader.instance();
}
