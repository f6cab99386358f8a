#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decoding of HEIF pictures (HEIC and the like) through libheif. The file's own transforms
// (rotation, mirroring, cropping) are applied by the decoder and already counted in each image's
// size, so callers must not apply the Exif orientation again.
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
