#pragma once

#include "addressbook/CardDavClient.h"

#include <optional>

namespace tarvok {

// Which of the address books a discovery found the user meant by `asked`: the one at that
// address, else the only one. Nothing when there are several and none is at `asked`.
std::optional<FoundAddressBook> ChosenBook(const std::vector<FoundAddressBook>& found,
                                           const QUrl& asked);

} // namespace tarvok
