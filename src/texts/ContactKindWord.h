#pragma once

#include "core/contacts/ContactNumber.h"

#include <QString>

namespace tarvok {

// "privat", "geschäftlich" and their kin: the word an imported name carries in brackets
// where its contact has several numbers. Empty for a number of no particular kind.
QString ContactKindWord(ContactKind kind);

} // namespace tarvok
