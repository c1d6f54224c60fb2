// Draws each main window at 1024 x 768 and at 1280 x 1024 into the README's pictures, over a
// copy of a program folder with the installed problem sets:
//   take_screenshots OUTPUT_FOLDER PROGRAM_FOLDER
#include "chosen_set.h"
#include "every_window.h"
#include "fonts.h"
#include "frmkekka.h"
#include "problem_set_file.h"
#include "test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutions();
    QApplication::setFont(applicationFont());
    if (argc != 3) {
        qWarning("usage: take_screenshots OUTPUT_FOLDER PROGRAM_FOLDER");
        return 2;
    }
    const QDir output(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QDir installed(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    const QStringList sets =
        installed.entryList({QStringLiteral("*.ka5")}, QDir::Files, QDir::Name);
    if (sets.isEmpty()) {
        qWarning("no problem sets in %s", qPrintable(installed.path()));
        return 2;
    }
    // The windows work on a copy of the folder beside the pictures' build, so that the
    // program folder itself stays as it is and no temporary path shows in a window.
    const QString copy = output.absoluteFilePath(QStringLiteral(".screenshot-folder"));
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    for (const QString &name : installed.entryList(QDir::Files))
        QFile::copy(installed.filePath(name), QDir(copy).filePath(name));
    const QList<std::pair<QString, QString>> shots = {
        {QStringLiteral("Frmhyosi"), QStringLiteral("title")},
        {QStringLiteral("Frmyomikata"), QStringLiteral("reading_drill")},
        {QStringLiteral("Frmkakikata"), QStringLiteral("writing_drill")},
        {QStringLiteral("Frmtokuten"), QStringLiteral("score_screen")},
        {QStringLiteral("Frmkekka"), QStringLiteral("results_table")},
        {QStringLiteral("Frmgurafu"), QStringLiteral("results_chart")},
        {QStringLiteral("Frmmondai"), QStringLiteral("editor")},
        {QStringLiteral("Frmsiyousya"), QStringLiteral("learner_selection")},
        {QStringLiteral("Frmfile"), QStringLiteral("folder_chooser")},
    };
    int failures = 0;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        for (const auto &[window, file] : shots) {
            TestEnvironment env(copy);
            env.screen.rect = QRect(QPoint(0, 0), size);
            // The drills and the table show the first installed set rather than the tests' sample.
            if (window == u"Frmkekka") {
                mondai_yomikomi(env.state, QDir(copy).filePath(sets.first()), false);
                env.state.gakusyu_naiyou = learnedContent(false, sets.first());
                env.state.seikai_su = 8;
            }
            const std::unique_ptr<QWidget> shown =
                windows::open(window, env, QDir(copy).filePath(sets.first()));
            if (!shown) {
                ++failures;
                continue;
            }
            // The table as it stands after a finished drill.
            if (auto *table = qobject_cast<Frmkekka *>(shown.get()))
                table->recordRun();
            shown->show();
            if (!QTest::qWaitForWindowExposed(shown.get())) {
                qWarning("%s was not shown", qPrintable(window));
                ++failures;
            }
            // The folder list fills in the background.
            QTest::qWait(window == u"Frmfile" ? 1000 : 50);
            const QString path = output.absoluteFilePath(
                QStringLiteral("%1_%2x%3.png").arg(file).arg(size.width()).arg(size.height()));
            if (!shown->grab().save(path, "PNG")) {
                qWarning("could not write %s", qPrintable(path));
                ++failures;
            }
            shown->close();
        }
    }
    QDir(copy).removeRecursively();
    return failures == 0 ? 0 : 1;
}
