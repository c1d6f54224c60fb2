/*
 * Builds the world a test runs in: the member initialisers set up the folders, the stores over
 * them and the context that hands them to the program's code, then the constructor body puts the
 * installed files on disk and brings the shared state into line with them. loadSampleSet() goes
 * through the program's own reader, so the arrays are filled from a real file.
 */
#include "test_environment.h"

#include "problem_set_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Called from the initialiser of folder, so dir must be declared before folder in the class; test
// mode goes on first, which turns QStandardPaths away from the user's real locations.
QString makeTemporaryFolder(QTemporaryDir &dir)
{
    QStandardPaths::setTestModeEnabled(true);
    return dir.path();
}

} // namespace

TestEnvironment::TestEnvironment()
    : folder(makeTemporaryFolder(dir)), folderStore(folder, settings, lockWait),
      outbox(userDir.filePath(QStringLiteral("mihozon.dat")), lockWait),
      store(folderStore, outbox, folder.path()), m_context{state,   folder,   store,  messages,
                                                           dialogs, sound,    random, clock,
                                                           screen,  navigator}
{
    m_context.drillPause = testDrillPause;
    installDataFiles();
    // The shared state as the start leaves it with the installed settings file.
    state.mondai_folder = QStringLiteral("app_path");
    state.font_name = QStringLiteral("Klee One");
}

// The comma expression switches test mode on before the first member that uses the given folder is
// built.
TestEnvironment::TestEnvironment(const QString &programFolder)
    : folder((QStandardPaths::setTestModeEnabled(true), programFolder)),
      folderStore(folder, settings, lockWait),
      outbox(userDir.filePath(QStringLiteral("mihozon.dat")), lockWait),
      store(folderStore, outbox, folder.path()), m_context{state,   folder,   store,  messages,
                                                           dialogs, sound,    random, clock,
                                                           screen,  navigator}
{
    m_context.drillPause = testDrillPause;
    installDataFiles();
    state.mondai_folder = QStringLiteral("app_path");
    state.font_name = QStringLiteral("Klee One");
}

// A file that cannot be opened gives the same empty array as an empty file; exists() tells the two
// apart.
QByteArray TestEnvironment::readBytes(const QString &fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TestEnvironment::writeBytes(const QString &fileName, const QByteArray &bytes) const
{
    QFile file(path(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

bool TestEnvironment::exists(const QString &fileName) const
{
    return QFile::exists(path(fileName));
}

void TestEnvironment::installDataFiles() const
{
    writeBytes(QStringLiteral("manasettei.dat"), installedSettingsBytes);
    writeBytes(QStringLiteral("k5siyou.dat"), installedLearnerListBytes);
    writeBytes(QStringLiteral("kanji25.dat"), installedSharedResultsBytes);
}

void TestEnvironment::loadSampleSet(bool kaki_mode)
{
    const QString file = path(QStringLiteral("sample.ka5"));
    writeBytes(QStringLiteral("sample.ka5"), sampleProblemSetBytes());
    state.kaki_mode = kaki_mode;
    mondai_yomikomi(state, file, kaki_mode);
    state.gakusyu_naiyou =
        (kaki_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + QStringLiteral("sample");
}

QByteArray sampleProblemSetBytes()
{
    // The first line holds the last index, not the count: 9 for the ten problems, where a
    // weak-problem file begins with the count itself.
    QString text = QStringLiteral("9\r\n");
    for (const SampleProblem &p : sampleProblems()) {
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\r\n")
                    .arg(p.sentence, p.kanji)
                    .arg(p.position)
                    .arg(p.length);
    }
    return cp932(text);
}
