#pragma once

#include <QString>

namespace tarvok {

// A number of the book ("49 221 1234567") as a person reads it at home: in national form
// for the own country ("0221 1234567"), in international form abroad ("+41 44 668 18 00").
// A number its country does not hand out keeps the book's groups; a text that is no
// number of the book is shown as it is stored.
QString ShownNumber(const QString& bookNumber, const QString& ownCountryCode);

} // namespace tarvok
