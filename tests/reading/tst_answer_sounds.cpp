#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <optional>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The parts of a WAV file the sound player relies on.
struct Wave {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    QList<qint16> samples;
};

// Little-endian numbers inside the file; callers keep at + size within bytes.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return quint32(u16(bytes, at)) | quint32(u16(bytes, at + 2)) << 16;
}

std::optional<Wave> readWave(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wave.format = u16(bytes, body);
            wave.channels = u16(bytes, body + 2);
            wave.rate = u32(bytes, body + 4);
            wave.bits = u16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wave.samples.append(qint16(u16(bytes, body + i)));
            return wave;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

class TestAnswerSounds : public QObject {
    Q_OBJECT
private slots:
    void soundsArePleasantAndShort_data();
    void soundsArePleasantAndShort();
    void wrongSoundsSofterThanRight();
};

void TestAnswerSounds::soundsArePleasantAndShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minCrossings"); // zero crossings a second: how high the sound is
    QTest::addColumn<int>("maxCrossings");
    QTest::newRow("right: a bright chime") << u"seikai.wav"_s << 1500 << 6000;
    QTest::newRow("wrong: a low buzz") << u"matigai.wav"_s << 100 << 800;
}

void TestAnswerSounds::soundsArePleasantAndShort()
{
    QFETCH(QString, name);
    QFETCH(int, minCrossings);
    QFETCH(int, maxCrossings);
    QFile file(QDir(QStringLiteral(MANAPON_PROGRAM_FOLDER)).filePath(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const auto wave = readWave(file.readAll());
    QVERIFY(wave);
    QCOMPARE(wave->format, quint16(1)); // PCM
    QCOMPARE(wave->bits, quint16(16));
    QCOMPARE(wave->channels, quint16(1));
    QVERIFY(wave->rate >= 22050);

    const double seconds = double(wave->samples.size()) / wave->rate;
    QVERIFY2(seconds > 0.2 && seconds < 1.0, qPrintable(QString::number(seconds)));

    int peak = 0;
    int crossings = 0;
    for (qsizetype i = 0; i < wave->samples.size(); ++i) {
        peak = qMax(peak, std::abs(int(wave->samples[i])));
        if (i > 0 && (wave->samples[i - 1] < 0) != (wave->samples[i] < 0))
            ++crossings;
    }
    // Clearly heard, never clipped, and gentle on a child's ears.
    QVERIFY2(peak > 8000 && peak < 26000, qPrintable(QString::number(peak)));
    const double rate = crossings / seconds;
    QVERIFY2(rate >= minCrossings && rate <= maxCrossings, qPrintable(QString::number(rate)));
    // It starts and ends in silence, so that cutting it off never clicks.
    QVERIFY(std::abs(int(wave->samples.first())) < 300);
    QVERIFY(std::abs(int(wave->samples.last())) < 300);
}

namespace {

// The level of a sound file of the program folder: its loudest sample and its RMS in dBFS.
struct Level {
    int peak = 0;
    double rmsDb = 0;
};

std::optional<Level> levelOf(const QString &name)
{
    QFile file(QDir(QStringLiteral(MANAPON_PROGRAM_FOLDER)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto wave = readWave(file.readAll());
    if (!wave || wave->samples.isEmpty())
        return std::nullopt;
    Level level;
    double energy = 0;
    for (const qint16 sample : wave->samples) {
        level.peak = qMax(level.peak, std::abs(int(sample)));
        energy += double(sample) * sample;
    }
    level.rmsDb = 20 * std::log10(std::sqrt(energy / wave->samples.size()) / 32768.0);
    return level;
}

} // namespace

void TestAnswerSounds::wrongSoundsSofterThanRight()
{
    const auto right = levelOf(u"seikai.wav"_s);
    const auto wrong = levelOf(u"matigai.wav"_s);
    QVERIFY(right && wrong);
    // A mistake is told more softly than a success, by an audible step, never louder.
    QVERIFY2(wrong->rmsDb <= right->rmsDb - 2.0,
             qPrintable(u"wrong %1 dB, right %2 dB"_s.arg(wrong->rmsDb).arg(right->rmsDb)));
    // Neither reaches further towards full scale than the other's ceiling.
    QVERIFY2(wrong->peak <= right->peak, qPrintable(QString::number(wrong->peak)));
}

QTEST_GUILESS_MAIN(TestAnswerSounds)
#include "tst_answer_sounds.moc"
