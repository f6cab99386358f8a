#include "engine/JsonSettingsStore.h"

#include "engine/AtomicFile.h"
#include "engine/EngineLog.h"
#include "engine/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>

#include <cstring>

namespace {

// Far above any document we write; anything larger is not ours.
constexpr qint64 largestReadableDocument = qint64{4} * 1024 * 1024;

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
    RegularFile file(m_path);
    if (file.status() == RegularFile::Status::missing)
        return;
    if (file.isOpen() && file.size() > largestReadableDocument) {
        setAside();
        return;
    }
    const std::optional<QByteArray> bytes = file.readAll(largestReadableDocument);
    if (!bytes) {
        // Permissions, an I/O error or something that is no file: the document may be fine, so
        // it is neither moved nor written over while this process runs.
        m_keepFile = true;
        qCWarning(engineLog).noquote()
            << QStringLiteral("Kovani: cannot read the settings file %1 (%2); "
                              "running on defaults and leaving the file as it is")
                   .arg(m_path, QString::fromLocal8Bit(std::strerror(file.error())));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setAside();
        return;
    }
    m_document = document.object();
}

// A document that does not parse is kept under another name, so the next write never destroys it.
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
    if (m_keepFile)
        return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return AtomicFile::replace(m_path, QJsonDocument(m_document).toJson(QJsonDocument::Indented));
}
