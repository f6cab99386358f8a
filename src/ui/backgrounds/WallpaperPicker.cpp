/*
 * Keeps the picker's groups and tiles in step with the model and the backgrounds. Changes of the
 * catalog or of the user's chosen files lead to regroup(), which builds all tiles anew; changes of
 * the wallpaper key or of a download only update the tiles there are, through refreshTiles(), and
 * a change of language goes through retitle(). User actions write to the model and come back to
 * the tiles through its signals. Model and backgrounds may be set in either order, as each setter
 * regroups and the methods cope with either one missing.
 */
#include "ui/backgrounds/WallpaperPicker.h"

#include "backgrounds/ChosenBackgrounds.h"
#include "ui/backgrounds/FileChooser.h"
#include "ui/backgrounds/WallpaperTexts.h"
#include "ui/backgrounds/WallpaperThumbProvider.h"

#include <QDir>
#include <QQmlEngine>

#include <utility>

WallpaperPicker::WallpaperPicker(QObject* parent)
    : QObject(parent)
{}

void WallpaperPicker::setModel(AppModel* model)
{
    if (!m_model.follow(model))
        return;
    if (model) {
        m_model.keep(
            connect(model, &AppModel::wallpaperKeyChanged, this, &WallpaperPicker::refreshTiles));
        m_model.keep(
            connect(model, &AppModel::languageChoiceChanged, this, &WallpaperPicker::retitle));
        m_model.keep(
            connect(model, &AppModel::chosenBackgroundsChanged, this, &WallpaperPicker::regroup));
    }
    emit modelChanged();
    // The user's own group needs the model as well as the backgrounds, so a new model means new
    // groups, not just new marks.
    regroup();
    retitle();
}

void WallpaperPicker::setBackgrounds(Backgrounds* backgrounds)
{
    if (!m_backgrounds.follow(backgrounds))
        return;
    if (backgrounds) {
        const AerialPlayback* playback = &backgrounds->playback();
        m_backgrounds.keep(connect(playback, &AerialPlayback::revisionChanged, this,
                                   &WallpaperPicker::refreshTiles));
        m_backgrounds.keep(connect(playback, &AerialPlayback::downloadingIDChanged, this,
                                   &WallpaperPicker::refreshTiles));
        m_backgrounds.keep(
            connect(backgrounds, &Backgrounds::aerialsChanged, this, &WallpaperPicker::regroup));
        // A picker made in QML brings the engine its tile pictures.
        if (QQmlEngine* engine = qmlEngine(this))
            WallpaperThumbProvider::install(*engine, *m_backgrounds);
    }
    emit backgroundsChanged();
    // With null backgrounds this empties the list. It also announces the texts, since
    // explanation() depends on whether the catalog has aerials.
    regroup();
}

const Language* WallpaperPicker::language() const
{
    return m_model ? &m_model->language() : nullptr;
}

QString WallpaperPicker::explanation() const
{
    const Language* spoken = language();
    if (!spoken)
        return {};
    if (m_backgrounds && m_backgrounds->aerials().groups().isEmpty()) {
        QString folder = AerialPaths::system().manifestFolder();
        const QString home = QDir::homePath();
        // The slash belongs to the test: with the home /home/ann, /home/ann/films becomes ~/films,
        // while /home/anna/films stays whole.
        if (folder.startsWith(home + QLatin1Char('/')))
            folder = QLatin1Char('~') + folder.sliced(home.size());
        return noCatalogExplanation(folder, *spoken);
    }
    return pickerExplanation(*spoken);
}

QString WallpaperPicker::chooseLabel() const
{
    const Language* spoken = language();
    return spoken ? chooseFileLabel(*spoken) : QString();
}

QString WallpaperPicker::note() const
{
    const Language* spoken = language();
    return spoken && m_refused ? unusableFileNote(*spoken) : QString();
}

QQmlListProperty<WallpaperTileGroup> WallpaperPicker::groupList()
{
    // The list property points at m_groups itself, so QML reads whatever groups are there at the
    // time.
    return {this, &m_groups};
}

void WallpaperPicker::choose(const QString& key)
{
    if (!m_model || !m_backgrounds)
        return;
    // The key is written before the catalog is asked, so an aerial the catalog lacks is still set
    // as the choice, only without a download.
    m_model->setWallpaperKey(key);
    const QLatin1String aerialPrefix("aerial:");
    if (!key.startsWith(aerialPrefix))
        return;
    if (const std::optional<AerialAsset> asset =
            m_backgrounds->aerials().item(key.sliced(aerialPrefix.size())))
        m_backgrounds->playback().cache(*asset);
}

