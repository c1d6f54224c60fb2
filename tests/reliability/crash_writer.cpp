// Saves one kind of data file over and over through the program's own save path, switching
// between two contents, until it is killed:
//   crash_writer KIND PATH
// KIND is settings, problems, learners, results or weak (the weak problems). It prints "ready" once
// the first save is done.
//   crash_writer KIND --contents
// prints the two contents, as bytes in hexadecimal, one a line.
#include "data_file.h"
#include "learner_list.h"
#include "problem_set_file.h"
#include "results_file.h"
#include "settings_file.h"
#include "shared_state.h"
#include "weak_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Fills ten problems, 0 to 9, which is why mondai_saigo is 9. The variants differ in sentence,
// answer and iti, so one can be told from the other in any problem.
SharedState problemSet(int variant)
{
    SharedState state;
    state.mondai_saigo = 9;
    for (int k = 0; k < 10; ++k) {
        state.mondai_bun[k] = QStringLiteral("もんだい%1の文%2").arg(k).arg(variant ? "あ" : "い");
        state.kotae[k] = variant ? QStringLiteral("漢字") : QStringLiteral("字");
        state.iti[k] = qint16(1 + variant);
        state.mojisu[k] = 2;
    }
    return state;
}

DisplaySettings settings(int variant)
{
    return DisplaySettings{
        variant ? QStringLiteral("/home/先生/もんだい") : QStringLiteral("app_path"),
        variant ? QStringLiteral("BIZ UDGothic") : QStringLiteral("Klee One"), variant == 1, false};
}

// Variant 1 has four names and variant 0 two, so the saves switch between a longer and a shorter
// file.
QStringList learners(int variant)
{
    QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ")};
    if (variant)
        names << QStringLiteral("じろう") << QStringLiteral("Ann");
    return names;
}

// Gives 40 records for variant 0 and 100 for variant 1. The remainders vary the rows: i % 11 runs
// from 0 to 10, so the points go from 0 to 100 in tens.
ResultsTable results(int variant)
{
    QList<ResultRecord> records;
    for (int i = 0; i < 40 + 60 * variant; ++i)
        records.append({QStringLiteral("なまえ%1").arg(i), QStringLiteral("2026/12/20"),
                        QStringLiteral("５年"), QStringLiteral("よむ,5年の漢字%1").arg(i % 18),
                        QStringLiteral("%1点").arg(10 * (i % 11))});
    return ResultsTable(records, DataStatus::Read);
}

// Gives 60 entries for variant 0 and 200 for variant 1. Variant 0 leaves the second date null, so
// entries with and without it are both written.
QList<WeakEntry> weakProblems(int variant)
{
    QList<WeakEntry> entries;
    for (int i = 0; i < 60 + 140 * variant; ++i)
        entries.append(
            {{QStringLiteral("もんだい%1の文").arg(i), QStringLiteral("漢字"), 1, 2, i % 2 == 1},
             qint16(1 + i % 7),
             qint16(1 + i % 3),
             QDate(2026, 12, 1).addDays(i % 20),
             variant ? QDate(2026, 12, 20) : QDate(),
             qint16(i % 3)});
    return entries;
}

// Any status other than Saved counts as failure, and so does an unknown kind, which makes the
// program end with 1.
bool save(const QString &kind, const QString &path, int variant)
{
    if (kind == u"problems")
        return mondai_hozon(problemSet(variant), path) == DataStatus::Saved;
    if (kind == u"settings")
        return saveDataItems(path, settingsFileItems(settings(variant))) == DataStatus::Saved;
    if (kind == u"learners")
        return saveDataItems(path, learnerListItems(learners(variant))) == DataStatus::Saved;
    if (kind == u"results")
        return saveDataItems(path, resultsFileItems(results(variant))) == DataStatus::Saved;
    if (kind == u"weak")
        return saveDataItems(path, weakFileItems(weakProblems(variant))) == DataStatus::Saved;
    return false;
}

} // namespace

// Ends with 2 for a wrong number of arguments and 1 when a save or read fails. The 0 belongs to
// --contents alone, as the saving loop has no normal end.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (path == u"--contents") {
        // Each content as its save leaves the file.
        const QTemporaryDir dir;
        // Both variants are saved to the same path, so the second replaces the first just as in
        // the loop below.
        const QString saved = dir.filePath(QStringLiteral("contents"));
        for (int variant = 0; variant < 2; ++variant) {
            if (!save(kind, saved, variant))
                return 1;
            QFile file(saved);
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            // Hexadecimal keeps each content on one line, whatever bytes it holds; variant 0 comes
            // first.
            std::puts(file.readAll().toHex().constData());
        }
        return 0;
    }
    for (long i = 0;; ++i) {
        // Even rounds save variant 0 and odd ones variant 1, so "ready" means that variant 0 is in
        // place.
        if (!save(kind, path, int(i % 2)))
            return 1;
        if (i == 0) {
            std::puts("ready");
            // Output to a pipe is buffered, and a killed process never flushes it, so without this
            // the waiting side would not see "ready".
            std::fflush(stdout);
        }
    }
}
