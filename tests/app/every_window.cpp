/*
 * Builds the application's windows by name for tests, each with the files and state it is given to
 * show. names() lists the names open() knows; open() first writes files or sets env.state where a
 * window has something to prepare, then constructs it on the environment's context. What it
 * prepares stays in the environment, so windows opened later with the same one start from it.
 * controlsOf() and isControl() then serve to walk through a window's widgets.
 */
#include "every_window.h"

#include "chosen_set.h"
#include "frmfile.h"
#include "frmfutosa.h"
#include "frmgurafu.h"
#include "frmhyosi.h"
#include "frmkakikata.h"
#include "frmkekka.h"
#include "frmkurasu.h"
#include "frmmondai.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "frmyomikata.h"
#include "kana_keyboard.h"
#include "picture_box.h"
#include "problem_set_file.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace windows {

QStringList names()
{
    return {
        QStringLiteral("Frmhyosi"),    QStringLiteral("Frmsiyousya"), QStringLiteral("Frmfile"),
        QStringLiteral("Frmyomikata"), QStringLiteral("Frmkakikata"), QStringLiteral("Frmfutosa"),
        QStringLiteral("Frmtokuten"),  QStringLiteral("Frmkekka"),    QStringLiteral("Frmgurafu"),
        QStringLiteral("Frmkurasu"),   QStringLiteral("Frmmondai")};
}

void installPictures(const TestEnvironment &env)
{
    for (const char *picture : {"hyosi.svg", "tokuten.svg"}) {
        const QString name = QString::fromLatin1(picture);
        // QFile::copy does not overwrite, so a picture already in the environment has to go first.
        QFile::remove(env.path(name));
        QFile::copy(QStringLiteral(MANAPON_DATA_DIR "/") + name, env.path(name));
    }
}

namespace {

// An empty path takes the environment's sample set. Otherwise the file is read into the shared
// state in the given mode, and the learned content is named from the bare file name, without its
// folder.
void loadSet(TestEnvironment &env, bool kaki_mode, const QString &problemSet)
{
    if (problemSet.isEmpty()) {
        env.loadSampleSet(kaki_mode);
        return;
    }
    env.state.kaki_mode = kaki_mode;
    mondai_yomikomi(env.state, problemSet, kaki_mode);
    env.state.gakusyu_naiyou = learnedContent(kaki_mode, QFileInfo(problemSet).fileName());
}

// A results file of runs, reading and writing by turns, getting better.
QByteArray classResults(const QString &name, int runs, int firstPoints)
{
    // The number of runs stands on the first line, followed by five quoted fields for each run,
    // one to a line, so 12 runs make 61 lines.
    QString text = QString::number(runs) + QStringLiteral("\r\n");
    for (int run = 1; run <= runs; ++run) {
        // The run number doubles as the day of the month, padded to two digits, so runs should not
        // exceed 31. Odd runs are reading, even ones writing. Points rise by five a run up to 100:
        // 12 runs from 40 go from 45 to exactly 100.
        const QStringList fields{
            name, QStringLiteral("2026/12/%1").arg(run, 2, 10, QChar(u'0')), QStringLiteral("５年"),
            run % 2 ? QStringLiteral("よむ,どうぶつ") : QStringLiteral("かく,どうぶつ"),
            QStringLiteral("%1点").arg(qMin(100, firstPoints + run * 5))};
        for (const QString &field : fields)
            text += u'"' + field + QStringLiteral("\"\r\n");
    }
    return cp932(text);
}

// A class of four learners, one of them yet to practise, and everybody's shared results.
void writeClass(TestEnvironment &env)
{
    const QString yomu = QStringLiteral("よむ");
    const QString kaku = QStringLiteral("かく");
    // The number on the first line equals the count of names after it, and each name recurs in
    // that learner's own file names. A learner added here needs all of these changed together.
    env.writeBytes(QStringLiteral("k5siyou.dat"),
                   cp932(QStringLiteral(" 4 \r\nはなこ\r\nたろう\r\nじろう\r\nさくら\r\n")));
    env.writeBytes(QStringLiteral("k5はなこ.dat"), classResults(QStringLiteral("はなこ"), 12, 40));
    env.writeBytes(QStringLiteral("k5たろう.dat"), classResults(QStringLiteral("たろう"), 7, 30));
    // The learner without practice has a results file with a count of zero and no records, and
    // gets no .nig file.
    env.writeBytes(QStringLiteral("k5じろう.dat"), " 0 \r\n");
    env.writeBytes(QStringLiteral("k5さくら.dat"), classResults(QStringLiteral("さくら"), 3, 70));
    // The shared results carry an empty name field in each record.
    env.writeBytes(QStringLiteral("kanji25.dat"), classResults(QString(), 5, 50));
    env.writeBytes(QStringLiteral("k5はなこ.nig"),
                   sampleWeakFileBytes({{0, yomu, 2, 0}, {4, kaku, 1, 0}, {6, yomu, 1, 1}}));
    env.writeBytes(QStringLiteral("k5たろう.nig"),
                   sampleWeakFileBytes({{0, yomu, 3, 0}, {2, kaku, 2, 0}, {4, kaku, 1, 0}}));
    env.writeBytes(QStringLiteral("k5さくら.nig"), sampleWeakFileBytes({{2, kaku, 1, 1}}));
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{0, yomu, 1, 0}, {7, yomu, 2, 0}}));
}

} // namespace

