#pragma once

#include <QString>
#include <QStringList>

// The wallpaper key's default and the repair of a stored key.
class WallpaperKeys {
public:
    virtual ~WallpaperKeys() = default;
    virtual QString defaultKey() const { return QStringLiteral("builtin:mist"); }
    virtual QString normalized(const QString& key) const { return key; }
    // The stored list of backgrounds chosen from files, without those that can no longer be used.
    virtual QStringList normalizedChoices(const QStringList& keys) const { return keys; }
};
