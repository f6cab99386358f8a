#pragma once

#include "update/UpdateState.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class UpdateLookup;

// The outcome of the update checks, shared by the about page and the menu panel. Main thread only.
class UpdateCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(UpdateState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged)
    Q_PROPERTY(bool available READ available NOTIFY stateChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY stateChanged)
    Q_PROPERTY(QUrl availableUrl READ availableUrl NOTIFY stateChanged)
    Q_PROPERTY(bool hasFeed READ hasFeed CONSTANT)

public:
    explicit UpdateCenter(std::unique_ptr<UpdateLookup> lookup, QObject* parent = nullptr);
    ~UpdateCenter() override;

    UpdateState state() const { return m_state; }
    bool checking() const { return m_state.kind() == UpdateState::Kind::checking; }
    bool available() const { return m_state.kind() == UpdateState::Kind::available; }
    QString availableVersion() const { return m_state.version(); }
    QUrl availableUrl() const { return m_state.url(); }
    // Whether there is a feed to ask; without one the state stays idle.
    bool hasFeed() const;

    // Starts a check unless one is running or there is no feed. A silent check that fails
    // leaves the earlier result.
    Q_INVOKABLE void check(bool reportFailure);
    // Opens the offered release page in the default browser.
    Q_INVOKABLE void openRelease() const;

signals:
    void stateChanged();

private:
    void setState(const UpdateState& state);

    std::unique_ptr<UpdateLookup> m_lookup;
    UpdateState m_state;
};
