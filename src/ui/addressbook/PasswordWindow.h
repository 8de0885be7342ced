#pragma once

#include "platform/ProgramSettings.h"

#include <QString>

#include <optional>

class QWidget;

namespace tarvok {

// "Adressbuch-Passwort": asks for the password of a connected list that is not known in this
// session (no Secret Service on this desktop). Nothing when the user cancels.
std::optional<QString> AskAddressBookPassword(QWidget* parent, const QString& listName,
                                              const AddressBookAccount& account);

} // namespace tarvok
