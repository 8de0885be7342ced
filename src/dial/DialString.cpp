/*
 * Turns one phone-book entry line into a modem command line and a number to show. The number loses
 * the own country code and, if present, the area code, and which of these matched sets the
 * distance class. A number without the own country code is dialled abroad behind the international
 * prefix. A carrier code from the lookup goes in front only when the own country code is 49.
 */
#include "dial/DialString.h"

#include "core/phonebook/PhoneEntry.h"

namespace tarvok {

namespace {

// Only blanks go; any other character the user typed stays in the number.
QString WithoutLeadingBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i).toString();
}

// The own country code is stored as a decimal number; a hand-edited value that is not
// one never selects a provider.
bool IsCountry49(const QString& countryCode) {
    bool ok = false;
    const int value = countryCode.trimmed().toInt(&ok, 10);
    return ok && value == 49;
}

} // namespace

DialPlan PrepareDial(QStringView entryLine, const Settings& settings, int weekday, int hour,
                     const ProviderLookup& bestProvider) {
    DialPlan plan;
    plan.Name = EntryName(entryLine);
    QString number = EntryNumber(entryLine);
    const QLatin1Char method(settings.DialMethod != 0 ? 'P' : 'T');
    QString prefix;

    const QString& country = settings.CountryCode;
    const QString& area = settings.AreaCode;
    // Example: country "49" and area "30" turn "49 30 1234" into "1234" with Near. They turn "49
    // 89 1234" into "89 1234" with Far, or "089 1234" when the entry's zero flag is set.
    if (!country.isEmpty() && number.startsWith(country)) {
        number = WithoutLeadingBlanks(QStringView(number).mid(country.size()));
        if (!area.isEmpty() && number.startsWith(area)) {
            number = WithoutLeadingBlanks(QStringView(number).mid(area.size()));
            plan.DistanceClass = Near;
        } else {
            if (EntryZeroFlag(entryLine) != 0)
                number.prepend(QLatin1Char('0'));
            plan.DistanceClass = Far;
        }
    } else {
        prefix = settings.InternationalPrefix;
        plan.DistanceClass = Abroad;
    }

    if (IsCountry49(country) && bestProvider)
        prefix.prepend(bestProvider(weekday, hour, plan.DistanceClass));

    QString suffix;
    // The hand-over suffix is added only for DialMethod 0, the same value that selects 'T' above.
    if (settings.HandOverEnabled != 0 && settings.DialMethod == 0)
        suffix = QLatin1String(";DP1T") + settings.HandOverNumber;

    plan.CompleteDialString = QLatin1String("AT") + settings.ExtraModemCommands + QLatin1Char('D') +
                              method + settings.OutsideLinePrefix + prefix + number + suffix +
                              QLatin1String(";H0\r");
    if (plan.DistanceClass == Abroad)
        number.prepend(QLatin1Char('+'));
    plan.DisplayNumber = number;
    return plan;
}

} // namespace tarvok
