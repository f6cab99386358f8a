#include "ui/common/KindStatus.h"

#include "engine/ClockFormat.h"
#include "status/DisplayNames.h"
#include "ui/common/RingProgress.h"

KindStatus::KindStatus(QObject* parent)
    : QObject(parent)
{}

KindStatus::KindStatus(AppModel& model, ReminderKind kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
{
    setModel(&model);
}

void KindStatus::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    m_model = model;
    connectModel();
    emit modelChanged();
    emit changed();
}

void KindStatus::setKindValue(int kind)
{
    const ReminderKind chosen =
        kind == int(ReminderKind::stand) ? ReminderKind::stand : ReminderKind::eyes;
    if (chosen == m_kind)
        return;
    m_kind = chosen;
    emit modelChanged();
    emit changed();
}

void KindStatus::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    emit liveChanged();
    if (live)
        emit changed();
}

void KindStatus::connectModel()
{
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!m_model)
        return;
    for (auto signal :
         {&AppModel::tickChanged, &AppModel::stateChanged, &AppModel::eyesEnabledChanged,
          &AppModel::standEnabledChanged, &AppModel::eyesIntervalMinutesChanged,
          &AppModel::standIntervalMinutesChanged, &AppModel::eyesRestSecondsChanged,
          &AppModel::standRestSecondsChanged, &AppModel::penaltyEnabledChanged,
          &AppModel::quietEnabledChanged, &AppModel::quietStartMinutesChanged,
          &AppModel::quietEndMinutesChanged, &AppModel::skinChanged,
          &AppModel::languageChoiceChanged, &AppModel::penaltyLevelChanged,
          &AppModel::snoozeCountChanged, &AppModel::restPromptChanged})
        m_connections << connect(m_model, signal, this, &KindStatus::announce);
}

void KindStatus::announce()
{
    if (m_live)
        emit changed();
}

QString KindStatus::s(const char16_t* zh, const char16_t* en) const
{
    return m_model->language().s(QString::fromUtf16(zh), QString::fromUtf16(en));
}

QString KindStatus::title() const
{
    return m_model ? ::title(m_kind, m_model->language()) : QString();
}

QString KindStatus::symbol() const
{
    return m_kind == ReminderKind::eyes ? QStringLiteral("eye") : QStringLiteral("figure.walk");
}

QColor KindStatus::accent() const
{
    return m_model ? ::accent(m_model->skin(), m_kind) : QColor();
}

bool KindStatus::enabled() const
{
    return m_model && m_model->enabled(m_kind);
}

void KindStatus::setEnabled(bool on)
{
    if (m_model)
        m_model->setEnabled(m_kind, on);
}

bool KindStatus::resting() const
{
    return m_model && m_model->isResting(m_kind);
}

bool KindStatus::blocked() const
{
    return m_model && m_model->blockedBeforeHalfway(m_kind);
}

bool KindStatus::paused() const
{
    return m_model && m_model->isPaused();
}

QString KindStatus::primaryLabel() const
{
    return m_model ? m_model->primaryLabel(m_kind) : QString();
}

QString KindStatus::phaseLabel() const
{
    return m_model ? m_model->phaseLabel(m_kind) : QString();
}

QString KindStatus::scheduleLine() const
{
    return m_model ? m_model->scheduleLine(m_kind) : QString();
}

QString KindStatus::startTitle() const
{
    if (!m_model)
        return {};
    if (!resting())
        return s(u"现在开始", u"Start now");
    return blocked() ? s(u"未过半", u"Not halfway") : s(u"结束", u"End");
}

// A disabled kind or a pause greys the button out in every state; before halfway it is blocked.
bool KindStatus::startEnabled() const
{
    return enabled() && !paused() && !blocked();
}

QString KindStatus::resetTitle() const
{
    return m_model ? s(u"重置", u"Reset") : QString();
}

QString KindStatus::restLine() const
{
    return m_model ? m_model->restLine(m_kind) : QString();
}

QString KindStatus::instruction() const
{
    return m_model ? m_model->instructionLine(m_kind) : QString();
}

QString KindStatus::penaltyNote() const
{
    return m_model ? m_model->penaltyNote(m_kind).value_or(QString()) : QString();
}

QString KindStatus::finishTitle() const
{
    if (!m_model)
        return {};
    return blocked() ? s(u"未过半", u"Not halfway") : s(u"休息好了", u"Done");
}

bool KindStatus::canSnooze() const
{
    return m_model && m_model->canSnooze(m_kind);
}

QString KindStatus::laterFiveTitle() const
{
    return m_model ? s(u"稍后 5 分钟", u"Later, 5 min") : QString();
}

QString KindStatus::laterTenTitle() const
{
    return m_model ? s(u"稍后 10 分钟", u"Later, 10 min") : QString();
}

double KindStatus::progress() const
{
    return m_model ? ringProgress(m_model->restRemaining(m_kind), m_model->restDuration(m_kind))
                   : 0;
}

QString KindStatus::clockText() const
{
    return m_model ? ClockFormat::shortForm(m_model->restRemaining(m_kind)) : QString();
}

void KindStatus::startOrEnd()
{
    if (!m_model)
        return;
    if (resting())
        m_model->finishRest(m_kind, false);
    else
        m_model->beginRest(m_kind, true, true);
}

void KindStatus::reset()
{
    if (m_model)
        m_model->reset(m_kind);
}

void KindStatus::finish()
{
    if (m_model)
        m_model->finishRest(m_kind, false);
}

void KindStatus::later(int minutes)
{
    if (m_model)
        m_model->snooze(m_kind, minutes);
}
