#include "problem_set_editor.h"
#include "sjis.h"
#include "test_environment.h"

#include <QTest>

namespace {

QString sentenceOf(int number)
{
    return QStringLiteral("もんだい") + QString::number(number);
}

// A problem-set file of the given number of problems: problem k reads もんだいk, answer k,
// position k and length k modulo 3.
QByteArray setFileBytes(int problems)
{
    QString text = QString::number(problems - 1) + QStringLiteral("\r\n");
    for (int k = 1; k <= problems; ++k) {
        text +=
            QStringLiteral("\"%1\",\"%2\",%3,%4\r\n").arg(sentenceOf(k)).arg(k).arg(k).arg(k % 3);
    }
    return sjis::encode(text).value();
}

QStringList sentences(const SharedState &state)
{
    QStringList list;
    for (int k = 0; k <= 9; ++k)
        list << state.mondai_bun[k];
    return list;
}

// The set of problems 1..n as sentences, padded with empty slots to ten.
QStringList numberedSentences(QList<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << (n > 0 ? sentenceOf(n) : QString());
    while (list.size() < 10)
        list << QString();
    return list;
}

void moveForward(ProblemSetEditor &editor, int times)
{
    for (int i = 0; i < times; ++i)
        editor.tugi();
}

} // namespace

class TestProblemSetEditor : public QObject {
    Q_OBJECT
private slots:
    void openingResetsPositionsOnly();
    void tugiStoresBoxesAndShowsNext_data();
    void tugiStoresBoxesAndShowsNext();
    void tugiOnTenthOnlyChangesLabel();
    void modoruShowsStoredNumbers_data();
    void modoruShowsStoredNumbers();
    void modoruDropsUnstoredTyping();
    void modoruOnFirstDoesNothing();
    void positionBoxesOnTheWayForward_data();
    void positionBoxesOnTheWayForward();
    void kesu_data();
    void kesu();
    void hajimekaraEmptiesTheSet();
    void yomikomuShowsFirstProblem_data();
    void yomikomuShowsFirstProblem();
    void failedYomikomuKeepsEverything_data();
    void failedYomikomuKeepsEverything();
    void saveNeedsTenProblems_data();
    void saveNeedsTenProblems();
    void saveRefusesUnreadableText_data();
    void saveRefusesUnreadableText();
    void savedSetResetsEditor();
    void failedWriteKeepsSet();
};

void TestProblemSetEditor::openingResetsPositionsOnly()
{
    SharedState state;
    state.mondai_saigo = 9;
    state.mondai_bun[0] = QStringLiteral("のこる");
    state.kotae[3] = QStringLiteral("残");
    for (int k = 0; k <= 9; ++k) {
        state.iti[k] = qint16(k + 1);
        state.mojisu[k] = 2;
    }
    ProblemSetEditor editor(state);

    QCOMPARE(state.mondai_saigo, qint16(0));
    for (int k = 0; k <= 9; ++k) {
        QCOMPARE(state.iti[k], qint16(0));
        QCOMPARE(state.mojisu[k], qint16(0));
    }
    QCOMPARE(state.mondai_bun[0], QStringLiteral("のこる"));
    QCOMPARE(state.kotae[3], QStringLiteral("残"));
    QCOMPARE(editor.boxes(), EditorBoxes());
    QCOMPARE(editor.label1(), QStringLiteral("第１問"));
    QCOMPARE(editor.label2(), QString());
    QCOMPARE(editor.ima_no(), qint16(0));
    QVERIFY(!editor.yomikomi_zumi());
}

void TestProblemSetEditor::tugiStoresBoxesAndShowsNext_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("iti");
    QTest::addColumn<int>("mojisu");

    QTest::newRow("left empty") << QString() << QString() << 0 << 0;
    QTest::newRow("digits") << QStringLiteral("1") << QStringLiteral("2") << 1 << 2;
    QTest::newRow("zero and nine") << QStringLiteral("0") << QStringLiteral("9") << 0 << 9;
    QTest::newRow("not digits") << QStringLiteral("a") << QStringLiteral("-") << 0 << 0;
}

