#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Small aerial stores written into a temp home folder, in the system's layout.
namespace AerialFixtures {

inline const QString landscapeId = QStringLiteral("A33A55D9-EDEA-4596-A850-6C10B54FBBB5");

// The shared fixtures folder, or empty when this machine does not have it.
QString sharedFixtures();

QString manifestFolder(const QString& home);
QString thumbnailFolder(const QString& home);

// Writes "entries.json" into the manifest folder (made when missing).
void writeManifest(const QString& folder, const QByteArray& json);
void writeManifest(const QString& folder, const QJsonObject& manifest);
// Writes the names table into the manifest folder.
void writeNamesTable(const QString& folder, const QByteArray& table);

enum class PlistFormat { binary, xml };
// A property list of nested maps, strings and integers, made with libplist.
QByteArray propertyList(const QVariantMap& top, PlistFormat format);
// The fixture's JSON names ({"localizedStrings": {...}}) as the system's table: {"zh_CN": ...}.
QByteArray namesTableFromJson(const QByteArray& localeJson);

QJsonObject subcategory(const QString& id, const QString& nameKey, int order);
QJsonObject category(const QString& id, const QJsonArray& subcategories);
QJsonObject asset(const QString& id, const QString& nameKey, int order,
                  const QStringList& subcategories,
                  const QString& url = QStringLiteral("https://example.com/a.mov"),
                  const QStringList& categories = {landscapeId});
QJsonObject manifest(const QJsonArray& assets, const QJsonArray& categories);

} // namespace AerialFixtures
