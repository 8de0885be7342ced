// What a card gives the list, and what a change in the list does to the card's bytes.
#include "addressbook/CardEdit.h"
#include "addressbook/CardEntries.h"
#include "addressbook/PushStep.h"
#include "texts/ContactKindWord.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

// Rules with country 49 and area 30, plus ContactKindWord for kind words. For example, "030
// 1234567" becomes "49 30 1234567" and "tel:+49-171-2345678" becomes "49 171 2345678".
ImportRules berlin() {
    return StandardImportRules(u"49"_s, u"30"_s, ContactKindWord);
}

// One entry expected from a card. tel is the position of its TEL line among all the card's TEL
// lines, blank ones included, as the blank-TEL case shows with tel 1.
struct Expected {
    QString name;
    QString number;
    int tel;
};

// skippedNumbers counts TEL values that gave no entry. A blank TEL adds nothing, while an
// unreadable one adds one, and so does a number whose name has no storable letters.
struct MappingCase {
    const char* title;
    QByteArray card;
    std::vector<Expected> entries;
    int skippedNumbers;
};

class CardMapping : public testing::TestWithParam<MappingCase> {};

// The size is asserted first so the loop cannot index past found. Each expectation is tagged with
// i to show which entry failed. skipped() must be true exactly when no entry is expected.
TEST_P(CardMapping, GivesTheEntriesOfTheContactImport) {
    const MappingCase& c = GetParam();
    const CardEntries found = EntriesOfCard(c.card, berlin());
    ASSERT_EQ(found.entries.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(found.entries[i].entry.Name, c.entries[i].name) << i;
        EXPECT_EQ(found.entries[i].entry.Number, c.entries[i].number) << i;
        EXPECT_EQ(found.entries[i].tel, c.entries[i].tel) << i;
    }
    EXPECT_EQ(found.skippedNumbers, c.skippedNumbers);
    EXPECT_EQ(found.skipped(), c.entries.empty());
}

// N wins over FN, then FN, then the first part of ORG. Folding drops the line break and one space,
// so "Jan" and "Paweł" join with the remaining space, and Ł, ł become L, l. Each instance is named
// after its title, so titles must be valid test names.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardMapping,
    testing::Values(MappingCase{"v3_name_from_n",
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Hans;;;\r\n"
                                "FN:Hans Meier\r\nTEL;TYPE=HOME:030 1234567\r\nEND:VCARD\r\n",
                                {{u"Meier, Hans"_s, u"49 30 1234567"_s, 0}},
                                0},
                    MappingCase{"v4_tel_uris_with_kinds",
                                "BEGIN:VCARD\nVERSION:4.0\nFN:Eva Albers\nN:Albers;Eva;;;\n"
                                "TEL;VALUE=uri;TYPE=cell:tel:+49-171-2345678\n"
                                "TEL;VALUE=uri;TYPE=work:tel:+49-89-7654321\nEND:VCARD\n",
                                {{u"Albers, Eva (mobil)"_s, u"49 171 2345678"_s, 0},
                                 {u"Albers, Eva (geschäftlich)"_s, u"49 89 7654321"_s, 1}},
                                0},
                    MappingCase{"fn_when_n_is_empty",
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Hausarzt\r\n"
                                "TEL:+49 30 555666\r\nEND:VCARD\r\n",
                                {{u"Hausarzt"_s, u"49 30 555666"_s, 0}},
                                0},
                    MappingCase{"org_when_nothing_else",
                                "BEGIN:VCARD\r\nVERSION:4.0\r\nORG:Stadtwerke;Kasse\r\n"
                                "TEL:+49 30 777888\r\nEND:VCARD\r\n",
                                {{u"Stadtwerke"_s, u"49 30 777888"_s, 0}},
                                0},
                    MappingCase{
                        "blank_tel_keeps_the_count_of_tels",
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zander;Udo;;;\r\nTEL;TYPE=CELL:\r\n"
                        "TEL;TYPE=HOME:+49 40 6543210\r\nEND:VCARD\r\n",
                        {{u"Zander, Udo"_s, u"49 40 6543210"_s, 1}},
                        0},
                    MappingCase{"folded_name_and_base_letters",
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Łukasiewicz;Jan\r\n  Paweł;;;\r\n"
                                "TEL:+48 22 1234567\r\nEND:VCARD\r\n",
                                {{u"Lukasiewicz, Jan Pawel"_s, u"48 22 1234567"_s, 0}},
                                0},
                    MappingCase{"unreadable_number_is_counted",
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kurz;Karl;;;\r\nTEL:ruf an\r\n"
                                "TEL:+49 30 2223334\r\nEND:VCARD\r\n",
                                {{u"Kurz, Karl (2)"_s, u"49 30 2223334"_s, 1}},
                                1},
                    MappingCase{"mail_only_card_gives_nothing",
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Post;Paula;;;\r\n"
                                "EMAIL:paula@example.org\r\nEND:VCARD\r\n",
                                {},
                                0},
                    MappingCase{"name_without_storable_letters",
                                "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:李雷\r\nTEL:+86 10 12345678\r\n"
                                "END:VCARD\r\n",
                                {},
                                1}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.title); });

