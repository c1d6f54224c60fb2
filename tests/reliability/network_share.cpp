/*
 * Serves a temporary folder over sftp or SMB from this machine and mounts it back through FUSE
 * clients, so a test can reach one folder by several network paths. The base class keeps the
 * processes, the mount table and the first failure message, while each subclass constructor writes
 * its configuration, starts its server and waits for the port. Constructors report trouble through
 * failure(), so a caller checks that before relying on a share. mount() then runs the client
 * command the subclass supplies and returns the folder to work in, and unmount() ends that client
 * again.
 */
#include "network_share.h"

#include "free_port.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int startTime = 15000; // ms a server or a mount may take to come up

// One TCP connection attempt to the loopback address, closed again at once. It serves two
// purposes: waitForPort polls with it until the server accepts, and SmbShare uses it to see
// whether the port is already occupied.
bool connects(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port goes out in network byte order: 445 is 0x01BD, so the bytes must be 01 BD whatever
    // the host's order.
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Ends a process this share started: asked first, then killed, by its own id.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // A process that ignores the request costs up to five seconds here before it is killed, and
    // the second wait lets QProcess collect its exit.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

NetworkShare::NetworkShare()
{
    if (!m_dir.isValid() || !QDir().mkpath(servedFolder()))
        fail(u"no temporary folder"_s);
}

NetworkShare::~NetworkShare()
{
    // The subclasses stop everything before their own parts go; this is for a failed start.
    stopAll();
}

void NetworkShare::fail(const QString &why)
{
    // The first reason is kept because later ones are usually consequences. When ssh-keygen fails,
    // run() has already stored its output, and the "no keys made" that follows changes nothing;
    // that text is kept only when copying the public key was what failed.
    if (m_failure.isEmpty())
        m_failure = why;
}

void NetworkShare::stopAll()
{
    for (const Mount &mount : m_mounts)
        unmount(mount.number, true);
    m_mounts.clear();
    for (auto &server : m_servers)
        stop(*server);
    m_servers.clear();
}

bool NetworkShare::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // False covers a program that could not be started as well as one still running after 15
    // seconds, which is why the failure branch also stops the process.
    if (!process.waitForFinished(startTime) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        fail(u"%1 %2: %3"_s.arg(program, arguments.join(u' '),
                                QString::fromLocal8Bit(process.readAll())));
        stop(process);
        return false;
    }
    return true;
}

bool NetworkShare::startServer(const QString &program, const QStringList &arguments,
                               const QStringList &environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process->setEnvironment(QProcess::systemEnvironment() + environment);
    // In a session of its own: smbd ends its whole process group when it is stopped.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start(program, arguments);
    // This proves only that the program was launched, not that it serves anything yet; waitForPort
    // checks that.
    if (!process->waitForStarted(startTime)) {
        fail(program + u" did not start"_s);
        return false;
    }
    // Stored only once started, so the last entry is the server that waitForPort examines. It must
    // therefore follow a successful startServer.
    m_servers.push_back(std::move(process));
    return true;
}

