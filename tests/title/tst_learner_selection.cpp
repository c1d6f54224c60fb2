#include "learner_list.h"
#include "learner_selection.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QTest>

namespace {

const QString listFile = QStringLiteral("k5siyou.dat");

} // namespace

class TestLearnerSelection : public QObject {
    Q_OBJECT
private slots:
    void readsList_data();
    void readsList();
    void writesPlainPrintForm_data();
    void writesPlainPrintForm();
    void namesReadBackAsWritten_data();
    void namesReadBackAsWritten();
    void tellsOtherSpellings_data();
    void tellsOtherSpellings();
    void loadsScreen_data();
    void loadsScreen();
    void optionsChangeScreen_data();
    void optionsChangeScreen();
};

void TestLearnerSelection::readsList_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("missing file") << false << QByteArray() << QStringList();
    QTest::newRow("installed empty list") << true << QByteArray(" 0 \r\n") << QStringList();
    QTest::newRow("empty file") << true << QByteArray() << QStringList();
    QTest::newRow("two names") << true << cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n"))
                               << QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")};
    QTest::newRow("inner blank kept, outer blanks dropped")
        << true << QByteArray(" 1 \r\n  Ann Lee  \r\n") << QStringList{QStringLiteral("Ann Lee")};
    QTest::newRow("count above the names gives those read")
        << true << QByteArray(" 5 \r\nA\r\nB\r\n")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("count below the names ignores the rest")
        << true << QByteArray(" 1 \r\nA\r\nB\r\n") << QStringList{QStringLiteral("A")};
    QTest::newRow("negative count") << true << QByteArray("-3 \r\nA\r\n") << QStringList();
    QTest::newRow("count out of range") << true << QByteArray(" 99999 \r\nA\r\n") << QStringList();
    QTest::newRow("count not a number") << true << QByteArray("x\r\nA\r\n") << QStringList();
    QTest::newRow("last line without line end")
        << true << QByteArray(" 1 \r\nA") << QStringList{QStringLiteral("A")};
    QTest::newRow("invalid Shift_JIS stops the list")
        << true << QByteArray(" 2 \r\nA\r\n\x82\r\n") << QStringList{QStringLiteral("A")};
}

void TestLearnerSelection::readsList()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    TestEnvironment env;
    if (present)
        env.writeBytes(listFile, bytes);
    else
        QFile::remove(env.path(listFile));
    QCOMPARE(readLearnerList(env.path(listFile)), names);
}

void TestLearnerSelection::writesPlainPrintForm_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QStringList() << QByteArray(" 0 \r\n");
    QTest::newRow("one") << QStringList{QStringLiteral("たろう")}
                         << cp932(QStringLiteral(" 1 \r\nたろう\r\n"));
    QTest::newRow("three") << QStringList{QStringLiteral("a"), QStringLiteral("B"),
                                          QStringLiteral("ｶﾀ")}
                           << cp932(QStringLiteral(" 3 \r\na\r\nB\r\nｶﾀ\r\n"));
}

void TestLearnerSelection::writesPlainPrintForm()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    QCOMPARE(saveLearnerList(env.path(listFile), names), SaveResult::Saved);
    QCOMPARE(env.readBytes(listFile), bytes);
    QCOMPARE(sjis::encode(newLearnerResultsText()).value(), QByteArray(" 0 \r\n"));
}

void TestLearnerSelection::namesReadBackAsWritten_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("kana and kanji")
        << QStringList{QStringLiteral("たろう"), QStringLiteral("山田　花子")};
    QTest::newRow("letter case") << QStringList{QStringLiteral("Taro"), QStringLiteral("taro")};
    QTest::newRow("digits and signs")
        << QStringList{QStringLiteral("5年1組-3"), QStringLiteral("(a)'b'")};
}

void TestLearnerSelection::namesReadBackAsWritten()
{
    QFETCH(QStringList, names);
    TestEnvironment env;
    QCOMPARE(saveLearnerList(env.path(listFile), names), SaveResult::Saved);
    QCOMPARE(readLearnerList(env.path(listFile)), names);
}

void TestLearnerSelection::tellsOtherSpellings_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("taken");
    const QString mine = QStringLiteral("k5taro.dat");
    QTest::newRow("no such file") << false << QStringList{QStringLiteral("k5Taro.dat")} << false;
    QTest::newRow("the same file")
        << true << QStringList{mine, QStringLiteral("k5Taro.dat")} << false;
    QTest::newRow("only another spelling")
        << true << QStringList{QStringLiteral("k5Taro.dat"), QStringLiteral("kanji25.dat")} << true;
}

