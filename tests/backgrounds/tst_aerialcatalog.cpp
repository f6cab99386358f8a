/*
 * Checks how AerialCatalog turns a manifest and its table of names into ordered groups of
 * wallpapers, and how it copes with files that are malformed, oversized or not regular. The tests
 * write a small store below a temporary home or data folder, then build a catalog from both paths
 * and compare its groups, titles and items. The files must be in place before load() is called.
 * Helpers at the top put binary property lists together byte by byte, and an asset called "keep"
 * serves as the control that shows whether a fault spread beyond the entry that has it.
 */
#include "AerialFixtures.h"
#include "WallpaperLists.h"
#include "backgrounds/AerialCatalog.h"
#include "backgrounds/WallpaperCatalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace AerialFixtures;

namespace {

// A category other than the landscape one; whatever belongs only to it must stay out of the
// catalog.
const QString foreignId = QStringLiteral("55B7C95D-0000-0000-0000-000000000000");

// One landscape subcategory with the asset "keep", plus whatever the test adds.
QJsonObject oneGroupManifest(const QJsonArray& extraAssets)
{
    QJsonArray assets = extraAssets;
    // Appended after the extras, so a reader that gave up at a bad asset would lose this one as
    // well.
    assets.append(asset(QStringLiteral("keep"), QStringLiteral("KeepName"), 0, {"S"}));
    return manifest(assets, {category(landscapeId, {subcategory("S", "SubS", 0)})});
}

QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes;
    // Most significant byte first: 0x1234 in four bytes takes the shifts 24, 16, 8 and 0 and gives
    // 00 00 12 34.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(char(value >> shift));
    return bytes;
}

// A binary property list of hand-made objects (four-byte references), the first one on top, for
// what libplist itself would never write.
QByteArray binaryList(const QList<QByteArray>& objects)
{
    QByteArray list("bplist00");
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // Noted before the object is added, and counted from the start of the file: the first
        // object lies at 8, just after the magic.
        offsets += bigEndian(quint64(list.size()), 4);
        list += object;
    }
    const qsizetype table = list.size();
    // The 32-byte trailer: six zero bytes, the width of an offset and of a reference (four each),
    // the number of objects, the index of the top one (0) and where the offset table starts.
    return list + offsets + QByteArray(6, '\0') + char(4) + char(4) +
           bigEndian(quint64(objects.size()), 8) + bigEndian(0, 8) + bigEndian(quint64(table), 8);
}

QByteArray asciiObject(const QByteArray& text)
{
    // The marker's low four bits hold the length, so "zh_CN" starts with 0x55. Texts must stay
    // below 15 characters, as 15 announces a separate length that is not written here.
    return char(0x50 | text.size()) + text;
}

QByteArray references(const QList<quint64>& refs)
{
    QByteArray bytes;
    for (quint64 ref : refs)
        bytes += bigEndian(ref, 4);
    return bytes;
}

QByteArray arrayObject(const QList<quint64>& elements)
{
    // The low four bits hold the number of elements, again below 15; a single element gives 0xA1.
    return char(0xA0 | elements.size()) + references(elements);
}

// The keys' references first, then the values'.
QByteArray dictObject(const QList<quint64>& keysThenValues)
{
    // The marker counts pairs, hence the half: {3, 4, 5, 6} gives 0xD2, with keys 3 and 4 and
    // values 5 and 6. The list must have an even length.
    return char(0xD0 | keysThenValues.size() / 2) + references(keysThenValues);
}

QByteArray utf16Object(const QString& text)
{
    // Counts UTF-16 units and not bytes: two Chinese characters give 0x62 followed by four bytes.
    QByteArray object(1, char(0x60 | text.size()));
    for (QChar c : text)
        object += bigEndian(c.unicode(), 2);
    return object;
}