void TestProblemSetEditor::tugiStoresBoxesAndShowsNext()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(int, iti);
    QFETCH(int, mojisu);

    SharedState state;
    state.mondai_bun[1] = QStringLiteral("つぎ");
    state.kotae[1] = QStringLiteral("次");
    ProblemSetEditor editor(state);
    editor.setBoxes({QStringLiteral("かわであそぶ。"), QStringLiteral("川"), position, length});

    QVERIFY(editor.tugi());

    QCOMPARE(state.mondai_bun[0], QStringLiteral("かわであそぶ。"));
    QCOMPARE(state.kotae[0], QStringLiteral("川"));
    QCOMPARE(int(state.iti[0]), iti);
    QCOMPARE(int(state.mojisu[0]), mojisu);
    QCOMPARE(editor.ima_no(), qint16(1));
    QCOMPARE(state.mondai_saigo, qint16(1));
    QCOMPARE(editor.boxes(), (EditorBoxes{QStringLiteral("つぎ"), QStringLiteral("次"), {}, {}}));
    QCOMPARE(editor.label1(), QStringLiteral("第 2 問"));
    QCOMPARE(editor.label2(), QStringLiteral("全部で 2 問です。"));
}

void TestProblemSetEditor::tugiOnTenthOnlyChangesLabel()
{
    SharedState state;
    ProblemSetEditor editor(state);
    moveForward(editor, 9);
    QCOMPARE(editor.label1(), QStringLiteral("第 10 問"));
    QCOMPARE(state.mondai_saigo, qint16(9));

    const EditorBoxes typed{QStringLiteral("いしをなげる。"), QStringLiteral("石"),
                            QStringLiteral("1"), QStringLiteral("2")};
    editor.setBoxes(typed);
    QVERIFY(!editor.tugi());
    QVERIFY(!editor.tugi());

    QCOMPARE(editor.label1(), QStringLiteral("第10問"));
    QCOMPARE(editor.label2(), QStringLiteral("全部で 10 問です。"));
    QCOMPARE(editor.ima_no(), qint16(9));
    QCOMPARE(editor.boxes(), typed);
    QCOMPARE(state.mondai_bun[9], QString());
    QCOMPARE(state.iti[9], qint16(0));

    // Saving stores the tenth problem.
    QVERIFY(!editor.beginSave());
    QCOMPARE(state.mondai_bun[9], QStringLiteral("いしをなげる。"));
    QCOMPARE(state.kotae[9], QStringLiteral("石"));
    QCOMPARE(state.iti[9], qint16(1));
    QCOMPARE(state.mojisu[9], qint16(2));
}

void TestProblemSetEditor::modoruShowsStoredNumbers_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("shownPosition");
    QTest::addColumn<QString>("shownLength");

    QTest::newRow("left empty shows 0")
        << QString() << QString() << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("digits") << QStringLiteral("3") << QStringLiteral("1") << QStringLiteral("3")
                            << QStringLiteral("1");
    QTest::newRow("letter shows 0")
        << QStringLiteral("x") << QStringLiteral("2") << QStringLiteral("0") << QStringLiteral("2");
}

void TestProblemSetEditor::modoruShowsStoredNumbers()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(QString, shownPosition);
    QFETCH(QString, shownLength);

    SharedState state;
    ProblemSetEditor editor(state);
    editor.setBoxes({QStringLiteral("やま"), QStringLiteral("山"), position, length});
    editor.tugi();
    editor.modoru();

    QCOMPARE(editor.boxes(), (EditorBoxes{QStringLiteral("やま"), QStringLiteral("山"),
                                          shownPosition, shownLength}));
    QCOMPARE(editor.ima_no(), qint16(0));
    QCOMPARE(editor.label1(), QStringLiteral("第 1 問"));
    QCOMPARE(editor.label2(), QStringLiteral("全部で 2 問です。"));
}

