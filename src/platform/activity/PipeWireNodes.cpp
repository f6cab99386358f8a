#include "platform/activity/PipeWireNodes.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <pipewire/pipewire.h>
#include <string_view>

namespace {

// The classes the waits look at: recordings of sound, and pictures taken or given out.
constexpr std::array watchedClasses{
    std::string_view("Video/Source"),
    std::string_view("Stream/Input/Audio"),
    std::string_view("Stream/Output/Video"),
};

constexpr auto reconnectDelay = std::chrono::seconds(2);

bool watched(const char* mediaClass)
{
    if (!mediaClass)
        return false;
    const std::string_view value(mediaClass);
    return std::ranges::find(watchedClasses, value) != watchedClasses.end();
}

QString text(const spa_dict* props, const char* key)
{
    return QString::fromUtf8(props ? spa_dict_lookup(props, key) : nullptr);
}

qint64 number(const spa_dict* props, const char* key)
{
    return text(props, key).toLongLong();
}

void initPipeWireOnce()
{
    static const bool done = [] {
        pw_init(nullptr, nullptr);
        return true;
    }();
    (void)done;
}

} // namespace

// One bound node: its proxy and the listener on it, destroyed together.
struct PipeWireBoundNode {
    PipeWireNodes* owner = nullptr;
    quint32 id = 0;
    pw_proxy* proxy = nullptr;
    spa_hook listener{};

    PipeWireBoundNode() = default;
    PipeWireBoundNode(const PipeWireBoundNode&) = delete;
    PipeWireBoundNode& operator=(const PipeWireBoundNode&) = delete;
    PipeWireBoundNode(PipeWireBoundNode&&) = delete;
    PipeWireBoundNode& operator=(PipeWireBoundNode&&) = delete;
    ~PipeWireBoundNode()
    {
        spa_hook_remove(&listener);
        pw_proxy_destroy(proxy);
    }
};

// PipeWire's C callbacks, which reach into the class.
struct PipeWireNodesEvents {
    static void nodeInfo(void* data, const pw_node_info* info)
    {
        auto* bound = static_cast<PipeWireBoundNode*>(data);
        bound->owner->updateNode(bound->id, *info);
    }

    static void global(void* data, uint32_t id, uint32_t /*permissions*/, const char* type,
                       uint32_t /*version*/, const spa_dict* props)
    {
        static_cast<PipeWireNodes*>(data)->addGlobal(id, type, props);
    }

    static void globalRemove(void* data, uint32_t id)
    {
        static_cast<PipeWireNodes*>(data)->removeGlobal(id);
    }

    static void coreError(void* data, uint32_t id, int /*seq*/, int res, const char* /*message*/)
    {
        // A broken pipe on the core is PipeWire gone; other errors are about single objects.
        // The connection is torn down after this callback has returned into PipeWire.
        if (id == PW_ID_CORE && res == -EPIPE)
            QMetaObject::invokeMethod(static_cast<PipeWireNodes*>(data), &PipeWireNodes::lose,
                                      Qt::QueuedConnection);
    }

    static const pw_node_events& node()
    {
        static const pw_node_events events = [] {
            pw_node_events table{};
            table.version = PW_VERSION_NODE_EVENTS;
            table.info = nodeInfo;
            return table;
        }();
        return events;
    }

    static const pw_registry_events& registry()
    {
        static const pw_registry_events events = [] {
            pw_registry_events table{};
            table.version = PW_VERSION_REGISTRY_EVENTS;
            table.global = global;
            table.global_remove = globalRemove;
            return table;
        }();
        return events;
    }

    static const pw_core_events& core()
    {
        static const pw_core_events events = [] {
            pw_core_events table{};
            table.version = PW_VERSION_CORE_EVENTS;
            table.error = coreError;
            return table;
        }();
        return events;
    }
};

PipeWireNodes::PipeWireNodes(QObject* parent)
    : QObject(parent)
    , m_coreHook(std::make_unique<spa_hook>())
    , m_registryHook(std::make_unique<spa_hook>())
{
    initPipeWireOnce();
    if (!connectToDaemon())
        watchForDaemon();
}

PipeWireNodes::~PipeWireNodes()
{
    tearDown();
}

bool PipeWireNodes::connectToDaemon()
{
    m_loop = pw_loop_new(nullptr);
    m_context = m_loop ? pw_context_new(m_loop, nullptr, 0) : nullptr;
    // Connecting to a local socket answers at once: refused or missing when no PipeWire runs.
    m_core = m_context ? pw_context_connect(m_context, nullptr, 0) : nullptr;
    if (!m_core) {
        tearDown();
        return false;
    }
    *m_coreHook = {};
    pw_core_add_listener(m_core, m_coreHook.get(), &PipeWireNodesEvents::core(), this);
    m_registry = pw_core_get_registry(m_core, PW_VERSION_REGISTRY, 0);
    *m_registryHook = {};
    pw_registry_add_listener(m_registry, m_registryHook.get(), &PipeWireNodesEvents::registry(),
                             this);

    // The loop's own descriptor becomes readable whenever any of its sources has work.
    m_notifier = new QSocketNotifier(pw_loop_get_fd(m_loop), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PipeWireNodes::dispatch);
    dispatch();
    return true;
}

