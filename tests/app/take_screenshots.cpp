// Draws each main window at 1024 x 768 into the README's pictures:
//   take_screenshots OUTPUT_FOLDER
#include "every_window.h"
#include "fonts.h"
#include "frmkekka.h"
#include "test_environment.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutions();
    if (argc != 2) {
        qWarning("usage: take_screenshots OUTPUT_FOLDER");
        return 2;
    }
    // The windows change the current folder, so the output folder is taken whole at once.
    const QDir output(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QList<std::pair<QString, QString>> shots = {
        {QStringLiteral("Frmhyosi"), QStringLiteral("title")},
        {QStringLiteral("Frmyomikata"), QStringLiteral("reading_drill")},
        {QStringLiteral("Frmkakikata"), QStringLiteral("writing_drill")},
        {QStringLiteral("Frmtokuten"), QStringLiteral("score_screen")},
        {QStringLiteral("Frmkekka"), QStringLiteral("results_table")},
        {QStringLiteral("Frmmondai"), QStringLiteral("editor")},
        {QStringLiteral("Frmsiyousya"), QStringLiteral("learner_selection")},
        {QStringLiteral("Frmfile"), QStringLiteral("folder_chooser")},
    };
    int failures = 0;
    for (const auto &[window, file] : shots) {
        TestEnvironment env;
        env.screen.rect = QRect(0, 0, 1024, 768);
        windows::installPictures(env);
        if (window == u"Frmkekka") {
            env.loadSampleSet(false);
            env.state.seikai_su = 8;
        }
        const std::unique_ptr<QWidget> shown = windows::open(window, env);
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
        const QString path = output.absoluteFilePath(file + QStringLiteral(".png"));
        if (!shown->grab().save(path, "PNG")) {
            qWarning("could not write %s", qPrintable(path));
            ++failures;
        }
        shown->close();
    }
    return failures == 0 ? 0 : 1;
}
