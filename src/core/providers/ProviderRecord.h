#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace tarvok {

// One call-by-call carrier: the days, the hour window and the distance classes it serves.
struct ProviderRecord {
    QString Name;
    QString NetworkCode;
    bool MoFr = false; // Monday to Friday
    bool SaSo = false; // Saturday and Sunday
    int StartHour = 0; // inclusive
    int EndHour = 0;   // exclusive
    bool Near = false;
    bool Far = false;
    bool Abroad = false;

    ProviderRecord() = default;
    // The nine values in the order of a Provider.DAT line, read as the "Tag" and "Weite"
    // columns show them: the days by their DayCode, so that MoFr 2 shows "Sa-So" and
    // MoFr -1 no day at all; a distance flag by being non-zero. Hours are kept as given.
    ProviderRecord(QString name, QString networkCode, int moFr, int saSo, int startHour,
                   int endHour, int nearFlag, int farFlag, int abroadFlag);

    friend bool operator==(const ProviderRecord&, const ProviderRecord&) = default;
};

// The record the table keeps for `record`: texts trimmed and without double quotes (the
// file has no escape for them), hours as their column texts give them back.
ProviderRecord AsShown(ProviderRecord record);

// The hour that HourText(hour) reads back as: the hour itself from -9 to 99, else the
// last two digits of its text, so 124 shows as "24h" and counts as 24.
int ShownHour(int hour);

// The six columns of a row, in the order TelcoList shows them.
enum ProviderColumn { ColName, ColNetz, ColTag, ColAb, ColBis, ColWeite, ProviderColumnCount };
using ProviderRow = std::array<QString, ProviderColumnCount>;

// The text of one column of a record the table keeps (see AsShown).
QString ColumnText(const ProviderRecord& shown, int column);
// The six texts a record shows once it is in the table.
ProviderRow ProviderRowFrom(const ProviderRecord& record);

int DayCode(int moFr, int saSo); // SaSo * 2 | MoFr
QString DayText(int dayCode);    // "Mo-Fr", "Sa-So", "Immer" or empty
QString HourText(int hour);      // "09h", "24h"
QString DistanceText(int nearFlag, int farFlag, int abroadFlag); // "NFA", "FA", ...
QString HourRangeText(int startHour, int endHour);               // "09h - 18h"

} // namespace tarvok
