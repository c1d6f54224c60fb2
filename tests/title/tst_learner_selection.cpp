#include "learner_list.h"
#include "learner_name.h"
#include "learner_selection.h"
#include "sjis.h"
#include "test_environment.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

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
    void decides_data();
    void decides();
    void sameNameAsksForAnother();
    void deletesAfterYes_data();
    void deletesAfterYes();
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
    QTest::newRow("nobody") << QByteArray(" 0 \r\n") << int(LearnerSelectionView::Everyone) << false
                            << -1;
    QTest::newRow("two learners") << QByteArray(" 2 \r\nA\r\nB\r\n")
                                  << int(LearnerSelectionView::ChooseLearner) << true << 0;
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
    env.state.siyousya = u"前の人"_s;
    LearnerSelection logic(env.state, env.folder);
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    QSignalSpy focus(&logic, &LearnerSelection::newNameFocusRequested);
    logic.load();
    QCOMPARE(views.count(), 1);
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(int(view.chosen), chosen);
    QCOMPARE(int(logic.siyousya_mode()), chosen);
    QCOMPARE(view.selectedRow, selected);
    QCOMPARE(view.names, anybody ? (QStringList{u"A"_s, u"B"_s}) : QStringList());
    QCOMPARE(view.option2Visible, anybody);
    QCOMPARE(view.deleteVisible, anybody);
    QCOMPARE(view.deleteEnabled, anybody);
    QCOMPARE(view.deleteAllEnabled, anybody);
    QCOMPARE(view.namesVisible, anybody);
    QCOMPARE(view.newNameVisible, false);
    QCOMPARE(view.decideEnabled, true);
    QCOMPARE(env.state.kojin_kiroku, anybody);
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(focus.count(), 0);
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
    using V = LearnerSelectionView;
    QTest::newRow("new learner keeps the list in sight")
        << QList<int>{V::NewLearner} << 2 << true << false << false << true << true << true;
    QTest::newRow("everyone hides both boxes") << QList<int>{V::NewLearner, V::Everyone} << 0
                                               << false << true << false << false << false << true;
    QTest::newRow("back to choosing selects again")
        << QList<int>{V::NewLearner, V::ChooseLearner} << 1 << true << true << true << false << true
        << true;
    QTest::newRow("new learner after everyone has no list")
        << QList<int>{V::Everyone, V::NewLearner} << 2 << true << false << false << true << false
        << true;
    QTest::newRow("the chosen option again changes nothing")
        << QList<int>{V::ChooseLearner} << 1 << true << true << true << false << true << false;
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
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    QSignalSpy focusSpy(&logic, &LearnerSelection::newNameFocusRequested);
    int changes = 0;
    for (int step : steps) {
        if (step != logic.view().chosen)
            ++changes;
        logic.choose(static_cast<LearnerSelection::Option>(step));
    }
    QCOMPARE(views.count(), changes);
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(int(logic.siyousya_mode()), mode);
    QCOMPARE(int(view.chosen), mode);
    QCOMPARE(env.state.kojin_kiroku, kojin);
    QCOMPARE(view.decideEnabled, command2);
    QCOMPARE(view.deleteEnabled, cmddel);
    QCOMPARE(view.newNameVisible, text1);
    QCOMPARE(view.namesVisible, list1);
    QCOMPARE(focusSpy.count(), focus ? 1 : 0);
    // Typing a name enables deciding in every mode, and asks for the focus no more.
    logic.setNewName(u"C"_s);
    QCOMPARE(focusSpy.count(), focus ? 1 : 0);
    QCOMPARE(view.decideEnabled, true);
    QCOMPARE(view.newName, u"C"_s);
}

void TestLearnerSelection::decides_data()
{
    QTest::addColumn<int>("option"); // chosen after the load over the learners A and B
    QTest::addColumn<int>("row");    // the name selected in the choose mode
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("siyousya");
    QTest::addColumn<QString>("prompt"); // of the message shown, empty for none
    using V = LearnerSelectionView;
    QTest::newRow("everyone") << int(V::Everyone) << -1 << QString() << true << QString()
                              << QString();
    QTest::newRow("listed learner")
        << int(V::ChooseLearner) << 1 << QString() << true << u"B"_s << QString();
    QTest::newRow("no name selected")
        << int(V::ChooseLearner) << -1 << QString() << false << QString() << QString();
    QTest::newRow("new learner") << int(V::NewLearner) << -1 << u"C"_s << true << u"C"_s
                                 << QString();
    QTest::newRow("no new name") << int(V::NewLearner) << -1 << QString() << false << QString()
                                 << QString();
    QTest::newRow("unusable new name") << int(V::NewLearner) << -1 << u"../x"_s << false
                                       << QString() << learnerNameProblem(u"../x"_s).value();
    QTest::newRow("a listed name again")
        << int(V::NewLearner) << -1 << u"B"_s << false << QString() << sameNamePrompt;
}

