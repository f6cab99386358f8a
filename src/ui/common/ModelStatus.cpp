/*
 * Runs `recompute` whenever a watched signal of the model or its reminders fires and the view is
 * live. `setModel` makes the connections and `setLive` opens or shuts the gate in `announce`; when
 * either changes something it ends by announcing, so the shown values catch up.
 */
#include "ui/common/ModelStatus.h"

#include "ui/common/KeyChordText.h"

ModelStatus::ModelStatus(std::initializer_list<ModelSignal> watched, QObject* parent)
    : ModelStatus(watched, {}, parent)
{}

ModelStatus::ModelStatus(std::initializer_list<ModelSignal> watched,
                         std::initializer_list<ReminderSignal> watchedOnReminders, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
    , m_watchedOnReminders(watchedOnReminders)
{
    // Followed by every status, since `s` picks its text by the language.
    m_watched << &AppModel::languageChoiceChanged;
}

void ModelStatus::setModel(AppModel* model)
{
    if (!m_model.follow(model))
        return;
    if (m_model) {
        for (ModelSignal signal : std::as_const(m_watched))
            track(connect(model, signal, this, &ModelStatus::announce));
        for (ReminderKind kind : allKinds) {
            for (ReminderSignal signal : std::as_const(m_watchedOnReminders))
                track(connect(&m_model->reminder(kind), signal, this, &ModelStatus::announce));
        }
        attach(*m_model);
    }
    // Outside the null check, so bound views hear of a cleared model too.
    emit modelChanged();
    announce();
}

void ModelStatus::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    emit liveChanged();
    announce();
}

void ModelStatus::announce()
{
    // A signal that comes while not live is dropped, not queued; the announce in `setLive` makes
    // up for it.
    if (m_live)
        recompute();
}

void ModelStatus::attach(AppModel& /*model*/)
{}

QString ModelStatus::s(const char16_t* zh, const char16_t* en) const
{
    return chinese() ? QString::fromUtf16(zh) : QString::fromUtf16(en);
}

QString ModelStatus::restChord() const
{
    const auto chord = m_model ? KeyChordText::fromSetting(m_model->restShortcut()) : std::nullopt;
    return chord ? KeyChordText::displayText(*chord) : QString();
}
