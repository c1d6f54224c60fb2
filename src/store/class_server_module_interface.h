#pragma once

#include "store.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <memory>

// What the class server module offers: the store of a class whose learners, results and weak
// problems are kept on a database server, and the copy of a class folder into it. The module
// is loaded only where a class server is named, so that the program starts without the
// database libraries.
class ClassServerModuleInterface {
public:
    virtual ~ClassServerModuleInterface() = default;
    // The store over the server that connection (a libpq connection string) names; the display
    // settings and the results switch stay in local. It connects at its first use.
    virtual std::unique_ptr<Store> openStore(const QString &connection, Store &local) = 0;
    // Copies the learners, results and weak problems of the class folder into the server; a
    // second copy adds nothing. The lines tell what was copied and what was refused; false when
    // the server could not be reached or the folder not read.
    virtual bool importFolder(const QString &connection, const QString &folder, Store &local,
                              QStringList &report) = 0;
};

#define ClassServerModuleInterface_iid "jp.kobatoapri.manapon.ClassServer/1.0"
Q_DECLARE_INTERFACE(ClassServerModuleInterface, ClassServerModuleInterface_iid)
