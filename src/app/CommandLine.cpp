/*
 * Carries out one command line verb against the instance on the session bus and gives back an exit
 * status, or nothing when the arguments are meant for starting the application. The verb is picked
 * first and the number of its arguments checked before any method call goes out. Most verbs then
 * become a single blocking call, while status reads the State property and, when following, stays
 * in an event loop to print changes. Failures end as one line on stderr, with status 1 for a
 * failed call and 2 for a misused command.
 */
#include "app/CommandLine.h"

#include "app/ControlService.h"
#include "app/ControlState.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr int callTimeoutMs = 5000;
constexpr int failed = 1;
constexpr int misused = 2;

void print(FILE* stream, const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stream);
    // Into a pipe stdout is fully buffered, so without the flush a reader of status --follow would
    // not see each line as it comes.
    std::fflush(stream);
}

// Hands the status back so that a caller can report and leave in one return statement.
int fail(const QString& reason, int status = failed)
{
    print(stderr, u"kovani: " + reason);
    return status;
}

// Nested maps come off the bus still marshalled.
QVariant plain(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        // Only maps are unpacked; an argument of another marshalled type falls through and is
        // returned as it came.
        if (argument.currentType() == QDBusArgument::MapType) {
            auto map = qdbus_cast<QVariantMap>(argument);
            for (QVariant& entry : map)
                entry = plain(entry);
            return map;
        }
    }
    // A variant is peeled and its content goes through again: a variant around a map holding
    // another map comes out as plain maps at both levels.
    if (value.canConvert<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    return value;
}

QString formatted(const QVariantMap& state, bool json)
{
    // Compact JSON has no line breaks, so with --follow each line is one whole object.
    return json ? QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(state))
                                        .toJson(QJsonDocument::Compact))
                : ControlState::describe(state);
}

// The running instance, reached over the session bus.
class Instance {
public:
    explicit Instance(QString serviceName)
        : m_service(std::move(serviceName))
        , m_bus(QDBusConnection::sessionBus())
    {}

    QDBusConnection& bus() { return m_bus; }
    const QString& service() const { return m_service; }

    // Calls the method; the reason it failed, or nothing.
    std::optional<QString> call(const QString& interface, const QString& method,
                                const QVariantList& arguments, QVariantList* answer = nullptr)
    {
        if (!m_bus.isConnected())
            return QStringLiteral("there is no session bus, so Kovani cannot be reached");
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, ControlService::objectPath,
                                                              interface, method);
        message.setArguments(arguments);
        // Keeps the bus from launching a service for the name, so a verb such as quit never starts
        // the program it is meant for.
        message.setAutoStartService(false);
        // Blocks without running the event loop, for at most callTimeoutMs; signals that arrive
        // meanwhile reach their slots only once exec() runs.
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // Both names mean that nobody owns the service name, which gets a plainer message than
            // the bus's own text.
            if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown" ||
                reply.errorName() == u"org.freedesktop.DBus.Error.NameHasNoOwner")
                return QStringLiteral("Kovani is not running");
            return reply.errorMessage();
        }
        // Written only on success; after a failure the caller's list is as it was.
        if (answer)
            *answer = reply.arguments();
        return std::nullopt;
    }

    std::optional<QString> state(QVariantMap& into)
    {
        QVariantList answer;
        if (auto failure =
                call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                     {ControlService::interfaceName, QStringLiteral("State")}, &answer))
            return failure;
        // An empty reply, or a value that is no map, gives an empty map and not a failure.
        into = answer.isEmpty() ? QVariantMap() : plain(answer.first()).toMap();
        return std::nullopt;
    }

private:
    QString m_service;
    QDBusConnection m_bus;
};

// Hands the instance's PropertiesChanged signals on; the bus reaches only named slots.
class StateFollower : public QObject {
    Q_OBJECT

public:
    // Must be set before the signal is connected: receive() calls it unchecked, and an empty
    // std::function throws.
    std::function<void(const QDBusMessage&)> changed;

public slots:
    void receive(const QDBusMessage& message) const { changed(message); }
};

// Success is judged by the absence of an error reply alone; whatever the method returned is
// ignored.
int forward(Instance& instance, const QString& method, const QVariantList& arguments = {})
{
    if (const auto failure = instance.call(ControlService::interfaceName, method, arguments))
        return fail(*failure);
    return 0;
}

