#pragma once

#include <QByteArrayList>
#include <QProcessEnvironment>

#include <vector>

// The command line Qt starts with. On a Wayland session that also has an X display, Qt would
// pick its Wayland platform, where a window can neither place itself nor stay above a full-screen
// program; through XWayland the rest windows cover every output. So unless the user chose a
// platform, "-platform xcb;wayland" is added (falling back to Wayland without XWayland). It goes
// in argv, not the environment, so programs Kovani starts do not inherit it.
class QtArguments {
public:
    QtArguments(int argc, char** argv, const QProcessEnvironment& environment);

    static QByteArrayList withPreferredPlatform(QByteArrayList arguments,
                                                const QProcessEnvironment& environment);
    // Whether Qt will run on its Wayland platform: the user chose it, or there is no X display.
    static bool choosesWayland(const QByteArrayList& arguments,
                               const QProcessEnvironment& environment);

    const QByteArrayList& list() const { return m_arguments; }
    // Kept alive as long as the application: Qt holds on to both.
    int& argc() { return m_argc; }
    char** argv() { return m_pointers.data(); }

private:
    QByteArrayList m_arguments;
    std::vector<char*> m_pointers;
    int m_argc = 0;
};
