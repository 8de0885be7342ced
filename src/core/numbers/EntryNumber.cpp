/*
 * Chooses what the entry editor stores for a typed number: the text as it stands, an international
 * reading of two digit groups, or the plain normalisation.
 */
#include "core/numbers/EntryNumber.h"

#include <QRegularExpression>

namespace tarvok {

namespace {

// Matches "45 32123456" but not "045 3212" or three groups, which IsPhoneBookForm handles.
bool isTwoGroupsOfDigits(const QString& number) {
    static const QRegularExpression form(QStringLiteral("^[1-9][0-9]{0,2} [0-9]+$"));
    return form.match(number).hasMatch();
}

} // namespace

ExternalNumber NumberForEntry(const QString& typed, int zeroFlag, const QString& previousNumber,
                              const QString& ownCountryCode, const QString& ownAreaCode) {
    const QString number = typed.trimmed();
    // An empty entry never counts as unchanged, so it goes on to normalisation and is refused
    // there.
    if ((!number.isEmpty() && number == previousNumber.trimmed()) || IsPhoneBookForm(number)) {
        ExternalNumber kept;
        kept.Number = number;
        kept.ZeroPrefix = zeroFlag;
        return kept;
    }
    // If the international reading fails, the text is normalised as typed instead.
    if (isTwoGroupsOfDigits(number)) {
        const ExternalNumber international =
            NormaliseExternalNumber(u'+' + number, ownCountryCode, ownAreaCode);
        if (international.ok())
            return international;
    }
    return NormaliseExternalNumber(number, ownCountryCode, ownAreaCode);
}

} // namespace tarvok
