/*
 * Registers one global shortcut with the desktop portal and reports when it is pressed. bind()
 * sends CreateSession, whose Response brings the session handle; sessionCreated() then sends
 * BindShortcuts, and the Response to that ends in bound(true). m_step records which of the two
 * answers is due, and the single m_request listens for one at a time. An error on the way leads to
 * fail() and bound(false), and a portal that leaves the bus during or after registration leads to
 * lost(). Presses count only once m_step is bound.
 */
#include "platform/hotkey/PortalShortcuts.h"

#include "platform/dbus/DesktopPortal.h"
#include "platform/dbus/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <array>

namespace {

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// A fixed session token: Plasma 5.27 keys the registration on it.
const QString sessionToken = QStringLiteral("kovani");

// One entry of the portal's shortcut list, sent as a structure of a string and a string-to-variant
// map. The two operators below must keep the same field order, since that order is the wire
// format.
struct PortalShortcut {
    QString id;
    QVariantMap options;
};
using PortalShortcutList = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

// Nothing here reads a shortcut back, but qDBusRegisterMetaType() needs both operators to compile.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

// Spells a key by its XKB keysym name, which differs in places from Qt's own: "BackSpace",
// "Page_Up". Letters come out in lower case, so Key_C gives "c", and Key_F5 gives "F5" by its
// distance from Key_F1. A key without a name here gives an empty string, which triggerOf() takes
// as no trigger.
QString keyName(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return {QChar(u'a' + (key - Qt::Key_A))};
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return {QChar(u'0' + (key - Qt::Key_0))};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral("space");
    case Qt::Key_Return:
        return QStringLiteral("Return");
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Escape:
        return QStringLiteral("Escape");
    case Qt::Key_Backspace:
        return QStringLiteral("BackSpace");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_Home:
        return QStringLiteral("Home");
    case Qt::Key_End:
        return QStringLiteral("End");
    case Qt::Key_PageUp:
        return QStringLiteral("Page_Up");
    case Qt::Key_PageDown:
        return QStringLiteral("Page_Down");
    case Qt::Key_Left:
        return QStringLiteral("Left");
    case Qt::Key_Up:
        return QStringLiteral("Up");
    case Qt::Key_Right:
        return QStringLiteral("Right");
    case Qt::Key_Down:
        return QStringLiteral("Down");
    case Qt::Key_Print:
        return QStringLiteral("Print");
    case Qt::Key_Pause:
        return QStringLiteral("Pause");
    default:
        return {};
    }
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PortalShortcut)
Q_DECLARE_METATYPE(PortalShortcutList)

const QString PortalShortcuts::shortcutId = QStringLiteral("rest");

PortalShortcuts::PortalShortcuts(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_watcher(new QDBusServiceWatcher(DesktopPortal::service, m_bus,
                                        QDBusServiceWatcher::WatchForUnregistration, this))
    , m_request(new PortalRequest(
          m_bus, [this](uint response, const QVariantMap& results) { answered(response, results); },
          this))
{
    // Both types must be registered before a call can carry them, so this comes ahead of any
    // bind().
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
    // The session went away with the portal, so it is forgotten without a Close call. The state is
    // reset before lost() is emitted, so a slot may call bind() straight away.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (m_step == Step::none)
            return;
        m_request->drop();
        m_step = Step::none;
        m_session.clear();
        emit lost();
    });
    m_bus.connect(DesktopPortal::service, DesktopPortal::path, shortcutsInterface,
                  QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
}

// The body runs before QObject's destructor deletes the children, so m_request is still there for
// close() to use.
PortalShortcuts::~PortalShortcuts()
{
    close();
}

// Reads the interface's version property only to see whether the read succeeds; the number itself
// is ignored. The answer comes later through offered().
void PortalShortcuts::probe()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                emit offered(!call->isError());
            });
}

// Starts over each time: the earlier session is closed before a new one is asked for. Without a
// chord, or with one that has no portal spelling, the shortcut is registered without a preferred
// trigger.
void PortalShortcuts::bind(const std::optional<KeyChord>& chord)
{
    close();
    m_chord = chord;
    // Listened for before the call is made, so an answer that comes at once is not missed.
    const QString token = m_request->expect(QStringLiteral("create"));
    m_step = Step::creating;
    // The shortcut list travels in these options and again as an argument of BindShortcuts, both
    // times built from m_chord.
    QVariantMap options = shortcutsOption();
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("session_handle_token"), sessionToken);
    QDBusMessage create =
        QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                       shortcutsInterface, QStringLiteral("CreateSession"));
    create << options;
    callOrFail(create);
}

