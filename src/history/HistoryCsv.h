#pragma once

#include "history/RestRecord.h"

#include <QByteArray>
#include <QTimeZone>

#include <vector>

// The record as CSV, one rest a line under a header; the columns are described in the README.
namespace HistoryCsv {
QByteArray text(const std::vector<RestRecord>& records, const QTimeZone& zone);
} // namespace HistoryCsv
