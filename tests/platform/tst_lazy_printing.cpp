/*
 * Tests how the print module is loaded on demand and what PDF it writes. One data-driven test
 * hands LazyPrinting paths that hold no usable module and expects a failed print with no page
 * drawn; another uses LazyModule directly to show that a failed search is remembered. The last
 * loads the real module, draws one line through a callback and reads the PDF back with poppler's
 * command-line tools, so it is skipped where these are missing.
 */
#include "lazy_printing.h"

#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPluginLoader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets PrintOutcome travel through QVariant, which the outcome column and its QFETCH rely on.
Q_DECLARE_METATYPE(PrintOutcome)

namespace {

// The standard output of a poppler tool; empty when it failed.
QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // The exit status is tested besides the code, as the exit code of a crashed tool means
    // nothing. A tool that could not start ends here too, since waitForFinished then returns
    // false.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestLazyPrinting : public QObject {
    Q_OBJECT
private slots:
    void unusableModuleFails_data();
    void unusableModuleFails();
    void missingModuleIsSoughtOnce();
    void modulePrintsToPdf_data();
    void modulePrintsToPdf();
};

void TestLazyPrinting::unusableModuleFails_data()
{
    QTest::addColumn<QString>("module"); // empty: a path where nothing is
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << QString() << QByteArray();
    // The literal is split after \x7f because a hex escape swallows as many hex digits as follow
    // it, and the E of ELF is one.
    QTest::newRow("not a library") << u"libmanapon_print.so"_s
                                   << QByteArray("\x7f"
                                                 "ELF broken");
    QTest::newRow("not a plugin") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                         u"/libQt6Core.so.6"_s
                                  << QByteArray();
    QTest::newRow("a module of another kind")
        << QStringLiteral(MANAPON_SOUND_MODULE) << QByteArray();
}

void TestLazyPrinting::unusableModuleFails()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = module.isEmpty() ? dir.filePath(u"libmanapon_print.so"_s) : module;
    // Only a row with bytes has its name placed in the temporary folder; the other named rows are
    // used as given.
    if (!bytes.isEmpty()) {
        path = dir.filePath(module);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Guards the rows themselves: a library that is not installed here fails the test instead of
    // passing as one more missing file.
    QVERIFY(QFile::exists(path) == !module.isEmpty());

    LazyPrinting printing(path);
    int drawn = 0;
    // Counts its calls and reports success, so a count of 0 proves that no page was asked for.
    const DrawPages draw = [&drawn](QPagedPaintDevice &) { return ++drawn > 0; };
    // Asked again, it fails again.
    QCOMPARE(printing.print(nullptr, u"みんなの成績"_s, draw), PrintOutcome::Failed);
    QCOMPARE(printing.print(nullptr, u"みんなの成績"_s, draw), PrintOutcome::Failed);
    QCOMPARE(drawn, 0);
    // A module of another kind is not loaded either, nor the libraries it needs.
    QVERIFY(!QLibrary(path).isLoaded());
}

void TestLazyPrinting::missingModuleIsSoughtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"libmanapon_print.so"_s);
    LazyModule<PrintModuleInterface> module(path);
    QVERIFY(!module.get());
    // The module appears only after the first search has failed. The same object must go on giving
    // null, while a new LazyModule on the same path finds the copy.
    QVERIFY(QFile::copy(QStringLiteral(MANAPON_PRINT_MODULE), path));
    QVERIFY(!module.get());
    // The copy itself loads.
    QVERIFY(LazyModule<PrintModuleInterface>(path).get());
}

void TestLazyPrinting::modulePrintsToPdf_data()
{
    QTest::addColumn<QString>("file"); // in a temporary folder
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::newRow("printed") << u"成績.pdf"_s << true << PrintOutcome::Printed;
    QTest::newRow("a folder that is not there")
        << u"gone/成績.pdf"_s << true << PrintOutcome::Failed;
    QTest::newRow("drawing failed") << u"成績.pdf"_s << false << PrintOutcome::Failed;
}

void TestLazyPrinting::modulePrintsToPdf()
{
    QFETCH(QString, file);
    QFETCH(bool, drawable);
    QFETCH(PrintOutcome, outcome);
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdfinfo or pdftotext is missing (scripts/install-deps --test installs "
              "poppler-utils)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString modulePath = QStringLiteral(MANAPON_PRINT_MODULE);
    // Loaded directly first, so that a broken module shows the loader's error text, which a null
    // pointer from get() could not give.
    QPluginLoader plugin(modulePath);
    QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
    LazyModule<PrintModuleInterface> module(modulePath);
    PrintModuleInterface *printer = module.get();
    QVERIFY(printer);

    int resolution = 0;
    // The resolution is noted before anything can fail, because it is compared ahead of the early
    // return: the rows that expect a failure must reach this callback too.
    const DrawPages draw = [&](QPagedPaintDevice &device) {
        resolution = device.logicalDpiX();
        if (!drawable)
            return false;
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        painter.drawText(QPointF(100, 200), u"1回目 はなこ 60点"_s);
        return painter.end();
    };
    const QString path = dir.filePath(file);
    QCOMPARE(printer->printToPdf(path, u"はなこの成績"_s, draw), outcome);
    // The printer's high resolution, which the pages are laid out for.
    QCOMPARE(resolution, 1200);
    if (outcome != PrintOutcome::Printed)
        return;
    QVERIFY(popplerOutput(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s})
                .contains(u"1回目 はなこ 60点"_s));
    const QStringList info =
        popplerOutput(u"pdfinfo"_s, {u"-enc"_s, u"UTF-8"_s, path}).split(u'\n');
    // The list is searched for the whole line, padding included, so a title that merely contains
    // the expected one does not pass.
    QVERIFY2(info.contains(u"Title:           はなこの成績"_s), qPrintable(info.join(u'|')));
}

QTEST_MAIN(TestLazyPrinting)
#include "tst_lazy_printing.moc"
