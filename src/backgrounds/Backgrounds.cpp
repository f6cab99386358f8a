/*
 * Wires the services together and brings a catalog from the worker thread to this object's own.
 * The wallpaper list and the playback are built over m_aerials, so setAerials() assigns into that
 * same object, then regroups, and signals last, when listeners find both up to date.
 */
#include "backgrounds/Backgrounds.h"

#include <QStandardPaths>

Backgrounds::Places Backgrounds::system()
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            WallpaperCatalog::horizonPicturePath()};
}

Backgrounds::Backgrounds(const Places& places, QNetworkAccessManager& network, QObject* parent)
    : Backgrounds(places, network, m_timers, AerialPlayback::transferLimit, parent)
{}

Backgrounds::Backgrounds(const Places& places, QNetworkAccessManager& network, DelayedCalls& later,
                         std::chrono::milliseconds transferLimit, QObject* parent)
    : QObject(parent)
    , m_wallpapers(m_aerials, places.horizonPath)
    , m_playback(places.dataFolder, m_aerials, network, later, transferLimit)
{
    // With a single thread, reads run in the order they were asked for, so the last one requested
    // is the one that stays.
    m_reader.setMaxThreadCount(1);
}

Backgrounds::~Backgrounds() = default;

void Backgrounds::readAerials(const AerialPaths& paths)
{
    m_reader.start([this, paths] {
        AerialCatalog catalog(paths);
        QMetaObject::invokeMethod(
            this,
            [this, catalog = std::move(catalog)]() mutable { setAerials(std::move(catalog)); },
            Qt::QueuedConnection);
    });
}

void Backgrounds::setAerials(AerialCatalog catalog)
{
    m_aerials = std::move(catalog);
    m_wallpapers.regroup();
    emit aerialsChanged();
}
