/*
 * Carries the display names from a file to a hash: read() fetches the bytes under a size cap, and
 * parse() screens them, lets libplist build a node tree and copies the strings of one language out
 * of it. A failure on the way gives an empty hash, the same as a table without names. The tree,
 * the iterator and the keys are C allocations held by unique_ptr, so the early returns free them
 * too.
 */
#include "backgrounds/AerialNames.h"

#include "backgrounds/PropertyListScreen.h"
#include "engine/RegularFile.h"

#include <cstdlib>
#include <memory>
#include <plist/plist.h>

namespace {

// The system's tables are under 200 KB.
constexpr qint64 largestTable = qint64{4} * 1024 * 1024;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// The text belongs to the node; fromUtf8() copies it, so the result outlives the tree.
QString stringValue(plist_t node)
{
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

} // namespace

QHash<QString, QString> AerialNames::read(const QString& manifestFolder)
{
    const std::optional<QByteArray> table =
        RegularFile::read(manifestFolder + QLatin1String("/TVIdleScreenStrings.bundle/Contents/"
                                                         "Resources/Localizable.nocache.loctable"),
                          largestTable);
    return table ? parse(*table) : QHash<QString, QString>();
}

QHash<QString, QString> AerialNames::parse(const QByteArray& table)
{
    // libplist's XML reader fails on a byte-order mark.
    QByteArrayView bytes(table);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Callers may come here without read(), so the size is checked again. The cap also keeps the
    // cast to uint32_t below lossless.
    if (bytes.isEmpty() || bytes.size() > largestTable || !PropertyListScreen::accepts(bytes))
        return {};

    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};
    // This node is part of the tree that `root` owns and must not be freed by itself.
    const plist_t chinese = plist_dict_get_item(root.get(), "zh_CN");
    if (!chinese || plist_get_node_type(chinese) != PLIST_DICT)
        return {};

    QHash<QString, QString> names;
    names.reserve(static_cast<qsizetype>(plist_dict_get_size(chinese)));
    plist_dict_iter rawIter = nullptr;
    plist_dict_new_iter(chinese, &rawIter);
    const std::unique_ptr<void, FreeDeleter> iter(rawIter);
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(chinese, rawIter, &rawKey, &value);
        const std::unique_ptr<char, FreeDeleter> key(rawKey);
        // A null key marks the end of the dictionary.
        if (!key)
            break;
        // One value that is not a string discards the names gathered so far as well.
        if (!value || plist_get_node_type(value) != PLIST_STRING)
            return {};
        names.insert(QString::fromUtf8(key.get()), stringValue(value));
    }
    return names;
}
