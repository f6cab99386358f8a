#include "ui/overlay/RestOverlayStatus.h"

#include "backgrounds/AerialPlayback.h"
#include "backgrounds/WallpaperCatalog.h"
#include "backgrounds/WallpaperFill.h"
#include "status/DisplayNames.h"
#include "ui/overlay/OverlayLogic.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QStringList>

RestOverlayStatus::RestOverlayStatus(QObject* parent)
    : QObject(parent)
{}

void RestOverlayStatus::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (m_model) {
        for (auto signal : {&AppModel::tickChanged, &AppModel::stateChanged,
                            &AppModel::penaltyEnabledChanged, &AppModel::languageChoiceChanged,
                            &AppModel::eyesEnabledChanged, &AppModel::standEnabledChanged})
            m_connections << connect(m_model, signal, this, &RestOverlayStatus::announce);
        m_connections << connect(m_model, &AppModel::wallpaperKeyChanged, this,
                                 &RestOverlayStatus::resolveBackground);
        m_connections << connect(&AerialPlayback::shared(), &AerialPlayback::revisionChanged, this,
                                 &RestOverlayStatus::resolveBackground);
    }
    resolveBackground();
    emit modelChanged();
    emit changed();
}

void RestOverlayStatus::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    emit liveChanged();
    if (live) {
        resolveBackground();
        emit changed();
    }
}

void RestOverlayStatus::announce()
{
    if (m_live)
        emit changed();
}

QString RestOverlayStatus::brand() const
{
    return m_model ? m_model->language().s(QStringLiteral("岚舟"), QStringLiteral("Kovani"))
                   : QString();
}

int RestOverlayStatus::restingCount() const
{
    return m_model ? int(OverlayLogic::activeKinds(*m_model).size()) : 0;
}

int RestOverlayStatus::firstKind() const
{
    if (!m_model)
        return int(ReminderKind::eyes);
    const QList<ReminderKind> active = OverlayLogic::activeKinds(*m_model);
    return int(active.isEmpty() ? ReminderKind::eyes : active.first());
}

int RestOverlayStatus::clockKind() const
{
    return m_model ? int(OverlayLogic::clockKind(*m_model, OverlayLogic::activeKinds(*m_model)))
                   : int(ReminderKind::eyes);
}

QString RestOverlayStatus::clockLabel() const
{
    if (!m_model)
        return {};
    const QList<ReminderKind> active = OverlayLogic::activeKinds(*m_model);
    QStringList titles;
    for (ReminderKind kind : active)
        titles << title(kind, m_model->language());
    const ReminderKind shown = OverlayLogic::clockKind(*m_model, active);
    return OverlayLogic::clockLabel(m_model->restRemaining(shown), titles,
                                    m_model->language().chinese());
}

bool RestOverlayStatus::returnFinishes() const
{
    if (!m_model)
        return false;
    const QList<ReminderKind> active = OverlayLogic::activeKinds(*m_model);
    return active.size() == 1 && !m_model->blockedBeforeHalfway(active.first());
}

void RestOverlayStatus::pressReturn()
{
    if (returnFinishes())
        m_model->finishRest(OverlayLogic::activeKinds(*m_model).first(), false);
}

void RestOverlayStatus::pressEscape()
{
    if (!m_model)
        return;
    for (ReminderKind kind : OverlayLogic::activeKinds(*m_model))
        m_model->snooze(kind, 5);
}

QString RestOverlayStatus::fillKind() const
{
    return m_fillKind;
}

QUrl RestOverlayStatus::fillPicture() const
{
    return m_fillPicture;
}

QString RestOverlayStatus::fillAerial() const
{
    return m_fillAerial;
}

// Resolved once per key: a file key asks the file system, which a tick should never do.
void RestOverlayStatus::resolveBackground()
{
    QString kind = QStringLiteral("black");
    QUrl picture;
    QString aerial;
    if (m_model) {
        const WallpaperSource source =
            WallpaperFill::sourceFor(m_model->wallpaperKey(), WallpaperCatalog::shared());
        const auto pictureUrl = [](const QString& id) {
            return QUrl(QStringLiteral("image://") + WallpaperImageProvider::providerId +
                        QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(id)));
        };
        switch (source.kind()) {
        case WallpaperSource::Kind::painting:
            kind = QStringLiteral("painting");
            picture = pictureUrl(WallpaperFill::paintingResource(source.painting()));
            break;
        case WallpaperSource::Kind::file:
            kind = QStringLiteral("file");
            picture = pictureUrl(source.path());
            break;
        case WallpaperSource::Kind::aerial:
            kind = QStringLiteral("aerial");
            aerial = source.aerialId();
            break;
        }
    }
    if (kind == m_fillKind && picture == m_fillPicture && aerial == m_fillAerial)
        return;
    m_fillKind = kind;
    m_fillPicture = picture;
    m_fillAerial = aerial;
    emit backgroundChanged();
}
