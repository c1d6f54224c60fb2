#include "test_environment.h"
#include "writing_drill.h"

#include <QTest>

namespace {

using Stage = WritingDrill::Stage;

// What an operation asked the window to do besides showing the drill, in a few words.
QString describe(const WritingDrill::Effects &effects)
{
    QStringList parts;
    if (effects.saveCell)
        parts << QStringLiteral("save %1").arg(*effects.saveCell);
    if (effects.model)
        parts << QStringLiteral("model ") + *effects.model;
    if (effects.clearBoard)
        parts << QStringLiteral("clear");
    if (effects.askEnd)
        parts << QStringLiteral("ask");
    if (effects.showStrip)
        parts << QStringLiteral("strip");
    if (effects.openScore)
        parts << QStringLiteral("score");
    return parts.join(u',');
}

// "3*next" stands for three nexts.
QStringList expand(const QStringList &ops)
{
    QStringList all;
    for (const QString &op : ops) {
        const qsizetype star = op.indexOf(u'*');
        const int times = star < 0 ? 1 : op.left(star).toInt();
        for (int i = 0; i < times; ++i)
            all << op.mid(star + 1);
    }
    return all;
}

QStringList aWholeDrill(const QString &grading)
{
    QStringList ops;
    for (int i = 0; i < 10; ++i)
        ops << QStringLiteral("check") << grading << QStringLiteral("next");
    return ops;
}

} // namespace

class TestWritingDrill : public QObject {
    Q_OBJECT
private slots:
    void operationSequences_data();
    void operationSequences();
    void openStartsFromScratch();
    void questionsFollowTheOrder_data();
    void questionsFollowTheOrder();
    void answerSizesFollowTheQuestion();
};

