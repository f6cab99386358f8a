#pragma once

#include "engine/AppModel.h"
#include "update/UpdateCenter.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The panel's own texts and state, beside the two reminder cards.
class MenuPanelStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(UpdateCenter* updates READ updates WRITE setUpdates NOTIFY updatesChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString pauseTitle READ pauseTitle NOTIFY changed)
    Q_PROPERTY(QString resumeTitle READ resumeTitle NOTIFY changed)
    Q_PROPERTY(QVariantList pauseEntries READ pauseEntries NOTIFY changed)
    Q_PROPERTY(QString settingsTitle READ settingsTitle NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString hintTooltip READ hintTooltip NOTIFY changed)
    Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY changed)
    Q_PROPERTY(QString releaseEntry READ releaseEntry NOTIFY changed)

public:
    explicit MenuPanelStatus(QObject* parent = nullptr);

    AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    bool live() const { return m_live; }
    void setLive(bool live);
    UpdateCenter* updates() const { return m_updates; }
    void setUpdates(UpdateCenter* updates);

    QString productName() const;
    QString headerSubtitle() const;
    bool paused() const;
    QString pauseTitle() const;
    QString resumeTitle() const;
    // Each entry: {"title": …, "minutes": …}, in the menu's order.
    QVariantList pauseEntries() const;
    QString settingsTitle() const;
    QString hint() const;
    QString hintTooltip() const;
    QString quitTitle() const;
    // The entry for a newer version; empty unless the update check found one.
    QString releaseEntry() const;
    Q_INVOKABLE void openRelease() const;

signals:
    void modelChanged();
    void liveChanged();
    void updatesChanged();
    void changed();

private:
    QString s(const char16_t* zh, const char16_t* en) const;
    void announce();

    QPointer<AppModel> m_model;
    QPointer<UpdateCenter> m_updates;
    QMetaObject::Connection m_updatesConnection;
    bool m_live = true;
    QList<QMetaObject::Connection> m_connections;
};
