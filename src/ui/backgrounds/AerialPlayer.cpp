#include "ui/backgrounds/AerialPlayer.h"

#include "backgrounds/Backgrounds.h"
#include "backgrounds/LoopingPlayer.h"

#include <utility>

AerialPlayer::AerialPlayer(QObject* parent)
    : QObject(parent)
{}

AerialPlayer::~AerialPlayer()
{
    letGo();
}

void AerialPlayer::setBackgrounds(Backgrounds* backgrounds)
{
    if (m_backgrounds == backgrounds)
        return;
    if (m_complete)
        letGo();
    m_backgrounds = backgrounds;
    emit backgroundsChanged();
    if (m_complete)
        take();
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
    if (m_aerialId.isEmpty() || !m_backgrounds)
        return;
    m_acquiredId = m_aerialId;
    m_player = m_backgrounds->playback().acquire(m_acquiredId);
    if (m_player)
        m_player->addSink(m_sink);
}

void AerialPlayer::letGo()
{
    if (m_player)
        m_player->removeSink(m_sink);
    m_player = nullptr;
    const QString released = std::exchange(m_acquiredId, QString());
    if (!released.isEmpty() && m_backgrounds)
        m_backgrounds->playback().release(released);
}
