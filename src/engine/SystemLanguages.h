/*
 * Implements PreferredLanguages as a final class overriding preferred().
 */
#pragma once

#include "engine/PreferredLanguages.h"

class SystemLanguages final : public PreferredLanguages {
public:
    QStringList preferred() const override;
};
