#pragma once

#include "core/numbers/NumberPlace.h"
#include "core/phonebook/NumberIndex.h"
#include "core/phonebook/Settings.h"
#include "dial/calls/CallerId.h"

#include <QString>

#include <optional>

namespace tarvok {

// Who is calling, as far as the line and the phone book tell: the number as sent and in
// the book's form, the entry that has it, or the place of a number in no list, and the
// name the line gave.
struct CallerIdentity {
    CallerNumberKind numberKind = CallerNumberKind::None;
    QString lineNumber; // as the modem sent it
    QString bookNumber; // in the book's form; empty where the line's number cannot be read
    std::optional<NumberIndex::Owner> owner;
    QString listName;  // of the owner's list
    NumberPlace place; // for a number in no list
    QString lineName;  // the NAME the line gave, plain text

    bool known() const { return owner.has_value(); }
};

// Reads the number the line sent in the region of the own country code (a national
// "0891234567", "0049..." and "+49..." alike) and looks it up in `index`.
CallerIdentity IdentifyCaller(const CallerId& line, const NumberIndex& index,
                              const Settings& settings);

} // namespace tarvok
