#include "engine/Language.h"

#include "engine/PreferredLanguages.h"
#include "engine/SettingsStore.h"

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
    const QString stored = m_store.value(languageKey).toString();
    if (stored == rawValue(LanguageChoice::zh))
        return LanguageChoice::zh;
    if (stored == rawValue(LanguageChoice::en))
        return LanguageChoice::en;
    return LanguageChoice::system;
}

void Language::setChoice(LanguageChoice choice)
{
    if (choice == LanguageChoice::system)
        m_store.remove(languageKey);
    else
        m_store.setValue(languageKey, rawValue(choice));
}

bool Language::chinese() const
{
    const LanguageChoice current = m_modelChoice ? *m_modelChoice : choice();
    if (current == LanguageChoice::system)
        return chineseFor(current, m_preferred.preferred());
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
        return !preferred.isEmpty() && preferred.first().startsWith(QLatin1String("zh"));
    }
    return false;
}
