#pragma once

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/AerialPlayback.h"
#include "backgrounds/ImageStore.h"
#include "backgrounds/WallpaperCatalog.h"
#include "engine/TimerDelayedCalls.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>

class QNetworkAccessManager;

// The services of the rest backgrounds, made together: the aerial catalog and the wallpaper list
// over it, the image store, and the aerial cache with its shared player. The application owns
// one and hands it to the views.
//
// The aerial catalog starts unread. readAerials() parses the store on a worker thread, so a large
// manifest never holds up the interface, and puts the result in place on this object's thread.
class Backgrounds : public QObject {
    Q_OBJECT

public:
    struct Places {
        QString dataFolder;  // the user's data folder; without one no aerial is cached
        QString horizonPath; // the system's Horizon picture
    };
    // The current user's.
    static Places system();

    // Downloads are timed on Qt's timers, or through the given delayed calls.
    Backgrounds(const Places& places, QNetworkAccessManager& network, QObject* parent = nullptr);
    Backgrounds(const Places& places, QNetworkAccessManager& network, DelayedCalls& later,
                std::chrono::milliseconds transferLimit = AerialPlayback::transferLimit,
                QObject* parent = nullptr);
    ~Backgrounds() override;

    const AerialCatalog& aerials() const { return m_aerials; }
    const WallpaperCatalog& wallpapers() const { return m_wallpapers; }
    ImageStore& images() { return m_images; }
    AerialPlayback& playback() { return m_playback; }

    // Reads the aerial store at those paths off this thread, then sets what it read.
    void readAerials(const AerialPaths& paths);
    // Puts the catalog in place, with the wallpaper list's groups over it.
    void setAerials(AerialCatalog catalog);

signals:
    void aerialsChanged();

private:
    TimerDelayedCalls m_timers;
    AerialCatalog m_aerials;
    WallpaperCatalog m_wallpapers;
    ImageStore m_images;
    AerialPlayback m_playback;
    // Last, so that it is the first to go: a read still running is waited for, and what it
    // would have set is dropped with this object.
    QThreadPool m_reader;
};
