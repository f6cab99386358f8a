/*
 * Moves a settings part from one model to another: setModel drops the old connections, forwards
 * the watched signals to changed, and lets a subclass add its own through attach.
 */
#include "ui/settings/ModelStatus.h"

ModelStatus::ModelStatus(std::initializer_list<ModelSignal> watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
    m_watched << &AppModel::languageChoiceChanged;
}

void ModelStatus::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    // A former model that is still alive would otherwise go on firing changed here.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (m_model) {
        for (ModelSignal signal : std::as_const(m_watched))
            track(connect(m_model, signal, this, &ModelStatus::changed));
        // Runs after m_model is set, so an override can already use model().
        attach(*m_model);
    }
    emit modelChanged();
    emit changed();
}

void ModelStatus::attach(AppModel&)
{}

QString ModelStatus::s(const char16_t* zh, const char16_t* en) const
{
    return chinese() ? QString::fromUtf16(zh) : QString::fromUtf16(en);
}
