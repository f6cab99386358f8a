/*
 * Tests the chime from two sides: the player must stay idle and raise no warning where there is no
 * audio output, and the bundled WAV resource must have the expected format, length, loudness and
 * quiet edges. The second test plays nothing: readWav turns the resource's bytes into samples, and
 * the test measures those directly.
 */
#include "platform/sound/ChimePlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

// The parts of a canonical PCM WAV file that matter here.
struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QList<qint16> samples;
};

// Walks the chunks after the 12-byte header and skips ids it does not know. A chunk that claims
// more bytes than remain gives nullopt, but a missing "fmt " or "data" chunk only leaves zeros or
// no samples, so the caller has to check the fields.
std::optional<Wav> readWav(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wav wav;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const auto length = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        if (at + 8 + qsizetype(length) > bytes.size())
            return std::nullopt;
        if (id == "fmt " && length >= 16) {
            wav.format = qFromLittleEndian<quint16>(body);
            wav.channels = qFromLittleEndian<quint16>(body + 2);
            wav.rate = int(qFromLittleEndian<quint32>(body + 4));
            wav.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            for (quint32 i = 0; i + 1 < length; i += 2)
                wav.samples.append(qFromLittleEndian<qint16>(body + i));
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + length + (length % 2);
    }
    return wav;
}

// Full scale is 0, half of it (16384) about -6.02, and a sample of 0 gives minus infinity, so a
// silent file fails the loudness check.
double dbfs(int sample)
{
    return 20 * std::log10(std::abs(sample) / 32768.0);
}

} // namespace

class TestChimePlayer : public QObject {
    Q_OBJECT

private slots:
    void silentWithoutAudioOutput()
    {
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio output");
        // Set before the player exists, so a warning from its constructor fails the test too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        ChimePlayer player;
        player.playGlass();
        player.playGlass();
        QVERIFY(!player.isPlaying());
    }

    void chimeIsShortSoftAndClean()
    {
        QFile file(QStringLiteral(":/sounds/glass.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<Wav> wav = readWav(file.readAll());
        QVERIFY(wav);
        QCOMPARE(wav->format, 1); // PCM
        QCOMPARE(wav->channels, 1);
        QCOMPARE(wav->bits, 16);
        QVERIFY(wav->rate == 44100 || wav->rate == 48000);
        QVERIFY(!wav->samples.isEmpty());
        QVERIFY(double(wav->samples.size()) / wav->rate < 1.2);

        int peak = 0;
        for (qint16 sample : wav->samples)
            peak = std::max(peak, std::abs(int(sample)));
        QVERIFY2(dbfs(peak) > -7 && dbfs(peak) < -5, qPrintable(QString::number(dbfs(peak))));

        // No click at either end: it starts and stops from silence, and its first
        // millisecond stays far below the peak.
        QVERIFY(std::abs(wav->samples.first()) < 33);
        QVERIFY(std::abs(wav->samples.last()) < 33);
        // One millisecond is 44 samples at 44100 and 48 at 48000.
        const int attack = wav->rate / 1000;
        for (int i = 0; i < attack; ++i)
            QVERIFY(std::abs(int(wav->samples.at(i))) < peak / 10);
    }
};

QTEST_MAIN(TestChimePlayer)
#include "tst_chime_player.moc"