void TestLearnerSelection::decides()
{
    QFETCH(int, option);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, closes);
    QFETCH(QString, siyousya);
    QFETCH(QString, prompt);
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    LearnerSelection logic(env.state, env.folder);
    logic.load();
    logic.choose(static_cast<LearnerSelection::Option>(option));
    if (option == LearnerSelectionView::ChooseLearner)
        logic.select(row);
    if (!typed.isEmpty())
        logic.setNewName(typed);
    QSignalSpy decided(&logic, &LearnerSelection::decided);
    QSignalSpy messages(&logic, &LearnerSelection::messageRequested);
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);

    logic.decide();
    QCOMPARE(decided.count(), closes ? 1 : 0);
    QCOMPARE(env.state.siyousya, siyousya);
    QCOMPARE(views.count(), 1);
    QCOMPARE(messages.count(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(messages.first().first().value<Message>(), (Message{prompt, changeNameTitle}));
    const QStringList names{u"A"_s, u"B"_s};
    const bool added = closes && option == LearnerSelectionView::NewLearner;
    QCOMPARE(logic.view().names, added ? names + QStringList{typed} : names);
    QCOMPARE(readLearnerList(env.path(listFile)), logic.view().names);
    if (added)
        QCOMPARE(env.readBytes(u"k5"_s + typed + u".dat"_s), QByteArray(" 0 \r\n"));
}

void TestLearnerSelection::sameNameAsksForAnother()
{
    TestEnvironment env;
    env.writeBytes(listFile, " 2 \r\nA\r\nB\r\n");
    LearnerSelection logic(env.state, env.folder);
    logic.load();
    logic.choose(LearnerSelectionView::NewLearner);
    logic.setNewName(u"A"_s);
    QStringList events;
    connect(&logic, &LearnerSelection::messageRequested, this,
            [&](const Message &message) { events << u"message "_s + message.prompt; });
    connect(&logic, &LearnerSelection::viewChanged, this, [&] {
        events << u"view "_s + logic.view().newName + u'|' +
                      (logic.view().decideEnabled ? u"on"_s : u"off"_s);
    });
    connect(&logic, &LearnerSelection::newNameFocusRequested, this, [&] { events << u"focus"_s; });

    logic.decide();
    // The message stands over the name as typed; the emptied box takes the focus after it.
    QCOMPARE(events, (QStringList{u"message "_s + sameNamePrompt, u"view |off"_s, u"focus"_s}));
    QCOMPARE(env.state.siyousya, QString());
    QCOMPARE(readLearnerList(env.path(listFile)), (QStringList{u"A"_s, u"B"_s}));
}

void TestLearnerSelection::deletesAfterYes_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selected");
    const QStringList three{u"A"_s, u"B"_s, u"C"_s};
    // After deleting one the last name is the selected one; a No leaves the choice alone.
    QTest::newRow("one, Yes") << false << true << QStringList{u"B"_s, u"C"_s} << 1;
    QTest::newRow("one, No") << false << false << three << 0;
    QTest::newRow("all, Yes") << true << true << QStringList() << -1;
    QTest::newRow("all, No") << true << false << three << 0;
}

void TestLearnerSelection::deletesAfterYes()
{
    QFETCH(bool, all);
    QFETCH(bool, yes);
    QFETCH(QStringList, remaining);
    QFETCH(int, selected);
    TestEnvironment env;
    env.writeBytes(listFile, " 3 \r\nA\r\nB\r\nC\r\n");
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        env.writeBytes(u"k5"_s + name + u".dat"_s, " 0 \r\n");
    LearnerSelection logic(env.state, env.folder);
    logic.load();
    QSignalSpy questions(&logic, all ? &LearnerSelection::deleteAllQuestion
                                     : &LearnerSelection::deleteSelectedQuestion);
    QSignalSpy otherQuestions(&logic, all ? &LearnerSelection::deleteSelectedQuestion
                                          : &LearnerSelection::deleteAllQuestion);
    QSignalSpy views(&logic, &LearnerSelection::viewChanged);
    QSignalSpy messages(&logic, &LearnerSelection::messageRequested);

    all ? logic.askDeleteAll() : logic.askDeleteSelected();
    QCOMPARE(questions.count(), 1);
    QCOMPARE(otherQuestions.count(), 0);
    QCOMPARE(questions.first().first().value<Message>(),
             (Message{deleteLearnerPrompt, all ? deleteAllLearnersTitle : deleteOneLearnerTitle}));
    // Asking changes nothing yet.
    QCOMPARE(views.count(), 0);
    QCOMPARE(readLearnerList(env.path(listFile)), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    all ? logic.deleteAll(yes) : logic.deleteSelected(yes);
    QCOMPARE(views.count(), yes ? 1 : 0);
    QCOMPARE(messages.count(), 0);
    const LearnerSelectionView &view = logic.view();
    QCOMPARE(view.names, remaining);
    QCOMPARE(readLearnerList(env.path(listFile)), remaining);
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        QCOMPARE(env.exists(u"k5"_s + name + u".dat"_s), remaining.contains(name));
    const bool nobody = remaining.isEmpty();
    QCOMPARE(view.selectedRow, selected);
    QCOMPARE(int(view.chosen),
             int(nobody ? LearnerSelectionView::Everyone : LearnerSelectionView::ChooseLearner));
    QCOMPARE(view.option2Visible, !nobody);
    QCOMPARE(view.namesVisible, !nobody);
    QCOMPARE(view.deleteAllEnabled, !(all && yes));
    QCOMPARE(env.state.kojin_kiroku, !nobody);
}

QTEST_GUILESS_MAIN(TestLearnerSelection)
#include "tst_learner_selection.moc"
