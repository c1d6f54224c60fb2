#pragma once

// A folder of this machine served to itself over a network file system, as a school's file
// server serves the class folder to the classroom's machines: the server bound to 127.0.0.1
// with its own keys and configuration in a temporary folder, and the share mounted as often as
// a test asks, each mount standing for another machine. Everything it started is stopped by
// its own process id, and every mount it made unmounted, when it goes, whatever the test did.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class NetworkShare {
public:
    virtual ~NetworkShare();
    NetworkShare(const NetworkShare &) = delete;
    NetworkShare &operator=(const NetworkShare &) = delete;

    // Empty when the server runs; what went wrong otherwise.
    const QString &failure() const { return m_failure; }

    // The folder on this machine that the share serves.
    QString servedFolder() const { return m_dir.filePath(QStringLiteral("served")); }

    // Mounts the share on a mount point of its own and returns the served folder as seen
    // through it; empty when the mount failed (failure() says why). Mount point number is
    // mountNumber, so that a mount taken away can be made again where it was.
    QString mount(int mountNumber);
    // Takes mount mountNumber away; lazily (as umount -l) when files on it may be open.
    void unmount(int mountNumber, bool lazily);
    // The mount point of mountNumber.
    QString mountPoint(int mountNumber) const;

protected:
    NetworkShare();

    // The client command that mounts the share on mountPoint and stays in the foreground.
    virtual QStringList clientCommand(const QString &mountPoint) const = 0;
    // The environment the client runs in besides this process's.
    virtual QStringList clientEnvironment() const { return {}; }
    // The served folder as seen on mountPoint.
    virtual QString folderOn(const QString &mountPoint) const = 0;
    // Starts one server process, remembered to be stopped by its id; false when it could not.
    bool startServer(const QString &program, const QStringList &arguments,
                     const QStringList &environment = {});
    // Waits until 127.0.0.1 takes connections on port.
    bool waitForPort(int port);
    // Runs a command to its end; false with failure() set when it failed.
    bool run(const QString &program, const QStringList &arguments);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void fail(const QString &why);
    void stopAll();

private:
    struct Mount {
        int number = 0;
        QString point;
        std::unique_ptr<QProcess> client;
    };
    bool mounted(const QString &point) const;

    QTemporaryDir m_dir;
    QString m_failure;
    std::vector<std::unique_ptr<QProcess>> m_servers;
    std::vector<Mount> m_mounts;
};

// An sshd of its own, with its own host key, user key and sshd_config, mounted with sshfs
// (its default options).
class SftpShare final : public NetworkShare {
public:
    SftpShare();
    ~SftpShare() override;

protected:
    QStringList clientCommand(const QString &mountPoint) const override;
    QString folderOn(const QString &mountPoint) const override { return mountPoint; }

private:
    int m_port = 0;
};

// Samba's smbd with its own smb.conf and state folders, bound to 127.0.0.1, serving the folder
// to guests as root, mounted with smbnetfs (each mount with a home folder of its own for its
// configuration). smbnetfs reaches a server only on the standard port, so smbd takes port 445
// of 127.0.0.1, and the share fails to start when something else has it.
class SmbShare final : public NetworkShare {
public:
    SmbShare();
    ~SmbShare() override;

protected:
    QStringList clientCommand(const QString &mountPoint) const override;
    QStringList clientEnvironment() const override;
    QString folderOn(const QString &mountPoint) const override;
};
