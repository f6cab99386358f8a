#pragma once

#include "platform/ChildProcess.h"
#include "platform/PrivateBus.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A PipeWire of the test's own: the daemon, WirePlumber to link streams to their targets, a
// virtual microphone named "microphone", which captures nothing until a stream reads it, and,
// when asked, PipeWire's PulseAudio server, all on a private bus in a folder of their own.
// Clients in this process find it through the environment it sets. Stopped when destroyed.
class PrivatePipeWire {
public:
    enum class Pulse { without, with };

    explicit PrivatePipeWire(Pulse pulse = Pulse::without);
    PrivatePipeWire(const PrivatePipeWire&) = delete;
    PrivatePipeWire& operator=(const PrivatePipeWire&) = delete;

    // The tool that is not installed, for the test to skip; empty when all are.
    const QString& missingTool() const { return m_missingTool; }
    // Why it did not start although installed; empty once it runs.
    const QString& failure() const { return m_failure; }
    // The environment for the daemon's own tools (pw-cli, pw-record, parec).
    const QProcessEnvironment& environment() const { return m_environment; }

    // Runs one of PipeWire's tools to its end; true when it succeeded.
    bool run(const QString& program, const QStringList& arguments);
    // Starts a tool that keeps running, such as a recorder, until the returned process goes.
    std::unique_ptr<ChildProcess> start(const QString& program, const QStringList& arguments);
    // Ends the daemon, as when the user's PipeWire goes away; its session manager goes with it.
    void stopDaemon();
    // Starts the daemon, its session manager and the microphone again; true once they run.
    bool restartDaemon();

private:
    bool startDaemon(ChildProcess& daemon, const QString& program, const QString& socket);
    bool startPipeWire();
    bool addMicrophone();

    QTemporaryDir m_dir;
    PrivateBus m_bus;
    QProcessEnvironment m_environment;
    ChildProcess m_pipewire;
    ChildProcess m_wireplumber;
    ChildProcess m_pulse;
    QString m_missingTool;
    QString m_failure;
};
