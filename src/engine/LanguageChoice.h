/*
 * Declares the language setting as an enum that Qt's meta-object system can name, with its list of
 * values and text form.
 */
#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace LanguageChoices {
Q_NAMESPACE
enum class LanguageChoice { system, zh, en };
Q_ENUM_NS(LanguageChoice)
} // namespace LanguageChoices

using LanguageChoices::LanguageChoice;

inline constexpr std::array<LanguageChoice, 3> allLanguageChoices{
    LanguageChoice::system, LanguageChoice::zh, LanguageChoice::en};

QString rawValue(LanguageChoice choice);
