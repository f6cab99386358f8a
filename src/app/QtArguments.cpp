/*
 * Works out which platform Qt is asked for and builds the argc and argv that carry the request.
 * Both static methods rest on one lookup, in which the command line outranks the environment. The
 * constructor passes the given arguments through withPreferredPlatform and then takes raw pointers
 * into the result.
 */
#include "app/QtArguments.h"

namespace {

bool isPlatformOption(const QByteArray& argument)
{
    return argument == "-platform" || argument == "--platform";
}

// The platform named on the command line, else in QT_QPA_PLATFORM; empty when neither names one.
QByteArray chosenPlatform(const QByteArrayList& arguments, const QProcessEnvironment& environment)
{
    // Starts past the program name and stops one short of the end, so an option with no value
    // after it counts as not given.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isPlatformOption(arguments[i]))
            return arguments[i + 1];
    }
    return environment.value(QStringLiteral("QT_QPA_PLATFORM")).toUtf8();
}

bool isWaylandSession(const QProcessEnvironment& environment)
{
    return !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
}

bool hasXDisplay(const QProcessEnvironment& environment)
{
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty();
}

} // namespace

QtArguments::QtArguments(int argc, char** argv, const QProcessEnvironment& environment)
{
    QByteArrayList given;
    for (int i = 0; i < argc; ++i)
        given << QByteArray(argv[i]);
    m_arguments = withPreferredPlatform(given, environment);
    // These point into the byte arrays' own buffers, so m_arguments must not change afterwards.
    for (QByteArray& argument : m_arguments)
        m_pointers.push_back(argument.data());
    // argv ends in a null pointer that argc does not count.
    m_pointers.push_back(nullptr);
    m_argc = int(m_arguments.size());
}

QByteArrayList QtArguments::withPreferredPlatform(QByteArrayList arguments,
                                                  const QProcessEnvironment& environment)
{
    if (arguments.isEmpty() || !chosenPlatform(arguments, environment).isEmpty() ||
        !isWaylandSession(environment) || !hasXDisplay(environment))
        return arguments;
    arguments.insert(1, QByteArrayLiteral("-platform"));
    arguments.insert(2, QByteArrayLiteral("xcb;wayland"));
    return arguments;
}

bool QtArguments::choosesWayland(const QByteArrayList& arguments,
                                 const QProcessEnvironment& environment)
{
    const QByteArray platform = chosenPlatform(arguments, environment);
    // The first entry of a list decides: "wayland;xcb" counts as Wayland, "xcb;wayland" does not.
    if (!platform.isEmpty())
        return platform.startsWith("wayland");
    return isWaylandSession(environment) && !hasXDisplay(environment);
}
