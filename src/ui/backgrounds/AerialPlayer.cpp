#include "ui/backgrounds/AerialPlayer.h"

#include "backgrounds/AerialPlayback.h"
#include "backgrounds/LoopingPlayer.h"

#include <utility>

AerialPlayer::AerialPlayer(QObject* parent)
    : QObject(parent)
    , m_playback(AerialPlayback::shared())
{}

AerialPlayer::~AerialPlayer()
{
    letGo();
}

void AerialPlayer::setAerialId(const QString& id)
{
    if (m_aerialId == id)
        return;
    m_aerialId = id;
    emit aerialIdChanged();
    if (!m_complete)
        return;
    letGo();
    take();
}

void AerialPlayer::setVideoSink(QVideoSink* sink)
{
    if (m_sink == sink)
        return;
    if (m_player)
        m_player->removeSink(m_sink);
    m_sink = sink;
    if (m_player)
        m_player->addSink(m_sink);
    emit videoSinkChanged();
}

void AerialPlayer::componentComplete()
{
    m_complete = true;
    take();
}

void AerialPlayer::take()
{
    if (m_aerialId.isEmpty())
        return;
    m_acquiredId = m_aerialId;
    m_player = m_playback.acquire(m_acquiredId);
    if (m_player)
        m_player->addSink(m_sink);
}

void AerialPlayer::letGo()
{
    if (m_player)
        m_player->removeSink(m_sink);
    m_player = nullptr;
    if (!m_acquiredId.isEmpty())
        m_playback.release(std::exchange(m_acquiredId, QString()));
}