// Ends whatever is under way without emitting a signal. The awaited answer is dropped first, so it
// can no longer move m_step on. A repeated call finds m_session empty and sends nothing.
void PortalShortcuts::close()
{
    m_request->drop();
    if (!m_session.isEmpty()) {
        m_bus.asyncCall(QDBusMessage::createMethodCall(
            DesktopPortal::service, m_session, QStringLiteral("org.freedesktop.portal.Session"),
            QStringLiteral("Close")));
    }
    m_session.clear();
    m_step = Step::none;
}

// Modifiers come in the fixed order of the table, then the key: Ctrl+Alt+R gives "CTRL+ALT+r". An
// unnamed key gives an empty string even when modifiers are set.
QString PortalShortcuts::triggerOf(const KeyChord& chord)
{
    const QString key = keyName(chord.key);
    if (key.isEmpty())
        return {};
    QStringList parts;
    const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> names{{
        {Qt::ControlModifier, "CTRL"},
        {Qt::AltModifier, "ALT"},
        {Qt::ShiftModifier, "SHIFT"},
        {Qt::MetaModifier, "LOGO"},
    }};
    for (const auto& [modifier, name] : names) {
        if (chord.modifiers & modifier)
            parts << QLatin1String(name);
    }
    parts << key;
    return parts.join(u'+');
}

QVariantMap PortalShortcuts::shortcutsOption() const
{
    QVariantMap options{{QStringLiteral("description"), QStringLiteral("Start a rest")}};
    if (m_chord) {
        if (const QString trigger = triggerOf(*m_chord); !trigger.isEmpty())
            options.insert(QStringLiteral("preferred_trigger"), trigger);
    }
    return {{QStringLiteral("shortcuts"),
             QVariant::fromValue(PortalShortcutList{{shortcutId, options}})}};
}

// PortalRequest has stopped listening before it calls this, so sessionCreated() can at once expect
// the next answer. Cancelled (1) and failed (2) both end as bound(false).
void PortalShortcuts::answered(uint response, const QVariantMap& results)
{
    if (response != 0) {
        fail();
        return;
    }
    if (m_step == Step::creating) {
        sessionCreated(results);
    } else if (m_step == Step::binding) {
        m_step = Step::bound;
        emit bound(true);
    }
}

void PortalShortcuts::sessionCreated(const QVariantMap& results)
{
    // The handle is accepted as an object path or as a plain string. When it is absent both ways
    // give an empty path, and without a session there is nothing to bind to.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                     : handle.toString();
    if (m_session.isEmpty()) {
        fail();
        return;
    }
    // Each request needs its own token; the counter in PortalRequest makes them differ, as in
    // "kovani_create_1" and then "kovani_bind_2".
    const QString token = m_request->expect(QStringLiteral("bind"));
    m_step = Step::binding;
    QDBusMessage bindCall =
        QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                       shortcutsInterface, QStringLiteral("BindShortcuts"));
    bindCall << QVariant::fromValue(QDBusObjectPath(m_session))
             << shortcutsOption().value(QStringLiteral("shortcuts")) << QString()
             << QVariantMap{{QStringLiteral("handle_token"), token}};
    callOrFail(bindCall);
}

// The call's own answer is only the request's handle; an error ends the registration.
void PortalShortcuts::callOrFail(const QDBusMessage& call)
{
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                // Success needs no action here, because the outcome arrives through m_request.
                if (pending->isError())
                    fail();
            });
}

void PortalShortcuts::onActivated(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // A press that arrives before the binding is confirmed is ignored. From then on m_session is
    // not empty, so an argument that holds no object path cannot match it below.
    if (m_step != Step::bound || arguments.size() < 2)
        return;
    const QString session = arguments[0].value<QDBusObjectPath>().path();
    if (session == m_session && arguments[1].toString() == shortcutId)
        emit activated();
}

// The check for none keeps a second error, or one arriving after close(), from emitting
// bound(false) again. m_session is kept, so the next close() still ends a session that was created
// but not bound.
void PortalShortcuts::fail()
{
    if (m_step == Step::none)
        return;
    m_request->drop();
    m_step = Step::none;
    emit bound(false);
}
