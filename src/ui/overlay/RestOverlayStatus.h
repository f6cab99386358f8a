#pragma once

#include "engine/AppModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What one rest window shows besides the two reminders' own status: which layout, the shared
// ring of the combined layout, the background to draw, and the keyboard's two actions.
class RestOverlayStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(QString brand READ brand NOTIFY changed)
    Q_PROPERTY(int restingCount READ restingCount NOTIFY changed)
    Q_PROPERTY(int firstKind READ firstKind NOTIFY changed)
    Q_PROPERTY(int clockKind READ clockKind NOTIFY changed)
    Q_PROPERTY(QString clockLabel READ clockLabel NOTIFY changed)
    Q_PROPERTY(bool returnFinishes READ returnFinishes NOTIFY changed)
    Q_PROPERTY(QString fillKind READ fillKind NOTIFY backgroundChanged)
    Q_PROPERTY(QUrl fillPicture READ fillPicture NOTIFY backgroundChanged)
    Q_PROPERTY(QString fillAerial READ fillAerial NOTIFY backgroundChanged)

public:
    explicit RestOverlayStatus(QObject* parent = nullptr);

    AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    bool live() const { return m_live; }
    void setLive(bool live);

    QString brand() const;
    int restingCount() const;
    int firstKind() const;
    int clockKind() const;
    // The spoken label of the ring: every resting kind and the time the ring shows.
    QString clockLabel() const;
    // Return finishes only when exactly one kind rests and it may be ended now.
    bool returnFinishes() const;
    // "painting" or "file" with a picture to draw, "aerial" with a video, "black" for nothing.
    QString fillKind() const;
    QUrl fillPicture() const;
    QString fillAerial() const;

    // Return: the single resting kind's finish button.
    Q_INVOKABLE void pressReturn();
    // Escape: every resting kind postponed by 5 minutes, each under its own limit.
    Q_INVOKABLE void pressEscape();

signals:
    void modelChanged();
    void liveChanged();
    void changed();
    void backgroundChanged();

private:
    void announce();
    void resolveBackground();

    QPointer<AppModel> m_model;
    bool m_live = true;
    QString m_fillKind = QStringLiteral("black");
    QUrl m_fillPicture;
    QString m_fillAerial;
    QList<QMetaObject::Connection> m_connections;
};
