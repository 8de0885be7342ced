#pragma once

#include "core/phonebook/PhoneEntry.h"

#include <QByteArray>
#include <optional>

namespace tarvok {

// A new vCard 3.0 card (which every server accepts) for an entry added in the list: N split
// at the first ", " into family and given name, FN, one TEL, and `uid`.
QByteArray NewCardOf(const PhoneEntry& entry, const QString& uid);

// A card with the number of its TEL `tel` (0-based) and, where `baseName` is given, its name
// (N and FN) changed. Every other line comes back byte for byte. Nothing when the card has
// no such TEL.
std::optional<QByteArray> ChangeCard(const QByteArray& card, int tel,
                                     const std::optional<QString>& baseName,
                                     const std::optional<PhoneEntry>& number);

// A card without its TEL `tel`. Nothing when that was the card's only TEL: the card goes.
std::optional<QByteArray> RemoveCardNumber(const QByteArray& card, int tel);

// The number as a card writes it: "+49 30 1234567".
QString CardNumberOf(const PhoneEntry& entry);

} // namespace tarvok
