/*
 * Combines the line's caller ID with the phone book. The number kind and the name are always
 * copied. Only a Sent number is normalised with the own country and area code and looked up in
 * `index`. A number found gets the owner's list name; any other readable number gets its place.
 */
#include "dial/calls/CallerIdentity.h"

#include "core/numbers/ExternalNumber.h"

namespace tarvok {

CallerIdentity IdentifyCaller(const CallerId& line, const NumberIndex& index,
                              const Settings& settings) {
    CallerIdentity caller;
    caller.numberKind = line.numberKind;
    caller.lineName = line.name;
    // Withheld, unavailable and missing numbers have nothing to look up.
    if (line.numberKind != CallerNumberKind::Sent)
        return caller;
    caller.lineNumber = line.number;
    const ExternalNumber read =
        NormaliseExternalNumber(line.number, settings.CountryCode, settings.AreaCode);
    // An unreadable number keeps lineNumber and leaves bookNumber empty.
    if (!read.ok())
        return caller;
    caller.bookNumber = read.Number;
    caller.owner = index.find(read.Number);
    if (caller.owner)
        caller.listName = settings.ListNames[size_t(caller.owner->list - 1)];
    else
        caller.place = PlaceOfNumber(read.Number, settings.CountryCode);
    return caller;
}

} // namespace tarvok
