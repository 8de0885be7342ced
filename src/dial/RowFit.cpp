/*
 * Reduces one provider record to a bit set of distance classes, a bit set of weekdays and an hour
 * window, and answers fit tests from them. Out-of-range distances and weekdays never fit.
 * firstHour and endHour clamp the window to 0..24 for the slot walks in WeekWinners and
 * ProviderTableCheck.
 */
#include "dial/RowFit.h"

#include <algorithm>

namespace tarvok {

namespace {

// Bits 0..4 are weekdays 1..5; kWeekend sets bits 5 and 6, weekdays 6 and 7.
constexpr unsigned kWorkdays = 0x1f; // Monday to Friday
constexpr unsigned kWeekend = 0x60;  // Saturday and Sunday

unsigned DaysOf(const ProviderRecord& row) {
    return (row.MoFr ? kWorkdays : 0u) | (row.SaSo ? kWeekend : 0u);
}

unsigned DistancesOf(const ProviderRecord& row) {
    return (row.Near ? 1u : 0u) | (row.Far ? 2u : 0u) | (row.Abroad ? 4u : 0u);
}

} // namespace

RowFit::RowFit(const ProviderRecord& row)
    : m_distances(DistancesOf(row))
    , m_days(DaysOf(row))
    , m_start(row.StartHour)
    , m_end(row.EndHour) {}

bool RowFit::fitsDistance(int distance) const {
    // The range check comes before the shift. With only Far set, m_distances is 2; distance 2
    // tests bit 1 and fits, and distance 4 is refused.
    return distance >= 1 && distance <= 3 && (m_distances >> (distance - 1)) & 1u;
}

bool RowFit::fitsDay(int weekday) const {
    return weekday >= 1 && weekday <= 7 && (m_days >> (weekday - 1)) & 1u;
}

bool RowFit::fitsHour(int hour) const {
    // Unclamped, unlike firstHour and endHour. A window from 22 to 6 fits no hour and makes
    // anyHour false.
    return m_start <= hour && hour < m_end;
}

int RowFit::firstHour() const {
    return std::clamp(m_start, 0, 24);
}

int RowFit::endHour() const {
    return std::clamp(m_end, 0, 24);
}

} // namespace tarvok
