#include "ui/backgrounds/WallpaperPicker.h"

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/AerialPlayback.h"
#include "backgrounds/WallpaperCatalog.h"
#include "ui/backgrounds/WallpaperTexts.h"
#include "ui/backgrounds/WallpaperThumbProvider.h"

#include <QQmlEngine>

WallpaperPicker::WallpaperPicker(QObject* parent)
    : WallpaperPicker(WallpaperCatalog::shared(), AerialCatalog::shared(), AerialPlayback::shared(),
                      parent)
{}

WallpaperPicker::WallpaperPicker(const WallpaperCatalog& catalog, const AerialCatalog& aerials,
                                 AerialPlayback& playback, QObject* parent)
    : QObject(parent)
    , m_aerials(aerials)
    , m_playback(playback)
{
    for (const WallpaperGroup& group : catalog.groups()) {
        QList<WallpaperTile*> tiles;
        for (const WallpaperItem& item : group.items)
            tiles.append(new WallpaperTile(item, *this));
        m_groups.append(new WallpaperTileGroup(group.title, std::move(tiles), *this));
    }
    connect(&m_playback, &AerialPlayback::revisionChanged, this, &WallpaperPicker::refreshTiles);
    connect(&m_playback, &AerialPlayback::downloadingIDChanged, this,
            &WallpaperPicker::refreshTiles);
    refreshTiles();
}

void WallpaperPicker::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    for (const auto& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    if (m_model) {
        m_modelConnections << connect(m_model, &AppModel::wallpaperKeyChanged, this,
                                      &WallpaperPicker::refreshTiles)
                           << connect(m_model, &AppModel::languageChoiceChanged, this,
                                      &WallpaperPicker::retitle);
    }
    emit modelChanged();
    refreshTiles();
    retitle();
}

const Language* WallpaperPicker::language() const
{
    return m_model ? &m_model->language() : nullptr;
}

QString WallpaperPicker::explanation() const
{
    const Language* spoken = language();
    return spoken ? pickerExplanation(*spoken) : QString();
}

QQmlListProperty<WallpaperTileGroup> WallpaperPicker::groupList()
{
    return {this, &m_groups};
}

void WallpaperPicker::choose(const QString& key)
{
    if (!m_model)
        return;
    m_model->setWallpaperKey(key);
    const QLatin1String aerialPrefix("aerial:");
    if (!key.startsWith(aerialPrefix))
        return;
    if (const std::optional<AerialAsset> asset = m_aerials.item(key.sliced(aerialPrefix.size())))
        m_playback.cache(*asset);
}

void WallpaperPicker::classBegin()
{
    if (QQmlEngine* engine = qmlEngine(this))
        WallpaperThumbProvider::install(*engine);
}

void WallpaperPicker::refreshTiles()
{
    const QString key = m_model ? m_model->wallpaperKey() : QString();
    for (const WallpaperTileGroup* group : std::as_const(m_groups)) {
        for (WallpaperTile* tile : group->tiles())
            tile->update(m_model && tile->key() == key, cacheMark(tile->item().source, m_playback));
    }
}

void WallpaperPicker::retitle()
{
    for (WallpaperTileGroup* group : std::as_const(m_groups)) {
        group->retitle();
        for (WallpaperTile* tile : group->tiles())
            tile->retitle();
    }
    emit textsChanged();
}
