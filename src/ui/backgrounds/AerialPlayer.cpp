/*
 * Joins one video sink to a shared player and tells when the first picture has arrived. Property
 * changes before componentComplete() are only stored; afterwards a change of clip runs letGo() and
 * then take(). A new sink moves over to the player already held.
 */
#include "ui/backgrounds/AerialPlayer.h"

#include "backgrounds/Backgrounds.h"
#include "backgrounds/LoopingPlayer.h"

#include <QVideoFrame>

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
    // The release must reach the backgrounds the clip was acquired from, so it comes before the
    // pointer changes.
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
    takeAgain();
}

void AerialPlayer::setVideoPath(const QString& path)
{
    if (m_videoPath == path)
        return;
    m_videoPath = path;
    emit videoPathChanged();
    takeAgain();
}

void AerialPlayer::setVideoSink(QVideoSink* sink)
{
    if (m_sink == sink)
        return;
    // The old sink leaves the player before m_sink is overwritten.
    if (m_player)
        m_player->removeSink(m_sink);
    m_sink = sink;
    watchSink();
    if (m_player)
        m_player->addSink(m_sink);
    emit videoSinkChanged();
}

void AerialPlayer::watchSink()
{
    // Frames of the former sink must no longer set showing.
    disconnect(m_sinkWatch);
    setShowing(m_sink && m_sink->videoFrame().isValid());
    if (m_sink)
        m_sinkWatch =
            connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
                // Empty frames are ignored, so showing does not fall back between pictures.
                if (frame.isValid())
                    setShowing(true);
            });
}

void AerialPlayer::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    emit showingChanged();
}

void AerialPlayer::componentComplete()
{
    m_complete = true;
    take();
}

void AerialPlayer::take()
{
    if (!m_backgrounds)
        return;
    AerialPlayback& playback = m_backgrounds->playback();
    // A file path wins when both are set.
    if (!m_videoPath.isEmpty()) {
        // Kept apart because the property already holds the new clip when letGo() runs.
        m_acquiredId = m_videoPath;
        m_player = playback.acquireFile(m_videoPath);
    } else if (!m_aerialId.isEmpty()) {
        m_acquiredId = m_aerialId;
        m_player = playback.acquire(m_aerialId);
    } else {
        return;
    }
    if (m_player)
        m_player->addSink(m_sink);
}

// The clip changed: the player of the one taken goes, the new one's comes.
void AerialPlayer::takeAgain()
{
    if (!m_complete)
        return;
    letGo();
    take();
}

void AerialPlayer::letGo()
{
    if (m_player)
        m_player->removeSink(m_sink);
    m_player = nullptr;
    // Clearing the id makes a second call release nothing.
    const QString released = std::exchange(m_acquiredId, QString());
    if (!released.isEmpty() && m_backgrounds)
        m_backgrounds->playback().release(released);
}
