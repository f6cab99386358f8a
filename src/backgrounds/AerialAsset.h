#pragma once

#include <QString>
#include <QUrl>

// One usable aerial video of the system's catalog.
struct AerialAsset {
    QString id;
    QString title;
    QUrl videoURL;

    bool operator==(const AerialAsset&) const = default;
};

// Whether an aerial id can name a file of its own: 1 to 128 ASCII letters, digits, '-', '_' and
// '.', and neither "." nor "..". Ids come from a file we do not control and end up in file names.
bool isSafeAerialId(const QString& id);
