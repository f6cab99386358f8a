#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Sway headless with two 1920×1080 outputs side by side and XWayland, as the compositor test
// runs it: drawn with pixman, without direct scan-out, in a runtime folder of its own, and as
// nobody when started by root (sway refuses to run as root), as are the clients started with
// asUser().
class SwayHeadless {
public:
    ~SwayHeadless();
    // Starts sway and waits until it gives its programs a Wayland and an X display; false, with
    // the reason, when it did not.
    bool start(QString& error);
    // What a client of this session runs with: its displays, runtime folder and home.
    QProcessEnvironment clientEnvironment() const { return m_client; }
    // The program and arguments that run the given command as the session's user.
    static QStringList asUser(const QStringList& command);
    qint64 compositorPid() const { return m_sway.processId(); }
    // Xwayland's process, which sway starts for the first X client; 0 while there is none.
    qint64 xwaylandPid() const;

private:
    bool swaymsg(const QStringList& arguments, QString& error);
    static QString giveToUser(const QString& path);

    QTemporaryDir m_folder;
    QProcess m_sway;
    QProcessEnvironment m_client;
    QString m_display;
};
