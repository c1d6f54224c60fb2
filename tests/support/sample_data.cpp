/*
 * Holds the tests' sample problems and writes chosen ones as a weak-problem file: each row is
 * looked up in the shared list by index, and the whole text is encoded once at the end.
 */
#include "sample_data.h"

#include "sjis.h"

#include <QTest>

using namespace Qt::StringLiterals;

QByteArray cp932(const QString &text)
{
    const auto bytes = sjis::encode(text);
    if (!bytes)
        qFatal("test text without a code page 932 form: %s", qUtf8Printable(text));
    return *bytes;
}

const QList<SampleProblem> &sampleProblems()
{
    static const QList<SampleProblem> problems = {
        {u"かわであそぶ。"_s, u"川"_s, 1, 2}, {u"やまにのぼる。"_s, u"山"_s, 1, 2},
        {u"あおいそら。"_s, u"空"_s, 4, 2},   {u"はなをみる。"_s, u"花"_s, 1, 2},
        {u"おおきなき。"_s, u"木"_s, 5, 1},   {u"いぬがはしる。"_s, u"犬"_s, 1, 2},
        {u"あかいひ。"_s, u"火"_s, 4, 1},     {u"みずをのむ。"_s, u"水"_s, 1, 2},
        {u"たけのこ。"_s, u"竹"_s, 1, 2},     {u"いしをなげる。"_s, u"石"_s, 1, 2},
    };
    return problems;
}

QByteArray sampleWeakFileBytes(const QList<SampleWeakProblem> &problems)
{
    QString text = QString::number(problems.size()) + u"\r\n"_s;
    for (const auto &[k, mode, wrong, inARow] : problems) {
        // The index must lie within 0 to 9. The sixth field is the sum of misses and right answers
        // in a row: {0, mode, 2, 0} gives 2 there.
        const SampleProblem &p = sampleProblems().at(k);
        text += u"\"%1\",\"%2\",%3,%4,\"%5\",%6,%7,\"2026/12/01\",\"\",%8\r\n"_s
                    .arg(p.sentence, p.kanji)
                    .arg(p.position)
                    .arg(p.length)
                    .arg(mode)
                    .arg(wrong + inARow)
                    .arg(wrong)
                    .arg(inARow);
    }
    return cp932(text);
}
