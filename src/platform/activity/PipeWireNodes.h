#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <unordered_map>

class QFileSystemWatcher;
class QSocketNotifier;
struct pw_context;
struct PipeWireBoundNode;
struct pw_core;
struct pw_loop;
struct pw_node_info;
struct pw_registry;
struct spa_dict;
struct spa_hook;

// What the waits need to know of one node of the PipeWire graph.
struct PipeWireNode {
    QString mediaClass;
    QString name;
    // Made by a device monitor (a microphone, a camera), not by a program's own stream.
    bool fromDevice = false;
    // The program the node belongs to; 0 when PipeWire does not say.
    qint64 processId = 0;
    bool running = false;
    // A stream that only measures levels, or records what the speakers play.
    bool listensAside = false;
};

// The nodes of the PipeWire graph that capture or give out sound or pictures, followed through
// the registry's and the nodes' own events on the Qt event loop: no thread and no polling. When
// no PipeWire runs, or it goes away, the graph is empty; it connects again once PipeWire's
// socket is back in its folder, which the file system reports.
class PipeWireNodes final : public QObject {
    Q_OBJECT

public:
    explicit PipeWireNodes(QObject* parent = nullptr);
    ~PipeWireNodes() override;
    PipeWireNodes(const PipeWireNodes&) = delete;
    PipeWireNodes& operator=(const PipeWireNodes&) = delete;

    bool isConnected() const { return m_core != nullptr; }
    const QHash<quint32, PipeWireNode>& nodes() const { return m_nodes; }

signals:
    // A node came, went or changed its state.
    void changed();
    // The connection to PipeWire was lost or made again.
    void connectionChanged();

private:
    friend struct PipeWireNodesEvents;

    void addGlobal(quint32 id, const char* type, const spa_dict* props);
    void removeGlobal(quint32 id);
    void updateNode(quint32 id, const pw_node_info& info);
    void dispatch();
    bool connectToDaemon();
    void reconnect();
    void watchForDaemon();
    void lose();
    void tearDown();

    pw_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_registry* m_registry = nullptr;
    std::unique_ptr<spa_hook> m_coreHook;
    std::unique_ptr<spa_hook> m_registryHook;
    QSocketNotifier* m_notifier = nullptr;
    // Watches PipeWire's folder while it does not run.
    QFileSystemWatcher* m_folder = nullptr;
    // The nodes bound so far and what they said, by global id.
    std::unordered_map<quint32, std::unique_ptr<PipeWireBoundNode>> m_bound;
    QHash<quint32, PipeWireNode> m_nodes;
    // Each client's process as the server saw it connect.
    QHash<quint32, qint64> m_clientProcess;
};
