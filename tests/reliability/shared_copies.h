#pragma once

// Copies of the program (shared_folder_writer) on one program folder, started together: the
// tests of a folder shared on this machine and of one shared over network file systems.

#include <QList>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

inline constexpr int copies = 8;

// Every copy started and waiting; then all are let go at once. Copy ID works on
// folders[ID % folders.size()], each the same folder seen through its own way in; with
// userFolders, copy ID keeps its waiting runs in userFolders[ID], and a run still waiting at
// the end of its round is reported as kept rather than failing the copy.
class Copies {
public:
    Copies(const QString &kind, const QStringList &folders, int rounds,
           const QStringList &userFolders = {})
    {
        for (int id = 0; id < copies; ++id) {
            auto process = std::make_unique<QProcess>();
            QStringList arguments{kind, folders.at(id % folders.size()), QString::number(id),
                                  QString::number(rounds)};
            if (!userFolders.isEmpty())
                arguments << userFolders.at(id);
            process->start(QStringLiteral(MANAPON_SHARED_FOLDER_WRITER), arguments);
            m_processes.push_back(std::move(process));
        }
    }
    ~Copies()
    {
        for (auto &process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        }
    }
    Copies(const Copies &) = delete;
    Copies &operator=(const Copies &) = delete;

    bool start()
    {
        for (auto &process : m_processes) {
            if (!process->waitForStarted(30000) || !process->waitForReadyRead(30000) ||
                !process->readLine().startsWith("ready"))
                return false;
        }
        for (auto &process : m_processes) {
            process->write("go\n");
            process->closeWriteChannel();
        }
        return true;
    }

    bool running() const
    {
        for (const auto &process : m_processes)
            if (process->state() != QProcess::NotRunning)
                return true;
        return false;
    }

    // Ends copy id at once, as a power cut or kill -9 would, wherever it stands.
    void kill(int id)
    {
        QProcess &process = *m_processes[std::size_t(id)];
        m_killed.insert(id);
        process.kill();
        process.waitForFinished(30000);
    }

    // Waits for every copy; the rounds each copy reported, by the word it reported them with.
    // A copy that failed says why; one that was killed reports what it said before.
    QString finish(QList<QMap<QString, QList<int>>> &reports)
    {
        for (int id = 0; id < copies; ++id) {
            QProcess &process = *m_processes[std::size_t(id)];
            if (process.state() != QProcess::NotRunning && !process.waitForFinished(120000))
                return QStringLiteral("copy %1 did not finish").arg(id);
            if (!m_killed.contains(id) &&
                (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
                return QStringLiteral("copy %1 failed: %2")
                    .arg(id)
                    .arg(QString::fromUtf8(process.readAllStandardError()));
            QMap<QString, QList<int>> report;
            for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> words = line.trimmed().split(' ');
                if (words.size() == 2)
                    report[QString::fromLatin1(words.at(0))].append(words.at(1).toInt());
            }
            reports.append(report);
        }
        return QString();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QSet<int> m_killed;
};
