/*
 * Gives the German words for the dial window's carrier preview and for the provider table
 * checker's findings. The shared name helpers (days, distances, rows, carriers) feed the helpers
 * in the anonymous namespace, which explain a missing carrier and word each kind of finding.
 * CarrierLine and CarrierPreviewText both test HasCarrier, so they agree on when a dial goes out
 * without a carrier.
 */
#include "texts/CarrierTexts.h"

#include <QStringList>

namespace tarvok {

namespace {

// A never-winning row in a long table can be taken by many rows; the first few say enough.
constexpr size_t kRowsNamed = 3;

// Pads to two digits, so hour 7 reads "07" and a gap shows as "07-09 Uhr".
QString TwoDigits(int hour) {
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
}

// The checks run in the order HasCarrier fails them: no provider chosen, then no winning row, and
// only then a winner whose network code is empty.
QString WhyNoCarrier(const DialExplanation& dial, const ProviderTable& table) {
    if (!dial.providerChosen)
        return QStringLiteral("Landeskennzahl nicht 49");
    if (dial.call.winner < 0)
        return QStringLiteral("keine Zeile passt");
    return RowLabel(table, dial.call.winner) + QStringLiteral(" ohne Netz");
}

// A carrier needs all three: a provider choice, a winning row and a non-empty network code for
// that row.
bool HasCarrier(const DialExplanation& dial) {
    return dial.providerChosen && dial.call.winner >= 0 && !dial.call.networkCode.isEmpty();
}

// A finding may carry several reasons at once; each one that is set is listed, joined by commas.
QString NoFitText(const TableFinding& f) {
    QStringList why;
    if (f.unknownDay)
        why << QStringLiteral("unbekannter Tag");
    if (f.noHour)
        why << QStringLiteral("„ab“ liegt nicht vor „bis“");
    if (f.noDistance)
        why << QStringLiteral("leere Weite");
    return QStringLiteral(" passt zu keinem Anruf: ") + why.join(QStringLiteral(", "));
}

// At most kRowsNamed rows are named and the rest are counted: five taking rows give three labels
// followed by " und 2 weitere".
QString TakenByText(const TableFinding& f, const ProviderTable& table) {
    QStringList rows;
    for (size_t i = 0; i < f.takenBy.size() && i < kRowsNamed; ++i)
        rows << RowLabel(table, f.takenBy[i]);
    QString text = QStringLiteral(" kommt nie zum Zug: jeder passende Anruf geht an ") +
                   rows.join(QStringLiteral(", "));
    if (f.takenBy.size() > kRowsNamed)
        text += QStringLiteral(" und %1 weitere").arg(f.takenBy.size() - kRowsNamed);
    return text;
}

// A range is collapsed when it covers one day: days 1 to 5 give "Mo-Fr", day 6 alone gives "Sa".
QString GapText(const TableFinding& f) {
    QString days = DayShortName(f.firstDay);
    if (f.lastDay != f.firstDay)
        days += QLatin1Char('-') + DayShortName(f.lastDay);
    return QStringLiteral("Lücke: %1 %2-%3 Uhr, %4 ohne Anbieter")
        .arg(days, TwoDigits(f.startHour), TwoDigits(f.endHour), DistanceName(f.distance));
}

} // namespace

// Distance classes 1 to 3 have names; any other value gives an empty string.
QString DistanceName(int distance) {
    switch (distance) {
    case 1:
        return QStringLiteral("Nah");
    case 2:
        return QStringLiteral("Fern");
    case 3:
        return QStringLiteral("Ausland");
    }
    return {};
}

QString DayShortName(int weekday) {
    // Weekdays are counted from 1 for Monday to 7 for Sunday, so the array is indexed by weekday -
    // 1; values outside 1 to 7 give an empty string.
    static const char* const kNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return weekday >= 1 && weekday <= 7 ? QLatin1String(kNames[weekday - 1]) : QString();
}

QString DayLongName(int weekday) {
    static const char16_t* const kNames[] = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                             u"Freitag", u"Samstag",  u"Sonntag"};
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf16(kNames[weekday - 1]) : QString();
}

QString CarrierName(const ProviderRecord& row) {
    return row.Name + QStringLiteral(" (") + row.NetworkCode + QLatin1Char(')');
}

// The row index counts from zero but is shown counting from one: row 2 of a table whose row is
// named Alpha gives "Zeile 3 (Alpha)".
QString RowLabel(const ProviderTable& table, int row) {
    return QStringLiteral("Zeile %1 (%2)").arg(row + 1).arg(table.row(row).Name);
}

QString MissText(RowMiss miss) {
    switch (miss) {
    case RowMiss::Distance:
        return QStringLiteral("Weite passt nicht");
    case RowMiss::Day:
        return QStringLiteral("Tag passt nicht");
    case RowMiss::Hour:
        return QStringLiteral("Uhrzeit passt nicht");
    }
    return {};
}

QString CarrierLine(const DialExplanation& dial, const ProviderTable& table) {
    if (!HasCarrier(dial))
        return QStringLiteral("ohne Anbieter");
    return QStringLiteral("über ") + CarrierName(table.row(dial.call.winner));
}

QString CarrierPreviewText(const DialExplanation& dial, const ProviderTable& table) {
    const QString distance = DistanceName(dial.plan.DistanceClass);
    if (HasCarrier(dial))
        return QStringLiteral("jetzt: ") + distance + QLatin1Char(' ') + CarrierLine(dial, table);
    // Without a carrier the preview adds the reason in brackets, e.g. "jetzt: Nah, ohne Anbieter
    // (keine Zeile passt)".
    return QStringLiteral("jetzt: ") + distance + QStringLiteral(", ohne Anbieter (") +
           WhyNoCarrier(dial, table) + QLatin1Char(')');
}

QString RefusedPreviewText() {
    return QStringLiteral("jetzt: keine Anwahl (ungültiges Zeichen in der Nummer)");
}

// Gap findings name no row, so only the other three kinds begin with the row label; a value
// outside the enum gives an empty string.
QString FindingText(const TableFinding& finding, const ProviderTable& table) {
    switch (finding.kind) {
    case TableFinding::Kind::FitsNothing:
        return RowLabel(table, finding.row) + NoFitText(finding);
    case TableFinding::Kind::NeverWins:
        return RowLabel(table, finding.row) + TakenByText(finding, table);
    case TableFinding::Kind::EmptyNetworkWins:
        return RowLabel(table, finding.row) +
               QStringLiteral(" hat kein Netz: Anrufe über sie gehen ohne Anbieter hinaus");
    case TableFinding::Kind::Gap:
        return GapText(finding);
    }
    return {};
}

} // namespace tarvok