void TestProblemSetEditor::modoruDropsUnstoredTyping()
{
    SharedState state;
    ProblemSetEditor editor(state);
    editor.setBoxes({QStringLiteral("いち"), QStringLiteral("一"), QStringLiteral("1"), {}});
    editor.tugi();
    editor.setBoxes({QStringLiteral("にい"), QStringLiteral("二"), QStringLiteral("2"), {}});
    editor.tugi();
    editor.setBoxes({QStringLiteral("きえる"), QStringLiteral("消"), QStringLiteral("1"), {}});

    editor.modoru();
    QCOMPARE(editor.boxes(), (EditorBoxes{QStringLiteral("にい"), QStringLiteral("二"),
                                          QStringLiteral("2"), QStringLiteral("0")}));
    QCOMPARE(editor.label1(), QStringLiteral("第 2 問"));

    editor.tugi();
    QCOMPARE(editor.boxes(), EditorBoxes());
    QCOMPARE(state.mondai_bun[2], QString());
    QCOMPARE(state.mondai_saigo, qint16(2));
}

void TestProblemSetEditor::modoruOnFirstDoesNothing()
{
    SharedState state;
    ProblemSetEditor editor(state);
    const EditorBoxes typed{QStringLiteral("かわ"), QStringLiteral("川"), QStringLiteral("1"), {}};
    editor.setBoxes(typed);
    editor.modoru();

    QCOMPARE(editor.boxes(), typed);
    QCOMPARE(editor.label1(), QStringLiteral("第１問"));
    QCOMPARE(editor.label2(), QString());
    QCOMPARE(state.mondai_bun[0], QString());
}

void TestProblemSetEditor::positionBoxesOnTheWayForward_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("startOver");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");

    QTest::newRow("new set, second problem") << false << false << 1 << QString() << QString();
    QTest::newRow("new set, fifth problem") << false << false << 4 << QString() << QString();
    QTest::newRow("loaded, second problem")
        << true << false << 1 << QStringLiteral("2") << QStringLiteral("2");
    QTest::newRow("loaded, third problem")
        << true << false << 2 << QStringLiteral("3") << QStringLiteral("0");
    QTest::newRow("loaded, past the file's problems")
        << true << false << 3 << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("loaded, then started over")
        << true << true << 1 << QStringLiteral("0") << QStringLiteral("0");
}

void TestProblemSetEditor::positionBoxesOnTheWayForward()
{
    QFETCH(bool, load);
    QFETCH(bool, startOver);
    QFETCH(int, steps);
    QFETCH(QString, position);
    QFETCH(QString, length);

    TestEnvironment env;
    env.writeBytes(QStringLiteral("three.ka5"), setFileBytes(3));
    ProblemSetEditor editor(env.state);
    if (load)
        QVERIFY(!editor.yomikomu(env.path(QStringLiteral("three.ka5"))));
    if (startOver)
        editor.hajimekara();
    moveForward(editor, steps);

    QCOMPARE(editor.boxes().text3, position);
    QCOMPARE(editor.boxes().text4, length);
    QCOMPARE(editor.yomikomi_zumi(), load);
}

