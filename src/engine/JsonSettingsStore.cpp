/*
 * Holds the whole settings document in memory, filled once by the constructor, and answers reads
 * from there. setValue and remove change the memory first and then write the complete document
 * out, so a failed write keeps the new value in memory, clears the success flag, and is made good
 * by the next write that succeeds.
 */
#include "engine/JsonSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Far above any document we write; anything larger is not ours.
constexpr qint64 largestReadableDocument = 4 * 1024 * 1024;

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may accept only part of the data, so the loop advances by what was taken; an
        // interrupted call is tried again.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

JsonSettingsStore::JsonSettingsStore(QString path)
    : m_path(std::move(path))
{
    load();
}

QString JsonSettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kovani/Kovani.json");
}

QJsonValue JsonSettingsStore::value(const QString& key) const
{
    return m_document.value(key);
}

void JsonSettingsStore::setValue(const QString& key, const QJsonValue& value)
{
    m_document.insert(key, value);
    m_lastWriteSucceeded = write();
}

void JsonSettingsStore::remove(const QString& key)
{
    // An absent key causes no write and leaves the success flag as it was.
    if (!m_document.contains(key))
        return;
    m_document.remove(key);
    m_lastWriteSucceeded = write();
}

void JsonSettingsStore::load()
{
    QFile file(m_path);
    // A missing file is a normal first start: the document stays empty and nothing is set aside.
    if (!file.exists())
        return;
    // The size is tested first, so an oversized file is never read into memory.
    if (file.size() > largestReadableDocument || !file.open(QIODevice::ReadOnly)) {
        setAside();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON with an array at the top is set aside too, since values are looked up by key.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setAside();
        return;
    }
    m_document = document.object();
}

// A document we cannot read is kept under another name, so the next write never destroys it.
void JsonSettingsStore::setAside()
{
    QString target = m_path + QStringLiteral(".corrupt");
    // QFile::rename does not replace an existing file, so a free name is sought: ".corrupt", then
    // ".corrupt.1", ".corrupt.2" and so on.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".corrupt.") + QString::number(n);
    if (QFile::rename(m_path, target))
        m_setAsidePath = target;
}

bool JsonSettingsStore::write() const
{
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    const QByteArray temp = QFile::encodeName(m_path + QStringLiteral(".tmp"));
    const QByteArray target = QFile::encodeName(m_path);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete document.
    const bool written = writeAll(fd, QJsonDocument(m_document).toJson(QJsonDocument::Indented)) &&
                         ::fdatasync(fd) == 0;
    // Closed even when writing failed, so the descriptor is not leaked; close can itself report a
    // write error.
    const bool closed = ::close(fd) == 0;
    // On failure the temp file is removed and the previous document stays in place.
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}
