/*
 * Turns the manifest's JSON bytes into plain structs, from the outside in: decode() takes the top
 * object, readArray() walks a list and hands its elements to a decode function, and those
 * functions call the small readers for single keys. A false from a reader passes up through the &&
 * chains and ends decode() with no value, so a half-filled manifest never gets out. Keys that
 * nothing here asks for are ignored.
 */
#include "backgrounds/AerialManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {

// Each reader returns false when the value is missing or of the wrong kind.

bool readInteger(const QJsonObject& object, QLatin1String key, qint64& out)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (std::trunc(number) != number || number < -0x1p63 || number >= 0x1p63)
        return false;
    // The range test has to come before this cast, since converting a double outside the range of
    // qint64 is undefined. 3.0 is read as 3, while 3.5 is refused above.
    out = static_cast<qint64>(number);
    return true;
}

// Keeps the file's order and accepts an empty array. After a failure `out` still holds the
// elements before the bad one, so the caller must drop it.
template <typename T, typename Decode>
bool readArray(const QJsonObject& object, QLatin1String key, QList<T>& out, Decode decode)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    out.reserve(array.size());
    for (const auto& element : array) {
        // A fresh value for each element: readVideo() leaves its output untouched when there is no
        // video, so a reused one would carry over the previous asset's address.
        T decoded;
        if (!decode(element, decoded))
            return false;
        out.append(std::move(decoded));
    }
    return true;
}

bool decodeString(const QJsonValue& value, QString& out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readString(const QJsonObject& object, QLatin1String key, QString& out)
{
    return decodeString(object.value(key), out);
}

// The one key that may be missing. A value of another kind or a relative address still fails, and
// with it the whole manifest.
bool readVideo(const QJsonObject& object, std::optional<QUrl>& out)
{
    const QJsonValue value = object.value(QLatin1String("url-4K-SDR-240FPS"));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    out = url;
    return true;
}

bool decodeSubcategory(const QJsonValue& value, AerialManifest::Subcategory& out)
{
    // toObject() gives an empty object for any other kind of value, so it may come before the
    // isObject() test.
    const QJsonObject object = value.toObject();
    return value.isObject() && readString(object, QLatin1String("id"), out.id) &&
           readString(object, QLatin1String("localizedNameKey"), out.localizedNameKey) &&
           readInteger(object, QLatin1String("preferredOrder"), out.preferredOrder);
}

bool decodeCategory(const QJsonValue& value, AerialManifest::Category& out)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && readString(object, QLatin1String("id"), out.id) &&
           readArray(object, QLatin1String("subcategories"), out.subcategories, decodeSubcategory);
}

bool decodeAsset(const QJsonValue& value, AerialManifest::Asset& out)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && readString(object, QLatin1String("id"), out.id) &&
           readString(object, QLatin1String("localizedNameKey"), out.localizedNameKey) &&
           readInteger(object, QLatin1String("preferredOrder"), out.preferredOrder) &&
           readArray(object, QLatin1String("categories"), out.categories, decodeString) &&
           readArray(object, QLatin1String("subcategories"), out.subcategories, decodeString) &&
           readVideo(object, out.video);
}

} // namespace

std::optional<AerialManifest> AerialManifest::decode(const QByteArray& json)
{
    // Malformed JSON gives a null document, which the isObject() test turns away together with a
    // top-level array.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    AerialManifest manifest;
    if (!readArray(top, QLatin1String("assets"), manifest.assets, decodeAsset) ||
        !readArray(top, QLatin1String("categories"), manifest.categories, decodeCategory))
        return std::nullopt;
    return manifest;
}