void TestProblemSetEditor::kesu_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("lastNotice");
    QTest::addColumn<int>("saigo");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QStringList>("sentencesAfter");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("fifth of ten") << 10 << 5 << true << false << 8 << QStringLiteral("第 4 問")
                                  << QStringLiteral("全部で 9 問です。") << sentenceOf(4)
                                  << numberedSentences({1, 2, 3, 4, 6, 7, 8, 9, 10})
                                  << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 0};
    QTest::newRow("tenth of ten") << 10 << 10 << true << true << 8 << QStringLiteral("第 9 問")
                                  << QStringLiteral("全部で 9 問です。") << sentenceOf(9)
                                  << numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9})
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    QTest::newRow("first of three shows the new first")
        << 3 << 1 << true << false << 1 << QStringLiteral("第 1 問")
        << QStringLiteral("全部で 2 問です。") << sentenceOf(2) << numberedSentences({2, 3})
        << QList<int>{2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("last of three")
        << 3 << 3 << true << true << 1 << QStringLiteral("第 2 問")
        << QStringLiteral("全部で 2 問です。") << sentenceOf(2) << numberedSentences({1, 2})
        << QList<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("only problem") << 1 << 1 << true << true << 0 << QStringLiteral("第1問")
                                  << QStringLiteral("問題がありません。") << sentenceOf(1)
                                  << numberedSentences({}) << QList<int>(10, 0);
    QTest::newRow("answered no") << 10 << 5 << false << false << 9 << QStringLiteral("第 5 問")
                                 << QStringLiteral("全部で 10 問です。") << sentenceOf(5)
                                 << numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void TestProblemSetEditor::kesu()
{
    QFETCH(int, problems);
    QFETCH(int, shown);
    QFETCH(bool, yes);
    QFETCH(bool, lastNotice);
    QFETCH(int, saigo);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(QString, text1);
    QFETCH(QStringList, sentencesAfter);
    QFETCH(QList<int>, positions);

    TestEnvironment env;
    env.writeBytes(QStringLiteral("set.ka5"), setFileBytes(problems));
    ProblemSetEditor editor(env.state);
    QVERIFY(!editor.yomikomu(env.path(QStringLiteral("set.ka5"))));
    moveForward(editor, shown - 1);

    QCOMPARE(editor.kesuNeedsLastNotice(), lastNotice);
    if (yes)
        editor.kesu();

    QCOMPARE(int(env.state.mondai_saigo), saigo);
    QCOMPARE(editor.label1(), label1);
    QCOMPARE(editor.label2(), label2);
    QCOMPARE(editor.boxes().text1, text1);
    QCOMPARE(sentences(env.state), sentencesAfter);
    QList<int> iti;
    for (qint16 value : env.state.iti)
        iti << value;
    QCOMPARE(iti, positions);
}

void TestProblemSetEditor::hajimekaraEmptiesTheSet()
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("set.ka5"), setFileBytes(10));
    ProblemSetEditor editor(env.state);
    QVERIFY(!editor.yomikomu(env.path(QStringLiteral("set.ka5"))));
    moveForward(editor, 4);

    editor.hajimekara();

    QCOMPARE(editor.ima_no(), qint16(0));
    QCOMPARE(env.state.mondai_saigo, qint16(0));
    QCOMPARE(editor.boxes(), EditorBoxes());
    QCOMPARE(editor.label1(), QStringLiteral("第 1 問"));
    QCOMPARE(editor.label2(), QStringLiteral("全部で 1 問です。"));
    QCOMPARE(sentences(env.state), numberedSentences({}));
    for (int k = 0; k <= 9; ++k) {
        QCOMPARE(env.state.kotae[k], QString());
        QCOMPARE(env.state.iti[k], qint16(0));
        QCOMPARE(env.state.mojisu[k], qint16(0));
    }
    QVERIFY(editor.yomikomi_zumi());
}

void TestProblemSetEditor::yomikomuShowsFirstProblem_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<QString>("label2");

    QTest::newRow("ten problems") << 10 << QStringLiteral("全部で 10 問です。");
    QTest::newRow("five problems") << 5 << QStringLiteral("全部で 5 問です。");
    QTest::newRow("one problem") << 1 << QStringLiteral("全部で 1 問です。");
}

