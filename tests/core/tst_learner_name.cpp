/*
 * Checks which learner names are accepted and how a name becomes the name of a results file.
 * isUsableLearnerName gives the verdict, learnerNameProblem the message for a refusal, and
 * learnerName swaps lookalike characters for the forms that are stored. The mapping has to come
 * before the other steps, so that a typed name and its stored form get the same verdict and lead
 * to the same file.
 */
#include "learner_name.h"

#include <QTest>

class TestLearnerName : public QObject {
    Q_OBJECT
private slots:
    void acceptsOrRefuses_data();
    void acceptsOrRefuses();
    void forbiddenCharactersShownAsTyped();
    void mapsLookalikes_data();
    void mapsLookalikes();
};

void TestLearnerName::acceptsOrRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("hiragana") << QStringLiteral("たろう") << true;
    QTest::newRow("latin with inner blank") << QStringLiteral("Ann Lee") << true;
    QTest::newRow("con is only part of a name") << QStringLiteral("con") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("slash") << QStringLiteral("../x") << false;
    QTest::newRow("absolute") << QStringLiteral("/tmp/x") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("colon") << QStringLiteral("a:b") << false;
    QTest::newRow("comma") << QStringLiteral("a,b") << false;
    QTest::newRow("double quote") << QStringLiteral("\"a") << false;
    QTest::newRow("leading blank") << QStringLiteral(" a") << false;
    QTest::newRow("trailing ideographic blank") << QStringLiteral("a　") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("control character") << QStringLiteral("a\nb") << false;
    // The emoji cannot be encoded in cp932, so the name is refused.
    QTest::newRow("no cp932 form") << QStringLiteral("a😀") << false;
    QTest::newRow("300 characters") << QString(300, u'a') << false;
    // The results file's name, its lock's and its save's temporary file's all fit in 255 bytes.
    QTest::newRow("file name of 248 bytes") << QString(242, u'a') << true;
    // The prefix k5 and the ending .dat add 6 bytes, so 242 letters make 248 and 243 make 249, the
    // first length refused.
    QTest::newRow("file name of 249 bytes") << QString(243, u'a') << false;
    QTest::newRow("wave dash, stored as the fullwidth tilde")
        << QStringLiteral("yumi\u301C") << true;
}

void TestLearnerName::acceptsOrRefuses()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(isUsableLearnerName(name), usable);
    // The message is looked at only for refused names. The optional is dereferenced unchecked, so
    // it must hold a value whenever the verdict is false.
    if (!usable)
        QVERIFY(!learnerNameProblem(name)->isEmpty());
}

void TestLearnerName::forbiddenCharactersShownAsTyped()
{
    // The school fonts draw U+005C as a yen sign in Japanese text, which no child could match
    // with the backslash key; the refusal shows the full-width backslash instead.
    const auto problem = learnerNameProblem(QStringLiteral("a\\b"));
    // Stops the test when there is no message, before the lines below dereference it.
    QVERIFY(problem);
    QVERIFY2(!problem->contains(u'\\'), qPrintable(*problem));
    QVERIFY(problem->contains(QChar(0xFF3C)));
    QVERIFY(problem->contains(u'/'));
}

void TestLearnerName::mapsLookalikes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("wave dash") << QStringLiteral("yumi\u301C") << QStringLiteral("yumi\uFF5E");
    // Two in one name, at the start and at the end, show that the mapping does not stop at the
    // first match.
    QTest::newRow("minus sign, twice")
        << QStringLiteral("\u2212a\u2212") << QStringLiteral("\uFF0Da\uFF0D");
    QTest::newRow("nothing to map") << QStringLiteral("たろう") << QStringLiteral("たろう");
}

void TestLearnerName::mapsLookalikes()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(learnerName(typed), name);
    // Mapping a mapped name must change nothing, as a stored name can pass through learnerName
    // again.
    QCOMPARE(learnerName(name), name);
    // Either spelling leads to the same file, so a child who types the lookalike still finds the
    // earlier results.
    QCOMPARE(learnerResultsFileName(typed), QStringLiteral("k5") + name + QStringLiteral(".dat"));
    QCOMPARE(learnerNameProblem(typed), learnerNameProblem(name));
}

QTEST_GUILESS_MAIN(TestLearnerName)
#include "tst_learner_name.moc"
