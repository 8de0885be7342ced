#pragma once

#include "addressbook/SyncState.h"
#include "core/contacts/ImportPlan.h"

#include <QByteArray>

namespace tarvok {

// What one queued change does to the card as the server has it now.
struct PushStep {
    enum class Action {
        Put,      // write `card`
        Delete,   // the card's only number went: the card goes
        Conflict, // the server changed the same name or number, or removed the card
        Drop,     // nothing left to do: the number is already gone on the server
    };
    Action action = Action::Drop;
    QByteArray card{};
};

// Plans a Changed or Removed change against the card's current text (nothing when the card
// is gone). The TEL is found by the number the entry had at the last sync, at its old place
// first, so that numbers the server added or removed around it do not matter.
PushStep PlanPush(const LocalChange& change, const QByteArray* card, const ImportRules& rules);

} // namespace tarvok
