#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of a test's own: a database cluster made in a temporary folder, served
// on 127.0.0.1 on a free port with every local account trusted, and stopped by its process id
// when the test ends. Root runs the server as the system's postgres account, as the server
// refuses to run as root. Where PostgreSQL is not installed, problem() tells why there is none.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // Empty when the server runs.
    const QString &problem() const { return m_problem; }
    int port() const { return m_port; }

    // A libpq connection string for the account and database on this server.
    QString connection(const QString &user, const QString &database) const;
    // Runs the SQL text with psql as that account; false when a statement fails.
    bool psql(const QString &sql, const QString &database = QStringLiteral("postgres"),
              const QString &user = QStringLiteral("postgres"));

    // What the last psql or start printed.
    const QString &output() const { return m_output; }

    // Shuts the server down and starts it again on the same port and data.
    bool stop();
    bool start();

private:
    // The command line that runs the program as the account the server runs as.
    QStringList asServerAccount(const QString &program, const QStringList &arguments) const;

    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    QProcess m_server;
    QString m_problem;
    QString m_output;
};
