#pragma once

#include "engine/AppModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>

// What one part of the settings window shows of the model, as properties a view binds. The
// texts and rules are read from the model when asked; changed fires after every model signal
// that can alter them.
class ModelStatus : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    using ModelSignal = void (AppModel::*)();

    AppModel* model() const { return m_model; }
    void setModel(AppModel* model);

signals:
    void modelChanged();
    void changed();

protected:
    ModelStatus(std::initializer_list<ModelSignal> watched, QObject* parent);

    // Further connections to a newly set model; they are dropped with the model.
    virtual void attach(AppModel& model);
    void track(const QMetaObject::Connection& connection) { m_connections << connection; }

    bool chinese() const { return m_model && m_model->language().chinese(); }
    QString s(const char16_t* zh, const char16_t* en) const;

private:
    QPointer<AppModel> m_model;
    QList<ModelSignal> m_watched;
    QList<QMetaObject::Connection> m_connections;
};