void TestWritingDrill::operationSequences_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<bool>("oto_ari");
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("lblten");
    QTest::addColumn<QString>("lblkotae");
    QTest::addColumn<QString>("lblkai");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("gradingEnabled");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("lastEffects");

    const QString first = QStringLiteral("だい1もん");
    const QString second = QStringLiteral("だい 2 もん");
    const QString tenth = QStringLiteral("だい 10 もん");
    const QString seikai = QStringLiteral("seikai.wav");
    const QString matigai = QStringLiteral("matigai.wav");

    QTest::newRow("opened") << QStringList{} << true << 0 << QString() << QString() << first << true
                            << false << QStringList{} << int(Stage::BeforeCheck) << QString();
    QTest::newRow("check shows the answer and saves cell 0")
        << QStringList{"check"} << true << 0 << QString() << QStringLiteral("川") << first << false
        << true << QStringList{} << int(Stage::Checked) << QStringLiteral("save 0");
    QTest::newRow("check then ○") << QStringList{"check", "right"} << true << 1
                                  << QStringLiteral("10点") << QStringLiteral("○") << first << false
                                  << false << QStringList{seikai} << int(Stage::Graded)
                                  << QString();
    QTest::newRow("check then × on the first question leaves the points empty")
        << QStringList{"check", "wrong"} << true << 0 << QString() << QStringLiteral("×") << first
        << false << false << QStringList{matigai} << int(Stage::Graded) << QString();
    QTest::newRow("○ with sounds off still counts")
        << QStringList{"check", "right"} << false << 1 << QStringLiteral("10点")
        << QStringLiteral("○") << first << false << false << QStringList{} << int(Stage::Graded)
        << QString();
    QTest::newRow("× with sounds off still marks")
        << QStringList{"check", "wrong"} << false << 0 << QString() << QStringLiteral("×") << first
        << false << false << QStringList{} << int(Stage::Graded) << QString();
    QTest::newRow("practice puts the model on the board")
        << QStringList{"practise"} << true << 0 << QString() << QString() << first << true << false
        << QStringList{} << int(Stage::BeforeCheck) << QStringLiteral("model 川");
    QTest::newRow("practice then ○: no point, no sound")
        << QStringList{"practise", "check", "right"} << true << 0 << QStringLiteral("0点")
        << QStringLiteral("○") << first << false << false << QStringList{} << int(Stage::Graded)
        << QString();
    QTest::newRow("practice after check then ○: no point")
        << QStringList{"check", "practise", "right"} << true << 0 << QStringLiteral("0点")
        << QStringLiteral("○") << first << false << false << QStringList{} << int(Stage::Graded)
        << QString();
    QTest::newRow("practice then × sounds on: the wrong sound plays")
        << QStringList{"practise", "check", "wrong"} << true << 0 << QString()
        << QStringLiteral("×") << first << false << false << QStringList{matigai}
        << int(Stage::Graded) << QString();
    QTest::newRow("practice then × sounds off: silent")
        << QStringList{"practise", "check", "wrong"} << false << 0 << QString()
        << QStringLiteral("×") << first << false << false << QStringList{} << int(Stage::Graded)
        << QString();
    QTest::newRow("next without check earns nothing")
        << QStringList{"next"} << true << 0 << QStringLiteral("0点") << QString() << second << true
        << false << QStringList{} << int(Stage::BeforeCheck) << QStringLiteral("clear");
    QTest::newRow("check then next then ○ counts for the new question")
        << QStringList{"check", "next", "right"} << true << 1 << QStringLiteral("10点")
        << QStringLiteral("○") << second << true << false << QStringList{seikai}
        << int(Stage::BeforeCheck) << QString();
    QTest::newRow("check then next keeps grading available")
        << QStringList{"check", "next"} << true << 0 << QStringLiteral("0点") << QString() << second
        << true << true << QStringList{} << int(Stage::BeforeCheck) << QStringLiteral("clear");
    QTest::newRow("practice does not carry into the next question")
        << QStringList{"practise", "next", "check", "right"} << true << 1 << QStringLiteral("10点")
        << QStringLiteral("○") << second << false << false << QStringList{seikai}
        << int(Stage::Graded) << QString();
    QTest::newRow("a carried grading counts against the new question's practice")
        << QStringList{"check", "next", "practise", "right"} << true << 0 << QStringLiteral("0点")
        << QStringLiteral("○") << second << true << false << QStringList{}
        << int(Stage::BeforeCheck) << QString();
    QTest::newRow("check on position 7 saves cell 7")
        << QStringList{"7*next", "check"} << true << 0 << QStringLiteral("0点")
        << QStringLiteral("竹") << QStringLiteral("だい 8 もん") << false << true << QStringList{}
        << int(Stage::Checked) << QStringLiteral("save 7");
    QTest::newRow("next on the tenth question asks")
        << QStringList{"10*next"} << true << 0 << QStringLiteral("0点") << QString() << tenth
        << true << false << QStringList{} << int(Stage::EndPrompt) << QStringLiteral("ask");
    QTest::newRow("end prompt Yes shows the strip and stays")
        << QStringList{"10*next", "yes"} << true << 0 << QStringLiteral("0点") << QString() << tenth
        << true << false << QStringList{} << int(Stage::Reviewing) << QStringLiteral("strip");
    QTest::newRow("end prompt Yes, then next opens the score screen without asking")
        << QStringList{"10*next", "yes", "next"} << true << 0 << QStringLiteral("0点") << QString()
        << tenth << true << false << QStringList{} << int(Stage::Closed) << QStringLiteral("score");
    QTest::newRow("end prompt No opens the score screen")
        << QStringList{"10*next", "no"} << true << 0 << QStringLiteral("0点") << QString() << tenth
        << true << false << QStringList{} << int(Stage::Closed) << QStringLiteral("score");
    QTest::newRow("all ten right")
        << (aWholeDrill(QStringLiteral("right")) << QStringLiteral("no")) << false << 10
        << QStringLiteral("100点") << QStringLiteral("○") << tenth << false << false
        << QStringList{} << int(Stage::Closed) << QStringLiteral("score");
    QTest::newRow("all ten wrong")
        << (aWholeDrill(QStringLiteral("wrong")) << QStringLiteral("yes")) << false << 0
        << QStringLiteral("0点") << QStringLiteral("×") << tenth << false << false << QStringList{}
        << int(Stage::Reviewing) << QStringLiteral("strip");
}

