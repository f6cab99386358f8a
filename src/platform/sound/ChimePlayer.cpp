#include "ChimePlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

constexpr float chimeVolume = 0.6f;

} // namespace

ChimePlayer::ChimePlayer() = default;
ChimePlayer::~ChimePlayer() = default;

void ChimePlayer::playGlass()
{
    // Asked each time: headphones or a sound server may come and go while we run.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl(QStringLiteral("qrc:/sounds/glass.wav")));
        m_effect->setVolume(chimeVolume);
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (m_effect->audioDevice() != output)
        m_effect->setAudioDevice(output);
    m_effect->play();
}

bool ChimePlayer::isPlaying() const
{
    return m_effect && m_effect->isPlaying();
}
