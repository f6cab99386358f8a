#pragma once

#include "engine/LoginItem.h"

#include <QString>

// Opening at login through the XDG autostart entry "autostart/org.kovani.kovani.desktop" in the
// user's configuration folder. Its state is read from the file every time; nothing is kept.
class AutostartEntry final : public LoginItem {
public:
    // configHome: the user's configuration folder ($XDG_CONFIG_HOME, normally ~/.config).
    // program: the absolute path of the installed binary the entry starts.
    AutostartEntry(const QString& configHome, QString program);

    static QString defaultConfigHome();

    // Enabled while the file exists, its Exec starts a program that is there, and neither
    // Hidden=true nor X-GNOME-Autostart-enabled=false turns it off.
    Status status() const override;
    // Writes the entry atomically or removes it; removing an absent entry succeeds.
    bool setEnabled(bool on) override;
    // The autostart folder, with the home folder written as ~.
    QString location() const override;

    const QString& path() const { return m_path; }

private:
    void moveOlderEntry() const;
    bool write() const;

    QString m_folder;
    QString m_path;
    QString m_program;
};
