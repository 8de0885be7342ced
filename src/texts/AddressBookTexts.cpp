#include "texts/AddressBookTexts.h"

namespace tarvok {

QString ConflictEntryName(const QString& name) {
    return name + QStringLiteral(" (Konflikt)");
}

} // namespace tarvok
