/*
 * Prints result tables to PDF files in temporary folders and checks them by reading the text back
 * out of the pages. printedPages carries each check from the printer to lists of text lines;
 * rowLabels then cuts those lines down to row numbers, which are compared with the numbers from
 * range. The font set-up runs before any test prints, and without pdftotext the whole class is
 * skipped, since the text could not be read back.
 */
#include "fonts.h"
#include "records_driver.h"
#include "results_print.h"

#include <QApplication>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fields are taken by position, 0 to 4, in the order of ResultRecord's members, so a change of
// order on either side would put texts in the wrong columns without an error. Each sample needs at
// least five fields, because at() does not allow an index past the end.
QList<ResultRecord> sampleResults(int count)
{
    QList<ResultRecord> list;
    for (const QStringList &fields : records::sampleRecords(count))
        list.append({fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)});
    return list;
}

// Prints to a PDF file on A4 and gives its pages, each as the list of its lines of text;
// empty when nothing was printed.
QList<QStringList> printedPages(const ResultsPrint &print, const QString &path,
                                const QPageRanges &ranges = {})
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The default, an empty QPageRanges, sets no limit, so the whole table is printed.
    printer.setPageRanges(ranges);
    // Returning here keeps pdfText from being asked for a file that may never have been made.
    if (!print.print(printer))
        return {};
    QList<QStringList> pages;
    for (const QString &page : records::pdfText(path).split(u'\f')) {
        QStringList lines;
        for (const QString &line : page.split(u'\n')) {
            // Blank lines go and the rest lose their outer spaces, so the tests can look for a
            // text as a complete line wherever it stands on the page.
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        // pdftotext ends the last page with a form feed too.
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

// The row labels of the pages, "1回目" as 1, in the order they were printed.
QList<int> rowLabels(const QList<QStringList> &pages)
{
    // Anchored at both ends, so a line counts when it holds the label and nothing else: "12回目"
    // gives 12, while the heading "回数" gives nothing.
    static const QRegularExpression label(u"^(\\d+)回目$"_s);
    QList<int> rows;
    for (const QStringList &page : pages) {
        for (const QString &line : page) {
            if (const QRegularExpressionMatch match = label.match(line); match.hasMatch())
                rows.append(match.captured(1).toInt());
        }
    }
    return rows;
}

// Both ends are included. With last below first the list is empty, so range(1, 0) is what the case
// without records expects.
QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

} // namespace

class TestResultsPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPageSaysWhoseAndWhen_data();
    void everyPageSaysWhoseAndWhen();
    void printsOnlyTheChosenPages();
    void pagesAreInTheGothicFaces();
    void aFileThatCannotBeWrittenFails();
};

void TestResultsPrint::initTestCase()
{
    installFontSubstitutions();
    // A skip in initTestCase skips all the test functions of the class, not just this one.
    if (!records::hasPdfText())
        QSKIP("pdftotext is missing (scripts/install-deps --test installs poppler-utils)");
}

void TestResultsPrint::everyPageSaysWhoseAndWhen_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::newRow("a learner, three records") << u"はなこの成績"_s << 3 << 1;
    QTest::newRow("everybody, a full table") << u"みんなの成績"_s << 101 << 3;
    // An empty table still gives one page, with its caption, date, page number and column
    // headings.
    QTest::newRow("no records") << u"じろうの成績"_s << 0 << 1;
}

void TestResultsPrint::everyPageSaysWhoseAndWhen()
{
    QFETCH(QString, caption);
    QFETCH(int, count);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QList<ResultRecord> shown = sampleResults(count);
    const QList<QStringList> printed =
        printedPages(ResultsPrint(caption, u"2026/12/20"_s, shown), dir.filePath(u"成績.pdf"_s));
    // A failed QCOMPARE leaves the function, so printed.at(p) below stays within the list.
    QCOMPARE(printed.size(), pages);
    // When the variable names a folder, the three-page PDF is copied there to be looked at.
    // QFile::copy does not overwrite, so a results_print.pdf left from an earlier run makes the
    // test fail.
    const QString out = qEnvironmentVariable("MANAPON_GRAB_DIR");
    if (!out.isEmpty() && count == 101)
        QVERIFY(QFile::copy(dir.filePath(u"成績.pdf"_s), out + u"/results_print.pdf"_s));
    for (int p = 0; p < pages; ++p) {
        const QStringList &page = printed.at(p);
        for (const QString &line :
             {caption, u"いんさつした日"_s, u"2026/12/20"_s, u"%1 / %2"_s.arg(p + 1).arg(pages),
              u"回数"_s, u"名前"_s, u"学習した日"_s, u"学年"_s, u"学習した内容"_s, u"得点"_s})
            QVERIFY2(page.contains(line), qPrintable(line + u" not in "_s + page.join(u'|')));
    }
    // Comparing the whole list catches a row lost, repeated or out of order at a page break.
    QCOMPARE(rowLabels(printed), range(1, count));
    // The pages are pooled because a record may stand on any of them. This proves that names and
    // points were printed, not that they share a row.
    QStringList all;
    for (const QStringList &page : printed)
        all += page;
    for (const ResultRecord &record : shown) {
        QVERIFY2(all.contains(record.namae), qPrintable(record.namae));
        QVERIFY2(all.contains(record.tokuten), qPrintable(record.tokuten));
    }
}

void TestResultsPrint::printsOnlyTheChosenPages()
{
    QTemporaryDir dir;
    QPageRanges second;
    // Page numbers in a QPageRanges count from 1.
    second.addPage(2);
    const QList<QStringList> all =
        printedPages(ResultsPrint(u"みんなの成績"_s, u"2026/12/20"_s, sampleResults(101)),
                     dir.filePath(u"all.pdf"_s));
    QCOMPARE(all.size(), 3);
    const QList<QStringList> printed =
        printedPages(ResultsPrint(u"みんなの成績"_s, u"2026/12/20"_s, sampleResults(101)),
                     dir.filePath(u"2.pdf"_s), second);
    // The page printed alone must match the second page of the full print line by line, and so
    // keeps the total of 3 in its page number.
    QCOMPARE(printed, QList<QStringList>{all.at(1)});
    QVERIFY(printed.at(0).contains(u"2 / 3"_s));
    const QList<int> rows = rowLabels(printed);
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.first() > 1 && rows.last() < 101);
}

void TestResultsPrint::pagesAreInTheGothicFaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"成績.pdf"_s);
    QCOMPARE(printedPages(ResultsPrint(u"みんなの成績"_s, u"2026/12/20"_s, sampleResults(3)), path)
                 .size(),
             1);
    // The caption in the gothic's bold face, the table in its regular one, under every locale.
    QStringList fonts = records::pdfFonts(path);
    // Sorted because the order in which the fonts are listed does not matter here.
    fonts.sort();
    QCOMPARE(fonts, (QStringList{u"BIZUDGothic-Bold"_s, u"BIZUDGothic-Regular"_s}));
}

void TestResultsPrint::aFileThatCannotBeWrittenFails()
{
    QTemporaryDir dir;
    // The folder "gone" is never created, so the printer cannot open its output file.
    const QString path = dir.filePath(u"gone/成績.pdf"_s);
    QCOMPARE(printedPages(ResultsPrint(u"はなこの成績"_s, u"2026/12/20"_s, sampleResults(3)), path),
             QList<QStringList>{});
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestResultsPrint)
#include "tst_results_print.moc"
