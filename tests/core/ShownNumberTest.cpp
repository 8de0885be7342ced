#include "core/numbers/ShownNumber.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the text, not its UTF-16 bytes (defined beside the other number tests).
void PrintTo(const QString& text, std::ostream* out);

using namespace tarvok;

TEST(ShownNumber, NationalAtHomeInternationalAbroadAndUnreadableAsStored) {
    const struct {
        const char* book;
        const char* own;
        const char* shown;
    } cases[] = {
        {"49 221 1234567", "49", "0221 1234567"},
        {"49 89 1234567", "49", "089 1234567"},
        {"49 173 223344", "49", "0173 223344"},
        {"41 44 6681800", "49", "+41 44 668 18 00"},
        {"41 44 6681800", "41", "044 668 18 00"},
        {"39 06 12345678", "39", "06 1234 5678"}, // Italy keeps its 0 in the number
        {"", "49", ""},
        {"+49 221 1234567", "49", "+49 221 1234567"}, // not the book's form: as stored
        {"0221 / 1234567", "49", "0221 / 1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownNumber(QString::fromUtf8(c.book), QString::fromUtf8(c.own)),
                  QString::fromUtf8(c.shown))
            << c.book << " at home in " << c.own;
}
