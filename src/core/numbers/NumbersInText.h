#pragma once

#include <QString>
#include <QStringList>

namespace tarvok {

// Text larger than this is not searched: a marked page of a book holds no number anyone
// meant to dial, and the matcher's time grows with the text.
inline constexpr qsizetype kMaxTextForNumbers = 64 * 1024;

// One phone number found in running text.
struct NumberInText {
    QString text;  // as it stands in the text, for the dial from outside to read again
    QString shown; // for a person to choose by: "030 1234567", abroad "+41 44 668 18 00"

    friend bool operator==(const NumberInText&, const NumberInText&) = default;
};

struct NumbersInText {
    bool tooLong = false;        // the text is over kMaxTextForNumbers; nothing searched
    QList<NumberInText> numbers; // in the order they stand, each number once
};

// The phone numbers in `text` (a mail signature, an imprint, a chat line), read in the
// region of ownCountryCode: "0221 / 123 45-67", "+49 (0)30 1234567" and "089-1234568" are
// numbers; dates, amounts and postcodes are not.
NumbersInText FindNumbersInText(const QString& text, const QString& ownCountryCode);

} // namespace tarvok
