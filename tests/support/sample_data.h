#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <tuple>

// Text in code page 932, as the data files hold it; the test fails loudly on text that has no
// such form rather than comparing with an empty array.
QByteArray cp932(const QString &text);

// One problem of a set as the editor's boxes and the file hold it.
struct SampleProblem {
    QString sentence;
    QString kanji;
    int position;
    int length;
};

// The one ten-problem sample set of the tests; the word to be written stands in kana at the
// given place. sampleProblemSetBytes() is this set as the editor writes it.
const QList<SampleProblem> &sampleProblems();

// One sample problem in a weak-problem file: its index in sampleProblems(), the drill ("よむ" or
// "かく"), how often it was missed and how often answered right since the last miss.
using SampleWeakProblem = std::tuple<int, QString, int, int>;

// A weak-problem file holding those sample problems, each last asked on 2026/12/01.
QByteArray sampleWeakFileBytes(const QList<SampleWeakProblem> &problems);
