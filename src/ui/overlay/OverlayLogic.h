#pragma once

#include "engine/ReminderKind.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppModel;

// What the rest overlay derives from the model, as plain functions.
namespace OverlayLogic {

// The kinds whose rest is showing, eyes first.
QList<ReminderKind> activeKinds(const AppModel& model);

// The kind whose time the shared ring shows: the one with the most time left, ties to the
// earlier kind; eyes when nothing rests.
ReminderKind clockKind(const AppModel& model, const QList<ReminderKind>& active);

// The ring's spoken label: every resting kind, then the time left.
QString clockLabel(double seconds, const QStringList& titles, bool chinese);

} // namespace OverlayLogic
