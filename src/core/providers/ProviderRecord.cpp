/*
 * Builds ProviderRecords from the nine raw values of a Provider.DAT row and turns them into the
 * six texts the table shows. The constructor folds the two day values through DayCode into MoFr
 * and SaSo, and turns the distance values into flags. AsShown cleans the texts and reduces the
 * hours to what their column text reads back as. ProviderRowFrom applies AsShown and then
 * ColumnText to every column. The remaining functions format the day, hour, distance and
 * hour-range texts.
 */
#include "core/providers/ProviderRecord.h"

#include "core/phonebook/PhoneEntry.h"

#include <algorithm>
#include <utility>

namespace tarvok {

ProviderRecord::ProviderRecord(QString name, QString networkCode, int moFr, int saSo, int startHour,
                               int endHour, int nearFlag, int farFlag, int abroadFlag)
    : Name(std::move(name))
    , NetworkCode(std::move(networkCode))
    , StartHour(startHour)
    , EndHour(endHour)
    , Near(nearFlag != 0)
    , Far(farFlag != 0)
    , Abroad(abroadFlag != 0) {
    // moFr 1 and saSo 1 give 3, so both days are set. moFr 2 and saSo 0 give 2, so only SaSo is
    // set. moFr -1 gives -1, so neither is set.
    const int dayCode = DayCode(moFr, saSo);
    MoFr = dayCode == 1 || dayCode == 3;
    SaSo = dayCode == 2 || dayCode == 3;
}

ProviderRecord AsShown(ProviderRecord record) {
    // Trimmed before QuotesReplaced runs.
    record.Name = QuotesReplaced(record.Name.trimmed());
    record.NetworkCode = QuotesReplaced(record.NetworkCode.trimmed());
    record.StartHour = ShownHour(record.StartHour);
    record.EndHour = ShownHour(record.EndHour);
    return record;
}

int ShownHour(int hour) {
    if (hour >= -9 && hour <= 99)
        return hour;
    // Widened first, so negating the lowest int cannot overflow. For example, -15 gives 15 and 124
    // gives 24.
    const long long wide = hour;
    return int((wide < 0 ? -wide : wide) % 100);
}

QString ColumnText(const ProviderRecord& shown, int column) {
    switch (column) {
    case ColName:
        return shown.Name;
    case ColNetz:
        return shown.NetworkCode;
    case ColTag:
        return DayText(DayCode(shown.MoFr, shown.SaSo));
    case ColAb:
        return HourText(shown.StartHour);
    case ColBis:
        return HourText(shown.EndHour);
    case ColWeite:
        return DistanceText(shown.Near, shown.Far, shown.Abroad);
    default:
        return {};
    }
}

ProviderRow ProviderRowFrom(const ProviderRecord& record) {
    const ProviderRecord shown = AsShown(record);
    ProviderRow row;
    for (int column = 0; column < ProviderColumnCount; ++column)
        row[size_t(column)] = ColumnText(shown, column);
    return row;
}

int DayCode(int moFr, int saSo) {
    // With 0 or 1 in each value the result is 0 to 3; other raw values can give codes that DayText
    // shows as empty.
    return (saSo * 2) | moFr;
}

QString DayText(int dayCode) {
    switch (dayCode) {
    case 1:
        return QStringLiteral("Mo-Fr");
    case 2:
        return QStringLiteral("Sa-So");
    case 3:
        return QStringLiteral("Immer");
    default:
        return {};
    }
}

QString HourText(int hour) {
    // Shared texts for the usual hours: showing or sorting a large table makes no copies.
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> made;
        for (int h = 0; h < 100; ++h)
            made[size_t(h)] = QString::number(h + 100).right(2) + u'h';
        return made;
    }();
    if (hour >= 0 && hour < 100)
        return texts[size_t(hour)];
    // Other hours keep only the last three characters: -5 gives "0-5h" and then "-5h"; 150 gives
    // "0150h" and then "50h".
    return (u'0' + QString::number(hour) + u'h').right(3);
}

QString DistanceText(int nearFlag, int farFlag, int abroadFlag) {
    static const std::array<QString, 8> texts = {
        QString(),           QStringLiteral("A"),  QStringLiteral("F"),  QStringLiteral("FA"),
        QStringLiteral("N"), QStringLiteral("NA"), QStringLiteral("NF"), QStringLiteral("NFA")};
    // The flags form a three-bit index with Near as 4, Far as 2 and Abroad as 1. Near with Abroad
    // gives 5, which is "NA".
    return texts[size_t((nearFlag != 0) * 4 + (farFlag != 0) * 2 + (abroadFlag != 0))];
}

QString HourRangeText(int startHour, int endHour) {
    // Uses the last two digits of each hour plus 100, so 9 and 18 give "09h - 18h".
    return QString::number(startHour + 100).right(2) + QStringLiteral("h - ") +
           QString::number(endHour + 100).right(2) + u'h';
}

} // namespace tarvok
