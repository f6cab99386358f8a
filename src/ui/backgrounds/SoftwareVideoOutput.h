#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

// The video for Qt Quick's software renderer, which cannot draw a VideoOutput: each frame that
// reaches its sink is made a picture on the CPU and shown scaled to fill the item with its
// aspect ratio kept, the overflow cropped. Every screen shows the same frames, so the picture
// of a frame is made once for all of them.
class SoftwareVideoOutput : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink* videoSink READ videoSink CONSTANT)

public:
    explicit SoftwareVideoOutput(QQuickItem* parent = nullptr);

    QVideoSink* videoSink() { return &m_sink; }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void show(const QVideoFrame& frame);

    QVideoSink m_sink;
    QImage m_picture;
    bool m_pictureChanged = false;
};