// The caller owns the window returned. problemSet matters only to the title, reading, writing and
// score windows; the others ignore it.
std::unique_ptr<QWidget> open(const QString &name, TestEnvironment &env, const QString &problemSet)
{
    AppContext &context = env.context();
    if (name == u"Frmhyosi") {
        // The title window does not load the set: a sample file is put in the folder only when no
        // set was named.
        if (problemSet.isEmpty())
            env.writeBytes(QStringLiteral("sample.ka5"), sampleProblemSetBytes());
        return std::make_unique<Frmhyosi>(context);
    }
    if (name == u"Frmsiyousya")
        return std::make_unique<Frmsiyousya>(context);
    if (name == u"Frmfile") {
        // The chooser opens on the folder the title screen lists.
        return std::make_unique<Frmfile>(context,
                                         env.folder.problemFolder(env.state.mondai_folder));
    }
    if (name == u"Frmyomikata") {
        loadSet(env, false, problemSet);
        return std::make_unique<Frmyomikata>(context);
    }
    if (name == u"Frmkakikata") {
        loadSet(env, true, problemSet);
        return std::make_unique<Frmkakikata>(context);
    }
    if (name == u"Frmfutosa")
        return std::make_unique<Frmfutosa>(context);
    if (name == u"Frmtokuten") {
        loadSet(env, false, problemSet);
        // No drill is run before the score window, so its outcome is set by hand, as seven right
        // answers.
        env.state.seikai_su = 7;
        env.state.seiseki_siyou = true;
        return std::make_unique<Frmtokuten>(context);
    }
    if (name == u"Frmkekka")
        return std::make_unique<Frmkekka>(context);
    if (name == u"Frmgurafu") {
        // A learner's twelve runs, reading and writing by turns, getting better.
        QList<ResultRecord> runs;
        // The division is in whole numbers and odd runs get one more, so the right answers climb
        // unevenly: 4, 4, 6, 5 for the first four runs. The last two reach 11 and are held at 10.
        for (int run = 1; run <= 12; ++run)
            runs.append(
                {QStringLiteral("はなこ"),
                 QStringLiteral("2026/12/%1").arg(run, 2, 10, QChar(u'0')), QStringLiteral("５年"),
                 run % 2 ? QStringLiteral("よむ,どうぶつ") : QStringLiteral("かく,どうぶつ"),
                 pointsText(qint16(qMin(10, 3 + run * 2 / 3 + run % 2)))});
        return std::make_unique<Frmgurafu>(context, QStringLiteral("はなこの成績"), runs);
    }
    if (name == u"Frmkurasu") {
        // The class files are written before the window is constructed, so they are already there
        // if its constructor reads them.
        writeClass(env);
        env.state.seiseki_siyou = true;
        return std::make_unique<Frmkurasu>(context);
    }
    if (name == u"Frmmondai")
        return std::make_unique<Frmmondai>(context);
    // A name not in names() gives a null pointer, so callers passing other names must check for
    // it.
    return nullptr;
}

bool isControl(const QWidget *widget)
{
    // Labels are settled here and never reach the name test below: one with blank text and no
    // pixmap is not a control, even if its name starts with "pic".
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    const QString name = widget->objectName();
    // The casts accept derived classes too, so push buttons and check boxes both pass as
    // QAbstractButton. The name prefixes catch picture widgets that are of none of these types.
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const PictureBox *>(widget) ||
           qobject_cast<const KanaKeyboard *>(widget) || name.startsWith(u"pic") ||
           name.startsWith(u"img");
}

QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> own;
    // findChildren goes down through all levels, including into dialogs or popups parented to the
    // window. Those are windows of their own, so window() differs for their widgets and they are
    // left out. The result is not filtered by isControl().
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() == window)
            own.append(control);
    }
    return own;
}

} // namespace windows
