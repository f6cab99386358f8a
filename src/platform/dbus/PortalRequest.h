#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QDBusMessage;

// The answer to one call to the desktop portal at a time: the Response signal on the request's
// own path, taken from the portal alone and handed on once, with the response code (0 done,
// 1 cancelled, 2 failed) and the results.
class PortalRequest final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(uint response, const QVariantMap& results)>;

    PortalRequest(QDBusConnection bus, Handler handler, QObject* parent = nullptr);
    ~PortalRequest() override;

    // Drops any answer still awaited and listens for the next one: returns the token for the
    // call's "handle_token" option. The portal builds the request's path from the token and
    // this client's bus name, so the answer is listened for before the call can bring it.
    QString expect(const QString& name);
    // An older portal picks its own path and returns it from the call: the answer still
    // awaited is listened for there instead.
    void moveTo(const QString& path);
    void drop();
    bool awaiting() const { return !m_path.isEmpty(); }

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void listen(const QString& path);

    QDBusConnection m_bus;
    Handler m_handler;
    QString m_path;
    int m_tokens = 0;
};