void TestWritingDrill::operationSequences()
{
    QFETCH(QStringList, ops);
    QFETCH(bool, oto_ari);
    QFETCH(int, seikai_su);
    QFETCH(QString, lblten);
    QFETCH(QString, lblkotae);
    QFETCH(QString, lblkai);
    QFETCH(bool, checkEnabled);
    QFETCH(bool, gradingEnabled);
    QFETCH(QStringList, sounds);
    QFETCH(int, stage);
    QFETCH(QString, lastEffects);

    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.oto_ari = oto_ari;
    WritingDrill drill(env.state);
    WritingDrill::Effects effects = drill.open(env.random, 1.0f);
    QStringList played;
    for (const QString &op : expand(ops)) {
        if (op == u"check")
            effects = drill.check();
        else if (op == u"right")
            effects = drill.right();
        else if (op == u"wrong")
            effects = drill.wrong();
        else if (op == u"practise")
            effects = drill.practise();
        else if (op == u"next")
            effects = drill.next();
        else if (op == u"yes" || op == u"no")
            effects = drill.answerEnd(op == u"yes");
        else
            QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
        if (!effects.sound.isEmpty())
            played << effects.sound;
    }

    QCOMPARE(int(env.state.seikai_su), seikai_su);
    QCOMPARE(drill.lblten(), lblten);
    QCOMPARE(drill.lblkotae(), lblkotae);
    QCOMPARE(drill.lblkai(), lblkai);
    QCOMPARE(drill.checkEnabled(), checkEnabled);
    QCOMPARE(drill.gradingEnabled(), gradingEnabled);
    QCOMPARE(played, sounds);
    QCOMPARE(int(drill.stage()), stage);
    QCOMPARE(describe(effects), lastEffects);
}

void TestWritingDrill::openStartsFromScratch()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.futosa = 4;
    env.state.seikai_su = 7;
    WritingDrill drill(env.state);
    drill.open(env.random, 1.0f);
    QCOMPARE(int(env.state.futosa), 2);
    QCOMPARE(int(env.state.seikai_su), 0);
    QCOMPARE(int(drill.mondai_no()), 0);
    QCOMPARE(drill.rensyu_zumi(), false);
    QCOMPARE(drill.kotae_mita(), false);
    QCOMPARE(env.random.reseeds, 1);
    // The draws were all 0, so the order is the single cycle 1 -> 2 -> ... -> 9 -> 1.
    QCOMPARE(QList<int>(drill.jyun().begin(), drill.jyun().end()),
             (QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

void TestWritingDrill::questionsFollowTheOrder_data()
{
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("kanaVisible");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("iti");
    QTest::addColumn<bool>("blankPlace"); // the problem gives no place for its word
    QTest::newRow("first") << 0 << QStringLiteral("かわであそぶ。") << true
                           << QStringLiteral("かわ") << 1 << false;
    QTest::newRow("second") << 1 << QStringLiteral("あおいそら。") << true << QStringLiteral("そら")
                            << 4 << false;
    QTest::newRow("tenth") << 9 << QStringLiteral("やまにのぼる。") << true
                           << QStringLiteral("やま") << 1 << false;
    QTest::newRow("no place: no highlight")
        << 1 << QStringLiteral("あおいそら。") << false << QString() << 0 << true;
}

void TestWritingDrill::questionsFollowTheOrder()
{
    QFETCH(int, nexts);
    QFETCH(QString, sentence);
    QFETCH(bool, kanaVisible);
    QFETCH(QString, kana);
    QFETCH(int, iti);
    QFETCH(bool, blankPlace);
    TestEnvironment env;
    env.loadSampleSet(true);
    if (blankPlace)
        env.state.iti[2] = 0;
    WritingDrill drill(env.state);
    drill.open(env.random, 1.0f);
    for (int i = 0; i < nexts; ++i)
        drill.next();
    QCOMPARE(drill.lblmondai(), sentence);
    QCOMPARE(drill.kana().visible, kanaVisible);
    QCOMPARE(drill.kana().text, kana);
    QCOMPARE(int(drill.kanaIti()), iti);
}

void TestWritingDrill::answerSizesFollowTheQuestion()
{
    TestEnvironment env;
    env.loadSampleSet(true);
    env.state.kotae[2] = QStringLiteral("青空");
    WritingDrill drill(env.state);
    drill.open(env.random, 0.5f);
    QCOMPARE(drill.answerLabelPointSize(), 100.0);
    QCOMPARE(drill.boardPointSize(), 140.0);
    drill.next();
    QCOMPARE(drill.answerLabelPointSize(), 60.0);
    QCOMPARE(drill.boardPointSize(), 90.0);
}

QTEST_GUILESS_MAIN(TestWritingDrill)
#include "tst_writing_drill.moc"
