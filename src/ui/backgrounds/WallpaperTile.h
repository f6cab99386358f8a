#pragma once

#include "backgrounds/WallpaperItem.h"
#include "ui/backgrounds/AerialCacheMark.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class WallpaperPicker;

// One background of the picker as its tile shows it: the name in the effective language, whether
// it is the model's background, the download state of an aerial, what a screen reader says, and
// the address of its picture. The picker keeps the state current; changed fires only when
// something the tile shows has changed.
class WallpaperTile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Tiles are made by the picker.")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed)
    Q_PROPERTY(QUrl thumbnail READ thumbnail CONSTANT)
    // The cache mark as drawn; an empty symbol where there is none.
    Q_PROPERTY(QString markSymbol READ markSymbol NOTIFY changed)
    Q_PROPERTY(QColor markColor READ markColor NOTIFY changed)
    Q_PROPERTY(QString markText READ markText NOTIFY changed)
    Q_PROPERTY(bool markPulses READ markPulses NOTIFY changed)
    // A video shows a symbol in place of a picture.
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    // One of the user's own files, which can be taken off the list.
    Q_PROPERTY(bool removable READ removable CONSTANT)
    Q_PROPERTY(QString removeLabel READ removeLabel NOTIFY changed)

public:
    WallpaperTile(WallpaperItem item, WallpaperPicker& picker, bool removable = false);

    const WallpaperItem& item() const { return m_item; }
    QString key() const { return m_item.key; }
    QString title() const;
    bool selected() const { return m_selected; }
    std::optional<AerialCacheMark> cacheMark() const { return m_mark; }
    QString accessibilityText() const;
    QUrl thumbnail() const;

    QString markSymbol() const;
    QColor markColor() const;
    QString markText() const;
    bool markPulses() const { return m_mark == AerialCacheMark::downloading; }
    bool isVideo() const { return m_item.source.kind() == WallpaperSource::Kind::video; }
    bool removable() const { return m_removable; }
    QString removeLabel() const;

    // Makes this the rest background (and, for an aerial, asks for its copy again).
    Q_INVOKABLE void choose();
    Q_INVOKABLE void remove();

    // Called by the picker.
    void update(bool selected, std::optional<AerialCacheMark> mark);
    void retitle() { emit changed(); }

signals:
    void changed();

private:
    WallpaperItem m_item;
    WallpaperPicker& m_picker;
    bool m_removable;
    bool m_selected = false;
    std::optional<AerialCacheMark> m_mark;
};
