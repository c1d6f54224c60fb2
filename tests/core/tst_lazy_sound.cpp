/*
 * Loads the sound module, resolves its create function by symbol name and checks that a call
 * yields a player.
 */
#include "lazy_sound_service.h"

#include <QLibrary>
#include <QTest>

class TestLazySound : public QObject {
    Q_OBJECT
private slots:
    void moduleOffersThePlayer();
};

void TestLazySound::moduleOffersThePlayer()
{
    QLibrary module(QStringLiteral(MANAPON_SOUND_MODULE));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    auto create =
        reinterpret_cast<CreateSoundServiceFunction>(module.resolve(createSoundServiceSymbol));
    QVERIFY(create);
    // create() hands over ownership, so the player is deleted at the end of the test.
    std::unique_ptr<SoundService> player(create());
    QVERIFY(player);
}

QTEST_MAIN(TestLazySound)
#include "tst_lazy_sound.moc"
