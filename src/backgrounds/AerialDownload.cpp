#include "backgrounds/AerialDownload.h"

#include "engine/AtomicFile.h"
#include "engine/DelayedCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtEndian>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 readBufferSize = qint64{1024} * 1024;
const QLatin1String stagingSuffix(".partial");
constexpr qsizetype headSize = 8;

bool isSuccess(const QNetworkReply& reply)
{
    // A reply without an HTTP status converts to 0 and fails the range check, even when it carries
    // no error.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

// A server that hangs up early can still end in NoError, so the announced length is checked
// too. Qt counts the length before it undoes a content encoding, hence only for plain bodies.
// The body's length as announced, when it counts the bytes that arrive; else -1.
qint64 announcedLength(const QNetworkReply& reply)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!announced.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return -1;
    return announced.toLongLong();
}

bool isWhole(const QNetworkReply& reply, qint64 received)
{
    const qint64 announced = announcedLength(reply);
    return announced < 0 || announced == received;
}

// Error pages and web pages come as text, whatever their size.
bool isText(const QNetworkReply& reply)
{
    const QByteArray type =
        reply.header(QNetworkRequest::ContentTypeHeader).toByteArray().toLower();
    return type.trimmed().startsWith("text/") || type.contains("html") || type.contains("xml") ||
           type.contains("json");
}

} // namespace

AerialDownload::AerialDownload(QNetworkAccessManager& network, const QUrl& source,
                               const QString& destination, DelayedCalls& later,
                               std::chrono::milliseconds limit, qint64 byteLimit, QObject* parent)
    : QObject(parent)
    , m_destination(destination)
    , m_byteLimit(byteLimit)
{
    QDir().mkpath(QFileInfo(destination).absolutePath());
    const int fd = AtomicFile::createFresh(destination, stagingSuffix, m_stagingPath);
    if (fd < 0 || !m_staging.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        discardStaging();
        QMetaObject::invokeMethod(this, &AerialDownload::finished, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = network.get(request);
    m_reply->setReadBufferSize(readBufferSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &AerialDownload::checkHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &AerialDownload::writeArrived);
    connect(m_reply, &QNetworkReply::finished, this, &AerialDownload::complete,
            Qt::QueuedConnection);
    // Once complete there is no reply left, and the limit passes unnoticed.
    later.after(int(limit.count()), this, [this] { giveUp(); });
}

AerialDownload::~AerialDownload()
{
    if (m_reply) {
        // Disconnected first, so that the abort does not call back into an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    discardStaging();
}

void AerialDownload::removeStaleStaging(const QString& folder)
{
    QDir dir(folder);
    const QStringList stale =
        dir.entryList({QLatin1String("*") + stagingSuffix},
                      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : stale)
        dir.remove(name); // a link is removed itself, never its target
}

bool AerialDownload::startsLikeVideo(QByteArrayView head)
{
    // Such a file is a chain of boxes, each a 32-bit size (0: to the end, 1: a 64-bit size
    // follows) and a four-letter type; the first is one of these.
    static const QList<QByteArrayView> firstBoxes{"ftyp", "moov", "mdat", "wide",
                                                  "free", "skip", "pnot", "uuid"};
    if (head.size() < headSize)
        return false;
    const auto size = qFromBigEndian<quint32>(head.data());
    return (size == 0 || size == 1 || size >= headSize) && firstBoxes.contains(head.sliced(4, 4));
}

void AerialDownload::checkHeaders()
{
    const qint64 announced = announcedLength(*m_reply);
    if (isText(*m_reply) || announced > m_byteLimit)
        giveUp();
}

void AerialDownload::writeArrived()
{
    const QByteArray chunk = m_reply->readAll();
    if (m_refused)
        return;
    m_received += chunk.size();
    if (m_head.size() < headSize)
        m_head += chunk.left(headSize - m_head.size());
    const qint64 announced = announcedLength(*m_reply);
    if (m_received > m_byteLimit || (announced >= 0 && m_received > announced) ||
        m_staging.write(chunk) != chunk.size())
        giveUp();
}

void AerialDownload::complete()
{
    if (m_reply) {
        if (m_reply->isOpen())
            writeArrived();
        m_staging.close();
        const qint64 received = QFileInfo(m_stagingPath).size();
        const bool transferred = isSuccess(*m_reply) && isWhole(*m_reply, received);
        m_reply->deleteLater();
        m_reply = nullptr;
        if (transferred && !m_refused && m_staging.error() == QFileDevice::NoError &&
            received > smallestCompleteSize && startsLikeVideo(m_head)) {
            // rename(2) replaces a stale copy atomically; QFile::rename refuses to.
            if (std::rename(QFile::encodeName(m_stagingPath).constData(),
                            QFile::encodeName(m_destination).constData()) == 0)
                m_stagingPath.clear();
        }
    }
    discardStaging();
    emit finished();
}

void AerialDownload::giveUp()
{
    // abort() emits the reply's finished signal, which completes this download.
    m_refused = true;
    if (m_reply)
        m_reply->abort();
}

void AerialDownload::discardStaging()
{
    m_staging.close();
    if (m_stagingPath.isEmpty())
        return;
    QFile::remove(m_stagingPath);
    m_stagingPath.clear();
}