void TestProblemSetEditor::yomikomuShowsFirstProblem()
{
    QFETCH(int, problems);
    QFETCH(QString, label2);

    TestEnvironment env;
    env.writeBytes(QStringLiteral("set.kam"), setFileBytes(problems));
    ProblemSetEditor editor(env.state);
    editor.tugi();
    editor.tugi();

    QVERIFY(!editor.yomikomu(env.path(QStringLiteral("set.kam"))));

    QCOMPARE(editor.boxes(), (EditorBoxes{sentenceOf(1), QStringLiteral("1"), QStringLiteral("1"),
                                          QStringLiteral("1")}));
    QCOMPARE(editor.ima_no(), qint16(0));
    QCOMPARE(editor.label1(), QStringLiteral("第1問"));
    QCOMPARE(editor.label2(), label2);
    QCOMPARE(int(env.state.mondai_saigo), problems - 1);
    QCOMPARE(env.state.kotae[problems - 1], QString::number(problems));
    QCOMPARE(env.state.kanji_kotae[0], QString());
    QVERIFY(editor.yomikomi_zumi());
}

void TestProblemSetEditor::failedYomikomuKeepsEverything_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray nine = setFileBytes(10);
    nine.truncate(nine.lastIndexOf("\r\n", nine.size() - 3) + 2);
    QTest::newRow("count 9 with nine records") << nine;
    QByteArray twelve = setFileBytes(10);
    twelve[0] = '1';
    twelve.insert(1, '1');
    QTest::newRow("count 11 with ten records") << twelve;
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("count out of 16 bits") << QByteArray("70000\r\n");
    QTest::newRow("not Shift_JIS") << QByteArray("1\r\n\"\x82\",\"x\",1,1\r\n\"a\",\"b\",1,1\r\n");
}

void TestProblemSetEditor::failedYomikomuKeepsEverything()
{
    QFETCH(QByteArray, bytes);

    TestEnvironment env;
    env.writeBytes(QStringLiteral("good.ka5"), setFileBytes(2));
    env.writeBytes(QStringLiteral("bad.ka5"), bytes);
    ProblemSetEditor editor(env.state);
    QVERIFY(!editor.yomikomu(env.path(QStringLiteral("good.ka5"))));
    editor.tugi();
    editor.setBoxes({QStringLiteral("かいている"), QStringLiteral("書"), QStringLiteral("1"), {}});
    editor.tugi();
    const SharedState before = env.state;
    const EditorBoxes boxes = editor.boxes();

    const auto failure = editor.yomikomu(env.path(QStringLiteral("bad.ka5")));

    QVERIFY(failure);
    QCOMPARE(failure->prompt, QStringLiteral("この問題は読み込めません。"));
    QCOMPARE(failure->title, QStringLiteral("エラー"));
    QVERIFY(editor.yomikomi_zumi());
    QCOMPARE(editor.boxes(), boxes);
    QCOMPARE(editor.label1(), QStringLiteral("第 3 問"));
    QCOMPARE(editor.label2(), QStringLiteral("全部で 3 問です。"));
    QCOMPARE(editor.ima_no(), qint16(2));
    QCOMPARE(env.state.mondai_saigo, before.mondai_saigo);
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    QCOMPARE(env.state.kotae, before.kotae);
    QCOMPARE(env.state.iti, before.iti);
    QCOMPARE(env.state.mojisu, before.mojisu);
    QCOMPARE(env.state.mondai_bun[1], QStringLiteral("かいている"));
}

void TestProblemSetEditor::saveNeedsTenProblems_data()
{
    QTest::addColumn<int>("loaded"); // problems loaded from a file first, 0 for none
    QTest::addColumn<int>("steps");

    QTest::newRow("first problem") << 0 << 0;
    QTest::newRow("ninth problem") << 0 << 8;
    QTest::newRow("loaded set of five") << 5 << 4;
    QTest::newRow("ten problems less one deleted") << 10 << 9;
}

