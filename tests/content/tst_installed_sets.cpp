/*
 * Checks the *.ka5 problem sets in MANAPON_SETS_DIR: mondai_yomikomi has to read ten problems in
 * either mode, each problem has to be usable in a drill, mondai_hozon has to write the same bytes
 * back, and the program folder has to hold a file of the same name. The folder listing drives the
 * tables: the _data slots turn it into one row per file, or two where both modes are read, and Qt
 * Test runs the matching slot once for each row. Each slot that loads a set does so into a fresh
 * SharedState.
 */
#include "problem_set_file.h"
#include "shared_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The kana of the reading drill's keyboard: 46 plain, 20 voiced, 5 half-voiced, 4 small.
const QString keyboardKana = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼ"
    "ぱぴぷぺぽ"
    "ゃゅょっ");

QString setsFolder()
{
    // The macro has to expand to a string literal, since QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(MANAPON_SETS_DIR);
}

QStringList installedSets()
{
    // A folder that does not exist gives an empty list, just like one without sets. Sorting by
    // name keeps the rows in a steady order.
    return QDir(setsFolder()).entryList({QStringLiteral("*.ka5")}, QDir::Files, QDir::Name);
}

// Whether the word can be typed with the keys alone. One character outside keyboardKana, such as
// katakana or ー, rules it out.
bool onKeyboard(const QString &word)
{
    for (const QChar c : word) {
        if (!keyboardKana.contains(c))
            return false;
    }
    // An empty word passes the loop but leaves nothing to type, so it is refused here.
    return !word.isEmpty();
}

// Tests a single UTF-16 unit. The mark 々 (U+3005) lies outside the range, and so do both halves of
// a surrogate pair.
bool isKanji(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

} // namespace

class TestInstalledSets : public QObject {
    Q_OBJECT
private slots:
    void setsAreInstalled();
    void readsWithTheProgramsReader_data();
    void readsWithTheProgramsReader();
    void everyProblemIsUsable_data();
    void everyProblemIsUsable();
    void filesAreWhatTheEditorWrites_data();
    void filesAreWhatTheEditorWrites();
    void buildPutsEverySetInTheProgramFolder_data();
    void buildPutsEverySetInTheProgramFolder();

private:
    // Not a slot, because Qt Test would run a private slot as a test of its own.
    static void addSetRows();
};

void TestInstalledSets::addSetRows()
{
    QTest::addColumn<QString>("path");
    for (const QString &name : installedSets())
        QTest::addRow("%s", name.toUtf8().constData()) << QDir(setsFolder()).filePath(name);
}

void TestInstalledSets::setsAreInstalled()
{
    // Guards the tables below: without sets they would have no rows and check nothing.
    QVERIFY2(!installedSets().isEmpty(), qPrintable(setsFolder()));
}

void TestInstalledSets::readsWithTheProgramsReader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kaki_mode");
    for (const QString &name : installedSets()) {
        const QString path = QDir(setsFolder()).filePath(name);
        QTest::addRow("%s reading", name.toUtf8().constData()) << path << false;
        QTest::addRow("%s writing", name.toUtf8().constData()) << path << true;
    }
}

void TestInstalledSets::readsWithTheProgramsReader()
{
    QFETCH(QString, path);
    QFETCH(bool, kaki_mode);

    SharedState state;
    QVERIFY(mondai_yomikomi(state, path, kaki_mode));
    // The index of the last problem, so 9 means that 0 to 9 were read.
    QCOMPARE(state.mondai_saigo, qint16(9));
    for (int k = 0; k < 10; ++k) {
        // The mode decides where the kanji word goes: kotae for writing, kanji_kotae for reading.
        // The other array has to stay empty.
        const QString &kanji = kaki_mode ? state.kotae[k] : state.kanji_kotae[k];
        const QString &unused = kaki_mode ? state.kanji_kotae[k] : state.kotae[k];
        QVERIFY2(!state.mondai_bun[k].isEmpty(), qPrintable(QString::number(k)));
        QVERIFY2(!kanji.isEmpty(), qPrintable(state.mondai_bun[k]));
        QVERIFY2(unused.isEmpty(), qPrintable(state.mondai_bun[k]));
    }
}

void TestInstalledSets::everyProblemIsUsable_data()
{
    addSetRows();
}

void TestInstalledSets::everyProblemIsUsable()
{
    QFETCH(QString, path);

    SharedState state;
    QVERIFY(mondai_yomikomi(state, path, false));
    for (int k = 0; k < 10; ++k) {
        const QString &sentence = state.mondai_bun[k];
        const QString &kanji = state.kanji_kotae[k];
        const int iti = state.iti[k];
        const int mojisu = state.mojisu[k];
        const QByteArray where = QStringLiteral("problem %1 %2 %3 %4,%5")
                                     .arg(k + 1)
                                     .arg(sentence, kanji)
                                     .arg(iti)
                                     .arg(mojisu)
                                     .toUtf8();
        QVERIFY2(sentence.size() <= 10, where.constData());
        QVERIFY2(iti >= 1 && iti <= 9, where.constData());
        QVERIFY2(mojisu >= 1 && mojisu <= 9, where.constData());
        // iti counts from 1: position 4 with length 2 ends at 4 + 2 - 1 = 5, so the sentence needs
        // five characters. This comes before the word is cut out, because mid silently shortens a
        // word that runs past the end, and the remainder could still pass.
        QVERIFY2(iti + mojisu - 1 <= sentence.size(), where.constData());
        QVERIFY2(onKeyboard(sentence.mid(iti - 1, mojisu)), where.constData());
        QVERIFY2(kanji.size() == 1 || kanji.size() == 2, where.constData());
        // all_of is true for an empty range, so it is the length check above that refuses a
        // missing kanji word.
        QVERIFY2(std::all_of(kanji.begin(), kanji.end(), isKanji), where.constData());
    }
}

void TestInstalledSets::filesAreWhatTheEditorWrites_data()
{
    addSetRows();
}

void TestInstalledSets::filesAreWhatTheEditorWrites()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    SharedState state;
    // Writing mode leaves the kanji words in kotae, and the save below works from that state.
    QVERIFY(mondai_yomikomi(state, path, true));
    // Saved again as the editor saves it.
    QTemporaryDir dir;
    const QString again = dir.filePath(QFileInfo(path).fileName());
    QCOMPARE(mondai_hozon(state, again), DataStatus::Saved);
    QFile written(again);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a set that reads well still fails if its encoding, line ends or
    // trailing bytes differ.
    QCOMPARE(bytes, written.readAll());
}

void TestInstalledSets::buildPutsEverySetInTheProgramFolder_data()
{
    // The bare name and not the path, because the slot looks for the file in another folder.
    QTest::addColumn<QString>("name");
    for (const QString &name : installedSets())
        QTest::addRow("%s", name.toUtf8().constData()) << name;
}

void TestInstalledSets::buildPutsEverySetInTheProgramFolder()
{
    // Only presence is checked: the build copies a set only when it is absent, so a set that
    // a user has changed in the program folder rightly differs from the source.
    QFETCH(QString, name);
    QVERIFY2(QFileInfo(QDir(QStringLiteral(MANAPON_PROGRAM_DIR)).filePath(name)).isFile(),
             qPrintable(name));
}

QTEST_GUILESS_MAIN(TestInstalledSets)
#include "tst_installed_sets.moc"
