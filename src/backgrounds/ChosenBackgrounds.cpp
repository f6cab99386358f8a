/*
 * Turns files the user picked into prefixed keys and back into sources and tiles. Both making a
 * key and checking one later go through kindOf, which opens the file and looks at its contents, so
 * a key stops counting once its file is gone or has changed kind. The functions keep no state: the
 * caller holds the list and passes it in.
 */
#include "backgrounds/ChosenBackgrounds.h"

#include "backgrounds/AerialDownload.h"
#include "engine/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const QLatin1String filePrefix("file:");
const QLatin1String videoPrefix("video:");

enum class FileKind { picture, video };

// What the file's first bytes (else its name) say it is, when it is a regular file of a size
// that may be used.
std::optional<FileKind> kindOf(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    RegularFile file(path);
    QFile device;
    // The descriptor stays owned by `file`; `device` only borrows it for reading.
    if (!file.isOpen() ||
        !device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(path, device.read(4096));
    if (type.name().startsWith(QLatin1String("image/")))
        return FileKind::picture;
    if (type.name().startsWith(QLatin1String("video/")) &&
        file.size() <= AerialDownload::largestCopy)
        return FileKind::video;
    return std::nullopt;
}

// The path of a key of the two kinds, and the kind the key claims.
std::optional<std::pair<QString, FileKind>> parse(const QString& key)
{
    if (key.startsWith(filePrefix))
        return std::pair{key.sliced(filePrefix.size()), FileKind::picture};
    if (key.startsWith(videoPrefix))
        return std::pair{key.sliced(videoPrefix.size()), FileKind::video};
    return std::nullopt;
}

bool stillThere(const QString& key)
{
    const auto parsed = parse(key);
    // An empty kind never equals a claimed one, so a missing file fails here, as does a "file:"
    // key whose path now holds a video.
    return parsed && kindOf(parsed->first) == parsed->second;
}

} // namespace

std::optional<QString> ChosenBackgrounds::keyFor(const QString& path)
{
    // Cleaning first gives one file one key: "/a/../b.png" and "/b.png" both become "file:/b.png".
    // A relative path stays relative and is refused by kindOf.
    const QString clean = QDir::cleanPath(path);
    const std::optional<FileKind> kind = kindOf(clean);
    if (!kind)
        return std::nullopt;
    return (*kind == FileKind::video ? videoPrefix : filePrefix) + clean;
}

QStringList ChosenBackgrounds::with(const QStringList& keys, const QString& key)
{
    QStringList list{key};
    for (const QString& kept : keys) {
        // With six keys a to f, adding g gives g, a, b, c, d, e; adding c only moves it to the
        // front.
        if (kept != key && list.size() < limit)
            list << kept;
    }
    return list;
}

QStringList ChosenBackgrounds::pruned(const QStringList& keys)
{
    QStringList list;
    for (const QString& key : keys) {
        if (list.size() == limit)
            break;
        // The limit counts keys kept, so dead ones take no place; the duplicate test comes first
        // because stillThere opens the file.
        if (!list.contains(key) && stillThere(key))
            list << key;
    }
    return list;
}

std::optional<WallpaperSource> ChosenBackgrounds::video(const QString& key)
{
    if (!key.startsWith(videoPrefix) || !stillThere(key))
        return std::nullopt;
    return WallpaperSource::ofVideo(key.sliced(videoPrefix.size()));
}

QList<WallpaperItem> ChosenBackgrounds::items(const QStringList& keys)
{
    QList<WallpaperItem> items;
    // The disk is not looked at again here, so the list must already be pruned.
    for (const QString& key : keys) {
        const auto parsed = parse(key);
        if (!parsed)
            continue;
        const QString& path = parsed->first;
        items.append({key, QFileInfo(path).fileName(),
                      parsed->second == FileKind::video ? WallpaperSource::ofVideo(path)
                                                        : WallpaperSource::ofFile(path)});
    }
    return items;
}