// {"zh_CN": {key: "子类", "KeepName": "留下"}} with any bytes in the first key.
QByteArray tableWithKey(const QByteArray& key)
{
    // References are positions in this list: 0 is the outer dictionary, 1 its key, 2 the inner
    // dictionary, 3 and 4 the inner keys, 5 and 6 their names. Inserting an object means
    // renumbering them.
    return binaryList({dictObject({1, 2}), asciiObject("zh_CN"), dictObject({3, 4, 5, 6}),
                       asciiObject(key), asciiObject("KeepName"),
                       utf16Object(QStringLiteral("子类")), utf16Object(QStringLiteral("留下"))});
}

// {"zh_CN": [[[...["x"]...]]]}, one array inside the next.
QByteArray binaryNesting(int levels)
{
    QList<QByteArray> objects{dictObject({1, 2}), asciiObject("zh_CN")};
    // Before the append, size() is the new array's own index, so size() + 1 points at the object
    // that follows. The first array is object 2 and refers to 3; the last refers to "x". Past
    // 65,535 objects, two-byte references would no longer do.
    for (int level = 0; level < levels; ++level)
        objects.append(arrayObject({quint64(objects.size() + 1)}));
    objects.append(asciiObject("x"));
    return binaryList(objects);
}

QByteArray xmlNesting(int levels)
{
    // Every array is closed again, so the text is well formed and only its depth can be the reason
    // to refuse it.
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>zh_CN</key>)" +
           QByteArray("<array>").repeated(levels) + QByteArray("</array>").repeated(levels) +
           "</dict></plist>";
}

} // namespace

class AerialCatalogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void groupsFollowPreferredOrder();
    void malformedManifestGivesEmptyCatalog_data();
    void malformedManifestGivesEmptyCatalog();
    void unusableAssetsAreDropped_data();
    void unusableAssetsAreDropped();
    void namesTable_data();
    void namesTable();
    void specialAndOversizedFilesAreNotRead_data();
    void specialAndOversizedFilesAreNotRead();
    void withoutLandscapeCategoryIsEmpty();
    void dataFolderProvidesMissingStore();
    void thumbnailsStayInTheirFolder();
    void realManifests_data();
    void realManifests();

private:
    AerialCatalog load() const { return AerialCatalog({m_home->path(), m_data->path()}); }
    QString manifestDir() const { return manifestFolder(m_home->path()); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_data;
};

// Runs before each test and each data row, so no store is left over from the one before.
void AerialCatalogTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_data->isValid());
}

