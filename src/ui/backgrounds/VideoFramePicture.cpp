/*
 * Turns a decoded video frame into an RGB picture on the CPU. A caller takes the step from
 * stepFor() and passes it to of(), which maps the frame and tells convert() how to find the chroma
 * of a pixel in that layout. convert() then walks the luma plane by the step and works out each
 * pixel with the matrix of the frame's colour space.
 */
#include "ui/backgrounds/VideoFramePicture.h"

#include <algorithm>

namespace {

struct Matrix {
    int rv, gu, gv, bu; // 16.16 fixed point, applied to chroma centred on 128
};

// Limited-range luma and chroma, as decoders give them.
Matrix matrixFor(const QVideoFrameFormat& format)
{
    switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT601:
        return {104597, -25675, -53279, 132201};
    case QVideoFrameFormat::ColorSpace_BT2020:
        return {110013, -12276, -42626, 140363};
    default:
        return {117489, -13975, -34925, 138438}; // BT.709, the usual one of HD video
    }
}

inline QRgb pixel(int y, int u, int v, const Matrix& m)
{
    // Luma 16 gives 0 and 235 gives 254 after the shift; values outside that range, or pushed out
    // by chroma, are caught by the clamps below.
    const int luma = (y - 16) * 76309; // 255/219 in 16.16
    const int r = (luma + m.rv * v) >> 16;
    const int g = (luma + m.gu * u + m.gv * v) >> 16;
    const int b = (luma + m.bu * u) >> 16;
    return qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// u and v give the chroma of a pixel of the picture at (x, y), in the frame's own pixels.
template <typename Chroma>
QImage convert(const QVideoFrame& frame, int step, Chroma chroma)
{
    const Matrix m = matrixFor(frame.surfaceFormat());
    // The division drops a remainder, which keeps every read inside the frame: 1921 pixels at step
    // 2 give 960 columns, the last read at x 1918.
    QImage picture(frame.width() / step, frame.height() / step, QImage::Format_RGB32);
    const uchar* luma = frame.bits(0);
    const int lumaStride = frame.bytesPerLine(0);
    for (int row = 0; row < picture.height(); ++row) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(row));
        const int y = row * step;
        const uchar* lumaRow = luma + qsizetype(y) * lumaStride;
        for (int column = 0; column < picture.width(); ++column) {
            const int x = column * step;
            int u = 0;
            int v = 0;
            chroma(x, y, u, v);
            out[column] = pixel(lumaRow[x], u - 128, v - 128, m);
        }
    }
    return picture;
}

} // namespace

int VideoFramePicture::stepFor(const QSize& frame, const QSize& shown)
{
    // 3840x2160 shown at 1920x1080 gives 2, at 1921x1080 it gives 1. An item without a size gets
    // 1.
    return shown.width() > 0 && shown.height() > 0 && frame.width() >= 2 * shown.width() &&
                   frame.height() >= 2 * shown.height()
               ? 2
               : 1;
}

QImage VideoFramePicture::of(const QVideoFrame& frame, int step)
{
    // map() is not const, so it is called on a copy, which shares the frame's data.
    QVideoFrame mapped = frame;
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const bool planar = format == QVideoFrameFormat::Format_YUV420P ||
                        format == QVideoFrameFormat::Format_YV12 ||
                        format == QVideoFrameFormat::Format_NV12;
    if (!planar || !mapped.map(QVideoFrame::ReadOnly))
        return frame.toImage();
    QImage picture;
    if (format == QVideoFrameFormat::Format_NV12) {
        const uchar* plane = mapped.bits(1);
        const int stride = mapped.bytesPerLine(1);
        picture = convert(mapped, step, [&](int x, int y, int& u, int& v) {
            // One chroma pair serves a block of 2x2 pixels, U before V: pixel (5, 3) reads bytes 4
            // and 5 of chroma row 1.
            const uchar* at = plane + qsizetype(y / 2) * stride + qsizetype(x / 2) * 2;
            u = at[0];
            v = at[1];
        });
    } else {
        // YV12 stores the V plane before the U plane.
        const bool swapped = format == QVideoFrameFormat::Format_YV12;
        const uchar* uPlane = mapped.bits(swapped ? 2 : 1);
        const uchar* vPlane = mapped.bits(swapped ? 1 : 2);
        const int stride = mapped.bytesPerLine(1);
        picture = convert(mapped, step, [&](int x, int y, int& u, int& v) {
            const int at = (y / 2) * stride + x / 2;
            u = uPlane[at];
            v = vPlane[at];
        });
    }
    // The plane pointers hold only while the frame is mapped; the picture has its own pixels by
    // now.
    mapped.unmap();
    return picture;
}