// A card with everything a phone book does not show, which must come back unchanged.
const QByteArray kRichCard = "BEGIN:VCARD\r\n"
                             "VERSION:3.0\r\n"
                             "UID:1234-abcd\r\n"
                             "N:Meier;Hans;Peter;Dr.;\r\n"
                             "FN:Dr. Hans Peter Meier\r\n"
                             "EMAIL;TYPE=INTERNET:hans@example.org\r\n"
                             "ADR;TYPE=HOME:;;Hauptstr. 1;Berlin;;10115;Deutschland\r\n"
                             "BDAY:1970-01-31\r\n"
                             "TEL;TYPE=CELL:+49 171 1111111\r\n"
                             "item1.TEL:+49 30 2222222\r\n"
                             "item1.X-ABLabel:Werkstatt\r\n"
                             "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAA\r\n"
                             " gGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKD\r\n"
                             "\tcpLDAxNDQ0Hyc5PTgyPC4zNDL/\r\n"
                             "X-TARVOK-UNKNOWN;X-PARAM=\"a:b\":wert\\, mit\\; Zeichen\r\n"
                             "END:VCARD\r\n";

// Takes the card by value, so the shared constants stay untouched. Every occurrence is replaced,
// which is why each "from" below appears once in its card.
QByteArray replaced(QByteArray card, const QByteArray& from, const QByteArray& to) {
    return card.replace(from, to);
}

// Index 1 is the second TEL, the grouped item1 line. The entry's own name "x" is not used; the
// name comes from the third argument. N keeps its given, middle and prefix parts, FN is rebuilt as
// "Hans Meyer", and the folded PHOTO and the X- line must come back byte for byte.
TEST(CardEditing, ChangesOnlyTheNameLinesAndTheOneTel) {
    const auto number = PhoneEntry{u"x"_s, u"49 30 9999999"_s, 1};
    const std::optional<QByteArray> changed = ChangeCard(kRichCard, 1, u"Meyer, Hans"_s, number);
    ASSERT_TRUE(changed);
    QByteArray expected = replaced(kRichCard, "N:Meier;Hans;Peter;Dr.;", "N:Meyer;Hans;Peter;Dr.;");
    expected = replaced(expected, "FN:Dr. Hans Peter Meier", "FN:Hans Meyer");
    expected = replaced(expected, "item1.TEL:+49 30 2222222", "item1.TEL:+49 30 9999999");
    EXPECT_EQ(*changed, expected);
}

// Without a name, N is left alone. The number goes back in the card's own tel: URI form with
// dashes and LF line ends. Index 1 does not exist on a one-TEL card, so no card comes back.
TEST(CardEditing, NumberAloneLeavesTheNameAndKeepsLineEndsAndUris) {
    const QByteArray card = "BEGIN:VCARD\nVERSION:4.0\nN:Albers;Eva;;;\n"
                            "TEL;VALUE=uri;TYPE=cell:tel:+49-171-2345678\nEND:VCARD\n";
    const std::optional<QByteArray> changed =
        ChangeCard(card, 0, std::nullopt, PhoneEntry{{}, u"49 171 7654321"_s, 1});
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, replaced(card, "tel:+49-171-2345678", "tel:+49-171-7654321"));
    EXPECT_FALSE(ChangeCard(card, 1, std::nullopt, PhoneEntry{}));
}

// After removing the CELL line, only item1.TEL remains. Removing that last TEL gives no card,
// which matches the Delete action in the push cases.
TEST(CardEditing, RemovingATelKeepsTheRestAndTheLastTelTakesTheCard) {
    const std::optional<QByteArray> without = RemoveCardNumber(kRichCard, 0);
    ASSERT_TRUE(without);
    EXPECT_EQ(*without, replaced(kRichCard, "TEL;TYPE=CELL:+49 171 1111111\r\n", ""));
    EXPECT_FALSE(RemoveCardNumber(*without, 0));
}

