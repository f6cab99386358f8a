#pragma once

#include "engine/AppModel.h"
#include "ui/common/Followed.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>

// What one part of a view shows of the model, as properties the view binds. After every signal
// of the model or of either reminder that can alter them, `recompute` runs — only while the view is
// live, so a hidden window follows no tick. By default it announces `changed`; a status whose
// values change every second keeps them and announces only those that did change.
class ModelStatus : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)

public:
    using ModelSignal = void (AppModel::*)();
    using ReminderSignal = void (Reminder::*)();

    AppModel* model() const { return m_model.get(); }
    void setModel(AppModel* model);
    bool live() const { return m_live; }
    void setLive(bool live);

signals:
    void modelChanged();
    void liveChanged();
    void changed();

protected:
    ModelStatus(std::initializer_list<ModelSignal> watched, QObject* parent);
    // Also follows these signals of both reminders.
    ModelStatus(std::initializer_list<ModelSignal> watched,
                std::initializer_list<ReminderSignal> watchedOnReminders, QObject* parent);

    // Further connections to a newly set model; they are dropped with the model.
    virtual void attach(AppModel& model);
    virtual void recompute() { emit changed(); }
    // Runs recompute now when the view is live.
    void announce();
    void track(const QMetaObject::Connection& connection) { m_model.keep(connection); }

    // Keeps the fresh value and emits the signal when it differs from the kept one.
    template <typename Value, typename Owner>
    void keep(Value& kept, Value fresh, void (Owner::*changed)())
    {
        if (kept == fresh)
            return;
        kept = std::move(fresh);
        emit(static_cast<Owner*>(this)->*changed)();
    }

    bool chinese() const { return m_model && m_model->language().chinese(); }
    // The rest shortcut in use as this platform writes it; empty when there is none.
    QString restChord() const;
    QString s(const char16_t* zh, const char16_t* en) const;

private:
    Followed<AppModel> m_model;
    bool m_live = true;
    QList<ModelSignal> m_watched;
    QList<ReminderSignal> m_watchedOnReminders;
};
