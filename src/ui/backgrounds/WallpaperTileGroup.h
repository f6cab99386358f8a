/*
 * Pairs a heading with an ordered list of tiles for QML, leaving the wording to be looked up
 * whenever the title is read.
 */
#pragma once

#include "ui/backgrounds/WallpaperTile.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

class WallpaperPicker;

// A titled group of the picker: its heading in the effective language and its tiles in order.
class WallpaperTileGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Groups are made by the picker.")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<WallpaperTile> tiles READ tileList CONSTANT)

public:
    WallpaperTileGroup(QString title, QList<WallpaperTile*> tiles, WallpaperPicker& picker);

    QString title() const;
    const QList<WallpaperTile*>& tiles() const { return m_tiles; }
    QQmlListProperty<WallpaperTile> tileList();

    // The title is not stored translated, so announcing a change is enough to have bindings fetch
    // it in the new language.
    void retitle() { emit changed(); }

signals:
    void changed();

private:
    QString m_title;
    WallpaperPicker& m_picker;
    // The group deletes none of these: each tile's own constructor makes it a child of its picker.
    QList<WallpaperTile*> m_tiles;
};
