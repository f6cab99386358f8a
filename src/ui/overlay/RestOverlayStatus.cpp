/*
 * Works out what the rest views bind to and answers Return and Escape. recompute() reads the
 * model, builds a fresh layout and ring label and passes each to keep() with the signal that
 * announces it. The background is looked up only when the wallpaper key or the playback revision
 * differs from the pair last resolved; setting the remembered revision to -1 discards that pair.
 */
#include "ui/overlay/RestOverlayStatus.h"

#include "backgrounds/Backgrounds.h"
#include "backgrounds/WallpaperFill.h"
#include "status/DisplayNames.h"
#include "ui/overlay/OverlayLogic.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

RestOverlayStatus::RestOverlayStatus(Backgrounds& backgrounds, QObject* parent)
    : ModelStatus({&AppModel::tickChanged, &AppModel::stateChanged,
                   &AppModel::penaltyEnabledChanged, &AppModel::wallpaperKeyChanged},
                  {&Reminder::enabledChanged}, parent)
    , m_backgrounds(backgrounds)
{
    // Each rest resolves its background afresh.
    connect(this, &ModelStatus::liveChanged, this, [this] {
        // A file can appear or vanish between two rests while key and revision stay the same, so
        // the remembered pair does not carry over.
        if (live())
            m_resolvedRevision = -1;
    });
}

void RestOverlayStatus::attach(AppModel& /*model*/)
{
    track(connect(&m_backgrounds.playback(), &AerialPlayback::revisionChanged, this,
                  &RestOverlayStatus::announce));
    // An aerial key names nothing until the catalog is read.
    track(connect(&m_backgrounds, &Backgrounds::aerialsChanged, this, [this] {
        // Reset before announcing, as the catalog can arrive with the key and the playback
        // revision unchanged.
        m_resolvedRevision = -1;
        announce();
    }));
}

void RestOverlayStatus::recompute()
{
    const AppModel* m = model();
    if (!m)
        return;
    const QList<ReminderKind> active = OverlayLogic::activeKinds(*m);
    const ReminderKind shown = OverlayLogic::clockKind(*m, active);
    // With nothing resting, first() must not be called on the empty list: the kind falls back to
    // eyes, and the size test ends the last condition early.
    Layout layout{
        .brand = s(u"岚舟", u"Kovani"),
        .restingCount = int(active.size()),
        .firstKind = KindStatus::viewKind(active.isEmpty() ? ReminderKind::eyes : active.first()),
        .clockKind = KindStatus::viewKind(shown),
        .returnFinishes = active.size() == 1 && !m->blockedBeforeHalfway(active.first()),
    };
    QStringList titles;
    for (ReminderKind kind : active)
        titles << title(kind, m->language());
    keep(m_layout, std::move(layout), &RestOverlayStatus::layoutChanged);
    keep(m_clockLabel, OverlayLogic::clockLabel(m->restRemaining(shown), titles, chinese()),
         &RestOverlayStatus::clockLabelChanged);
    resolveBackground();
}

void RestOverlayStatus::pressReturn()
{
    // Brought up to date at the key press, so that the choice rests on the model as it is now, not
    // as last announced.
    recompute();
    if (m_layout.returnFinishes)
        model()->finishRest(OverlayLogic::activeKinds(*model()).first(), false);
}

void RestOverlayStatus::pressEscape()
{
    if (!model())
        return;
    const QList<ReminderKind> active = OverlayLogic::activeKinds(*model());
    // Judged before the loop, as snooze() can change what canSnooze() answers. If eyes may be
    // postponed and stand may not, this is false, and both are still passed to snooze(). Nothing
    // resting is no refusal.
    const bool refused =
        !active.isEmpty() && std::none_of(active.begin(), active.end(), [this](ReminderKind kind) {
            return model()->canSnooze(kind);
        });
    for (ReminderKind kind : active)
        model()->snooze(kind, 5);
    if (refused)
        emit escapeRefused();
}

// Resolved anew for each key and each finished download, never on an ordinary tick: a file key
// asks the file system.
void RestOverlayStatus::resolveBackground()
{
    const QString key = model()->wallpaperKey();
    const int revision = m_backgrounds.playback().revision();
    if (key == m_resolvedKey && revision == m_resolvedRevision)
        return;
    // Stored before the lookup and whatever it yields, so a key that leads to no picture is not
    // looked up again on each tick.
    m_resolvedKey = key;
    m_resolvedRevision = revision;
    const WallpaperSource source = WallpaperFill::sourceFor(key, m_backgrounds.wallpapers());
    // A file path holds characters with a meaning in URLs: "/a b.jpg" becomes "%2Fa%20b.jpg".
    const auto encoded = [](const QString& id) {
        return QString::fromUtf8(QUrl::toPercentEncoding(id));
    };
    // Starts as black with the shade alone. An aerial or a video keeps that picture to draw over
    // it, and a source of no kind listed below stays black.
    Background background;
    switch (source.kind()) {
    case WallpaperSource::Kind::painting:
        background.kind = Fill::Painting;
        background.picture = encoded(WallpaperFill::paintingResource(source.painting()));
        break;
    case WallpaperSource::Kind::file:
        background.kind = Fill::File;
        background.picture = encoded(source.path());
        break;
    case WallpaperSource::Kind::aerial:
        background.kind = Fill::Aerial;
        background.aerial = source.aerialId();
        break;
    case WallpaperSource::Kind::video:
        background.kind = Fill::Video;
        background.video = source.path();
        break;
    }
    keep(m_background, std::move(background), &RestOverlayStatus::backgroundChanged);
}
