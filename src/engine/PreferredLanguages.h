#pragma once

#include <QStringList>

// The user's preferred languages, most preferred first, as BCP 47 tags.
class PreferredLanguages {
public:
    virtual ~PreferredLanguages() = default;
    virtual QStringList preferred() const = 0;
};
