/*
 * Plays the installed problem sets through ReadingDrill and WritingDrill without a window, with
 * fixed draws for the question order and a scripted conversation in place of message boxes. Each
 * row loads one set into a fresh SharedState, answers ten questions correctly through the drill's
 * own methods and compares the drill's view with what the loaded state says at each step. The
 * reading test works out the order beforehand from the same draws, while the writing test asks the
 * drill which problem it is on. At the end both expect ten different problems, ten points and a
 * single ended signal.
 */
#include "kana_grid.h"
#include "problem_set_file.h"
#include "reading_drill.h"
#include "scripted_conversation.h"
#include "sequence_random.h"
#include "shared_state.h"
#include "writing_drill.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

QStringList installedSets()
{
    return QDir(QStringLiteral(MANAPON_SETS_DIR))
        .entryList({QStringLiteral("*.ka5")}, QDir::Files, QDir::Name);
}

// The keyboard key that types c, as a child would press it.
std::optional<int> keyFor(QChar c)
{
    // Captions are compared as whole strings, so only a key whose caption is exactly this one
    // character matches.
    for (int i = 0; i < kana::keyCount; ++i) {
        if (kana::key(i).caption == QString(c))
            return i;
    }
    // The caller fails the question on this, since the set then asks for a character the child
    // cannot type.
    return std::nullopt;
}

// The kana word that the kanji stands for. iti counts from 1 and mid from 0, so iti 3 with mojisu
// 2 takes the characters at indices 2 and 3.
QString word(const SharedState &state, int k)
{
    return state.mondai_bun[k].mid(state.iti[k] - 1, state.mojisu[k]);
}

QByteArray where(const SharedState &state, int k)
{
    return QStringLiteral("problem %1 %2").arg(k + 1).arg(state.mondai_bun[k]).toUtf8();
}

} // namespace

// Each installed set played through as a child plays it: every question usable, every
// answer given right, ten points of ten.
class TestSetDrills : public QObject {
    Q_OBJECT
private slots:
    void setsAreInstalled();
    void readingDrillAsksTenUsableQuestions_data();
    void readingDrillAsksTenUsableQuestions();
    void writingDrillAsksTenUsableQuestions_data();
    void writingDrillAsksTenUsableQuestions();

private:
    // Shared by both tables, so the two drills see the same sets in the same two orders.
    static void addRows();
};

void TestSetDrills::addRows()
{
    QTest::addColumn<QString>("path");
    // Nine values per row, one for each draw that a question order takes.
    QTest::addColumn<QList<double>>("draws");
    // Two question orders per set, so that no set passes only for one lucky order.
    const QList<double> first = {0.1, 0.9, 0.4, 0.6, 0.2, 0.8, 0.3, 0.7, 0.5};
    const QList<double> second = {0.95, 0.05, 0.5, 0.25, 0.75, 0.35, 0.65, 0.15, 0.85};
    for (const QString &name : installedSets()) {
        const QString path = QDir(QStringLiteral(MANAPON_SETS_DIR)).filePath(name);
        QTest::addRow("%s order 1", name.toUtf8().constData()) << path << first;
        QTest::addRow("%s order 2", name.toUtf8().constData()) << path << second;
    }
}

void TestSetDrills::setsAreInstalled()
{
    // Guards the tables below: without sets they would have no rows and check nothing.
    QVERIFY(!installedSets().isEmpty());
}

void TestSetDrills::readingDrillAsksTenUsableQuestions_data()
{
    addRows();
}

