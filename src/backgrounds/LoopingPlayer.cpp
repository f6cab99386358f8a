#include "backgrounds/LoopingPlayer.h"

#include <QVideoFrame>

#include <algorithm>
#include <utility>

LoopingPlayer::LoopingPlayer(QUrl source, Start start, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_start(start)
{
    for (std::unique_ptr<Deck>& slot : m_decks) {
        slot = std::make_unique<Deck>();
        Deck& deck = *slot;
        // No audio output at all: the video is muted, and some back ends crash with one.
        deck.player.setVideoSink(&deck.sink);
        connect(&deck.sink, &QVideoSink::videoFrameChanged, this,
                [this, &deck](const QVideoFrame& frame) { frameArrived(deck, frame); });
        connect(&deck.player, &QMediaPlayer::mediaStatusChanged, this,
                [this, &deck](QMediaPlayer::MediaStatus status) { statusChanged(deck, status); });
    }
    load(atWork());
    if (m_start == Start::atOnce)
        atWork().player.play();
    else
        atWork().player.pause();
}

LoopingPlayer::~LoopingPlayer()
{
    for (std::unique_ptr<Deck>& deck : m_decks) {
        deck->sink.disconnect(this);
        deck->player.disconnect(this);
        deck->player.stop();
    }
}

void LoopingPlayer::addSink(QVideoSink* sink)
{
    if (!sink || m_sinks.contains(sink))
        return;
    m_sinks.append(sink);
    const QVideoFrame current = atWork().sink.videoFrame();
    if (current.isValid())
        sink->setVideoFrame(current);
}

void LoopingPlayer::removeSink(QVideoSink* sink)
{
    m_sinks.removeAll(sink);
}

int LoopingPlayer::decodersAtWork() const
{
    return int(std::count_if(m_decks.cbegin(), m_decks.cend(), [](const auto& deck) {
        return deck->player.playbackState() == QMediaPlayer::PlayingState;
    }));
}

void LoopingPlayer::load(Deck& deck)
{
    deck.loaded = true;
    deck.player.setSource(m_source);
}

void LoopingPlayer::frameArrived(Deck& deck, const QVideoFrame& frame)
{
    // A player shows an empty frame when it stops; the screens keep the last picture instead.
    if (!frame.isValid())
        return;
    if (m_firstFrameStart < 0 || frame.startTime() < m_firstFrameStart)
        m_firstFrameStart = frame.startTime();
    if (!isAtWork(deck))
        return;
    forward(frame);
    const std::optional<qint64> left = timeLeftAfter(frame);
    Deck& next = waiting();
    if (!next.loaded) {
        // Opened only as the first pass nears its end, so a stream is not fetched twice at its
        // start; while the clip's length is unknown the end is not near, and if it never becomes
        // known the other deck opens at the end.
        if (left && *left <= standbyLead.count()) {
            load(next);
            next.player.pause();
        }
    } else if (left && *left <= (frame.endTime() - frame.startTime()) / 2 &&
               next.player.playbackState() != QMediaPlayer::PlayingState) {
        next.player.play();
    }
}

void LoopingPlayer::statusChanged(Deck& deck, QMediaPlayer::MediaStatus status)
{
    if (!isAtWork(deck))
        return;
    if (status == QMediaPlayer::EndOfMedia) {
        handOver();
    } else if (deck.player.playbackState() != QMediaPlayer::PlayingState &&
               (status == QMediaPlayer::BufferedMedia ||
                (status == QMediaPlayer::LoadedMedia && deck.player.bufferProgress() >= 1))) {
        deck.player.play();
    }
}

void LoopingPlayer::handOver()
{
    Deck& finished = atWork();
    m_atWork = 1 - m_atWork;
    Deck& next = atWork();
    if (!next.loaded)
        load(next);
    next.player.play();
    const QVideoFrame first = next.sink.videoFrame();
    if (first.isValid())
        forward(first);
    // Rewinding is asynchronous, and the paused deck decodes nothing but its first frame. Closing
    // the stream instead would free its buffers but block this thread for up to a few frames.
    finished.player.setPosition(0);
    finished.player.pause();
}

void LoopingPlayer::forward(const QVideoFrame& frame)
{
    m_sinks.removeAll(nullptr);
    for (const QPointer<QVideoSink>& sink : std::as_const(m_sinks))
        sink->setVideoFrame(frame);
}

std::optional<qint64> LoopingPlayer::timeLeftAfter(const QVideoFrame& frame)
{
    const qint64 duration = atWork().player.duration() * 1000;
    if (duration <= 0 || frame.endTime() < 0)
        return std::nullopt;
    return m_firstFrameStart + duration - frame.endTime();
}
