#pragma once

#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

class QVideoFrame;

// One muted video played in an endless, seamless loop, its frames handed to every registered
// sink (one per screen), so all screens share one decoded stream.
//
// Two decks take turns. The one at work plays the clip; a few seconds before the first pass
// ends the other opens the clip and waits paused on its first frame. As the last frame comes up
// the waiting deck starts, and at the end it takes over at once, while the finished deck rewinds
// and waits paused in its turn. So one decoder works; the second decodes only its first frame,
// and plays alongside for one frame's time at each end. Qt's own loop rebuilds the stream at
// every wrap and stalls for several frames.
class LoopingPlayer : public QObject {
    Q_OBJECT

public:
    enum class Start {
        atOnce,       // a local file
        whenBuffered, // a stream: wait until enough of it has arrived
    };

    // Plays at once, or for a stream once enough has arrived.
    LoopingPlayer(QUrl source, Start start, QObject* parent = nullptr);
    ~LoopingPlayer() override;

    QUrl source() const { return m_source; }

    // The sink gets every frame from now on, beginning with the current one.
    void addSink(QVideoSink* sink);
    void removeSink(QVideoSink* sink);

    // How many decoders are playing: 1 while the video plays, 2 during a hand-over.
    int decodersAtWork() const;

private:
    // How long before the first end the other deck is opened: enough to open the clip and
    // decode its first frame, even from the network.
    static constexpr std::chrono::microseconds standbyLead{3'000'000};

    struct Deck {
        QVideoSink sink;
        QMediaPlayer player;
        bool loaded = false;
    };

    Deck& atWork() { return *m_decks[m_atWork]; }
    Deck& waiting() { return *m_decks[1 - m_atWork]; }
    bool isAtWork(const Deck& deck) const { return m_decks[m_atWork].get() == &deck; }

    void load(Deck& deck);
    void frameArrived(Deck& deck, const QVideoFrame& frame);
    void statusChanged(Deck& deck, QMediaPlayer::MediaStatus status);
    void handOver();
    void forward(const QVideoFrame& frame);
    // Microseconds of the clip after this frame; nothing while the clip's length is unknown.
    std::optional<qint64> timeLeftAfter(const QVideoFrame& frame);

    QUrl m_source;
    Start m_start;
    std::array<std::unique_ptr<Deck>, 2> m_decks;
    int m_atWork = 0;
    qint64 m_firstFrameStart = -1; // microseconds; some encoders do not start the clip at 0
    QList<QPointer<QVideoSink>> m_sinks;
};
