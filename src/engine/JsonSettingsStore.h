#pragma once

#include "engine/SettingsStore.h"

#include <QJsonObject>

// One JSON document on disk. Every change replaces the file atomically (through a link at the
// path, to the link's target). A document that does not parse is set aside; one that cannot be
// read at all is left alone, and this store then runs on defaults without writing.
class JsonSettingsStore final : public SettingsStore {
public:
    explicit JsonSettingsStore(QString path);

    // $XDG_CONFIG_HOME/Kovani/Kovani.json, or ~/.config/Kovani/Kovani.json.
    static QString defaultPath();

    QJsonValue value(const QString& key) const override;
    void setValue(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;

    const QString& path() const { return m_path; }
    // Where a document that did not parse was moved at load, or empty.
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
    bool m_keepFile = false;
};