void AerialCatalogTest::groupsFollowPreferredOrder()
{
    // Listed out of order on purpose. The group of S4 must vanish, because the assets that name it
    // have no video.
    const QJsonArray subcategories{subcategory("S1", "SubA", 1), subcategory("S2", "SubB", 0),
                                   subcategory("S3", "SubC", 1), // same order as S1: stays after it
                                   subcategory("S4", "SubEmpty", 2)};
    QJsonObject nullVideo = asset("nullVideo", "N", 0, {"S4"});
    nullVideo.insert(QStringLiteral("url-4K-SDR-240FPS"), QJsonValue::Null);
    const QJsonArray assets{
        asset("a1", "NameA1", 2, {"S1"}),
        asset("a2", "NameA2", 1, {"S1"}),
        asset("a3", "NameA3", 1, {"S1"}), // same order as a2: stays after it
        asset("b1", "NameB1", 0, {"S2", "S1"}),
        asset("c1", "NameC1", 0, {"S3"}),
        asset("noSubcategory", "N", 0, {}),
        asset("noVideo", "N", 0, {"S4"}, QString()),
        nullVideo,
        asset("foreignFirst", "NameF", 0, {"ELSEWHERE", "S1"}),
        asset("otherCategory", "N", 0, {"S1"}, "https://example.com/o.mov", {foreignId}),
        asset("plainHttp", "NameH", 3, {"S1"}, "http://example.com/h.mov")};
    // The foreign category comes first and reuses the id S1 with a lower order; neither its title
    // nor its order may leak into the landscape group.
    const QJsonArray categories{category(foreignId, {subcategory("S1", "Foreign", 0)}),
                                category(landscapeId, subcategories)};
    writeManifest(manifestDir(), manifest(assets, categories));
    // Names only one group and one asset, so the rest must fall back to their name keys.
    writeNamesTable(manifestDir(),
                    propertyList({{"zh_CN", QVariantMap{{"SubA", "甲组"}, {"NameA1", "一号"}}}},
                                 PlistFormat::binary));

    const AerialCatalog catalog = load();

    // Order 0 puts SubB first; SubA and SubC share order 1 and keep the manifest's sequence.
    QCOMPARE(titles(catalog.groups()), QStringList({"SubB", "甲组", "SubC"}));
    // b1 names S2 and then S1, and appears only under the first.
    QCOMPARE(keys(catalog.groups()[0]), QStringList({"aerial:b1"}));
    // Sorted by the orders 1, 1, 2 and 3. foreignFirst has order 0 and also names S1, yet it is in
    // no group because its first subcategory is not a landscape one.
    QCOMPARE(keys(catalog.groups()[1]),
             QStringList({"aerial:a2", "aerial:a3", "aerial:a1", "aerial:plainHttp"}));
    QCOMPARE(keys(catalog.groups()[2]), QStringList({"aerial:c1"}));
    QCOMPARE(catalog.groups()[1].items[2],
             (WallpaperItem{"aerial:a1", "一号", WallpaperSource::ofAerial("a1")}));

    QCOMPARE(catalog.item("a1"),
             (AerialAsset{"a1", "一号", QUrl(QStringLiteral("https://example.com/a.mov"))}));
    // Although it is in no group, this asset can still be looked up by its id.
    QCOMPARE(catalog.item("foreignFirst")->title, QStringLiteral("NameF"));
    // These are missing from the lookup as well, not just from the groups.
    for (const char* id : {"noSubcategory", "noVideo", "nullVideo", "otherCategory", "absent"})
        QVERIFY2(!catalog.item(QLatin1String(id)), id);
}

void AerialCatalogTest::malformedManifestGivesEmptyCatalog_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("usable");

    // Puts the asset under test beside "keep", which is valid, so an empty catalog shows that one
    // bad asset spoils the whole manifest.
    const auto withAsset = [](const QJsonObject& extra) {
        return QJsonDocument(oneGroupManifest({extra})).toJson();
    };
    const auto changed = [](const char* key, const QJsonValue& value) {
        QJsonObject object = asset("bad", "Bad", 0, {"S"});
        // An undefined value stands for removing the key, so a single helper covers both wrong and
        // missing fields.
        if (value.isUndefined())
            object.remove(QLatin1String(key));
        else
            object.insert(QLatin1String(key), value);
        return object;
    };

    // The control row: it shows that the helpers build a manifest that is accepted when nothing is
    // changed.
    QTest::newRow("valid") << withAsset(asset("fine", "Fine", 1, {"S"})) << true;
    QTest::newRow("order as string") << withAsset(changed("preferredOrder", "1")) << false;
    QTest::newRow("fractional order") << withAsset(changed("preferredOrder", 1.5)) << false;
    QTest::newRow("no name key") << withAsset(changed("localizedNameKey", QJsonValue::Undefined))
                                 << false;
    QTest::newRow("id as number") << withAsset(changed("id", 7)) << false;
    QTest::newRow("category as number") << withAsset(changed("categories", QJsonArray{1})) << false;
    QTest::newRow("subcategories as string") << withAsset(changed("subcategories", "S")) << false;
    QTest::newRow("url as number") << withAsset(changed("url-4K-SDR-240FPS", 5)) << false;
    // Without a scheme this is only a path, so it is malformed. An absolute address with an
    // unwanted scheme is a milder case, for which the asset alone is dropped.
    QTest::newRow("relative url") << withAsset(
                                         changed("url-4K-SDR-240FPS", "sylvan.apple.com/a.mov"))
                                  << false;
    QTest::newRow("url with a space")
        << withAsset(changed("url-4K-SDR-240FPS", "https://example.com/a b.mov")) << false;
    // The asset would be left out anyway for its category, but its fields are checked before that
    // and still spoil the manifest.
    QJsonObject foreignBad = changed("preferredOrder", "1");
    foreignBad.insert("categories", QJsonArray{foreignId});
    QTest::newRow("bad asset outside the landscapes") << withAsset(foreignBad) << false;

    // The assets are intact here; the fault is in the category, whose subcategory has no
    // preferredOrder.
    QJsonObject noOrder = oneGroupManifest({});
    noOrder.insert("categories",
                   QJsonArray{category(landscapeId,
                                       {QJsonObject{{"id", "S"}, {"localizedNameKey", "SubS"}}})});
    QTest::newRow("subcategory without order") << QJsonDocument(noOrder).toJson() << false;
    QJsonObject noCategories = oneGroupManifest({});
    noCategories.remove("categories");
    QTest::newRow("no categories") << QJsonDocument(noCategories).toJson() << false;

    const QByteArray valid = withAsset(asset("fine", "Fine", 1, {"S"}));
    // Half of a manifest that is known to be good, as an interrupted write might leave it.
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << false;
    QTest::newRow("top level array") << QByteArray("[]") << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

