#pragma once

#include "engine/ReminderKind.h"

#include <QString>

// Where a rest background comes from: a painted landscape, a still picture file, or an aerial
// video of the system's catalog. Two sources are equal when kind and payload are.
class WallpaperSource {
public:
    enum class Kind { painting, file, aerial };

    static WallpaperSource ofPainting(RestBackground painting);
    static WallpaperSource ofFile(const QString& path);
    static WallpaperSource ofAerial(const QString& id);

    Kind kind() const { return m_kind; }
    // The payload of each kind; the others are empty (mist for painting()).
    RestBackground painting() const { return m_painting; }
    QString path() const { return m_kind == Kind::file ? m_text : QString(); }
    QString aerialId() const { return m_kind == Kind::aerial ? m_text : QString(); }

    bool operator==(const WallpaperSource&) const = default;

private:
    WallpaperSource(Kind kind, RestBackground painting, QString text);

    Kind m_kind;
    RestBackground m_painting;
    QString m_text;
};
