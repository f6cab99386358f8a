#pragma once

#include <QJsonValue>
#include <QString>

// The per-user key-value store. A missing key reads as an undefined value.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QJsonValue value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QJsonValue& value) = 0;
    virtual void remove(const QString& key) = 0;
};
