#pragma once

#include <QString>

// The wallpaper key's default and the repair of a stored key.
class WallpaperKeys {
public:
    virtual ~WallpaperKeys() = default;
    virtual QString defaultKey() const { return QStringLiteral("builtin:mist"); }
    virtual QString normalized(const QString& key) const { return key; }
};
