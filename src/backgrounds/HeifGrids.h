#pragma once

#include <QtGlobal>

// The picture sizes that a HEIF file's grid images declare. libheif allocates a grid's picture
// by the grid's own description, which may be far larger than the size the image reports, so
// these are looked at before anything is decoded.
class HeifGrids {
public:
    // Whether every grid image of the file at the open descriptor declares at most `mostPixels`;
    // false for a file whose boxes cannot be read.
    static bool fit(int fd, qint64 fileSize, qint64 mostPixels);
};
