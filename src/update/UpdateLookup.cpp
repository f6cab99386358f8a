/*
 * Fetches the version feed and turns the reply into an update state. fetch() sends one request
 * bounded in time, size and redirects, and gathers the body as it arrives. A complete reply goes
 * to judge(), which checks its two members and compares the versions part by part; whatever cuts
 * the request short ends as failed.
 */
#include "update/UpdateLookup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Reads one piece of a version: "12" gives 12 and "-3" gives -3, while "3b", a lone sign or a
// number too large for 64 bits gives 0.
qint64 number(QStringView piece)
{
    const QStringView digits =
        piece.startsWith(u'+') || piece.startsWith(u'-') ? piece.mid(1) : piece;
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

UpdateLookup::UpdateLookup(QUrl feed, std::chrono::milliseconds timeout, QString runningVersion)
    : m_feed(std::move(feed))
    , m_timeout(timeout)
    , m_runningVersion(std::move(runningVersion))
{}

void UpdateLookup::fetch(std::function<void(const UpdateState&)> done)
{
    QNetworkRequest request(m_feed);
    // The answer must be the feed's present one, so the cache is neither read nor written.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects may keep or raise the transport's safety, never lower it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Kovani"));

    QNetworkReply* reply = m_network.get(request);
    // One byte over the limit is enough to tell a body that is too long from one that just fits.
    reply->setReadBufferSize(maxBodyBytes + 1);
    // Shared, because the copies of take held by the two connections must fill the same buffer.
    auto body = std::make_shared<QByteArray>();

    // Qt's own transfer time-out only measures silence; this one bounds the whole request.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_timeout);

    // A body announced as too long is dropped before it is read. The length may be missing, so
    // take() counts the bytes as well.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBodyBytes)
            reply->abort();
    });
    // Never holds more than 65537 bytes: at 65536 it still reads one more, and that byte causes
    // the abort.
    auto take = [reply, body] {
        while (reply->bytesAvailable() > 0 && body->size() <= maxBodyBytes)
            body->append(reply->read(maxBodyBytes + 1 - body->size()));
        if (body->size() > maxBodyBytes)
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, body, take, done = std::move(done), running = m_runningVersion] {
                         // The reply is still emitting its signal here, so it may only be deleted
                         // later.
                         reply->deleteLater();
                         // Bytes may be left since the last readyRead. They can push the body over
                         // the limit, which is why its size is tested again below.
                         if (reply->error() == QNetworkReply::NoError)
                             take();
                         const int status =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         const bool complete = reply->error() == QNetworkReply::NoError &&
                                               status == 200 && body->size() <= maxBodyBytes;
                         done(complete ? judge(*body, running) : UpdateState::failed());
                     });
}

UpdateState UpdateLookup::judge(const QByteArray& body, const QString& runningVersion)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A missing member reads as undefined, not as a string, and so fails the check below.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return UpdateState::failed();
    const QJsonValue version = document.object().value(u"version");
    const QJsonValue address = document.object().value(u"url");
    if (!version.isString() || !address.isString())
        return UpdateState::failed();
    // The address ends up in the user's browser, so only a web page is offered.
    const QUrl url(address.toString(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return UpdateState::failed();
    // An equal or older version in the feed both count as current.
    if (isNewer(version.toString(), runningVersion))
        return UpdateState::available(version.toString(), url);
    return UpdateState::current();
}

QUrl UpdateLookup::configuredFeed()
{
    return QUrl(QStringLiteral(KOVANI_UPDATE_FEED), QUrl::StrictMode);
}

QString UpdateLookup::builtVersion()
{
    // A project without a version leaves KOVANI_VERSION empty.
    const QString version = QStringLiteral(KOVANI_VERSION);
    // Against "0", a feed version with any part above zero, such as 0.1, is newer.
    return version.isEmpty() ? QStringLiteral("0") : version;
}

QList<qint64> UpdateLookup::parts(const QString& version)
{
    QList<qint64> numbers;
    // "1..2" gives 1 and 2, and "1.x.3" gives 1, 0 and 3.
    for (QStringView piece : QStringView(version).split(u'.', Qt::SkipEmptyParts))
        numbers.append(number(piece));
    return numbers;
}

bool UpdateLookup::isNewer(const QString& candidate, const QString& base)
{
    const QList<qint64> candidateParts = parts(candidate);
    const QList<qint64> baseParts = parts(base);
    // The shorter version is padded with zeros, so 1.2 equals 1.2.0. Parts compare as numbers:
    // 1.10 is newer than 1.9, as 10 is above 9. The first difference decides.
    for (qsizetype i = 0; i < std::max(candidateParts.size(), baseParts.size()); ++i) {
        const qint64 ours = candidateParts.value(i, 0);
        const qint64 theirs = baseParts.value(i, 0);
        if (ours != theirs)
            return ours > theirs;
    }
    return false;
}

bool UpdateLookup::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    // QUrl keeps the scheme in lower case, so "HTTPS" matches too.
    return url.isValid() && (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}