void WallpaperPicker::chooseFile(QWindow* window)
{
    const Language* spoken = language();
    if (!spoken)
        return;
    // One chooser is made at the first use and kept as a child, so chosen() is connected once and
    // a file is not taken twice.
    if (!m_chooser) {
        m_chooser = new FileChooser(this);
        connect(m_chooser, &FileChooser::chosen, this, &WallpaperPicker::takeFile);
    }
    m_chooser->open(chooserTitle(*spoken), chooserFilterName(*spoken), window);
}

void WallpaperPicker::takeFile(const QString& path)
{
    if (!m_model || !m_backgrounds)
        return;
    const std::optional<QString> key = ChosenBackgrounds::keyFor(path);
    // Set before textsChanged(), because note() reads it when the signal arrives. A file that is
    // accepted clears the note of an earlier refusal.
    m_refused = !key;
    emit textsChanged();
    if (!key)
        return;
    m_model->setChosenBackgrounds(ChosenBackgrounds::with(m_model->chosenBackgrounds(), *key));
    choose(*key);
}

void WallpaperPicker::remove(const QString& key)
{
    if (!m_model || !m_backgrounds)
        return;
    QStringList keys = m_model->chosenBackgrounds();
    keys.removeAll(key);
    // Only the removal of the current background changes the choice; taking away another file
    // leaves it alone.
    if (m_model->wallpaperKey() == key)
        m_model->setWallpaperKey(m_backgrounds->wallpapers().defaultKey());
    m_model->setChosenBackgrounds(keys);
}

// The old groups and tiles go once the view has let them go. The user's own files lead, those
// still there.
void WallpaperPicker::regroup()
{
    // The old groups are held aside, since QML may still be using them until groupsChanged() has
    // made it read the new list.
    const QList<WallpaperTileGroup*> old = std::exchange(m_groups, {});
    if (m_backgrounds && m_model) {
        QList<WallpaperTile*> tiles;
        // Pruning affects only the tiles made here; the model's list is not written back, so a
        // missing file keeps its place in it.
        for (const WallpaperItem& item :
             ChosenBackgrounds::items(ChosenBackgrounds::pruned(m_model->chosenBackgrounds())))
            tiles.append(new WallpaperTile(item, *this, true));
        if (!tiles.isEmpty())
            m_groups.append(new WallpaperTileGroup(yoursGroupTitle, std::move(tiles), *this));
    }
    if (m_backgrounds) {
        for (const WallpaperGroup& group : m_backgrounds->wallpapers().groups()) {
            QList<WallpaperTile*> tiles;
            for (const WallpaperItem& item : group.items)
                tiles.append(new WallpaperTile(item, *this));
            m_groups.append(new WallpaperTileGroup(group.title, std::move(tiles), *this));
        }
    }
    // Has to come after m_groups is complete and before the old objects are given up.
    // deleteLater() then puts off their end until control is back in the event loop.
    emit groupsChanged();
    emit textsChanged();
    for (WallpaperTileGroup* group : old) {
        for (WallpaperTile* tile : group->tiles())
            tile->deleteLater();
        group->deleteLater();
    }
    // The new tiles have not yet been told which of them is selected or what their download marks
    // are.
    refreshTiles();
}

void WallpaperPicker::refreshTiles()
{
    if (!m_backgrounds)
        return;
    const QString key = m_model ? m_model->wallpaperKey() : QString();
    for (const WallpaperTileGroup* group : std::as_const(m_groups)) {
        // Every tile is updated, not just the newly chosen one, so the tile chosen before loses
        // its selection in the same pass. Without a model none is selected.
        for (WallpaperTile* tile : group->tiles())
            tile->update(m_model && tile->key() == key,
                         cacheMark(tile->item().source, m_backgrounds->playback()));
    }
}

void WallpaperPicker::retitle()
{
    // The groups and tiles stay the same objects, so a change of language does not make the view
    // rebuild them.
    for (WallpaperTileGroup* group : std::as_const(m_groups)) {
        group->retitle();
        for (WallpaperTile* tile : group->tiles())
            tile->retitle();
    }
    emit textsChanged();
}
