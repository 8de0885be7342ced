/*
 * Builds the two refusal lines of --explain, each quoting the input; a refused number gets its
 * reason sentence from ExternalNumberErrorText appended.
 */
#include "texts/ExplainTexts.h"

#include "texts/NumberMessages.h"

namespace tarvok {

QString ExplainNumberRefusedText(const QString& number, ExternalNumberError error) {
    return QStringLiteral("Die Rufnummer „%1“ kann nicht gelesen werden. ").arg(number) +
           ExternalNumberErrorText(error);
}

// Unlike the number text, this one always ends in a line break of its own.
QString ExplainTimeRefusedText(const QString& at) {
    return QStringLiteral("Der Zeitpunkt „") + at +
           QStringLiteral("“ kann nicht gelesen werden; erwartet wird ") +
           QStringLiteral("„JJJJ-MM-TT HH:MM“, etwa „2026-03-02 14:30“.\n");
}

} // namespace tarvok
