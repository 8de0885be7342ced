// Who is calling: a number as the modem reports it, read in the own country, found in the
// phone book's index, or placed by libphonenumber's offline data.
#include "core/numbers/ExternalNumber.h"
#include "core/numbers/NumberPlace.h"
#include "core/phonebook/NumberIndex.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the text, not its UTF-16 bytes (defined beside the other number tests).
void PrintTo(const QString& text, std::ostream* out);

using namespace tarvok;

namespace {

PhoneBook Book() {
    PhoneBook book;
    book.lists[0].insert({QStringLiteral("Meier, Hans"), QStringLiteral("49 89 1234567"), 1});
    book.lists[1].insert({QStringLiteral("Amt Köln"), QStringLiteral("49 221 1234567"), 1});
    // The same number again, in a later list and grouped another way: list 2 names it.
    book.lists[3].insert({QStringLiteral("Zweitname"), QStringLiteral("49 2211 234567"), 1});
    book.lists[2].insert({QStringLiteral("Zürich"), QStringLiteral("41 44 6681800"), 1});
    return book;
}

} // namespace

TEST(CallerLookup, TheFirstEntryOfListsOneToFourNamesTheNumberHoweverTheModemWritesIt) {
    NumberIndex index;
    index.rebuild(Book());
    const struct {
        const char* fromModem;
        const char* name; // empty: in no list
        int list;
    } cases[] = {
        {"0891234567", "Meier, Hans", 1},
        {"+49891234567", "Meier, Hans", 1},
        {"0049891234567", "Meier, Hans", 1},
        {"1234567", "Meier, Hans", 1}, // a local number in the own area
        {"02211234567", "Amt Köln", 2},
        {"0041446681800", "Zürich", 3},
        {"0891234568", "", 0},
    };
    for (const auto& c : cases) {
        const ExternalNumber read = NormaliseExternalNumber(
            QString::fromLatin1(c.fromModem), QStringLiteral("49"), QStringLiteral("89"));
        ASSERT_TRUE(read.ok()) << c.fromModem;
        const auto owner = index.find(read.Number);
        EXPECT_EQ(owner ? owner->name : QString(), QString::fromUtf8(c.name)) << c.fromModem;
        EXPECT_EQ(owner ? owner->list : 0, c.list) << c.fromModem;
    }
}

TEST(CallerLookup, TheIndexFollowsARebuildAfterAChange) {
    PhoneBook book = Book();
    NumberIndex index;
    index.rebuild(book);
    book.lists[0].removeAt(0);
    index.rebuild(book);
    EXPECT_FALSE(index.find(QStringLiteral("49 89 1234567")));
    EXPECT_EQ(index.size(), 2);
}

TEST(CallerLookup, ANumberInNoListIsPlacedInGerman) {
    const struct {
        const char* number;
        const char* place;
        NumberPlace::Kind kind;
        bool abroad;
    } cases[] = {
        {"49 221 1234567", "Köln", NumberPlace::Kind::FixedLine, false},
        {"49 170 1234567", "", NumberPlace::Kind::Mobile, false},
        {"41 44 6681800", "Schweiz", NumberPlace::Kind::FixedLine, true},
        {"49 221", "", NumberPlace::Kind::Unknown, false}, // no number its country hands out
        {"", "", NumberPlace::Kind::Unknown, false},
    };
    for (const auto& c : cases) {
        const NumberPlace place = PlaceOfNumber(QString::fromUtf8(c.number), QStringLiteral("49"));
        EXPECT_EQ(place.place, QString::fromUtf8(c.place)) << c.number;
        EXPECT_EQ(place.kind, c.kind) << c.number;
        EXPECT_EQ(place.abroad, c.abroad) << c.number;
    }
}