void AerialCatalogTest::malformedManifestGivesEmptyCatalog()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, usable);
    writeManifest(manifestDir(), json);

    const AerialCatalog catalog = load();

    // All or nothing: the valid row gives the one group, and any other row gives none and loses
    // "keep" too.
    QCOMPARE(catalog.groups().size(), usable ? 1 : 0);
    QCOMPARE(catalog.item("keep").has_value(), usable);
}

// In contrast to the malformed manifests, these assets have fields of the right type but an id or
// address that cannot be used. Only the asset itself goes; the rest of the catalog stays.
void AerialCatalogTest::unusableAssetsAreDropped_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("usable");

    const QString https = QStringLiteral("https://example.com/v.mov");
    // Covers the kinds of character an id may hold: letters of both cases, digits, hyphen,
    // underscore and dot.
    QTest::newRow("plain id") << "Ab-9_x.y" << https << true;
    QTest::newRow("http") << "h"
                          << "http://example.com/v.mov" << true;
    // This row and the next mark the limit: 128 characters pass and 129 do not.
    QTest::newRow("128 characters") << QString(128, 'a') << https << true;
    QTest::newRow("129 characters") << QString(129, 'a') << https << false;
    QTest::newRow("empty") << "" << https << false;
    // Dots are allowed inside an id, so the two names that mean a folder have to be refused on
    // their own.
    QTest::newRow("dot") << "." << https << false;
    QTest::newRow("dot dot") << ".." << https << false;
    QTest::newRow("slash") << "a/b" << https << false;
    QTest::newRow("parent path") << "../evil" << https << false;
    QTest::newRow("backslash") << "a\\b" << https << false;
    QTest::newRow("space") << "a b" << https << false;
    QTest::newRow("non-ASCII") << "café" << https << false;
    QTest::newRow("file url") << "f"
                              << "file:///etc/passwd" << false;
    QTest::newRow("javascript url") << "j"
                                    << "javascript:alert(1)" << false;
    QTest::newRow("ftp url") << "p"
                             << "ftp://example.com/v.mov" << false;
}

void AerialCatalogTest::unusableAssetsAreDropped()
{
    QFETCH(QString, id);
    QFETCH(QString, url);
    QFETCH(bool, usable);
    writeManifest(manifestDir(), oneGroupManifest({asset(id, "Name", 1, {"S"}, url)}));

    const AerialCatalog catalog = load();

    QCOMPARE(catalog.item(id).has_value(), usable);
    QVERIFY(catalog.item("keep"));
    // Compares whole keys, so an id must appear in the group exactly when it can be looked up.
    QCOMPARE(keys(catalog.groups().value(0)).contains(QLatin1String("aerial:") + id), usable);
}

