/*
 * Keeps the stored name, display names and accent colours of each skin in one table, and loads and
 * saves the chosen skin through the settings store. Lookups index the table by enum value; loading
 * goes the other way and searches for the stored name.
 */
#include "status/AppSkin.h"

#include "engine/SettingsStore.h"

namespace {

const QString skinKey = QStringLiteral("kovani.skin");

struct SkinRow {
    AppSkin skin;
    // This text is what gets saved, so renaming it makes an existing choice load as ink.
    const char* raw;
    const char16_t* chineseName;
    const char16_t* englishName;
    float eyes[3];
    float stand[3];
};

// Rows must follow the order of the AppSkin enum, because row() uses the value as the index: moss
// is 5 and reads the sixth row. A new skin needs its row at the same position, and an entry in
// allSkins to be found on loading.
constexpr SkinRow skinRows[] = {
    {AppSkin::ink, "ink", u"墨", u"Ink", {0.20f, 0.36f, 0.52f}, {0.32f, 0.42f, 0.50f}},
    {AppSkin::split,
     "split",
     u"青暖",
     u"Teal & amber",
     {0.12f, 0.55f, 0.52f},
     {0.86f, 0.46f, 0.20f}},
    {AppSkin::violet, "violet", u"紫", u"Violet", {0.48f, 0.30f, 0.86f}, {0.66f, 0.36f, 0.72f}},
    {AppSkin::teal, "teal", u"青", u"Teal", {0.12f, 0.55f, 0.52f}, {0.18f, 0.50f, 0.40f}},
    {AppSkin::amber, "amber", u"暖", u"Amber", {0.86f, 0.50f, 0.22f}, {0.74f, 0.34f, 0.24f}},
    {AppSkin::moss, "moss", u"苔", u"Moss", {0.28f, 0.54f, 0.32f}, {0.46f, 0.50f, 0.22f}},
};

const SkinRow& row(AppSkin skin)
{
    return skinRows[int(skin)];
}

} // namespace

QString rawValue(AppSkin skin)
{
    return QString::fromLatin1(row(skin).raw);
}

QColor accent(AppSkin skin, ReminderKind kind)
{
    const float* rgb = kind == ReminderKind::eyes ? row(skin).eyes : row(skin).stand;
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}

QString skinName(AppSkin skin, bool chinese)
{
    return QString::fromUtf16(chinese ? row(skin).chineseName : row(skin).englishName);
}

AppSkin storedSkin(const SettingsStore& store)
{
    const QString stored = store.value(skinKey).toString();
    // The match is exact, including case. A missing or unknown name ends in the default below.
    for (AppSkin skin : allSkins) {
        if (rawValue(skin) == stored)
            return skin;
    }
    return AppSkin::ink;
}

void storeSkin(AppSkin skin, SettingsStore& store)
{
    if (skin == AppSkin::ink)
        store.remove(skinKey);
    else
        store.setValue(skinKey, rawValue(skin));
}