bool NetworkShare::waitForPort(int port)
{
    const QDeadlineTimer deadline(startTime);
    while (!connects(port)) {
        const QProcess &server = *m_servers.back();
        if (server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            auto &last = *m_servers.back();
            fail(u"%1 does not listen on port %2: %3"_s.arg(last.program())
                     .arg(port)
                     .arg(QString::fromLocal8Bit(last.readAll())));
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QString NetworkShare::mountPoint(int mountNumber) const
{
    return path(u"mount%1"_s.arg(mountNumber));
}

bool NetworkShare::mounted(const QString &point) const
{
    QFile table(u"/proc/self/mountinfo"_s);
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // Paths are compared as the bytes the kernel lists, so the name is encoded as a file name
    // first.
    const QByteArray wanted = QFile::encodeName(point);
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The fifth space-separated field of a mountinfo line is the mount point. The size check
        // passes over the empty piece that split leaves after the last newline.
        if (fields.size() > 4 && fields.at(4) == wanted)
            return true;
    }
    return false;
}

QString NetworkShare::mount(int mountNumber)
{
    // A failure is permanent for the share: after a failed start or one failed mount, later calls
    // return empty without trying.
    if (!m_failure.isEmpty())
        return QString();
    const QString point = mountPoint(mountNumber);
    QDir().mkpath(point);
    const QStringList command = clientCommand(point);
    Mount mount{mountNumber, point, std::make_unique<QProcess>()};
    mount.client->setProcessChannelMode(QProcess::MergedChannels);
    // The additions follow the inherited variables, so an entry such as SmbShare's HOME replaces
    // the inherited value.
    if (!clientEnvironment().isEmpty())
        mount.client->setEnvironment(QProcess::systemEnvironment() + clientEnvironment());
    mount.client->start(command.first(), command.mid(1));
    const QDeadlineTimer deadline(startTime);
    // Both tests are needed. With sshfs the returned folder is the mount point itself, which
    // exists before anything is mounted on it; with smbnetfs the mount can be up before the server
    // and share folders can be reached beneath it.
    while (!mounted(point) || !QFileInfo::exists(folderOn(point))) {
        if (mount.client->state() == QProcess::NotRunning || deadline.hasExpired()) {
            fail(u"%1 did not mount: %2"_s.arg(command.first(),
                                               QString::fromLocal8Bit(mount.client->readAll())));
            stop(*mount.client);
            return QString();
        }
        // Waiting on the process, rather than sleeping, lets QProcess notice an exit and collect
        // output, which the checks above use.
        mount.client->waitForFinished(50);
    }
    // Only a completed mount is recorded, so unmount() does nothing for a number whose mount
    // failed.
    m_mounts.push_back(std::move(mount));
    return folderOn(point);
}

void NetworkShare::unmount(int mountNumber, bool lazily)
{
    for (auto it = m_mounts.begin(); it != m_mounts.end(); ++it) {
        if (it->number != mountNumber)
            continue;
        // By the mount point this share made, never by a name anybody could have mounted.
        QStringList arguments{u"-u"_s};
        if (lazily)
            arguments << u"-z"_s;
        QProcess::execute(u"fusermount3"_s, arguments << it->point);
        // The client runs in the foreground and normally exits once its file system is detached.
        // False also comes back for a client that had ended earlier; stop() then returns at once,
        // and the mount table decides whether a lazy detach is still needed.
        if (!it->client->waitForFinished(2000)) {
            stop(*it->client);
            if (mounted(it->point))
                QProcess::execute(u"fusermount3"_s, {u"-u"_s, u"-z"_s, it->point});
        }
        m_mounts.erase(it);
        return;
    }
}

SftpShare::SftpShare()
{
    if (!failure().isEmpty())
        return;
    m_port = freeLocalPort();
    // sshd wants the files it is given to be nobody else's to change.
    QFile::setPermissions(path(QString()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The user key's public half becomes the whole authorized_keys file, so the key that
    // clientCommand passes to sshfs is the one sshd accepts.
    if (!run(u"ssh-keygen"_s,
             {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(), u"-f"_s, path(u"host_key"_s)}) ||
        !run(u"ssh-keygen"_s,
             {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(), u"-f"_s, path(u"user_key"_s)}) ||
        !QFile::copy(path(u"user_key.pub"_s), path(u"authorized_keys"_s))) {
        fail(u"no keys made"_s);
        return;
    }
    QFile config(path(u"sshd_config"_s));
    if (!config.open(QIODevice::WriteOnly)) {
        fail(u"no sshd_config written"_s);
        return;
    }
    config.write(u"Port %1\n"
                 "ListenAddress 127.0.0.1\n"
                 "HostKey %2\n"
                 "AuthorizedKeysFile %3\n"
                 "PidFile none\n"
                 "PermitRootLogin prohibit-password\n"
                 "PasswordAuthentication no\n"
                 "KbdInteractiveAuthentication no\n"
                 "UsePAM no\n"
                 "StrictModes no\n"
                 "Subsystem sftp internal-sftp\n"
                 "LogLevel ERROR\n"_s.arg(m_port)
                     .arg(path(u"host_key"_s), path(u"authorized_keys"_s))
                     .toLocal8Bit());
    // Closing flushes the buffered text to disk before sshd reads it.
    config.close();
    // The folder sshd separates its privileges into, as its package makes it at boot.
    QDir().mkpath(u"/run/sshd"_s);
    // With -D sshd stays in the foreground, so the process held here is the server itself, and -e
    // sends its log to the channel that failure messages quote.
    if (startServer(u"/usr/sbin/sshd"_s, {u"-D"_s, u"-e"_s, u"-f"_s, config.fileName()}))
        waitForPort(m_port);
}

SftpShare::~SftpShare()
{
    stopAll();
}

QStringList SftpShare::clientCommand(const QString &mountPoint) const
{
    // The user's own ssh configuration and known hosts are kept out, since the host key is new for
    // each share, and BatchMode makes ssh fail instead of prompting.
    return {u"sshfs"_s,
            u"-f"_s,
            u"-F"_s,
            u"/dev/null"_s,
            u"-p"_s,
            QString::number(m_port),
            u"-o"_s,
            u"IdentityFile=%1,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
            u"BatchMode=yes,LogLevel=ERROR"_s.arg(path(u"user_key"_s)),
            u"root@127.0.0.1:"_s + servedFolder(),
            mountPoint};
}

namespace {

constexpr int smbPort = 445;

bool writeText(const QString &path, const QByteArray &text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text) == text.size() && file.setPermissions(permissions);
}

} // namespace

SmbShare::SmbShare()
{
    if (!failure().isEmpty())
        return;
    for (const QString &folder : {u"state"_s, u"cache"_s, u"lock"_s, u"private"_s, u"pid"_s,
                                  u"ncalrpc"_s, u"client/.smb"_s})
        QDir().mkpath(path(folder));
    // Checked before smbd starts, because waitForPort would take any listener on this port for the
    // new server.
    if (connects(smbPort)) {
        fail(u"port %1 of 127.0.0.1 is taken"_s.arg(smbPort));
        return;
    }
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const bool written =
        writeText(path(u"smb.conf"_s),
                  u"[global]\n"
                  "interfaces = 127.0.0.1\n"
                  "bind interfaces only = yes\n"
                  "smb ports = %1\n"
                  "disable netbios = yes\n"
                  "server role = standalone server\n"
                  "map to guest = Bad User\n"
                  "guest account = root\n"
                  "state directory = %2/state\n"
                  "cache directory = %2/cache\n"
                  "lock directory = %2/lock\n"
                  "private dir = %2/private\n"
                  "pid directory = %2/pid\n"
                  "ncalrpc dir = %2/ncalrpc\n"
                  "log file = %2/smbd.log\n"
                  "load printers = no\n"
                  "printcap name = /dev/null\n"
                  "disable spoolss = yes\n"
                  "[served]\n"
                  "path = %3\n"
                  "read only = no\n"
                  "guest ok = yes\n"
                  "force user = root\n"_s.arg(smbPort)
                      .arg(path(QString()), servedFolder())
                      .toLocal8Bit(),
                  owner) &&
        // smbnetfs takes its password lines only from a file nobody else can read.
        writeText(path(u"client/.smb/smbnetfs.conf"_s),
                  "auth \"127.0.0.1\" \"guest\" \"\"\nshow_hidden_hosts true\n", owner);
    if (!written) {
        fail(u"no configuration written"_s);
        return;
    }
    if (startServer(u"/usr/sbin/smbd"_s,
                    {u"--foreground"_s, u"--no-process-group"_s, u"-s"_s, path(u"smb.conf"_s)}))
        waitForPort(smbPort);
}

SmbShare::~SmbShare()
{
    stopAll();
}

QStringList SmbShare::clientCommand(const QString &mountPoint) const
{
    return {u"smbnetfs"_s, mountPoint, u"-f"_s};
}

QStringList SmbShare::clientEnvironment() const
{
    return {u"HOME="_s + path(u"client"_s)};
}

QString SmbShare::folderOn(const QString &mountPoint) const
{
    // smbnetfs shows servers as folders with their shares inside, so "served" must match the
    // section name in smb.conf.
    return mountPoint + u"/127.0.0.1/served"_s;
}
