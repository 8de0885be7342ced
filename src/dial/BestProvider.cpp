#include "dial/BestProvider.h"

namespace tarvok {

namespace {

// Weekdays past 7 count as the weekend and those below 1 as workdays, as they always have.
bool DayFits(const ProviderRecord& row, int weekday) {
    if (row.MoFr && row.SaSo)
        return true;
    if (row.MoFr)
        return weekday <= 5;
    if (row.SaSo)
        return weekday >= 6;
    return false;
}

// Half-open: "ab" inclusive, "bis" exclusive, so a window with "ab" not below "bis"
// fits no hour at all.
bool HourFits(const ProviderRecord& row, int hour) {
    return row.StartHour <= hour && row.EndHour > hour;
}

bool DistanceFits(const ProviderRecord& row, int distance) {
    switch (distance) {
    case 1:
        return row.Near;
    case 2:
        return row.Far;
    case 3:
        return row.Abroad;
    default:
        return false;
    }
}

} // namespace

QString BestProvider(const ProviderTable& table, int weekday, int hour, int distance) {
    const int count = table.rowCount();
    for (int i = 0; i < count; ++i) {
        const ProviderRecord& row = table.row(i);
        if (DistanceFits(row, distance) && DayFits(row, weekday) && HourFits(row, hour))
            return row.NetworkCode;
    }
    return {};
}

} // namespace tarvok
