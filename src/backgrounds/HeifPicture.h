#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// What one picture file may cost: small files can declare huge pictures or endless frames.
struct ImageLimits {
    static constexpr qint64 mostPixels = 64'000'000;
    static constexpr int mostFrames = 64;
};

// Decoding of HEIF pictures (HEIC and the like) through libheif. The file's own transforms
// (rotation, mirroring, cropping) are applied by the decoder and already counted in each image's
// size, so callers must not apply the Exif orientation again. Only regular files are read; images
// larger than ImageLimits allow are skipped before they are decoded, and only the first
// ImageLimits::mostFrames top-level images are looked at.
class HeifPicture {
public:
    // Whether the first bytes of a file (at least 12) belong to a HEIF file libheif can read.
    static bool matches(QByteArrayView head);
    // The top-level image with the largest pixel area (the first of equally large ones), skipping
    // images that fail to decode; a null image when none decodes.
    static QImage largestImage(const QString& path);
    // The first top-level image in file order, or a null image.
    static QImage firstImage(const QString& path);
};