void AerialCatalogTest::namesTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<bool>("named");

    const QVariantMap chinese{{"SubS", "子类"}, {"KeepName", "留下"}};
    const QByteArray xml = propertyList({{"zh_CN", chinese}}, PlistFormat::xml);
    QTest::newRow("binary") << propertyList({{"zh_CN", chinese}}, PlistFormat::binary) << true;
    QTest::newRow("XML") << xml << true;
    // The three bytes stand before the XML declaration, and the table must be recognised in spite
    // of them.
    QTest::newRow("XML with byte-order mark") << QByteArray("\xEF\xBB\xBF") + xml << true;
    // The first entry has a key zh_CN of its own further down; only the one at the top level is
    // the table of names.
    QTest::newRow("other entries beside zh_CN")
        << propertyList({{"LocProvenance", QVariantMap{{"zh_CN", "x"}}},
                         {"en", QVariantMap{{"SubS", "Sub"}}},
                         {"zh_CN", chinese}},
                        PlistFormat::binary)
        << true;
    QTest::newRow("no zh_CN") << propertyList({{"en", chinese}}, PlistFormat::binary) << false;
    // The name for SubS is fine, yet it goes unused as well: one value that is not text rejects
    // the whole table.
    QTest::newRow("zh_CN with a number")
        << propertyList({{"zh_CN", QVariantMap{{"SubS", "子类"}, {"KeepName", 3}}}},
                        PlistFormat::xml)
        << false;
    QTest::newRow("zh_CN not a table")
        << propertyList({{"zh_CN", "子类"}}, PlistFormat::xml) << false;
    QTest::newRow("not a property list") << QByteArray("<plist><dict><key>zh") << false;
    // Proves that the hand-made format is readable, so the failure of the next row comes from the
    // key and not from the helpers.
    QTest::newRow("hand-made binary") << tableWithKey("SubS") << true;
    // The length is given because the text would otherwise end at the NUL and become plain "Sub".
    QTest::newRow("key with NUL") << tableWithKey(QByteArray("Sub\0S", 5)) << false;
    // A reader that went one call deeper for each level could run out of stack here; the expected
    // outcome is simply untranslated names.
    QTest::newRow("100,000 levels, binary") << binaryNesting(100'000) << false;
    QTest::newRow("100,000 levels, XML") << xmlNesting(100'000) << false;
    QTest::newRow("a reference cycle") << binaryList({dictObject({1, 0})}) << false;
    QTest::newRow("no table") << QByteArray() << false;
}

void AerialCatalogTest::namesTable()
{
    QFETCH(QByteArray, table);
    QFETCH(bool, named);
    writeManifest(manifestDir(), oneGroupManifest({}));
    // An empty value stands for no file at all, not for an empty file.
    if (!table.isEmpty())
        writeNamesTable(manifestDir(), table);

    const AerialCatalog catalog = load();

    // A rejected table costs only the translations: the group and the asset remain and show their
    // name keys.
    QCOMPARE(titles(catalog.groups()), QStringList(named ? "子类" : "SubS"));
    QCOMPARE(catalog.item("keep")->title, named ? QStringLiteral("留下") : "KeepName");
}

void AerialCatalogTest::specialAndOversizedFilesAreNotRead_data()
{
    // The two flags pick which file is replaced and how: by a FIFO, or by one that is too large.
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("manifest as a FIFO") << false << true;
    QTest::newRow("names table as a FIFO") << true << true;
    QTest::newRow("manifest over 16 MiB") << false << false;
    QTest::newRow("names table over 4 MiB") << true << false;
}

// A FIFO would block the start for good; a huge file would be held in memory whole.
void AerialCatalogTest::specialAndOversizedFilesAreNotRead()
{
    QFETCH(bool, names);
    QFETCH(bool, fifo);
    // The data folder's store is read when the home folder has no regular manifest.
    const QString folder = m_data->filePath(QStringLiteral("Kovani/aerials/manifest"));
    const QString tablePath =
        folder + QStringLiteral("/TVIdleScreenStrings.bundle/Contents/Resources/"
                                "Localizable.nocache.loctable");
    const QByteArray manifestJson = QJsonDocument(oneGroupManifest({})).toJson();
    const QByteArray table =
        propertyList({{"zh_CN", QVariantMap{{"SubS", "子类"}}}}, PlistFormat::xml);
    // Both files are first written in good order, so that the one replaced below is the only
    // fault.
    writeManifest(folder, manifestJson);
    writeNamesTable(folder, table);
    const QString target = names ? tablePath : folder + QStringLiteral("/entries.json");
    // The path must be free, since mkfifo fails where something already exists.
    QFile::remove(target);
    if (fifo) {
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The limit's worth of spaces follows this content, so the file exceeds the limit by just
        // the length of the content.
        file.write(names ? table : manifestJson);
        // Trailing white space keeps both kinds of file valid.
        file.write(QByteArray(qsizetype{names ? 4 : 16} * 1024 * 1024, ' '));
    }

    const AerialCatalog catalog = load();

    // An unread names table leaves the group with its key as the title; an unread manifest leaves
    // nothing.
    QCOMPARE(titles(catalog.groups()), names ? QStringList{"SubS"} : QStringList{});
}

void AerialCatalogTest::withoutLandscapeCategoryIsEmpty()
{
    // Nothing is wrong with this manifest except that its only category is a foreign one.
    writeManifest(manifestDir(), manifest({asset("keep", "K", 0, {"S"})},
                                          {category(foreignId, {subcategory("S", "SubS", 0)})}));

    const AerialCatalog catalog = load();

    QVERIFY(catalog.groups().isEmpty());
    QVERIFY(!catalog.item("keep"));
}

void AerialCatalogTest::dataFolderProvidesMissingStore()
{
    const QString provided = m_data->filePath("Kovani/aerials/manifest");
    writeManifest(provided, oneGroupManifest({}));
    // The same group has a different name in this table, so the title below proves that the data
    // folder's table was read.
    writeNamesTable(provided,
                    propertyList({{"zh_CN", QVariantMap{{"SubS", "提供"}}}}, PlistFormat::binary));
    QDir().mkpath(m_data->filePath("Kovani/aerials/thumbnails"));
    QVERIFY(QImage(4, 4, QImage::Format_RGB32)
                .save(m_data->filePath("Kovani/aerials/thumbnails/keep.png")));

    AerialCatalog fromData = load();
    QCOMPARE(titles(fromData.groups()), QStringList("提供"));
    // Reading the picture back checks that the path leads to the file just saved, by its size of 4
    // by 4.
    QCOMPARE(QImage(fromData.thumbnailPath("keep")).size(), QSize(4, 4));

    // The system's own store wins where it exists.
    writeManifest(manifestDir(), manifest({asset("own", "Own", 0, {"T"})},
                                          {category(landscapeId, {subcategory("T", "Home", 0)})}));
    // The home store gets a thumbnail folder, but no pictures in it.
    QDir().mkpath(thumbnailFolder(m_home->path()));
    AerialCatalog fromHome = load();
    QCOMPARE(titles(fromHome.groups()), QStringList("Home"));
    // The two stores are not merged: once the home folder has a manifest, an asset found only in
    // the data folder is gone.
    QVERIFY(!fromHome.item("keep"));
    // Nor is a picture borrowed from the data folder when the home store lacks it.
    QVERIFY(QImage(fromHome.thumbnailPath("keep")).isNull());
}

void AerialCatalogTest::thumbnailsStayInTheirFolder()
{
    writeManifest(manifestDir(), oneGroupManifest({}));
    const QString folder = thumbnailFolder(m_home->path());
    QDir().mkpath(folder);
    const AerialCatalog catalog = load();

    // The path is built from the id alone; no picture has to exist there.
    QCOMPARE(catalog.thumbnailPath("keep"), folder + "/keep.png");
    // An id is never a way out of the thumbnail folder.
    QCOMPARE(catalog.thumbnailPath("../outside"), QString());
    // A catalog built from no folders has no thumbnail folder to build a path from.
    QCOMPARE(AerialCatalog().thumbnailPath("keep"), QString());
}

void AerialCatalogTest::realManifests_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("chineseNames");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("firstTitles");

    // The columns after the folder are whether a names table exists, the number of groups, the
    // number of items and the first titles in order. Without a table the titles are the raw keys.
    QTest::newRow("Sonoma") << "sonoma-2023-09" << false << 13 << 61
                            << QStringList{"AerialSubcategorySonoma",
                                           "AerialSubcategorySuperbloom"};
    QTest::newRow("Sequoia") << "sequoia-2024-08" << false << 14 << 64
                             << QStringList{"AerialSubcategorySequoia", "AerialSubcategorySonoma"};
    // The title list mixes scripts because some of the table's names are themselves in Latin
    // letters.
    QTest::newRow("Tahoe") << "tahoe-2025" << true << 19 << 83
                           << QStringList{"金门海峡", "Tahoe", "Sequoia", "Sonoma", "果阿邦"};
}

