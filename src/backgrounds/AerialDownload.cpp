#include "backgrounds/AerialDownload.h"

#include "engine/DelayedCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstdio>

namespace {

constexpr qint64 readBufferSize = 1024 * 1024;

bool isSuccess(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

// A server that hangs up early can still end in NoError, so the announced length is checked
// too. Qt counts the length before it undoes a content encoding, hence only for plain bodies.
bool isWhole(const QNetworkReply& reply, qint64 received)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!announced.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return true;
    return announced.toLongLong() == received;
}

} // namespace

AerialDownload::AerialDownload(QNetworkAccessManager& network, const QUrl& source,
                               const QString& destination, DelayedCalls& later,
                               std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent)
    , m_destination(destination)
    , m_staging(stagingPath(destination))
{
    QDir().mkpath(QFileInfo(destination).absolutePath());
    if (!m_staging.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QMetaObject::invokeMethod(this, &AerialDownload::finished, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = network.get(request);
    m_reply->setReadBufferSize(readBufferSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &AerialDownload::writeArrived);
    connect(m_reply, &QNetworkReply::finished, this, &AerialDownload::complete,
            Qt::QueuedConnection);
    // Once complete there is no reply left, and the limit passes unnoticed.
    later.after(int(limit.count()), this, [this] { giveUp(); });
}

AerialDownload::~AerialDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    discardStaging();
}

QString AerialDownload::stagingPath(const QString& destination)
{
    return destination + QLatin1String(".partial");
}

void AerialDownload::writeArrived()
{
    const QByteArray chunk = m_reply->readAll();
    if (m_staging.write(chunk) != chunk.size())
        giveUp();
}

void AerialDownload::complete()
{
    if (m_reply) {
        if (m_reply->isOpen())
            writeArrived();
        m_staging.close();
        const qint64 received = QFileInfo(m_staging.fileName()).size();
        const bool transferred = isSuccess(*m_reply) && isWhole(*m_reply, received);
        m_reply->deleteLater();
        m_reply = nullptr;
        if (transferred && m_staging.error() == QFileDevice::NoError &&
            received > smallestCompleteSize) {
            // rename(2) replaces a stale copy atomically; QFile::rename refuses to.
            if (std::rename(QFile::encodeName(m_staging.fileName()).constData(),
                            QFile::encodeName(m_destination).constData()) == 0)
                m_staging.setFileName(QString());
        }
    }
    discardStaging();
    emit finished();
}

void AerialDownload::giveUp()
{
    // abort() emits the reply's finished signal, which completes this download.
    if (m_reply)
        m_reply->abort();
}

void AerialDownload::discardStaging()
{
    if (m_staging.fileName().isEmpty())
        return;
    m_staging.close();
    m_staging.remove();
    m_staging.setFileName(QString());
}
