#pragma once

#include "engine/Snapshot.h"

#include <QJsonObject>

// The snapshot as a JSON object. Reading never fails: a missing or unusable entry takes its
// default, or stays unset where unset has a meaning.
namespace SnapshotCodec {

QJsonObject encode(const Snapshot& snapshot);
Snapshot decode(const QJsonObject& object);

} // namespace SnapshotCodec
