#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <utility>

// The root object of the Qt plugin in the file at path when the plugin says it offers the
// interface iid; nullptr when the file is missing, is not a plugin, offers another interface or
// cannot be loaded. A plugin once loaded stays loaded for the rest of the run, since what it made
// may still be in use.
QObject *loadModule(const QString &path, const char *iid);

// A module of the program, a Qt plugin loaded the first time it is asked for, so that the program
// starts without the libraries it needs. It is sought only once: a module that could not be
// loaded stays missing for the rest of the run instead of being tried at every use.
template <typename Interface> class LazyModule {
public:
    explicit LazyModule(QString path) : m_path(std::move(path)) {}

    // nullptr when the module could not be loaded or does not offer the interface.
    Interface *get()
    {
        if (!m_tried) {
            m_tried = true;
            m_module =
                qobject_cast<Interface *>(loadModule(m_path, qobject_interface_iid<Interface *>()));
        }
        return m_module;
    }

private:
    QString m_path;
    bool m_tried = false;
    Interface *m_module = nullptr;
};
