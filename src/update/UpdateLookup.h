#pragma once

#include "update/UpdateState.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

// Asks the version feed whether a newer version exists. The feed is a small JSON object with the
// string members "version" and "url"; only a 200 reply whose address is a web page counts.
class UpdateLookup {
public:
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds(8);
    // A feed is a few dozen bytes; anything past this is not a feed.
    static constexpr qint64 maxBodyBytes = qint64{64} * 1024;
    static constexpr int maxRedirects = 3;

    explicit UpdateLookup(QUrl feed = configuredFeed(),
                          std::chrono::milliseconds timeout = defaultTimeout,
                          QString runningVersion = builtVersion());

    // One request; done receives available, current or failed on the main thread. Nothing is
    // delivered once the lookup is gone.
    void fetch(std::function<void(const UpdateState&)> done);
    // Without a feed there is nothing to ask.
    bool hasFeed() const { return !m_feed.isEmpty(); }

    // What a complete feed body says against the running version.
    static UpdateState judge(const QByteArray& body, const QString& runningVersion);

    // The feed address chosen at configure time; empty when none was.
    static QUrl configuredFeed();
    // The version this build carries, or "0" when it carries none.
    static QString builtVersion();

    // The numbers of a dotted version; empty pieces are dropped, unreadable ones count as 0.
    static QList<qint64> parts(const QString& version);
    static bool isNewer(const QString& candidate, const QString& base);

    // An http or https address with a host: the only kind the browser is ever asked to open.
    static bool isWebAddress(const QUrl& url);

private:
    QNetworkAccessManager m_network;
    QUrl m_feed;
    std::chrono::milliseconds m_timeout;
    QString m_runningVersion;
};
