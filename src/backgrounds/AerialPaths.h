#pragma once

#include <QString>

// Where the aerial catalog is read from: the system's store under the home folder, and where that
// is absent, files of the same form that a user or packager puts under the data folder.
struct AerialPaths {
    QString home;     // the user's home folder
    QString dataHome; // $XDG_DATA_HOME, by default ~/.local/share

    // The current user's folders.
    static AerialPaths system();

    // The folder holding "entries.json" and the names table: the home folder's store when its
    // manifest exists, else the data folder's.
    QString manifestFolder() const;
    // The folder of "<id>.png" thumbnails: the home folder's when it exists, else the data
    // folder's.
    QString thumbnailFolder() const;
};
