#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The system's aerial manifest ("entries.json"), only the keys the catalog reads. Decoding is
// strict: a missing key or a value of the wrong kind anywhere rejects the whole file, so that a
// manifest of a form we do not know gives no catalog rather than a wrong one.
struct AerialManifest {
    struct Subcategory {
        QString id;
        QString localizedNameKey;
        qint64 preferredOrder = 0;
    };
    struct Category {
        QString id;
        QList<Subcategory> subcategories;
    };
    struct Asset {
        QString id;
        QString localizedNameKey;
        qint64 preferredOrder = 0;
        QList<QString> categories;
        QList<QString> subcategories;
        std::optional<QUrl> video; // absent or null in the file: no video
    };

    QList<Asset> assets;
    QList<Category> categories;

    static std::optional<AerialManifest> decode(const QByteArray& json);
};