// Read back with the same rules, a new card must equal its entry. The umlauts and the semicolon,
// which separates N's parts, must both survive the round trip.
TEST(CardEditing, NewCardReadsBackAsTheEntry) {
    for (const PhoneEntry& entry :
         {PhoneEntry{u"Müller, Jürgen"_s, u"49 89 1234567"_s, 1},
          PhoneEntry{u"Pizzeria Roma; Lieferdienst"_s, u"49 30 4445556"_s, 1}}) {
        const QByteArray card = NewCardOf(entry, u"uid-1"_s);
        EXPECT_TRUE(card.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\n"));
        const CardEntries found = EntriesOfCard(card, berlin());
        ASSERT_EQ(found.entries.size(), 1u);
        EXPECT_EQ(found.entries[0].entry, entry);
    }
}

// An empty written means the resulting card is not checked.
struct PushCase {
    const char* title;
    LocalChange::Kind kind;
    PhoneEntry before;
    PhoneEntry after;
    QByteArray serverCard; // empty: the card is gone
    PushStep::Action action;
    QByteArray written{};
};

class PushPlanning : public testing::TestWithParam<PushCase> {};

// Index 0 and a fixed href are enough, since the plan depends only on before, after and the
// server's card. An empty serverCard is passed as null to mean the card is gone.
TEST_P(PushPlanning, DecidesAgainstTheServersCard) {
    const PushCase& c = GetParam();
    const LocalChange change{c.kind, u"/a/b.vcf"_s, 0, c.before, c.after};
    const PushStep step =
        PlanPush(change, c.serverCard.isEmpty() ? nullptr : &c.serverCard, berlin());
    EXPECT_EQ(step.action, c.action);
    if (!c.written.isEmpty()) {
        EXPECT_EQ(step.card, c.written);
    }
}

const QByteArray kTwoNumbers = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Hans;;;\r\nFN:Hans Meier\r\n"
                               "TEL;TYPE=CELL:+49 171 1111111\r\nTEL;TYPE=HOME:+49 30 2222222\r\n"
                               "END:VCARD\r\n";
// The CELL number of kTwoNumbers as the list shows it. The kind word comes from the card having
// two numbers.
const PhoneEntry kMobile{u"Meier, Hans (mobil)"_s, u"49 171 1111111"_s, 1};

// A rename writes N and FN without "(mobil)". Our number is found by value, not position, so a TEL
// the server inserted is kept. A name or number changed on both sides, or a card that is gone, is
// a Conflict. A different field changed on the server is merged. Removing the last TEL deletes the
// card, and removing a number the server already changed is dropped.
INSTANTIATE_TEST_SUITE_P(
    Changes, PushPlanning,
    testing::Values(
        PushCase{"rename_keeps_the_kind_word_out_of_the_card", LocalChange::Kind::Changed, kMobile,
                 PhoneEntry{u"Meyer, Hans (mobil)"_s, kMobile.Number, 1}, kTwoNumbers,
                 PushStep::Action::Put,
                 replaced(replaced(kTwoNumbers, "N:Meier", "N:Meyer"), "FN:Hans Meier",
                          "FN:Hans Meyer")},
        PushCase{"server_added_a_number_before_ours", LocalChange::Kind::Changed, kMobile,
                 PhoneEntry{kMobile.Name, u"49 171 3333333"_s, 1},
                 replaced(kTwoNumbers, "TEL;TYPE=CELL", "TEL;TYPE=WORK:+49 40 1\r\nTEL;TYPE=CELL"),
                 PushStep::Action::Put,
                 replaced(kTwoNumbers, "TEL;TYPE=CELL:+49 171 1111111",
                          "TEL;TYPE=WORK:+49 40 1\r\nTEL;TYPE=CELL:+49 171 3333333")},
        PushCase{"server_renamed_while_we_renamed", LocalChange::Kind::Changed, kMobile,
                 PhoneEntry{u"Meyer, Hans (mobil)"_s, kMobile.Number, 1},
                 replaced(kTwoNumbers, "N:Meier", "N:Maier"), PushStep::Action::Conflict},
        PushCase{"server_renamed_while_we_changed_the_number", LocalChange::Kind::Changed, kMobile,
                 PhoneEntry{kMobile.Name, u"49 171 3333333"_s, 1},
                 replaced(kTwoNumbers, "N:Meier", "N:Maier"), PushStep::Action::Put,
                 replaced(replaced(kTwoNumbers, "N:Meier", "N:Maier"), "+49 171 1111111",
                          "+49 171 3333333")},
        PushCase{"server_changed_our_number", LocalChange::Kind::Changed, kMobile,
                 PhoneEntry{kMobile.Name, u"49 171 3333333"_s, 1},
                 replaced(kTwoNumbers, "+49 171 1111111", "+49 171 4444444"),
                 PushStep::Action::Conflict},
        PushCase{"changed_card_gone_on_server",
                 LocalChange::Kind::Changed,
                 kMobile,
                 PhoneEntry{kMobile.Name, u"49 171 3333333"_s, 1},
                 {},
                 PushStep::Action::Conflict},
        PushCase{"removed_one_of_two",
                 LocalChange::Kind::Removed,
                 kMobile,
                 {},
                 kTwoNumbers,
                 PushStep::Action::Put,
                 replaced(kTwoNumbers, "TEL;TYPE=CELL:+49 171 1111111\r\n", "")},
        PushCase{"removed_the_last_number",
                 LocalChange::Kind::Removed,
                 kMobile,
                 {},
                 replaced(kTwoNumbers, "TEL;TYPE=HOME:+49 30 2222222\r\n", ""),
                 PushStep::Action::Delete},
        PushCase{"removed_what_the_server_removed",
                 LocalChange::Kind::Removed,
                 kMobile,
                 {},
                 replaced(kTwoNumbers, "+49 171 1111111", "+49 171 4444444"),
                 PushStep::Action::Drop}),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.title); });

} // namespace
