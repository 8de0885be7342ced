/*
 * Gives the number alone without a book name, otherwise number, en dash, name.
 */
#include "texts/SelectionTexts.h"

namespace tarvok {

QString ChooserLineText(const QString& nationalNumber, const QString& bookName) {
    if (bookName.isEmpty())
        return nationalNumber;
    return QStringLiteral("%1 – %2").arg(nationalNumber, bookName);
}

} // namespace tarvok
