#pragma once

#include "engine/ReminderKind.h"

#include <QString>

// Where a rest background comes from: a painted landscape, a still picture file, an aerial video
// of the system's catalog, or a video file the user chose. Two sources are equal when kind and
// payload are.
class WallpaperSource {
public:
    enum class Kind { painting, file, aerial, video };

    static WallpaperSource ofPainting(RestBackground painting);
    static WallpaperSource ofFile(const QString& path);
    static WallpaperSource ofAerial(const QString& id);
    static WallpaperSource ofVideo(const QString& path);

    Kind kind() const { return m_kind; }
    // The payload of each kind; the others are empty (mist for painting()).
    RestBackground painting() const { return m_painting; }
    QString path() const
    {
        return m_kind == Kind::file || m_kind == Kind::video ? m_text : QString();
    }
    QString aerialId() const { return m_kind == Kind::aerial ? m_text : QString(); }

    bool operator==(const WallpaperSource&) const = default;

private:
    WallpaperSource(Kind kind, RestBackground painting, QString text);

    Kind m_kind;
    RestBackground m_painting;
    QString m_text;
};
