/*
 * Sets up a throwaway PostgreSQL cluster and runs its server as a child process for as long as the
 * object lives. The constructor finds the installed programs, creates the cluster, picks a port
 * and calls start(); a step that fails leaves its reason in m_problem and ends the setup there.
 * The port and the data folder stay the same afterwards, so stop() followed by start() brings back
 * the same databases under the same connection strings.
 */
#include "postgres_server.h"

#include "free_port.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The newest installed server's programs.
QString serverPrograms()
{
    const QStringList versions =
        QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = u"/usr/lib/postgresql/%1/bin"_s.arg(*it);
        // A version folder may hold client programs only, so both server programs must be there
        // before it is chosen.
        if (QFileInfo(bin + u"/postgres"_s).isExecutable() &&
            QFileInfo(bin + u"/initdb"_s).isExecutable())
            return bin;
    }
    return QString();
}

// Runs a program to its end, for two minutes at most, and hands back its normal and error output
// together. A program that cannot be started also ends up as "did not finish".
bool runs(const QString &program, const QStringList &arguments, QString &output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        output = u"%1 did not finish"_s.arg(program);
        return false;
    }
    output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QStringList PostgresServer::asServerAccount(const QString &program,
                                            const QStringList &arguments) const
{
    if (::geteuid() != 0)
        return QStringList{program} + arguments;
    // setpriv replaces itself with the program, so the process id QProcess holds is that of the
    // server, which stop() relies on for its signals.
    return QStringList{u"setpriv"_s, u"--reuid=postgres"_s, u"--regid=postgres"_s,
                       u"--init-groups"_s, program} +
           arguments;
}

PostgresServer::PostgresServer()
{
    m_bin = serverPrograms();
    if (m_bin.isEmpty()) {
        m_problem = u"PostgreSQL is not installed (scripts/install-deps --test installs it)"_s;
        return;
    }
    if (::geteuid() == 0) {
        const passwd *account = ::getpwnam("postgres");
        if (!account) {
            m_problem = u"there is no postgres account to run the server as"_s;
            return;
        }
        // The temporary folder is open to its owner only; initdb and the server, running as
        // postgres, could not use it while it belongs to root.
        if (::chown(QFile::encodeName(m_dir.path()).constData(), account->pw_uid,
                    account->pw_gid) != 0) {
            m_problem = u"the server's folder cannot be given to postgres"_s;
            return;
        }
    }
    // The superuser is named postgres whichever account runs this, and psql() uses that name by
    // default. Skipping the sync saves time on data that is thrown away.
    const QStringList initdb =
        asServerAccount(m_bin + u"/initdb"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-U"_s,
                                               u"postgres"_s, u"--auth=trust"_s, u"-E"_s, u"UTF8"_s,
                                               u"--locale=C.UTF-8"_s, u"--no-sync"_s});
    QString output;
    if (!runs(initdb.first(), initdb.mid(1), output)) {
        m_problem = u"initdb failed: "_s + output;
        return;
    }
    m_port = freeLocalPort();
    if (!start())
        return;
}

// Stopping here lets the server finish before m_dir is destroyed and removes the folder under it.
PostgresServer::~PostgresServer()
{
    stop();
}

bool PostgresServer::start()
{
    // The socket goes into the test's own folder, as the system's usual place may not be writable
    // for this account.
    const QStringList command = asServerAccount(
        m_bin + u"/postgres"_s,
        {u"-D"_s, m_dir.filePath(u"data"_s), u"-p"_s, QString::number(m_port), u"-c"_s,
         u"listen_addresses=127.0.0.1"_s, u"-c"_s, u"unix_socket_directories="_s + m_dir.path(),
         u"-c"_s, u"fsync=off"_s, u"-c"_s, u"max_connections=60"_s});
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(command.first(), command.mid(1));
    if (!m_server.waitForStarted()) {
        m_problem = u"the server did not start"_s;
        return false;
    }
    // A started process does not take connections yet, so pg_isready is asked every 100 ms for up
    // to a minute. A server that ends early stops the wait, and what it printed becomes the
    // problem.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QString output;
        if (runs(m_bin + u"/pg_isready"_s,
                 {u"-q"_s, u"-h"_s, u"127.0.0.1"_s, u"-p"_s, QString::number(m_port)}, output)) {
            m_problem.clear();
            return true;
        }
        if (m_server.state() == QProcess::NotRunning) {
            m_problem = u"the server ended: "_s + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        QThread::msleep(100);
    }
    m_problem = u"the server did not answer"_s;
    return false;
}

bool PostgresServer::stop()
{
    // Nothing to do after an earlier stop() or a setup that failed, so the destructor can call
    // this in any state.
    if (m_server.state() == QProcess::NotRunning)
        return true;
    // A fast shutdown: the server ends every session and stops.
    ::kill(pid_t(m_server.processId()), SIGINT);
    // Without a fast shutdown the server would wait for open sessions to leave. One that still
    // runs after 30 seconds is killed.
    if (!m_server.waitForFinished(30000)) {
        ::kill(pid_t(m_server.processId()), SIGKILL);
        m_server.waitForFinished();
    }
    return true;
}

QString PostgresServer::connection(const QString &user, const QString &database) const
{
    // Both names are filled in by one call, so a "%3" inside the database name is left as it is.
    // They go in unquoted and must hold no spaces.
    return u"host=127.0.0.1 port=%1 dbname=%2 user=%3"_s.arg(m_port).arg(database, user);
}

bool PostgresServer::psql(const QString &sql, const QString &database, const QString &user)
{
    // -X keeps a user's psql startup file out of the run, and ON_ERROR_STOP turns a failed
    // statement into a failing exit code.
    if (runs(m_bin + u"/psql"_s,
             {u"-X"_s, u"-q"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-h"_s, u"127.0.0.1"_s, u"-p"_s,
              QString::number(m_port), u"-U"_s, user, u"-d"_s, database, u"-c"_s, sql},
             m_output))
        return true;
    return false;
}
