/*
 * Gives a book-form number a kind, an abroad flag and a German place name. The number is parsed as
 * international with a "+" in front, and an invalid number returns the empty result. A mobile
 * number at home gets no place; anything else asks the offline geocoder.
 */
#include "core/numbers/NumberPlace.h"

#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>

#include <string>

namespace tarvok {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberOfflineGeocoder;
using i18n::phonenumbers::PhoneNumberUtil;

// Loading the geocoder's tables takes a while: once, at the first unknown caller.
const PhoneNumberOfflineGeocoder& Geocoder() {
    // Built on the first call only and shared after that; C++ makes this first construction
    // thread-safe.
    static const PhoneNumberOfflineGeocoder geocoder;
    return geocoder;
}

} // namespace

NumberPlace PlaceOfNumber(const QString& bookNumber, const QString& ownCountryCode) {
    NumberPlace result;
    const QString digits = bookNumber.trimmed();
    // The book form starts with the country code, so anything else, including a leading "+", gives
    // the empty result.
    if (digits.isEmpty() || !digits.front().isDigit())
        return result;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util.Parse(QStringLiteral("+%1").arg(digits).toStdString(), "ZZ", &number) !=
            PhoneNumberUtil::NO_PARSING_ERROR ||
        !util.IsValidNumber(number))
        return result;

    std::string ownRegion = "ZZ";
    util.GetRegionCodeForCountryCode(ownCountryCode.trimmed().toInt(), &ownRegion);
    // The check compares text, so an own code written "049" differs from "49" and marks every
    // number as abroad.
    result.abroad = QString::number(number.country_code()) != ownCountryCode.trimmed();
    switch (util.GetNumberType(number)) {
    case PhoneNumberUtil::MOBILE:
        result.kind = NumberPlace::Kind::Mobile;
        break;
    case PhoneNumberUtil::FIXED_LINE:
    case PhoneNumberUtil::FIXED_LINE_OR_MOBILE:
        result.kind = NumberPlace::Kind::FixedLine;
        break;
    // Other types, such as toll-free numbers, keep Kind::Unknown but are still geocoded.
    default:
        break;
    }
    // A mobile number at home has no place; the geocoder would name the country.
    if (result.kind == NumberPlace::Kind::Mobile && !result.abroad)
        return result;
    const std::string place =
        Geocoder().GetDescriptionForNumber(number, icu::Locale("de", "DE"), ownRegion);
    result.place = QString::fromStdString(place);
    return result;
}

} // namespace tarvok
