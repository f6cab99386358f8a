#pragma once

#include "engine/KeyChord.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class PortalRequest;
class QDBusServiceWatcher;

// The desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts), where the
// session offers them: one "Start a rest" shortcut, the chord passed as the preferred trigger,
// and its activations. The desktop has the last word on the trigger.
//
// Plasma 5.27 registers shortcuts only from CreateSession's options, later versions on
// BindShortcuts: the shortcut goes in both.
class PortalShortcuts : public QObject {
    Q_OBJECT

public:
    static const QString shortcutId;

    explicit PortalShortcuts(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalShortcuts() override;

    // Asks whether the session's portal offers global shortcuts; answers with offered().
    void probe();
    // Registers the shortcut with this preferred trigger (none: the desktop asks the user),
    // closing any session before.
    void bind(const std::optional<KeyChord>& chord);
    void close();

    // The chord in the shortcuts' own notation ("LOGO+ALT+l"); empty for keys it cannot name.
    static QString triggerOf(const KeyChord& chord);

signals:
    void offered(bool available);
    // The portal registered the shortcut, or refused it.
    void bound(bool registered);
    void activated();
    // The portal left the bus; its shortcuts with it.
    void lost();

private slots:
    void onActivated(const QDBusMessage& message);

private:
    enum class Step { none, creating, binding, bound };

    QVariantMap shortcutsOption() const;
    void answered(uint response, const QVariantMap& results);
    void sessionCreated(const QVariantMap& results);
    void callOrFail(const QDBusMessage& call);
    void fail();

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher;
    PortalRequest* m_request;
    std::optional<KeyChord> m_chord;
    QString m_session;
    Step m_step = Step::none;
};
