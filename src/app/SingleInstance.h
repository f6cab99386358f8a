#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

// One running Kovani per settings file. The first launch holds a lock and listens on a local
// socket in the user's runtime folder (or, when that folder's path is too long for a socket, in
// a short folder of the user's own under /tmp), reachable by the same user only; a later launch
// finds it there, asks it to open its panel, and leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The runtime folder and the settings file that names this instance.
    SingleInstance(const QString& runtimeFolder, const QString& settingsPath,
                   QObject* parent = nullptr);

    // True when this process is the one that runs; it then listens for later launches.
    bool claim();
    // From a later launch: asks the running one to open its panel. False when none answered.
    bool askToOpenPanel();
    // Why claiming and asking both failed, for the user; empty while nothing failed.
    const QString& failure() const { return m_failure; }
    const QString& socketName() const { return m_socketName; }

    static const QByteArray openPanelRequest;

signals:
    void openPanelRequested();

private:
    void accept();

    QString m_failure;
    QString m_socketName;
    QLockFile m_lock;
    QLocalServer m_server;
};
