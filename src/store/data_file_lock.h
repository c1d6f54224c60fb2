#pragma once

#include "data_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// What a lock file says about the copy of the program that holds it. The file has the lines
// every Qt lock file has (process id, program name, host name, machine id, boot id), so that
// older copies of the program on the class's other machines understand it, and it understands
// theirs.
struct LockHolder {
    qint64 pid = 0;
    QByteArray program;
    QByteArray host;
    QByteArray machineId;
    QByteArray bootId;

    // This process on this machine.
    static LockHolder self();
    QByteArray text() const;
};

// What the text of a lock file says: the copy that holds it, when it names one, and whether it
// holds no words at all (the copy that made it has not written them, or never will).
struct LockWords {
    std::optional<LockHolder> holder; // nullopt for what no lock file of a copy holds
    bool empty = false;

    static LockWords parse(const QByteArray &text);
};

// Whether a lock found at a data file is left over by a copy that no longer holds it. A lock
// of this machine (same host name and, when the lock carries one, the same machine id: PCs
// cloned from one image share the machine id but not the name) is stale when the machine has
// been started again since or its process is gone. A lock of another machine, or one that
// cannot be read, is stale only by its age, measured against this machine's clock; a lock
// dated in the future is not stale by its date. A lock file that holds nothing at all was left
// by a copy that died between making it and writing its words, which a live copy writes at
// once: it is stale sooner, once a share can no longer be hiding its words (sshfs shows a new
// file's old size for about 20 s).
struct LockJudge {
    LockHolder self;
    QDateTime now;
    std::chrono::milliseconds staleAfter;

    static constexpr std::chrono::seconds emptyStaleAfter{30};

    bool isStale(const LockWords &words, const QDateTime &modified) const;
};

// The lock beside a data file ("k5siyou.dat.lock" for "k5siyou.dat"), held from construction
// to destruction. Another copy that holds it is waited for as long as wait; a lock left by a
// copy that died is taken over (see LockJudge). Shares report a lock that someone holds in
// different words (EEXIST, EPERM, EBUSY); each of them means busy. The lock file is read only
// up to a small size, whatever stands there.
//
// Some share clients do not make an exclusive create exclusive (smbnetfs makes the file
// whether or not it is there: two machines both made the lock in 99 of 100 races), while they
// do make a folder only once. On such a file system the lock is claimed first by making an
// empty folder beside it ("k5siyou.dat.claim"), held as long as the lock file and removed after
// it; a copy that cannot make the folder waits, as for a lock file. A claim left without its
// lock file by a copy that died is stale after LockJudge::emptyStaleAfter.
class DataFileLock {
public:
    enum class Claim {
        WhereCreateIsNotExclusive, // see createIsExclusiveIn (file_systems.h)
        Always,
    };

    // Longer than any save takes on a slow share, and longer than the clocks of the machines
    // of one school usually differ (the age of a lock is measured against this machine's clock).
    static constexpr std::chrono::minutes staleAfter{3};
    // How long the program waits for another copy's lock before it tells the user.
    static constexpr std::chrono::milliseconds defaultWait{5000};
    // More than any lock file of a copy of the program holds.
    static constexpr qsizetype maxLockFileSize = 1024;

    DataFileLock(const QString &dataFilePath, std::chrono::milliseconds wait,
                 Claim claim = Claim::WhereCreateIsNotExclusive);
    // Where the lock of the data file at dataFilePath stands, and its claim.
    static QString lockPath(const QString &dataFilePath);
    static QString claimPath(const QString &dataFilePath);
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    bool held() const { return !m_failure; }
    // Why the lock is not held: Busy (another copy holds it), Refused (what stands at the lock's
    // place is no regular file) or Failed (it cannot be made: the folder cannot be written).
    DataStatus failure() const { return m_failure.value_or(DataStatus::Saved); }

    // True while the lock file holds this lock's text: on a share whose exclusive create is not
    // exclusive across machines, another copy may have made the lock again over this one. A
    // share may show a file just written with fewer of its words, or none, for a moment; a lock
    // file that shows only a beginning of this lock's text is read again for up to
    // ownTextRereadTime before it counts as another's.
    bool stillOurs() const;
    static constexpr std::chrono::milliseconds ownTextRereadTime{500};

private:
    QString m_path;
    QString m_claimPath; // empty where no claim is made
    bool m_claimed = false;
    QByteArray m_text;
    std::optional<DataStatus> m_failure;
};
