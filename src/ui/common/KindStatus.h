#pragma once

#include "engine/AppModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the panel's card and the rest overlay show of one reminder, as properties a view binds.
// Everything is read from the model when asked; the one change signal fires on every tick and
// every change of the model that can alter what is shown, and only while the view is live.
class KindStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int kind READ kindValue WRITE setKindValue NOTIFY modelChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(bool resting READ resting NOTIFY changed)
    Q_PROPERTY(bool blocked READ blocked NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(QString phaseLabel READ phaseLabel NOTIFY changed)
    Q_PROPERTY(QString scheduleLine READ scheduleLine NOTIFY changed)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY changed)
    Q_PROPERTY(QString restLine READ restLine NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    Q_PROPERTY(QString penaltyNote READ penaltyNote NOTIFY changed)
    Q_PROPERTY(QString finishTitle READ finishTitle NOTIFY changed)
    Q_PROPERTY(bool canSnooze READ canSnooze NOTIFY changed)
    Q_PROPERTY(QString laterFiveTitle READ laterFiveTitle NOTIFY changed)
    Q_PROPERTY(QString laterTenTitle READ laterTenTitle NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY changed)

public:
    explicit KindStatus(QObject* parent = nullptr);
    KindStatus(AppModel& model, ReminderKind kind, QObject* parent = nullptr);

    AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    int kindValue() const { return int(m_kind); }
    void setKindValue(int kind);
    ReminderKind kind() const { return m_kind; }
    bool live() const { return m_live; }
    void setLive(bool live);

    QString title() const;
    QString symbol() const;
    QColor accent() const;
    bool enabled() const;
    void setEnabled(bool on);
    bool resting() const;
    bool blocked() const;
    bool paused() const;
    QString primaryLabel() const;
    QString phaseLabel() const;
    QString scheduleLine() const;
    QString startTitle() const;
    bool startEnabled() const;
    QString resetTitle() const;
    QString restLine() const;
    QString instruction() const;
    QString penaltyNote() const;
    QString finishTitle() const;
    bool canSnooze() const;
    QString laterFiveTitle() const;
    QString laterTenTitle() const;
    double progress() const;
    QString clockText() const;

    // The card's primary button: a held rest of the user's own, or an early end.
    Q_INVOKABLE void startOrEnd();
    Q_INVOKABLE void reset();
    // The overlay's buttons.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void later(int minutes);

signals:
    void modelChanged();
    void liveChanged();
    void changed();

private:
    void connectModel();
    void announce();
    QString s(const char16_t* zh, const char16_t* en) const;

    QPointer<AppModel> m_model;
    ReminderKind m_kind = ReminderKind::eyes;
    bool m_live = true;
    QList<QMetaObject::Connection> m_connections;
};