void TestLearnerSelection::tellsOtherSpellings()
{
    QFETCH(bool, exists);
    QFETCH(QStringList, entries);
    QFETCH(bool, taken);
    QCOMPARE(takenByAnotherSpelling(QStringLiteral("k5taro.dat"), exists, entries), taken);
}

void TestLearnerSelection::loadsScreen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("anybody");
    QTest::addColumn<int>("selected");
    QTest::newRow("nobody") << QByteArray(" 0 \r\n") << int(LearnerSelection::Everyone) << false
                            << -1;
    QTest::newRow("two learners") << QByteArray(" 2 \r\nA\r\nB\r\n")
                                  << int(LearnerSelection::ChooseLearner) << true << 0;
}

void TestLearnerSelection::loadsScreen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, chosen);
    QFETCH(bool, anybody);
    QFETCH(int, selected);
    TestEnvironment env;
    env.writeBytes(listFile, bytes);
    env.state.kojin_kiroku = !anybody;
    env.state.siyousya = QStringLiteral("前の人");
    LearnerSelection logic(env.state, env.folder);
    logic.load();
    const LearnerSelection::Screen &screen = logic.screen();
    QCOMPARE(int(screen.chosen), chosen);
    QCOMPARE(int(logic.siyousya_mode()), chosen);
    QCOMPARE(logic.selectedRow(), selected);
    QCOMPARE(screen.option2Visible, anybody);
    QCOMPARE(screen.cmddelVisible, anybody);
    QCOMPARE(screen.cmddelEnabled, anybody);
    QCOMPARE(screen.mnuallclearEnabled, anybody);
    QCOMPARE(screen.list1Visible, anybody);
    QCOMPARE(screen.text1Visible, false);
    QCOMPARE(screen.command2Enabled, true);
    QCOMPARE(env.state.kojin_kiroku, anybody);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(logic.takeFocusRequest(), false);
}

void TestLearnerSelection::optionsChangeScreen_data()
{
    QTest::addColumn<QList<int>>("steps"); // options chosen in turn after the load
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("kojin");
    QTest::addColumn<bool>("command2");
    QTest::addColumn<bool>("cmddel");
    QTest::addColumn<bool>("text1");
    QTest::addColumn<bool>("list1");
    QTest::addColumn<bool>("focus");
    using L = LearnerSelection;
    QTest::newRow("new learner keeps the list in sight")
        << QList<int>{L::NewLearner} << 2 << true << false << false << true << true << true;
    QTest::newRow("everyone hides both boxes") << QList<int>{L::NewLearner, L::Everyone} << 0
                                               << false << true << false << false << false << true;
    QTest::newRow("back to choosing selects again")
        << QList<int>{L::NewLearner, L::ChooseLearner} << 1 << true << true << true << false << true
        << true;
    QTest::newRow("new learner after everyone has no list")
        << QList<int>{L::Everyone, L::NewLearner} << 2 << true << false << false << true << false
        << true;
}

void TestLearnerSelection::optionsChangeScreen()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, mode);
    QFETCH(bool, kojin);
    QFETCH(bool, command2);
    QFETCH(bool, cmddel);
    QFETCH(bool, text1);
    QFETCH(bool, list1);
    QFETCH(bool, focus);
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    LearnerSelection logic(env.state, env.folder);
    logic.load();
    for (int step : steps)
        logic.choose(static_cast<LearnerSelection::Option>(step));
    QCOMPARE(int(logic.siyousya_mode()), mode);
    QCOMPARE(env.state.kojin_kiroku, kojin);
    QCOMPARE(logic.screen().command2Enabled, command2);
    QCOMPARE(logic.screen().cmddelEnabled, cmddel);
    QCOMPARE(logic.screen().text1Visible, text1);
    QCOMPARE(logic.screen().list1Visible, list1);
    QCOMPARE(logic.takeFocusRequest(), focus);
    QCOMPARE(logic.takeFocusRequest(), false);
    // Typing a name enables deciding in every mode.
    logic.setNewName(QStringLiteral("C"));
    QCOMPARE(logic.screen().command2Enabled, true);
}

QTEST_GUILESS_MAIN(TestLearnerSelection)
#include "tst_learner_selection.moc"
