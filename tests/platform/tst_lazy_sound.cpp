/*
 * Loads the sound module through LazyModule and checks that it hands out a player, after loading
 * it once with QPluginLoader so that a failure shows the loader's error text.
 */
#include "lazy_sound_service.h"

#include <QPluginLoader>
#include <QTest>

class TestLazySound : public QObject {
    Q_OBJECT
private slots:
    void moduleOffersThePlayer();
};

void TestLazySound::moduleOffersThePlayer()
{
    const QString path = QStringLiteral(MANAPON_SOUND_MODULE);
    QPluginLoader plugin(path);
    QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
    LazyModule<SoundModuleInterface> module(path);
    QVERIFY(module.get());
    std::unique_ptr<SoundService> player = module.get()->createPlayer();
    QVERIFY(player);
}

QTEST_MAIN(TestLazySound)
#include "tst_lazy_sound.moc"
