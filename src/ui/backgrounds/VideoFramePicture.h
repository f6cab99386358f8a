#pragma once

#include <QImage>
#include <QVideoFrame>

// A video frame as a picture for drawing on the CPU. The common planar formats of decoded video
// (YUV 4:2:0, NV12) are converted here with the frame's colour matrix, at every second pixel when
// the picture is wanted at half the frame's size or less; other formats go through Qt's own.
class VideoFramePicture {
public:
    static QImage of(const QVideoFrame& frame, int step);
    // The step for a frame shown at that size: 2 when each way it has twice the pixels or more.
    static int stepFor(const QSize& frame, const QSize& shown);
};
