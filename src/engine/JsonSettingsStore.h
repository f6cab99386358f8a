#pragma once

#include "engine/SettingsStore.h"

#include <QJsonObject>

// One JSON document on disk. Every change replaces the file atomically: the new document goes to a
// temp file in the same folder, is flushed to the disk, and is renamed over the old one.
class JsonSettingsStore final : public SettingsStore {
public:
    explicit JsonSettingsStore(QString path);

    // $XDG_CONFIG_HOME/Kovani/Kovani.json, or ~/.config/Kovani/Kovani.json.
    static QString defaultPath();

    QJsonValue value(const QString& key) const override;
    void setValue(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;

    const QString& path() const { return m_path; }
    // Where an unreadable document was moved at load, or empty.
    const QString& setAsidePath() const { return m_setAsidePath; }
    bool lastWriteSucceeded() const { return m_lastWriteSucceeded; }

private:
    void load();
    void setAside();
    bool write() const;

    QString m_path;
    QString m_setAsidePath;
    QJsonObject m_document;
    bool m_lastWriteSucceeded = true;
};
