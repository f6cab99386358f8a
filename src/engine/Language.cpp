/*
 * Decides between Chinese and English texts and stores the user's choice. A choice held in
 * m_modelChoice comes before the stored one, and the system's preferred languages are consulted
 * only when the choice is system.
 */
#include "engine/Language.h"

#include "engine/PreferredLanguages.h"
#include "engine/StoredChoice.h"

namespace {
const QString languageKey = QStringLiteral("kovani.language");
}

QString rawValue(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::system:
        return QStringLiteral("system");
    case LanguageChoice::zh:
        return QStringLiteral("zh");
    case LanguageChoice::en:
        return QStringLiteral("en");
    }
    return {};
}

Language::Language(SettingsStore& store, const PreferredLanguages& preferred)
    : m_store(store)
    , m_preferred(preferred)
{}

LanguageChoice Language::choice() const
{
    return storedChoice(m_store, languageKey, allLanguageChoices, LanguageChoice::system);
}

void Language::setChoice(LanguageChoice choice)
{
    storeChoice(m_store, languageKey, choice, LanguageChoice::system);
}

bool Language::chinese() const
{
    const LanguageChoice current = m_modelChoice ? *m_modelChoice : choice();
    if (current == LanguageChoice::system)
        return chineseFor(current, m_preferred.preferred());
    // The list can be empty here because zh and en are settled without looking at it.
    return chineseFor(current, {});
}

bool Language::chineseFor(LanguageChoice choice, const QStringList& preferred)
{
    switch (choice) {
    case LanguageChoice::zh:
        return true;
    case LanguageChoice::en:
        return false;
    case LanguageChoice::system:
        // Only the first preference counts: "zh-CN, en-US" gives Chinese, "en-US, zh-CN" does not,
        // and an empty list means English.
        return !preferred.isEmpty() && preferred.first().startsWith(QLatin1String("zh"));
    }
    return false;
}
