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

} // namespace TestClips
