/*
 * Tests CheckProviderTable on small and large ProviderTables, together with the WeekWinners
 * computed from the same table. The findings are rows that never win, with the rows that take
 * their slots, rows that fit no slot and why, an empty network that wins, and gaps per distance
 * class merged over days with the same hours. Row numbers in findings are indices in name order,
 * and on the same slot an earlier row beats a later one. Whole finding lists are compared with ==,
 * so their order counts too.
 */
#include "dial/ProviderTableCheck.h"
#include "support/ProviderRows.h"

#include <gtest/gtest.h>

namespace tarvok {
namespace {

using Kind = TableFinding::Kind;

// Because the table sorts by name, the letter prefixes A, B, C fix the row indices, and "Z all"
// always comes last.
ProviderTable TableOf(const std::vector<ProviderRow>& rows) {
    ProviderTable table; // sorted by name: the names give the order
    for (const ProviderRow& row : rows)
        table.AddProviderRow(ProviderRecordFrom(row));
    return table;
}

// takenBy lists the rows that win the slots this row would have had.
TableFinding RowFinding(Kind kind, int row, std::vector<int> takenBy = {}) {
    TableFinding f;
    f.kind = kind;
    f.row = row;
    f.takenBy = std::move(takenBy);
    return f;
}

// The three flags say why the row fits nothing: no valid hour range, no distance class, or an
// unknown day text.
TableFinding NoFit(int row, bool noHour, bool noDistance, bool unknownDay) {
    TableFinding f = RowFinding(Kind::FitsNothing, row);
    f.noHour = noHour;
    f.noDistance = noDistance;
    f.unknownDay = unknownDay;
    return f;
}

// Only the gap fields are set; kind and row keep their defaults. Days run 1 to 7 and hours run
// from startHour up to endHour.
TableFinding Gap(int distance, int firstDay, int lastDay, int startHour, int endHour) {
    TableFinding f;
    f.distance = distance;
    f.firstDay = firstDay;
    f.lastDay = lastDay;
    f.startHour = startHour;
    f.endHour = endHour;
    return f;
}

// Rows of this kind cover every day, 0 to 24 h, and all three classes, since "N", "F" and "A"
// stand for classes 1, 2 and 3. Sorting last, such a row wins only what the earlier rows leave
// free.
const ProviderRow kAll{"Z all", "01099", "Immer", "00h", "24h", "NFA"};

struct Case {
    const char* what;
    std::vector<ProviderRow> rows;
    std::vector<TableFinding> expected;
};

// In the one-slot case, row B has only class 3 to itself, and only on days 6 and 7 from 23 to 24
// h. The night row's hours run from 18 h to 08 h, so its end comes before its start and it gets
// noHour.
TEST(ProviderTableCheck, FindingsOfSmallTables) {
    const std::vector<Case> cases = {
        {"one row for everything: nothing to report", {kAll}, {}},
        {"empty table: every class is one gap",
         {},
         {Gap(1, 1, 7, 0, 24), Gap(2, 1, 7, 0, 24), Gap(3, 1, 7, 0, 24)}},
        {"shadowed row names the row above",
         {{"A all", "01011", "Immer", "00h", "24h", "NFA"},
          {"B day", "01022", "Mo-Fr", "08h", "18h", "N"}},
         {RowFinding(Kind::NeverWins, 1, {0})}},
        {"shadowed by two rows together",
         {{"A early", "1", "Immer", "00h", "12h", "NFA"},
          {"B late", "2", "Immer", "12h", "24h", "NFA"},
          {"C all", "3", "Immer", "00h", "24h", "NFA"}},
         {RowFinding(Kind::NeverWins, 2, {0, 1})}},
        {"a row winning one slot is not shadowed",
         {{"A", "1", "Immer", "00h", "24h", "NF"}, {"B", "2", "Sa-So", "23h", "24h", "NFA"}},
         {Gap(3, 1, 5, 0, 24), Gap(3, 6, 7, 0, 23)}},
        {"night row across midnight fits nothing",
         {{"A night", "1", "Immer", "18h", "08h", "NFA"}, kAll},
         {NoFit(0, true, false, false)}},
        {"empty Weite and unknown Tag",
         {{"A", "1", "Immer", "00h", "24h", ""}, {"B", "2", "", "00h", "24h", "NFA"}, kAll},
         {NoFit(0, false, true, false), NoFit(1, false, false, true)}},
        {"empty Netz that wins",
         {{"A", "", "Mo-Fr", "00h", "24h", "NFA"}, kAll},
         {RowFinding(Kind::EmptyNetworkWins, 0)}},
        {"gaps merged over days with the same hours",
         {{"A", "1", "Mo-Fr", "08h", "24h", "NFA"}, {"B", "2", "Sa-So", "00h", "24h", "NFA"}},
         {Gap(1, 1, 5, 0, 8), Gap(2, 1, 5, 0, 8), Gap(3, 1, 5, 0, 8)}},
        {"two gaps in one day, one class",
         {{"A", "1", "Immer", "08h", "12h", "F"},
          {"B", "2", "Immer", "14h", "24h", "F"},
          {"C", "3", "Immer", "00h", "24h", "NA"}},
         {Gap(2, 1, 7, 0, 8), Gap(2, 1, 7, 12, 14)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProviderTable table = TableOf(c.rows);
        EXPECT_EQ(CheckProviderTable(table, WeekWinners(table)), c.expected);
    }
}

// An update can bring thousands of rows; a row far down that still wins one hour must not
// be reported, and one that wins nothing must be.
TEST(ProviderTableCheck, ExactForThousandsOfRows) {
    ProviderTable table;
    std::vector<ProviderRecord> records;
    for (int i = 0; i < 3000; ++i)
        records.push_back({QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("0101"), 1, 1, i % 23, i % 23 + 1, 1, 1, 1});
    records.push_back({QStringLiteral("S last hour"), QStringLiteral("2"), 1, 1, 23, 24, 1, 1, 1});
    records.push_back({QStringLiteral("T shadowed"), QStringLiteral("3"), 1, 1, 0, 24, 1, 1, 1});
    table.AddProviderRows(records);
    const std::vector<TableFinding> findings = CheckProviderTable(table, WeekWinners(table));
    // Rows 23 to 2999 only repeat hours that earlier rows already win, so they yield NeverWins
    // findings and the list is not empty.
    ASSERT_FALSE(findings.empty());
    const TableFinding& last = findings.back();
    EXPECT_EQ(last.kind, Kind::NeverWins);
    EXPECT_EQ(last.row, 3001);
    ASSERT_EQ(last.takenBy.size(), 24u);
    EXPECT_EQ(last.takenBy.back(), 3000);
    // Row 3000's single hour must keep it out of the findings, and since every hour is covered
    // there are no gaps.
    for (const TableFinding& f : findings) {
        EXPECT_NE(f.row, 3000);
        EXPECT_NE(f.kind, Kind::Gap);
    }
}

} // namespace
} // namespace tarvok
