/*
 * Translates between the model's language, theme and skin values and the list positions that QML
 * works with. Reading looks the current value up in the matching array of all choices; writing
 * checks the index against that array before it sets the model. Nothing is stored here, so the
 * model stays the one source of each choice.
 */
#include "ui/settings/GeneralSectionStatus.h"

#include "status/DisplayNames.h"
#include "status/HotKeyTexts.h"
#include "ui/common/SkinAccent.h"

#include <algorithm>

namespace {

template <typename Value, std::size_t count>
int indexOf(const std::array<Value, count>& values, Value value)
{
    // A value missing from the array gives its size, one past the last valid index.
    return int(std::find(values.begin(), values.end(), value) - values.begin());
}

// The array is passed only so that its length can be deduced: with three values, 0 to 2 pass,
// while -1 and 3 do not.
template <typename Value, std::size_t count>
bool inRange(const std::array<Value, count>& /*values*/, int index)
{
    return index >= 0 && index < int(count);
}

} // namespace

GeneralSectionStatus::GeneralSectionStatus(QObject* parent)
    : ModelStatus({&AppModel::themeChanged, &AppModel::skinChanged, &AppModel::restShortcutChanged,
                   &AppModel::restShortcutStateChanged},
                  parent)
{}

QString GeneralSectionStatus::languageTitle() const
{
    return s(u"语言", u"Language");
}

QStringList GeneralSectionStatus::languageOptions() const
{
    // Must stay in the order of allLanguageChoices, since only the position is passed on. Each
    // language is named in itself, so it can be found whatever language is showing.
    return {s(u"跟随系统", u"System"), QStringLiteral("中文"), QStringLiteral("English")};
}

int GeneralSectionStatus::languageIndex() const
{
    return model() ? indexOf(allLanguageChoices, model()->languageChoice()) : 0;
}

void GeneralSectionStatus::setLanguageIndex(int index)
{
    if (model() && inRange(allLanguageChoices, index))
        model()->setLanguageChoice(allLanguageChoices[index]);
}

QString GeneralSectionStatus::themeTitle() const
{
    return s(u"主题", u"Theme");
}

QStringList GeneralSectionStatus::themeOptions() const
{
    // Same order as allThemeChoices, for the same reason.
    return {s(u"跟随系统", u"System"), s(u"亮色", u"Light"), s(u"暗色", u"Dark")};
}

int GeneralSectionStatus::themeIndex() const
{
    return model() ? indexOf(allThemeChoices, model()->theme()) : 0;
}

void GeneralSectionStatus::setThemeIndex(int index)
{
    if (model() && inRange(allThemeChoices, index))
        model()->setTheme(allThemeChoices[index]);
}

QString GeneralSectionStatus::skinTitle() const
{
    return s(u"皮肤", u"Skin");
}

QList<SkinSwatch> GeneralSectionStatus::skins() const
{
    QList<SkinSwatch> swatches;
    for (AppSkin skin : allSkins) {
        // Each swatch shows the skin's two reminder colours. Without a model the list is still
        // full, with none chosen.
        swatches.append({.name = skinName(skin, chinese()),
                         .color = accent(skin, ReminderKind::eyes),
                         .second = accent(skin, ReminderKind::stand),
                         .chosen = model() && model()->skin() == skin});
    }
    return swatches;
}

void GeneralSectionStatus::chooseSkin(int index)
{
    if (model() && inRange(allSkins, index))
        model()->setSkin(allSkins[index]);
}

QString GeneralSectionStatus::explanation() const
{
    return model() ? hotKeyExplanation(restChord(), model()->restShortcutState(), chinese())
                   : QString();
}