int status(Instance& instance, const QStringList& options)
{
    bool json = false;
    bool follow = false;
    for (const QString& option : options) {
        // Options may come in either order or repeated; an unknown one ends the command before any
        // call is made.
        if (option == u"--json")
            json = true;
        else if (option == u"--follow")
            follow = true;
        else
            return fail(u"status takes --json and --follow, not “" + option + u"”", misused);
    }
    if (!follow) {
        QVariantMap state;
        if (const auto failure = instance.state(state))
            return fail(*failure);
        print(stdout, formatted(state, json));
        return 0;
    }

    // A line for every change until the instance leaves the bus. The changes are listened to
    // before the state is read, so none falls between the two; one that repeats it is not shown.
    QString last;
    QDBusServiceWatcher watcher(instance.service(), instance.bus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    // This ends the exec() below, so following finishes with status 0 when the instance goes away.
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, qApp,
                     &QCoreApplication::quit);
    StateFollower follower;
    follower.changed = [&](const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        // PropertiesChanged carries the interface name first and the changed properties second;
        // signals about other interfaces on the same object are skipped.
        if (arguments.size() < 2 || arguments[0].toString() != ControlService::interfaceName)
            return;
        const QVariantMap changedProperties = plain(arguments[1]).toMap();
        if (!changedProperties.contains(QStringLiteral("State")))
            return;
        const QString line =
            formatted(plain(changedProperties.value(QStringLiteral("State"))).toMap(), json);
        // Compares the formatted text, so a change that the chosen format does not show prints
        // nothing.
        if (line != last)
            print(stdout, line);
        last = line;
    };
    // The slot is looked up by this text, so it must keep matching receive()'s name and parameter
    // type.
    if (!instance.bus().connect(instance.service(), ControlService::objectPath,
                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("PropertiesChanged"), &follower,
                                SLOT(receive(QDBusMessage))))
        return fail(QStringLiteral("cannot follow Kovani's state on the session bus"));
    if (const auto failure =
            instance.call(ControlService::interfaceName, QStringLiteral("Follow"), {}))
        return fail(*failure);
    QVariantMap state;
    if (const auto failure = instance.state(state))
        return fail(*failure);
    // Set before the event loop starts, so that changes queued during the calls above are compared
    // with the state printed here.
    last = formatted(state, json);
    print(stdout, last);
    return QCoreApplication::exec();
}

} // namespace

namespace CommandLine {

QString usage()
{
    return QStringLiteral(
        "Usage: kovani [VERB]\n"
        "Without a verb, starts Kovani (or opens the panel of the one running).\n"
        "\n"
        "  rest [eyes|stand]   start a rest that stays open until you end it\n"
        "  done                end the open rest, as its Done button would\n"
        "  later               postpone the open rest by 5 minutes, as Escape would\n"
        "  pause MINUTES       pause every reminder for 15 to 120 minutes\n"
        "  resume              end a pause\n"
        "  panel               open the panel\n"
        "  settings            open the settings\n"
        "  status [--json] [--follow]\n"
        "                      print the state; --follow prints a line each time it changes\n"
        "  quit                quit Kovani\n"
        "  --help, --version");
}

// Nothing means that the caller should go on and start the application; any value is the exit
// status of a finished command.
std::optional<int> run(int argc, char** argv, const QString& serviceName)
{
    if (argc < 2)
        return std::nullopt;
    const QString verb = QString::fromLocal8Bit(argv[1]);
    // Qt's own options, such as -platform or --display, are for starting Kovani.
    const bool ownOption = verb == u"--help" || verb == u"-h" || verb == u"--version";
    // For example, "-platform xcb" leaves here, while "--version" goes on and "rest" is taken as a
    // verb.
    if (verb.startsWith(u'-') && !ownOption)
        return std::nullopt;

    // Made only after the early returns: a process can have just one application object, and a
    // caller that gets nothing back still has to make its own.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(2);
    if (verb == u"--help" || verb == u"-h") {
        print(stdout, usage());
        return 0;
    }
    if (verb == u"--version") {
        print(stdout, QStringLiteral("kovani " KOVANI_VERSION));
        return 0;
    }

    Instance instance(serviceName);
    const auto noArguments = [&](const QString& method) {
        if (!arguments.isEmpty())
            return fail(verb + u" takes no arguments", misused);
        return forward(instance, method);
    };
    if (verb == u"rest") {
        if (arguments.size() > 1)
            return fail(QStringLiteral("rest takes at most one kind: eyes or stand"), misused);
        // Without a kind, value(0) is an empty string, so the method is still called with one
        // argument; the word itself is not checked here.
        return forward(instance, QStringLiteral("Rest"), {arguments.value(0)});
    }
    if (verb == u"pause") {
        bool number = false;
        // A missing or non-numeric argument leaves number false. The range is not checked here:
        // "pause 5" is sent on as 5, and the reply decides.
        const int minutes = arguments.value(0).toInt(&number);
        if (arguments.size() != 1 || !number)
            return fail(QStringLiteral("pause takes a number of minutes, 15 to 120"), misused);
        return forward(instance, QStringLiteral("Pause"), {minutes});
    }
    if (verb == u"status")
        return status(instance, arguments);
    // Verbs that take no arguments, each with the bus method it calls; a new one needs a row here,
    // the array's size raised and a line in usage().
    const std::array<std::pair<const char16_t*, const char*>, 6> plainVerbs{{
        {u"done", "Done"},
        {u"later", "Later"},
        {u"resume", "Resume"},
        {u"panel", "OpenPanel"},
        {u"settings", "OpenSettings"},
        {u"quit", "Quit"},
    }};
    for (const auto& [name, method] : plainVerbs) {
        if (verb == QStringView(name))
            return noArguments(QLatin1String(method));
    }
    return fail(u"no command “" + verb + u"” (see kovani --help)", misused);
}

} // namespace CommandLine

#include "CommandLine.moc"
