#include "dial/calls/CallerIdentity.h"

#include "core/numbers/ExternalNumber.h"

namespace tarvok {

CallerIdentity IdentifyCaller(CallerIdentity::Presence presence, const QString& lineNumber,
                              const QString& lineName, const NumberIndex& index,
                              const Settings& settings) {
    CallerIdentity caller;
    caller.presence = presence;
    caller.lineName = lineName;
    if (presence != CallerIdentity::Presence::Number)
        return caller;
    caller.lineNumber = lineNumber;
    const ExternalNumber read =
        NormaliseExternalNumber(lineNumber, settings.CountryCode, settings.AreaCode);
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
