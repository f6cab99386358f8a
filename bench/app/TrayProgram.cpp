/*
 * Runs one program in its own home and times it until the desktop's watcher reports its icon.
 * Settings, log and environment all come from that home, so writeSettings() has to come before
 * start() for the program to find them. The desktop is held by reference: it must outlive this
 * object, and its tray must be up before start().
 */
#include "TrayProgram.h"

#include "PrivateDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

constexpr int iconTimeoutMs = 15000;
constexpr qsizetype tailChars = 2000;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TrayProgram::TrayProgram(PrivateDesktop& desktop, QString program)
    : m_desktop(desktop)
    , m_program(std::move(program))
{}

bool TrayProgram::writeSettings(const QJsonObject& document)
{
    const QString path = m_home.settingsFile();
    QFile file(path);
    // The folder comes first, because opening a QFile does not create missing parent folders.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(document).toJson()) > 0;
}

QJsonObject TrayProgram::settings() const
{
    return QJsonDocument::fromJson(readAll(m_home.settingsFile())).object();
}

std::optional<double> TrayProgram::start()
{
    if (!m_home.isValid())
        return std::nullopt;
    QProcess& process = m_process.process();
    process.setProcessEnvironment(m_home.applyTo(m_desktop.environment()));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(m_home.logFile());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Started before the launch, so the time includes creating the process.
    QElapsedTimer clock;
    clock.start();
    if (!m_process.start(m_program, {}))
        return std::nullopt;
    // Set before the wait, since the watcher tells the icon by this process id.
    m_pid = process.processId();
    const std::optional<xcb_window_t> icon = m_desktop.watcher().waitForIcon(m_pid, iconTimeoutMs);
    if (!icon)
        return std::nullopt;
    m_icon = *icon;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

QString TrayProgram::outputTail() const
{
    return QString::fromLocal8Bit(readAll(m_home.logFile()).right(tailChars));
}
