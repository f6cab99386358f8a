#pragma once

#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "ui/backgrounds/AdaptiveColumns.h"
#include "ui/backgrounds/WallpaperTileGroup.h"
#include "ui/common/Followed.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The background section of the settings window: the user's own files (the "Yours" group) and
// every background of the catalog as tiles in titled groups, the model's choice among them and
// the download state of each aerial. Choosing a tile writes the model's wallpaper key and, for an
// aerial, asks the cache for its copy; choosing a file adds it to the model's chosen list.
//
// The groups are the catalog's, made again when its aerials change; the tiles follow the model's
// key and language and the cache's downloads.
class FileChooser;

class WallpaperPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(
        Backgrounds* backgrounds READ backgrounds WRITE setBackgrounds NOTIFY backgroundsChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY textsChanged)
    Q_PROPERTY(QString chooseLabel READ chooseLabel NOTIFY textsChanged)
    // Why the file just chosen was not taken; empty otherwise.
    Q_PROPERTY(QString note READ note NOTIFY textsChanged)
    Q_PROPERTY(QQmlListProperty<WallpaperTileGroup> groups READ groupList NOTIFY groupsChanged)
    Q_PROPERTY(double tileSpacing READ tileSpacing CONSTANT)

public:
    // Tiles 128 to 180 wide, 12 apart, as many to a row as fit; rows are 12 apart too.
    static constexpr AdaptiveColumns columns{128, 180, 12};

    // No tiles until it has backgrounds.
    explicit WallpaperPicker(QObject* parent = nullptr);

    AppModel* model() const { return m_model.get(); }
    void setModel(AppModel* model);
    Backgrounds* backgrounds() const { return m_backgrounds.get(); }
    void setBackgrounds(Backgrounds* backgrounds);
    // The model's language; none without a model.
    const Language* language() const;

    QString explanation() const;
    QString chooseLabel() const;
    QString note() const;
    const QList<WallpaperTileGroup*>& groups() const { return m_groups; }
    QQmlListProperty<WallpaperTileGroup> groupList();

    static double tileSpacing() { return columns.spacing; }
    // Members, not static: QML calls them on the picker, and moc invokes no static method.
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    Q_INVOKABLE int columnCount(double width) const { return columns.count(width); }
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    Q_INVOKABLE double tileWidth(double width) const { return columns.width(width); }

    // Makes the key the model's background. For an aerial of the catalog the cache is asked for
    // its copy even when the key was chosen already, so a second click retries a failed download.
    void choose(const QString& key);
    // Opens the desktop's file chooser over the window; the file chosen goes to takeFile().
    Q_INVOKABLE void chooseFile(QWindow* window);
    // Makes the file the background and puts it first in the "Yours" group, when it can be one.
    void takeFile(const QString& path);
    // Takes the key off the "Yours" group; the background it was becomes the default.
    void remove(const QString& key);

signals:
    void modelChanged();
    void backgroundsChanged();
    void textsChanged();
    void groupsChanged();

private:
    void installPictures();
    void regroup();
    void refreshTiles();
    void retitle();

    Followed<AppModel> m_model;
    Followed<Backgrounds> m_backgrounds;
    QList<WallpaperTileGroup*> m_groups;
    FileChooser* m_chooser = nullptr;
    bool m_refused = false;
};
