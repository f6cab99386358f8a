#pragma once

#include "engine/LanguageChoice.h"

#include <QString>
#include <QStringList>

class PreferredLanguages;
class SettingsStore;

// Chooses the member of every Chinese/English pair. Until the model is ready the choice is read
// from the store on every call; from then on it is the model's observed choice.
class Language {
public:
    Language(SettingsStore& store, const PreferredLanguages& preferred);

    // The choice stored under "kovani.language".
    LanguageChoice choice() const;
    void setChoice(LanguageChoice choice);

    bool chinese() const;
    QString s(const QString& zh, const QString& en) const { return chinese() ? zh : en; }

    bool modelReady() const { return m_modelChoice != nullptr; }
    void markModelReady(const LanguageChoice* modelChoice) { m_modelChoice = modelChoice; }

    // The system rule looks at the first preferred language only.
    static bool chineseFor(LanguageChoice choice, const QStringList& preferred);

private:
    SettingsStore& m_store;
    const PreferredLanguages& m_preferred;
    const LanguageChoice* m_modelChoice = nullptr;
};