void TestProblemSetEditor::saveNeedsTenProblems()
{
    QFETCH(int, loaded);
    QFETCH(int, steps);

    TestEnvironment env;
    env.writeBytes(QStringLiteral("set.ka5"), setFileBytes(qMax(loaded, 1)));
    ProblemSetEditor editor(env.state);
    if (loaded > 0)
        QVERIFY(!editor.yomikomu(env.path(QStringLiteral("set.ka5"))));
    moveForward(editor, steps);
    if (loaded == 10)
        editor.kesu();
    const EditorBoxes typed{QStringLiteral("まだ"), QStringLiteral("未"), QStringLiteral("1"), {}};
    editor.setBoxes(typed);
    const SharedState before = env.state;

    const auto refusal = editor.beginSave();

    QVERIFY(refusal);
    QCOMPARE(refusal->prompt, QStringLiteral("問題は１０問必ず作成してください。"));
    QCOMPARE(refusal->title, QStringLiteral("問題数がたりません。"));
    QCOMPARE(env.state.mondai_bun, before.mondai_bun);
    QCOMPARE(env.state.iti, before.iti);
    QCOMPARE(editor.boxes(), typed);
}

void TestProblemSetEditor::saveRefusesUnreadableText_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("quote in sentence")
        << QStringLiteral("\"いし\"") << QStringLiteral("石")
        << QStringLiteral("第10問の問題に「\"」が入っています。\r「\"」は保存できないので、"
                          "ほかの文字にかえてください。");
    QTest::newRow("character without code page 932 form")
        << QStringLiteral("いし") << QStringLiteral("😀")
        << QStringLiteral("第10問の答えに保存できない文字「😀」が入っています。\rほかの文字にかえて"
                          "ください。");
}

void TestProblemSetEditor::saveRefusesUnreadableText()
{
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, prompt);

    SharedState state;
    ProblemSetEditor editor(state);
    moveForward(editor, 9);
    editor.setBoxes({sentence, answer, {}, {}});

    const auto refusal = editor.beginSave();

    QVERIFY(refusal);
    QCOMPARE(refusal->prompt, prompt);
    QCOMPARE(state.mondai_saigo, qint16(9));
    QCOMPARE(editor.boxes().text1, sentence);
}

void TestProblemSetEditor::savedSetResetsEditor()
{
    TestEnvironment env;
    ProblemSetEditor editor(env.state);
    moveForward(editor, 9);
    QVERIFY(!editor.beginSave());

    QVERIFY(!editor.finishSave(env.path(QStringLiteral("empty.ka5"))));

    QCOMPARE(env.readBytes(QStringLiteral("empty.ka5")),
             QByteArray("9\r\n") + QByteArray("\"\",\"\",0,0\r\n").repeated(10));
    QCOMPARE(env.state.mondai_saigo, qint16(0));
    QCOMPARE(editor.ima_no(), qint16(0));
    QCOMPARE(editor.boxes(), EditorBoxes());
    QCOMPARE(editor.label1(), QStringLiteral("第 1 問"));
    QCOMPARE(editor.label2(), QString());
}

void TestProblemSetEditor::failedWriteKeepsSet()
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("set.ka5"), setFileBytes(10));
    ProblemSetEditor editor(env.state);
    QVERIFY(!editor.yomikomu(env.path(QStringLiteral("set.ka5"))));
    moveForward(editor, 3);
    QVERIFY(!editor.beginSave());

    const auto failure = editor.finishSave(env.path(QStringLiteral("nosuchfolder/set.ka5")));

    QVERIFY(failure);
    QCOMPARE(failure->prompt, QStringLiteral("ファイルに書き込めませんでした。\r作った問題は、"
                                             "そのまま残っています。"));
    QCOMPARE(failure->title, QStringLiteral("保存できません"));
    QCOMPARE(env.state.mondai_saigo, qint16(9));
    QCOMPARE(sentences(env.state), numberedSentences({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(editor.label1(), QStringLiteral("第 4 問"));
    QCOMPARE(editor.boxes().text1, sentenceOf(4));
}

QTEST_GUILESS_MAIN(TestProblemSetEditor)
#include "tst_problem_set_editor.moc"
