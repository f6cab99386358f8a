#pragma once

#include "backgrounds/Backgrounds.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

class LoopingPlayer;

// Connects one view's video sink to the shared aerial player of the backgrounds it is given, for
// an aerial or for a video file the user chose (set one of the two). It acquires the video once
// the view is made, keeps that player for as long as the id stays the
// same (a download finishing meanwhile does not switch it), releases the old id before taking a
// new one, and releases when the view goes away.
class AerialPlayer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Backgrounds* backgrounds READ backgrounds WRITE setBackgrounds NOTIFY
                   backgroundsChanged FINAL)
    Q_PROPERTY(QString aerialId READ aerialId WRITE setAerialId NOTIFY aerialIdChanged FINAL)
    Q_PROPERTY(QString videoPath READ videoPath WRITE setVideoPath NOTIFY videoPathChanged FINAL)
    // Whether the sink holds a picture of the video yet.
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged FINAL)
    Q_PROPERTY(
        QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)

public:
    explicit AerialPlayer(QObject* parent = nullptr);
    ~AerialPlayer() override;

    Backgrounds* backgrounds() const { return m_backgrounds; }
    void setBackgrounds(Backgrounds* backgrounds);
    QString aerialId() const { return m_aerialId; }
    void setAerialId(const QString& id);
    QString videoPath() const { return m_videoPath; }
    void setVideoPath(const QString& path);
    bool showing() const { return m_showing; }
    QVideoSink* videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink* sink);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void backgroundsChanged();
    void aerialIdChanged();
    void videoPathChanged();
    void showingChanged();
    void videoSinkChanged();

private:
    void take();
    void letGo();
    void takeAgain();
    void setShowing(bool showing);
    void watchSink();

    QPointer<Backgrounds> m_backgrounds;
    QString m_aerialId;
    QString m_videoPath;
    bool m_showing = false;
    QMetaObject::Connection m_sinkWatch;
    QPointer<QVideoSink> m_sink;
    bool m_complete = false;
    QString m_acquiredId; // empty when nothing was acquired
    QPointer<LoopingPlayer> m_player;
};
