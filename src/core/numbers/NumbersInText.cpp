#include "core/numbers/NumbersInText.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>
#include <string>

namespace tarvok {

namespace {

using i18n::phonenumbers::PhoneNumberMatch;
using i18n::phonenumbers::PhoneNumberMatcher;
using i18n::phonenumbers::PhoneNumberUtil;

// Enough for any marked paragraph; the matcher stops looking after so many candidates.
constexpr int kMaxCandidates = 200;

int CountryCodeOf(const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok && code > 0 ? code : 0;
}

std::string RegionOf(int countryCode) {
    std::string region = "ZZ";
    if (countryCode > 0)
        PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(countryCode, &region);
    return region;
}

} // namespace

NumbersInText FindNumbersInText(const QString& text, const QString& ownCountryCode) {
    NumbersInText found;
    if (text.size() > kMaxTextForNumbers) {
        found.tooLong = true;
        return found;
    }
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    const int ownCode = CountryCodeOf(ownCountryCode);
    // VALID: the number must be one its country hands out, so that a postcode, a date or
    // an amount with the right count of digits is passed over; the grouping of the digits
    // is free, as people write them every way.
    PhoneNumberMatcher matcher(util, text.toStdString(), RegionOf(ownCode),
                               PhoneNumberMatcher::VALID, kMaxCandidates);
    std::set<std::string> seen;
    PhoneNumberMatch match;
    while (matcher.HasNext() && matcher.Next(&match)) {
        std::string international;
        util.Format(match.number(), PhoneNumberUtil::E164, &international);
        if (!seen.insert(international).second)
            continue;
        // A number abroad in its own country's national form would read as one at home.
        const bool atHome = match.number().country_code() == ownCode;
        std::string shown;
        util.Format(match.number(),
                    atHome ? PhoneNumberUtil::NATIONAL : PhoneNumberUtil::INTERNATIONAL, &shown);
        found.numbers.append(
            {QString::fromStdString(match.raw_string()), QString::fromStdString(shown)});
    }
    return found;
}

} // namespace tarvok
