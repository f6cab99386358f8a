#pragma once

#include "engine/ReminderKind.h"

#include <QString>

#include <optional>

class AppModel;
class Language;

// What the tray, the panel and the rest windows say about the model, in its effective language.
class StatusTexts {
public:
    explicit StatusTexts(const AppModel& model);

    QString headerSubtitle() const;
    // Why a rest that fell due waits; none while none waits.
    std::optional<QString> waitLine() const;
    QString menuSymbol() const;
    QString menuTitle() const;
    QString menuAccessibilityLabel() const;
    QString primaryLabel(ReminderKind kind) const;
    QString phaseLabel(ReminderKind kind) const;
    QString scheduleLine(ReminderKind kind) const;
    std::optional<QString> penaltyNote(ReminderKind kind) const;
    QString restLine(ReminderKind kind) const;
    QString instructionLine(ReminderKind kind) const;

private:
    const Language& language() const;

    const AppModel& m_model;
};
