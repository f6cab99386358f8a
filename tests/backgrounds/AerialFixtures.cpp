/*
 * Builds small aerial stores for tests: JSON manifests assembled from nested objects, and names
 * tables made as property lists, written where the store's layout expects them. Results of
 * subcategory() go into category(), those and the results of asset() into manifest(), and
 * writeManifest() puts the whole on disk. A file that cannot be written throws, so the test stops
 * there instead of running on a missing fixture.
 */
#include "AerialFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <plist/plist.h>
#include <stdexcept>

namespace AerialFixtures {

namespace {

// Turns a map into a dictionary, recursing into its values, an Int into a number and anything else
// into its string form. The dictionary takes ownership of each item it is given, so freeing the
// root frees the whole tree.
plist_t toPlist(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toPlist(it.value()));
        return dict;
    }
    // Only QMetaType::Int counts as a number; a 64-bit integer or a double falls through to the
    // string below. The node is unsigned, so values must not be negative.
    if (value.typeId() == QMetaType::Int)
        return plist_new_uint(static_cast<uint64_t>(value.toInt()));
    return plist_new_string(value.toString().toUtf8().constData());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
}

} // namespace

QString sharedFixtures()
{
    const QString folder = QStringLiteral("/work/shared/fixtures");
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString manifestFolder(const QString& home)
{
    return home +
           QStringLiteral("/Library/Application Support/com.apple.wallpaper/aerials/manifest");
}

QString thumbnailFolder(const QString& home)
{
    return home +
           QStringLiteral("/Library/Application Support/com.apple.wallpaper/aerials/thumbnails");
}

// Takes raw bytes, so a test can also write a manifest that is not valid JSON.
void writeManifest(const QString& folder, const QByteArray& json)
{
    writeFile(folder + QStringLiteral("/entries.json"), json);
}

void writeManifest(const QString& folder, const QJsonObject& manifest)
{
    // toJson() returns a QByteArray, which picks the overload above.
    writeManifest(folder, QJsonDocument(manifest).toJson(QJsonDocument::Compact));
}

void writeNamesTable(const QString& folder, const QByteArray& table)
{
    writeFile(folder + QStringLiteral("/TVIdleScreenStrings.bundle/Contents/Resources/"
                                      "Localizable.nocache.loctable"),
              table);
}

QByteArray propertyList(const QVariantMap& top, PlistFormat format)
{
    plist_t root = toPlist(top);
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::binary)
        plist_to_bin(root, &bytes, &length);
    else
        plist_to_xml(root, &bytes, &length);
    // The result is a copy, since the buffer belongs to libplist and goes back through the free
    // function for its format.
    QByteArray result(bytes, static_cast<qsizetype>(length));
    if (format == PlistFormat::binary)
        plist_to_bin_free(bytes);
    else
        plist_to_xml_free(bytes);
    plist_free(root);
    return result;
}

QByteArray namesTableFromJson(const QByteArray& localeJson)
{
    // {"localizedStrings": {"A": "x"}} becomes {"zh_CN": {"A": "x"}}. Input that does not parse,
    // or lacks the key, gives an empty zh_CN table rather than an error.
    const QVariantMap strings = QJsonDocument::fromJson(localeJson)
                                    .object()
                                    .value(QStringLiteral("localizedStrings"))
                                    .toObject()
                                    .toVariantMap();
    return propertyList({{QStringLiteral("zh_CN"), strings}}, PlistFormat::binary);
}

QJsonObject subcategory(const QString& id, const QString& nameKey, int order)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("localizedNameKey"), nameKey},
            {QStringLiteral("preferredOrder"), order}};
}

QJsonObject category(const QString& id, const QJsonArray& subcategories)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("subcategories"), subcategories}};
}

QJsonObject asset(const QString& id, const QString& nameKey, int order,
                  const QStringList& subcategories, const QString& url,
                  const QStringList& categories)
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("localizedNameKey"), nameKey},
        {QStringLiteral("preferredOrder"), order},
        {QStringLiteral("categories"), QJsonArray::fromStringList(categories)},
        {QStringLiteral("subcategories"), QJsonArray::fromStringList(subcategories)}};
    // A null url leaves the key out; an empty but non-null one is still written.
    if (!url.isNull())
        object.insert(QStringLiteral("url-4K-SDR-240FPS"), url);
    return object;
}

QJsonObject manifest(const QJsonArray& assets, const QJsonArray& categories)
{
    return {{QStringLiteral("assets"), assets}, {QStringLiteral("categories"), categories}};
}

} // namespace AerialFixtures
