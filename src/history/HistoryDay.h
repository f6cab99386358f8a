#pragma once

#include "engine/ReminderKind.h"
#include "history/RestRecord.h"

#include <QDate>

#include <array>

// The rests of one local day, counted per kind.
struct HistoryDay {
    QDate date;
    std::array<int, 2> taken{};
    std::array<int, 2> dodged{};

    void count(const RestRecord& record);
    int takenTotal() const { return taken[0] + taken[1]; }
    int dodgedTotal() const { return dodged[0] + dodged[1]; }
    bool empty() const { return takenTotal() == 0 && dodgedTotal() == 0; }
};
