/*
 * Maps enumeration values to the names shown in the interface, each written in Chinese and English
 * side by side. Most functions hand both texts to Language::s, Chinese first, while skinName
 * chooses by a plain flag. The switches have no default, so a compiler can warn when an enumerator
 * lacks a name, and a value outside the enumeration gives an empty string.
 */
#include "status/DisplayNames.h"

#include "engine/Language.h"
#include "engine/SettingFacts.h"

QString title(ReminderKind kind, const Language& language)
{
    if (kind == ReminderKind::eyes)
        return language.s(QStringLiteral("眼睛休息"), QStringLiteral("Eye rest"));
    // Every kind other than eyes gets this name, so a further kind would need its own branch
    // above.
    return language.s(QStringLiteral("站起来活动"), QStringLiteral("Stand and move"));
}

QString title(RestBackground background, const Language& language)
{
    switch (background) {
    case RestBackground::mist:
        return language.s(QStringLiteral("云山"), QStringLiteral("Cloud mountain"));
    case RestBackground::river:
        return language.s(QStringLiteral("江岸"), QStringLiteral("River bank"));
    case RestBackground::snow:
        return language.s(QStringLiteral("雪峰"), QStringLiteral("Snow peak"));
    case RestBackground::dusk:
        return language.s(QStringLiteral("暮色"), QStringLiteral("Dusk"));
    }
    // Reached only by a value that matches no enumerator, such as one cast from a bad number.
    return {};
}

QString title(BreakPreset preset, const Language& language)
{
    switch (preset) {
    case BreakPreset::office:
        return language.s(QStringLiteral("标准办公"), QStringLiteral("Office"));
    case BreakPreset::intense:
        return language.s(QStringLiteral("密集用眼"), QStringLiteral("Heavy screen"));
    case BreakPreset::relaxed:
        return language.s(QStringLiteral("宽松"), QStringLiteral("Easy"));
    }
    return {};
}

QString summary(BreakPreset preset, const Language& language)
{
    // The minutes come from the preset's own facts, so the sentence follows them when they change.
    const int eyes = SettingFacts::preset(preset, ReminderKind::eyes).intervalMinutes;
    const int stand = SettingFacts::preset(preset, ReminderKind::stand).intervalMinutes;
    // The numbers go in after the language is chosen, so both texts need %1 for eyes and %2 for
    // standing: 20 and 60 would read "Eyes 20 min, standing 60 min".
    return language
        .s(QStringLiteral("眼睛 %1 分钟，站立 %2 分钟"),
           QStringLiteral("Eyes %1 min, standing %2 min"))
        .arg(eyes)
        .arg(stand);
}

// Needs only a flag, so it can be called without a Language object.
QString skinName(AppSkin skin, bool chinese)
{
    switch (skin) {
    case AppSkin::ink:
        return chinese ? QStringLiteral("墨") : QStringLiteral("Ink");
    case AppSkin::split:
        return chinese ? QStringLiteral("青暖") : QStringLiteral("Teal & amber");
    case AppSkin::violet:
        return chinese ? QStringLiteral("紫") : QStringLiteral("Violet");
    case AppSkin::teal:
        return chinese ? QStringLiteral("青") : QStringLiteral("Teal");
    case AppSkin::amber:
        return chinese ? QStringLiteral("暖") : QStringLiteral("Amber");
    case AppSkin::moss:
        return chinese ? QStringLiteral("苔") : QStringLiteral("Moss");
    }
    return {};
}

QString settingsTitle(const Language& language)
{
    return language.s(QStringLiteral("岚舟设置"), QStringLiteral("Kovani Settings"));
}
