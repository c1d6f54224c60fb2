#pragma once

#include "records_driver.h"
#include "sample_data.h"
#include "test_environment.h"

#include <QList>
#include <QString>
#include <QStringList>

// A class of four learners and everybody's shared results, as a teacher finds it:
//   たろう  4 runs: よむ 60, かく 50, よむ 80, よむ 70; weak: sample 0 よむ missed 2, sample 1
//          よむ missed 1, sample 2 かく missed 1 but right 3 times since (no longer weak)
//   はなこ  3 runs: かく 90, かく 80, よむ 100; weak: sample 0 よむ missed 3 (right once since),
//          sample 3 かく missed 2
//   じろう  no run yet, no weak-problem file
//   けん    a results file whose count cannot be read
//   everybody 3 runs: よむ 40, 50, 50; weak: sample 0 よむ missed 1, sample 3 かく missed 1
//          (right twice since)
namespace classfixture {

inline QStringList run(const QString &name, const QString &date, const QString &naiyou, int points)
{
    return {name, date, QStringLiteral("５年"), naiyou, QStringLiteral("%1点").arg(points)};
}

inline void write(TestEnvironment &env)
{
    const QString yomu = QStringLiteral("よむ");
    const QString kaku = QStringLiteral("かく");
    env.writeBytes(QStringLiteral("k5siyou.dat"),
                   cp932(QStringLiteral(" 4 \r\nたろう\r\nはなこ\r\nじろう\r\nけん\r\n")));
    const QString taro = QStringLiteral("たろう");
    env.writeBytes(
        QStringLiteral("k5たろう.dat"),
        records::resultsFile(
            {run(taro, QStringLiteral("2026/12/01"), QStringLiteral("よむ,どうぶつ"), 60),
             run(taro, QStringLiteral("2026/12/02"), QStringLiteral("かく,どうぶつ"), 50),
             run(taro, QStringLiteral("2026/12/03"), QStringLiteral("よむ,どうぶつ"), 80),
             run(taro, QStringLiteral("2026/12/05"), QStringLiteral("よむ,にがて"), 70)}));
    env.writeBytes(QStringLiteral("k5たろう.nig"),
                   sampleWeakFileBytes({{0, yomu, 2, 0}, {1, yomu, 1, 0}, {2, kaku, 1, 3}}));
    const QString hanako = QStringLiteral("はなこ");
    env.writeBytes(
        QStringLiteral("k5はなこ.dat"),
        records::resultsFile(
            {run(hanako, QStringLiteral("2026/12/10"), QStringLiteral("かく,しょくぶつ"), 90),
             run(hanako, QStringLiteral("2026/12/11"), QStringLiteral("かく,しょくぶつ"), 80),
             run(hanako, QStringLiteral("2026/12/12"), QStringLiteral("よむ,しょくぶつ"), 100)}));
    env.writeBytes(QStringLiteral("k5はなこ.nig"),
                   sampleWeakFileBytes({{0, yomu, 3, 1}, {3, kaku, 2, 0}}));
    env.writeBytes(QStringLiteral("k5じろう.dat"), " 0 \r\n");
    env.writeBytes(QStringLiteral("k5けん.dat"), "abc\r\n");
    env.writeBytes(
        QStringLiteral("kanji25.dat"),
        records::resultsFile(
            {run(QString(), QStringLiteral("2026/12/20"), QStringLiteral("よむ,どうぶつ"), 40),
             run(QString(), QStringLiteral("2026/12/21"), QStringLiteral("よむ,どうぶつ"), 50),
             run(QString(), QStringLiteral("2026/12/22"), QStringLiteral("よむ,にがて"), 50)}));
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{0, yomu, 1, 0}, {3, kaku, 1, 2}}));
}

// The learners' rows the class shows, worked out by hand from the files above, in the order
// of the learner list with everybody last.
inline QList<QStringList> learnerRows()
{
    return {
        {QStringLiteral("たろう"), QStringLiteral("4回"), QStringLiteral("2026/12/05"),
         QStringLiteral("70点"), QStringLiteral("70.0点"), QStringLiteral("50点"),
         QStringLiteral("50.0点"), QStringLiteral("2問"), QString()},
        {QStringLiteral("はなこ"), QStringLiteral("3回"), QStringLiteral("2026/12/12"),
         QStringLiteral("100点"), QStringLiteral("100.0点"), QStringLiteral("80点"),
         QStringLiteral("85.0点"), QStringLiteral("2問"), QString()},
        {QStringLiteral("じろう"), QStringLiteral("0回"), QString(), QString(), QString(),
         QString(), QString(), QStringLiteral("0問"), QString()},
        {QStringLiteral("けん"), QString(), QString(), QString(), QString(), QString(), QString(),
         QString(), QStringLiteral("「k5けん.dat」の一部が読めません。")},
        // (40 + 50 + 50) / 3 = 46.66...
        {QStringLiteral("みんな"), QStringLiteral("3回"), QStringLiteral("2026/12/22"),
         QStringLiteral("50点"), QStringLiteral("46.7点"), QString(), QString(),
         QStringLiteral("2問"), QString()},
    };
}

// The class's weak problems: sample 0 (たろう 2 + はなこ 3 + everybody 1), sample 3 (はなこ 2 +
// everybody 1), sample 1 (たろう 1); sample 2 is no longer weak.
inline QList<QStringList> weakRows()
{
    return {
        {QStringLiteral("川であそぶ。"), QStringLiteral("川"), QStringLiteral("よむ"),
         QStringLiteral("3人"), QStringLiteral("6回")},
        {QStringLiteral("花をみる。"), QStringLiteral("花"), QStringLiteral("かく"),
         QStringLiteral("2人"), QStringLiteral("3回")},
        {QStringLiteral("山にのぼる。"), QStringLiteral("山"), QStringLiteral("よむ"),
         QStringLiteral("1人"), QStringLiteral("1回")},
    };
}

} // namespace classfixture
