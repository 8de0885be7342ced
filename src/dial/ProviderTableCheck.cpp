/*
 * Checks a provider table against its WeekWinners map, which gives the row that takes each call
 * slot. CheckProviderTable first counts the slots each row wins. It then builds a RowFit for every
 * row and reports it when it fits no call, when it wins nothing (listing the rows that take its
 * slots, via WinnersOver) or when it wins with an empty network code. Rows that win normally yield
 * no finding. AddGaps then reports the hours that no row fits in each distance class. Row indices
 * from `winners` index the per-row vectors, so `winners` must be built from the same table.
 */
#include "dial/ProviderTableCheck.h"

#include "dial/RowFit.h"

#include <algorithm>
#include <utility>

namespace tarvok {

namespace {

using HourRun = std::pair<int, int>; // [start, end)

// The rows that win the slots `fit` covers, ascending. `seen` has one entry per row and is
// marked with `stamp`, so that no row is collected twice without clearing it in between.
std::vector<int> WinnersOver(const RowFit& fit, const WeekWinners& winners, std::vector<int>& seen,
                             int stamp) {
    std::vector<int> rows;
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance) {
        if (!fit.fitsDistance(distance))
            continue;
        for (int weekday = 1; weekday <= WeekWinners::kDays; ++weekday) {
            if (!fit.fitsDay(weekday))
                continue;
            // firstHour and endHour are clamped to 0..24, so even a window such as 20 to 30 only
            // visits hours 20..23 and never indexes past the day.
            for (int hour = fit.firstHour(); hour < fit.endHour(); ++hour) {
                // Every slot this row fits has a winner at or above it, because the row would have
                // claimed the slot itself otherwise. So `winner` is a valid index into `seen`
                // here.
                const int winner = winners.at(distance, weekday, hour);
                // Stamping with the caller's row index means `seen` never needs clearing: each row
                // stamps with its own index, and the initial -1 matches no row.
                if (seen[size_t(winner)] != stamp) {
                    seen[size_t(winner)] = stamp;
                    rows.push_back(winner);
                }
            }
        }
    }
    // Collection follows distance, day and hour, so the rows come out in slot order, not row
    // order, until they are sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<HourRun> FreeHours(const WeekWinners& winners, int distance, int weekday) {
    std::vector<HourRun> runs;
    for (int hour = 0; hour < WeekWinners::kHours; ++hour) {
        if (winners.at(distance, weekday, hour) >= 0)
            continue;
        // Adjacent free hours extend the last run. For example, free hours 3, 4 and 5 give one run
        // [3,6), not three.
        if (!runs.empty() && runs.back().second == hour)
            runs.back().second = hour + 1;
        else
            runs.emplace_back(hour, hour + 1);
    }
    return runs;
}

// The free hours of one distance class; the same hours on following days make one range.
void AddGaps(const WeekWinners& winners, int distance, std::vector<TableFinding>& findings) {
    std::vector<HourRun> days[WeekWinners::kDays];
    for (int day = 0; day < WeekWinners::kDays; ++day)
        days[day] = FreeHours(winners, distance, day + 1);
    for (int day = 0; day < WeekWinners::kDays; ++day) {
        for (const HourRun& run : days[day]) {
            // `last` walks forward over the following days while each holds exactly the same
            // [start,end) run.
            int last = day;
            while (last + 1 < WeekWinners::kDays) {
                auto& next = days[last + 1];
                const auto same = std::find(next.begin(), next.end(), run);
                if (same == next.end())
                    break;
                // The matched run is removed from the later day so it is not reported again as a
                // gap of its own. For example, [0,6) free on Monday to Wednesday becomes one gap
                // 1..3. [0,6) on Monday and [0,5) on Tuesday stay two gaps.
                next.erase(same);
                ++last;
            }
            TableFinding gap;
            gap.distance = distance;
            gap.firstDay = day + 1;
            gap.lastDay = last + 1;
            gap.startHour = run.first;
            gap.endHour = run.second;
            findings.push_back(gap);
        }
    }
}

} // namespace

std::vector<TableFinding> CheckProviderTable(const ProviderTable& table,
                                             const WeekWinners& winners) {
    std::vector<TableFinding> findings;
    const int count = table.rowCount();
    // `won` counts slots per row. `seen` starts at -1 so that no row index passed as a stamp
    // matches before it is set.
    std::vector<int> won(size_t(count), 0);
    std::vector<int> seen(size_t(count), -1);
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance)
        for (int weekday = 1; weekday <= WeekWinners::kDays; ++weekday)
            for (int hour = 0; hour < WeekWinners::kHours; ++hour)
                if (const int row = winners.at(distance, weekday, hour); row >= 0 && row < count)
                    ++won[size_t(row)];

    for (int row = 0; row < count; ++row) {
        const RowFit fit(table.row(row));
        TableFinding finding;
        finding.row = row;
        // A row that fits nothing also wins nothing, so this case is tested first. Several of the
        // three flags may be set at once.
        if (!fit.fitsSomeCall()) {
            finding.kind = TableFinding::Kind::FitsNothing;
            finding.noHour = !fit.anyHour();
            finding.noDistance = !fit.anyDistance();
            finding.unknownDay = !fit.knownDay();
        } else if (won[size_t(row)] == 0) {
            finding.kind = TableFinding::Kind::NeverWins;
            finding.takenBy = WinnersOver(fit, winners, seen, row);
        } else if (table.row(row).NetworkCode.isEmpty()) {
            finding.kind = TableFinding::Kind::EmptyNetworkWins;
        } else {
            // A row that fits, wins and has a network code yields no finding.
            continue;
        }
        findings.push_back(std::move(finding));
    }
    // Gaps are appended after all row findings, which gives the promised order: rows first, then
    // gaps by distance.
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance)
        AddGaps(winners, distance, findings);
    return findings;
}

} // namespace tarvok