void TestSetDrills::readingDrillAsksTenUsableQuestions()
{
    QFETCH(QString, path);
    QFETCH(QList<double>, draws);

    SharedState state;
    QVERIFY(mondai_yomikomi(state, path, false));
    SequenceRandom random;
    random.values = draws;
    ScriptedConversation talk;
    ReadingDrill drill(state, random, talk);
    // Connected before start, so that no ended signal can be missed.
    QSignalSpy ended(&drill, &ReadingDrill::ended);
    // The order the same draws give.
    SequenceRandom sameDraws;
    sameDraws.values = draws;
    // This relies on the drill taking its order from the first nine draws. The variable drill does
    // not hide the namespace here, because a name before :: is looked up only among namespaces and
    // types.
    const drill::QuestionOrder order = drill::ransu(sameDraws);

    drill.start();
    QSet<int> asked;
    for (int question = 0; question < 10; ++question) {
        const int k = order[std::size_t(question)];
        asked.insert(k);
        const QString kana = word(state, k);
        // The sentence with its kana word replaced by the kanji: かわであそぶ with iti 1, mojisu 2 and 川
        // becomes 川であそぶ.
        const QString shown = state.mondai_bun[k].left(state.iti[k] - 1) + state.kanji_kotae[k] +
                              state.mondai_bun[k].mid(state.iti[k] - 1 + state.mojisu[k]);
        // No message may have come up by the time a question stands, as every answer so far was
        // right.
        QCOMPARE(talk.turns.size(), 0);
        QVERIFY2(drill.view().sentence == shown, where(state, k).constData());
        QVERIFY2(drill.view().highlightShown, where(state, k).constData());
        QCOMPARE(drill.view().highlight, state.kanji_kotae[k]);
        for (const QChar c : kana) {
            const std::optional<int> key = keyFor(c);
            QVERIFY2(key.has_value(), where(state, k).constData());
            // Types the key's caption, one character at a time, so the reading grows as it does
            // under a child's finger.
            drill.pressKey(kana::key(*key).caption);
        }
        QCOMPARE(drill.view().reading, kana);
        drill.check();
        QVERIFY2(drill.view().mark == rightMark, where(state, k).constData());
        // Before the check the highlight held the kanji; once the answer is marked it shows the
        // reading.
        QCOMPARE(drill.view().highlight, kana);
        // Ends the pause after the mark directly, without waiting for a timer. The next pass
        // expects the next question to stand already.
        drill.endPause();
    }
    QCOMPARE(talk.turns.size(), 0);
    QCOMPARE(ended.count(), 1);
    // The set drops duplicates, so ten entries mean that no problem came twice.
    QCOMPARE(asked.size(), 10);
    QCOMPARE(state.seikai_su, qint16(10));
    QCOMPARE(drill.view().pointsShown, 10);
}

void TestSetDrills::writingDrillAsksTenUsableQuestions_data()
{
    addRows();
}

void TestSetDrills::writingDrillAsksTenUsableQuestions()
{
    QFETCH(QString, path);
    QFETCH(QList<double>, draws);

    SharedState state;
    QVERIFY(mondai_yomikomi(state, path, true));
    SequenceRandom random;
    random.values = draws;
    ScriptedConversation talk;
    WritingDrill drill(state, random, talk);
    QSignalSpy ended(&drill, &WritingDrill::ended);
    // The end prompt is answered No; the drill has not ended while it stands.
    talk.answers = {false};
    // Starts at -1, which count() cannot return, so a prompt that never came is told apart from
    // one that came before the drill ended.
    qsizetype endedWhileAsked = -1;
    talk.onTurn = [&](const ScriptedConversation::Turn &) { endedWhileAsked = ended.count(); };
    drill.open(1.0f);

    QSet<int> asked;
    for (int question = 0; question < 10; ++question) {
        // Read before next(), which moves the drill on to another problem.
        const int k = drill.problem();
        asked.insert(k);
        QCOMPARE(drill.view().sentence, state.mondai_bun[k]);
        QVERIFY2(drill.view().kana.visible, where(state, k).constData());
        // An empty word would match an empty label in the comparison below, so emptiness is ruled
        // out first.
        QVERIFY2(!drill.view().kana.text.isEmpty(), where(state, k).constData());
        QCOMPARE(drill.view().kana.text, word(state, k));
        drill.check();
        // check() uncovers the kanji answer; right() then counts it as correct.
        QCOMPARE(drill.view().answer, state.kotae[k]);
        drill.right();
        drill.next();
    }
    QCOMPARE(talk.asked().size(), 1);
    // The end prompt is the only turn in the whole conversation.
    QCOMPARE(talk.turns.size(), 1);
    QCOMPARE(endedWhileAsked, 0);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(asked.size(), 10);
    QCOMPARE(state.seikai_su, qint16(10));
}

QTEST_GUILESS_MAIN(TestSetDrills)
#include "tst_set_drills.moc"
