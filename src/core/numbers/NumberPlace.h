#pragma once

#include <QString>

namespace tarvok {

// Where a number in no list is from, as libphonenumber's offline data knows it: the place
// of a fixed line at home ("Köln"), the country of one abroad ("Schweiz"), in German, and
// whether it is a mobile number. The words around it are the texts' business.
struct NumberPlace {
    enum class Kind { Unknown, FixedLine, Mobile };
    QString place; // empty where the data names none
    Kind kind = Kind::Unknown;
    bool abroad = false;
};

// `bookNumber` in the book's form ("49 221 1234567").
NumberPlace PlaceOfNumber(const QString& bookNumber, const QString& ownCountryCode);

} // namespace tarvok
