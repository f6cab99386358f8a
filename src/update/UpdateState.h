#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// What the last update check found. Views bind its texts as functions of the state and the
// language, so they follow every change of the state they are read from.
class UpdateState {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind)
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QUrl url READ url)

public:
    enum class Kind { idle, checking, current, available, failed };
    Q_ENUM(Kind)

    UpdateState() = default;
    static UpdateState idle() { return UpdateState(Kind::idle); }
    static UpdateState checking() { return UpdateState(Kind::checking); }
    static UpdateState current() { return UpdateState(Kind::current); }
    static UpdateState available(const QString& version, const QUrl& url);
    static UpdateState failed() { return UpdateState(Kind::failed); }

    Kind kind() const { return m_kind; }
    // The offered version and address; empty unless the state is available.
    QString version() const { return m_version; }
    QUrl url() const { return m_url; }

    bool operator==(const UpdateState& other) const = default;

    // The check button's title.
    Q_INVOKABLE QString checkTitle(bool chinese) const;
    // The download button's title; empty unless a newer version is offered.
    Q_INVOKABLE QString downloadTitle(bool chinese) const;
    // The line under the buttons; empty while idle or checking.
    Q_INVOKABLE QString note(bool chinese) const;
    // The menu panel's entry for a newer version; empty unless one is offered.
    Q_INVOKABLE QString releaseEntry(bool chinese) const;

private:
    explicit UpdateState(Kind kind)
        : m_kind(kind)
    {}

    Kind m_kind = Kind::idle;
    QString m_version;
    QUrl m_url;
};