void AerialCatalogTest::realManifests()
{
    QFETCH(QString, folder);
    QFETCH(bool, chineseNames);
    QFETCH(int, groups);
    QFETCH(int, items);
    QFETCH(QStringList, firstTitles);
    const QString fixtures = sharedFixtures();
    // Skipping keeps the suite usable on machines without these files, where opening them would
    // fail.
    if (fixtures.isEmpty())
        QSKIP("the shared fixtures are not on this machine");

    const QString source = fixtures + "/aerials/" + folder;
    QFile entries(source + "/entries.json");
    QVERIFY(entries.open(QIODevice::ReadOnly));
    writeManifest(manifestDir(), entries.readAll());
    QSet<QString> names; // every display name of the table
    if (chineseNames) {
        QFile file(source + "/zh-CN.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray json = file.readAll();
        writeNamesTable(manifestDir(), namesTableFromJson(json));
        // Iterating over a JSON object yields its values, so the set holds the display names and
        // not the keys.
        for (const auto& name : QJsonDocument::fromJson(json)["localizedStrings"].toObject())
            names.insert(name.toString());
    }

    const AerialCatalog catalog = load();
    const WallpaperCatalog wallpapers(catalog, m_home->filePath("no-horizon.heic"));

    QCOMPARE(catalog.groups().size(), groups);
    QCOMPARE(titles(catalog.groups()).mid(0, firstTitles.size()), firstTitles);
    int count = 0;
    for (const WallpaperGroup& group : catalog.groups()) {
        // With a table each title must be one of its names; without one it must still be an
        // untranslated key.
        QVERIFY2(chineseNames ? names.contains(group.title)
                              : group.title.startsWith("AerialSubcategory"),
                 qPrintable(group.title));
        for (const WallpaperItem& item : group.items) {
            ++count;
            const QString id = item.source.aerialId();
            // Looks the item up again by its key, which ties the two catalogs together: the key
            // must lead back to the same aerial.
            QCOMPARE(wallpapers.source(item.key), WallpaperSource::ofAerial(id));
            QCOMPARE(catalog.item(id)->videoURL.scheme(), QStringLiteral("https"));
            // Without a table the set is empty and contains() is false, so one comparison serves
            // both cases.
            QCOMPARE(names.contains(item.title), chineseNames);
        }
    }
    // Counted over all the groups, so an asset that was lost or listed twice would change the
    // total.
    QCOMPARE(count, items);
}

// Needs no display: the tests work on files and on images in memory.
QTEST_GUILESS_MAIN(AerialCatalogTest)
#include "tst_aerialcatalog.moc"
