#pragma once

#include "ui/common/Followed.h"
#include "update/UpdateCenter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The update controls of the about page over an update centre: the check button's title and
// state, the download button for a newer version, and the note on the last result; or, in a
// build without an update feed, a note that updates come with the package.
class UpdateStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UpdateCenter* updates READ updates WRITE setUpdates NOTIFY changed)
    Q_PROPERTY(bool chinese READ chinese WRITE setChinese NOTIFY changed)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString downloadTitle READ downloadTitle NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool hasFeed READ hasFeed NOTIFY changed)
    Q_PROPERTY(QString packagedNote READ packagedNote NOTIFY changed)

public:
    explicit UpdateStatus(QObject* parent = nullptr);

    UpdateCenter* updates() const { return m_updates.get(); }
    void setUpdates(UpdateCenter* updates);
    bool chinese() const { return m_chinese; }
    void setChinese(bool chinese);

    QString checkTitle() const;
    bool checking() const;
    // Empty unless a newer version is offered.
    QString downloadTitle() const;
    // Empty while nothing has been found yet.
    QString note() const;
    // Without a feed there is nothing to check; the note says where updates come from instead.
    bool hasFeed() const;
    QString packagedNote() const;

    Q_INVOKABLE void check();
    Q_INVOKABLE void download();

signals:
    void changed();

private:
    UpdateState state() const;

    Followed<UpdateCenter> m_updates;
    bool m_chinese = false;
};
