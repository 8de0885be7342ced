/*
 * Turns a book number, country code first and without "+", into the form a person reads. The
 * digits are parsed with a "+" in front and shown in national form when their country code equals
 * the own one, in international form otherwise. A number the country does not hand out keeps the
 * book's groups, and a text that does not start with a digit comes back unchanged.
 */
#include "core/numbers/ShownNumber.h"

#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace tarvok {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

QString ShownNumber(const QString& bookNumber, const QString& ownCountryCode) {
    const QString digits = bookNumber.trimmed();
    // An empty text or a name is no book number and is returned as stored, untrimmed.
    if (digits.isEmpty() || !digits.front().isDigit())
        return bookNumber;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // The leading "+" puts the country code into the text itself, so "ZZ" (no default region) is
    // enough.
    if (util.Parse(QStringLiteral("+%1").arg(digits).toStdString(), "ZZ", &number) !=
        PhoneNumberUtil::NO_PARSING_ERROR)
        return bookNumber;
    const bool atHome = QString::number(number.country_code()) == ownCountryCode.trimmed();
    if (!util.IsValidNumber(number)) {
        // libphonenumber would run the digits together; the book's own groups read better.
        const QString rest = digits.section(u' ', 1);
        return atHome && !rest.isEmpty() ? u'0' + rest : u'+' + digits;
    }
    std::string shown;
    util.Format(number, atHome ? PhoneNumberUtil::NATIONAL : PhoneNumberUtil::INTERNATIONAL,
                &shown);
    return QString::fromStdString(shown);
}

} // namespace tarvok
