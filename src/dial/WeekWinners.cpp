/*
 * Fills the slot map by taking the rows in table order; each row claims only slots still free, so
 * an earlier row keeps what it took. The outer loop stops once `free` reaches zero, so later rows
 * are then not visited at all.
 */
#include "dial/WeekWinners.h"

#include "dial/RowFit.h"

namespace tarvok {

WeekWinners::WeekWinners(const ProviderTable& table) {
    // -1 marks a slot that no row has claimed yet and, at the end, a slot that no row fits.
    m_rows.fill(-1);
    int free = kSlots;
    const int count = table.rowCount();
    for (int row = 0; row < count && free > 0; ++row) {
        const RowFit fit(table.row(row));
        if (!fit.fitsSomeCall())
            continue;
        for (int distance = 1; distance <= kDistances; ++distance) {
            if (!fit.fitsDistance(distance))
                continue;
            for (int weekday = 1; weekday <= kDays; ++weekday) {
                if (!fit.fitsDay(weekday))
                    continue;
                for (int hour = fit.firstHour(); hour < fit.endHour(); ++hour) {
                    int& winner = m_rows[slot(distance, weekday, hour)];
                    // Only the first claim counts, so `free` drops once per slot and reaches zero
                    // exactly when all kSlots are taken.
                    if (winner < 0) {
                        winner = row;
                        --free;
                    }
                }
            }
        }
    }
}

} // namespace tarvok
