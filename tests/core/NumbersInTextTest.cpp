/*
 * Checks FindNumbersInText, which searches free text for phone numbers as read from an own
 * country. It returns them in order, each with the form shown to the user and the text exactly as
 * written. Text longer than kMaxTextForNumbers is refused before any search, and the result is
 * flagged tooLong.
 */
#include "core/numbers/NumbersInText.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the text, not its UTF-16 bytes (defined beside the other number tests).
void PrintTo(const QString& text, std::ostream* out);

using namespace tarvok;

namespace {

struct TextCase {
    const char* what;
    QString text;
    QStringList shown; // the numbers found as shown to the user, in order
};

// Collects the shown forms in the order found, so a comparison catches wrong order and duplicates
// as well as wrong numbers.
QStringList ShownForms(const NumbersInText& found) {
    QStringList forms;
    for (const NumberInText& number : found.numbers)
        forms << number.shown;
    return forms;
}

TEST(NumbersInText, FindsTheNumbersPeopleWriteAndPassesOverOtherFigures) {
    // Own-country numbers are shown nationally with "(0)" and separators dropped, while a foreign
    // one keeps its international form. "-99" after a comma is no number. The same number written
    // twice is listed once. Dates, amounts, postcodes, times and order numbers yield nothing.
    const TextCase cases[] = {
        {"signature with (0) and a fax extension",
         "Tel.: +49 (0)30 1234567, Fax -99",
         {"030 1234567"}},
        {"slash and blanks in the groups", "Rufen Sie an: 0221 / 123 45-67", {"0221 1234567"}},
        {"hyphen after the area code", "089-1234568", {"089 1234568"}},
        {"two numbers in order",
         "Büro 030 1234567, mobil 0170 1234567",
         {"030 1234567", "0170 1234567"}},
        {"one number written twice", "030 1234567 oder +49 30 1234567", {"030 1234567"}},
        {"abroad, read with its own country", "Zürich: +41 44 668 18 00", {"+41 44 668 18 00"}},
        {"date, amount and postcode",
         "Rechnung vom 13.12.2026 über 1.234,56 EUR, Lieferung an 50667 Köln",
         {}},
        {"time and order number", "Termin um 14:30, Bestellnummer 2026-1213", {}},
        {"empty", "", {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NumbersInText found = FindNumbersInText(c.text, QStringLiteral("49"));
        EXPECT_FALSE(found.tooLong);
        EXPECT_EQ(ShownForms(found), c.shown);
    }
}

// The dial from outside reads the found text again: it must be the number as written.
TEST(NumbersInText, KeepsTheNumberAsItStandsInTheText) {
    const NumbersInText found =
        FindNumbersInText(QStringLiteral("Tel.: 0221 / 123 45-67 (Zentrale)"), "49");
    // ASSERT so that numbers[0] is never read from an empty list.
    ASSERT_EQ(found.numbers.size(), 1);
    // The same number's shown form is "0221 1234567"; text keeps the slash, blanks and hyphen but
    // not the "Tel.: " before or the bracket after.
    EXPECT_EQ(found.numbers[0].text, QStringLiteral("0221 / 123 45-67"));
}

TEST(NumbersInText, RefusesTextOverTheLimitWithoutSearching) {
    const QString number = QStringLiteral("030 1234567 ");
    // The number at the start, 12 characters with its blank, plus x's make exactly
    // kMaxTextForNumbers characters. One more x crosses the limit, and then even that leading
    // number is not found.
    const QString atLimit = number + QString(kMaxTextForNumbers - number.size(), u'x');
    const NumbersInText searched = FindNumbersInText(atLimit, QStringLiteral("49"));
    EXPECT_FALSE(searched.tooLong);
    EXPECT_EQ(searched.numbers.size(), 1);

    const NumbersInText refused = FindNumbersInText(atLimit + u'x', QStringLiteral("49"));
    EXPECT_TRUE(refused.tooLong);
    EXPECT_TRUE(refused.numbers.isEmpty());
}

} // namespace