void PipeWireNodes::reconnect()
{
    if (m_core || !connectToDaemon())
        return;
    delete m_folder;
    m_folder = nullptr;
    emit connectionChanged();
}

void PipeWireNodes::watchForDaemon()
{
    // Where the client library looks for the socket.
    QString folder = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || m_folder)
        return;
    QString socket = qEnvironmentVariable("PIPEWIRE_REMOTE");
    if (socket.isEmpty())
        socket = QStringLiteral("pipewire-0");
    const QString path = QDir(folder).filePath(socket);
    m_folder = new QFileSystemWatcher({folder}, this);
    connect(m_folder, &QFileSystemWatcher::directoryChanged, this, [this, path] {
        if (QFileInfo::exists(path))
            reconnect();
    });
}

void PipeWireNodes::dispatch()
{
    pw_loop_enter(m_loop);
    pw_loop_iterate(m_loop, 0);
    pw_loop_leave(m_loop);
}

void PipeWireNodes::addGlobal(quint32 id, const char* type, const spa_dict* props)
{
    if (std::strcmp(type, PW_TYPE_INTERFACE_Client) == 0) {
        m_clientProcess.insert(id, number(props, PW_KEY_SEC_PID));
        return;
    }
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) != 0 ||
        !watched(props ? spa_dict_lookup(props, PW_KEY_MEDIA_CLASS) : nullptr))
        return;
    auto* proxy = static_cast<pw_proxy*>(
        pw_registry_bind(m_registry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
    if (!proxy)
        return;
    auto bound = std::make_unique<PipeWireBoundNode>();
    bound->owner = this;
    bound->id = id;
    bound->proxy = proxy;
    pw_proxy_add_object_listener(proxy, &bound->listener, &PipeWireNodesEvents::node(),
                                 bound.get());
    m_bound[id] = std::move(bound);
}

void PipeWireNodes::removeGlobal(quint32 id)
{
    m_clientProcess.remove(id);
    m_bound.erase(id);
    if (m_nodes.remove(id))
        emit changed();
}

void PipeWireNodes::updateNode(quint32 id, const pw_node_info& info)
{
    PipeWireNode& node = m_nodes[id];
    if ((info.change_mask & PW_NODE_CHANGE_MASK_PROPS) != 0) {
        node.mediaClass = text(info.props, PW_KEY_MEDIA_CLASS);
        node.name = text(info.props, PW_KEY_NODE_NAME);
        node.fromDevice = text(info.props, PW_KEY_DEVICE_API).size() > 0;
        // Level meters mark their streams as monitors (PipeWire's PulseAudio server does so
        // for peak detection); recorders of the speakers capture a sink.
        node.listensAside = text(info.props, PW_KEY_STREAM_MONITOR) == QLatin1String("true") ||
                            text(info.props, PW_KEY_STREAM_CAPTURE_SINK) == QLatin1String("true");
        // A stream made through the PulseAudio server names its program; a native stream's
        // program is the client that made it.
        node.processId = number(info.props, PW_KEY_APP_PROCESS_ID);
        if (node.processId == 0)
            node.processId =
                m_clientProcess.value(static_cast<quint32>(number(info.props, PW_KEY_CLIENT_ID)));
    }
    node.running = info.state == PW_NODE_STATE_RUNNING;
    emit changed();
}

void PipeWireNodes::lose()
{
    if (!m_core)
        return;
    tearDown();
    if (!m_nodes.isEmpty()) {
        m_nodes.clear();
        emit changed();
    }
    emit connectionChanged();
    // A daemon the system restarts through its socket answers again soon, with the socket
    // file in place all along; one that went for good leaves the folder to be watched.
    QTimer::singleShot(reconnectDelay, this, [this] {
        reconnect();
        if (!m_core)
            watchForDaemon();
    });
}

void PipeWireNodes::tearDown()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_bound.clear();
    if (m_registry) {
        spa_hook_remove(m_registryHook.get());
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(m_registry));
        m_registry = nullptr;
    }
    if (m_core) {
        spa_hook_remove(m_coreHook.get());
        pw_core_disconnect(m_core);
        m_core = nullptr;
    }
    m_clientProcess.clear();
    // Without a connection the context's modules and the loop go too, rather than at exit.
    if (m_context)
        pw_context_destroy(m_context);
    m_context = nullptr;
    if (m_loop)
        pw_loop_destroy(m_loop);
    m_loop = nullptr;
}
