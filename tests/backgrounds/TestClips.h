#pragma once

#include <QString>

// Short generated video clips, made with ffmpeg.
namespace TestClips {

struct Clip {
    int width = 320;
    int height = 180;
    int seconds = 1;
    int fps = 30;
    bool hevc = false;
    // Lossless coding of a noisy picture: a tiny clip still makes a file above the cache's
    // smallest complete size.
    bool large = true;
};

// Writes the clip to `path` unless a file is there already; false when ffmpeg failed.
bool make(const QString& path, const Clip& clip);

// Writes a file that opens as an MP4 does (its ftyp box) and holds nothing playable, for what
// tells videos by their first bytes; false when it cannot be written.
bool writeMp4Header(const QString& path);

} // namespace TestClips
