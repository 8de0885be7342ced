// What the import makes of each number found, against the list it goes into.
#include "core/contacts/ImportPlan.h"
#include "QStringPrinter.h"
#include "texts/ContactKindWord.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

// Import rules for country 49 and area 89, so a number without an area code is read as a Munich
// number.
ImportRules munich() {
    return StandardImportRules(u"49"_s, u"89"_s, ContactKindWord);
}

// Builds the list entry by entry through insert, as a loaded phone book would hold it.
PhoneList listOf(std::initializer_list<PhoneEntry> entries) {
    PhoneList list;
    for (const PhoneEntry& entry : entries)
        list.insert(entry);
    return list;
}

// fileName and fileNumber are what the file holds; name, number, state and reason are what the
// plan row must show.
struct PlanCase {
    const char* title;
    QString fileName;
    QString fileNumber;
    QString name; // as stored
    QString number;
    ImportState state;
    SkipReason reason;
};

class PlanRows : public testing::TestWithParam<PlanCase> {};

// Each case after a first row "Meier, Hans" +49 30 1234567, into a list holding
// "Albers, Eva" 49 89 1234567.
TEST_P(PlanRows, GetTheirState) {
    // The first row, Meier, is always new, so newCount is 1 plus 1 if this case's row is new too.
    const PlanCase& c = GetParam();
    const PhoneList target = listOf({{u"Albers, Eva"_s, u"49 89 1234567"_s, 1}});
    const std::vector<ContactNumber> numbers{{u"Meier, Hans"_s, u"+49 30 1234567"_s},
                                             {c.fileName, c.fileNumber}};
    const ImportPlan plan = BuildImportPlan(numbers, target, munich());
    ASSERT_EQ(plan.rows.size(), 2u);
    const ImportRow& row = plan.rows[1];
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.number, c.number);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.reason, c.reason);
    EXPECT_EQ(plan.newCount, 1 + (c.state == ImportState::New ? 1 : 0));
}

// For example, "(089) 123 45 67" becomes 49 89 1234567 and matches Albers, so it is Present. The
// same number under "Albers, E." is New, so a match needs both name and number. The tel: form of
// Meier's number repeats the first row and is DuplicateInFile.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlanRows,
    testing::Values(
        PlanCase{"new_national_number", u"Zander, Udo"_s, u"040 6543210"_s, u"Zander, Udo"_s,
                 u"49 40 6543210"_s, ImportState::New, SkipReason::None},
        PlanCase{"present_with_other_grouping", u"Albers, Eva"_s, u"(089) 123 45 67"_s,
                 u"Albers, Eva"_s, u"49 89 1234567"_s, ImportState::Present, SkipReason::None},
        PlanCase{"same_number_other_name_is_new", u"Albers, E."_s, u"089 1234567"_s,
                 u"Albers, E."_s, u"49 89 1234567"_s, ImportState::New, SkipReason::None},
        PlanCase{"twice_in_the_file", u"Meier, Hans"_s, u"tel:+49-30-1234567"_s, u"Meier, Hans"_s,
                 u"49 30 1234567"_s, ImportState::Skipped, SkipReason::DuplicateInFile},
        PlanCase{"no_number", u"Ohne, Nummer"_s, u""_s, u"Ohne, Nummer"_s, u""_s,
                 ImportState::Skipped, SkipReason::NoNumber},
        PlanCase{"not_a_number", u"Kaputt"_s, u"bitte anrufen"_s, u"Kaputt"_s, u""_s,
                 ImportState::Skipped, SkipReason::BadNumber},
        PlanCase{"no_name", u"  "_s, u"+49 40 6543210"_s, u""_s, u"49 40 6543210"_s,
                 ImportState::Skipped, SkipReason::NoName},
        PlanCase{"quotes_and_blanks_as_the_editor_keeps_them", u" Bar \"Zum Anker\"\t\n"_s,
                 u"+49 40 6543210"_s, u"Bar 'Zum Anker'"_s, u"49 40 6543210"_s, ImportState::New,
                 SkipReason::None},
        PlanCase{"control_characters_cannot_break_the_entry_line", u"Evil\x01Name"_s,
                 u"+49 40 6543210"_s, u"Evil Name"_s, u"49 40 6543210"_s, ImportState::New,
                 SkipReason::None},
        PlanCase{"letter_without_windows_1252_form", u"Dvořák, Antonín"_s, u"+49 40 6543210"_s,
                 u"Dvorák, Antonín"_s, u"49 40 6543210"_s, ImportState::New, SkipReason::None},
        PlanCase{"unstorable_name", u"王小明"_s, u"+49 40 6543210"_s, u"王小明"_s,
                 u"49 40 6543210"_s, ImportState::Skipped, SkipReason::Unstorable}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.title); });

// A letter the stored name cannot hold is replaced, and the row lists the original letter.
TEST(ImportPlan, ReplacedLettersAreReported) {
    const ImportPlan plan =
        BuildImportPlan({{u"Dvořák, Antonín"_s, u"+49 40 6543210"_s}}, PhoneList(), munich());
    EXPECT_EQ(plan.rows.at(0).replaced, u"ř"_s);
}

// The target is one entry short of kMaxLines. The first row still fits and the second is ListFull,
// so exactly one row is applied and the list ends at the limit.
TEST(ImportPlan, StopsAtTheListLimit) {
    PhoneList target;
    for (int i = 0; i < PhoneList::kMaxLines - 1; ++i)
        target.appendUnsorted({u"Name %1"_s.arg(i), u"49 89 %1"_s.arg(100000 + i), 1});
    const ImportPlan plan = BuildImportPlan(
        {{u"A"_s, u"+49 40 6543210"_s}, {u"B"_s, u"+49 40 6543211"_s}}, target, munich());
    EXPECT_EQ(plan.rows.at(0).state, ImportState::New);
    EXPECT_EQ(plan.rows.at(1).reason, SkipReason::ListFull);
    EXPECT_EQ(ApplyImportPlan(plan, target), 1);
    EXPECT_EQ(target.count(), PhoneList::kMaxLines);
}

// Albers is already present, so two rows are applied. Müller's +43 number keeps its country,
// Weiß's national 0221 gets 49, and the new entries land in name order among the old ones.
TEST(ImportPlan, AppliedRowsTakeTheirSortedPlaces) {
    PhoneList target = listOf(
        {{u"Albers, Eva"_s, u"49 89 1234567"_s, 1}, {u"Zander, Udo"_s, u"49 40 6543210"_s, 1}});
    const ImportPlan plan = BuildImportPlan({{u"Weiß, Jürgen"_s, u"0221 445566"_s},
                                             {u"Müller, Karl"_s, u"+43 1 5551234"_s},
                                             {u"Albers, Eva"_s, u"089 1234567"_s}},
                                            target, munich());
    EXPECT_EQ(ApplyImportPlan(plan, target), 2);
    QStringList lines;
    for (int row = 0; row < target.count(); ++row)
        lines << target.at(row).Name + u'|' + target.at(row).Number + u'|' +
                     QString::number(target.at(row).ZeroPrefix);
    EXPECT_EQ(lines,
              (QStringList{u"Albers, Eva|49 89 1234567|1"_s, u"Müller, Karl|43 1 5551234|1"_s,
                           u"Weiß, Jürgen|49 221 445566|1"_s, u"Zander, Udo|49 40 6543210|1"_s}));
}

// A number without its country code is read in the country of the contact's address where
// it gives another than the own, and the row says so; one with a country code keeps it.
TEST(ImportPlan, NumbersAreReadInTheAddressCountry) {
    // readAs names the country a number was read in, or is empty when the own rules or the
    // number's own country code applied. Without an address, 905-555-1234 is read as a local
    // Munich number, 49 89 9055551234.
    const struct {
        const char* title;
        QString region;
        QString fileNumber;
        QString number;
        int zeroPrefix;
        QString readAs;
    } cases[] = {
        {"us_address", u"US"_s, u"905-555-1234"_s, u"1 905 5551234"_s, 0, u"US"_s},
        {"austrian_address", u"AT"_s, u"01 5551234"_s, u"43 1 5551234"_s, 1, u"AT"_s},
        {"plus_keeps_its_country", u"US"_s, u"+49 30 1234567"_s, u"49 30 1234567"_s, 1, u""_s},
        {"double_zero_keeps_its_country", u"US"_s, u"0049 30 1234567"_s, u"49 30 1234567"_s, 1,
         u""_s},
        {"own_country_keeps_the_local_reading", u"DE"_s, u"1234567"_s, u"49 89 1234567"_s, 1,
         u""_s},
        {"no_address_as_before", u""_s, u"905-555-1234"_s, u"49 89 9055551234"_s, 1, u""_s},
    };
    for (const auto& c : cases) {
        ContactNumber source{u"Doe, John"_s, c.fileNumber};
        source.region = c.region;
        const ImportPlan plan = BuildImportPlan({source}, PhoneList(), munich());
        ASSERT_EQ(plan.rows.size(), 1u) << c.title;
        EXPECT_EQ(plan.rows[0].number, c.number) << c.title;
        EXPECT_EQ(plan.rows[0].zeroPrefix, c.zeroPrefix) << c.title;
        EXPECT_EQ(plan.rows[0].readAs, c.readAs) << c.title;
        EXPECT_EQ(plan.rows[0].state, ImportState::New) << c.title;
    }
}

} // namespace

// The plan puts the caller's word for the kind in brackets after the name of a contact with
// several numbers, before the duplicate check: one number given as home and as work stays
// two rows; a kind without a word, and a contact's only number, keep the plain name.
TEST(PlanNames, CarryTheKindWordOfOneOfSeveralNumbers) {
    // Mobile gets an empty word, so the mobile row keeps the plain name. The same number as home
    // and as work yields two different names and so is not a duplicate. Albers has a single number
    // and keeps her name, and all four rows are new.
    ImportRules rules = munich();
    rules.kindWords = [](ContactKind kind) {
        return kind == ContactKind::Home ? u"home"_s : kind == ContactKind::Work ? u"work"_s : "";
    };
    const std::vector<ContactNumber> numbers{
        {u"Zander, Udo"_s, u"040 6543210"_s, ContactKind::Home, 1, true},
        {u"Zander, Udo"_s, u"040 6543210"_s, ContactKind::Work, 1, true},
        {u"Zander, Udo"_s, u"0171 1111111"_s, ContactKind::Mobile, 1, true},
        {u"Albers, Eva"_s, u"030 555"_s, ContactKind::Home, 5, false}};
    const ImportPlan plan = BuildImportPlan(numbers, PhoneList(), rules);
    QStringList names;
    for (const ImportRow& row : plan.rows)
        names << row.name;
    EXPECT_EQ(names, (QStringList{u"Zander, Udo (home)"_s, u"Zander, Udo (work)"_s,
                                  u"Zander, Udo"_s, u"Albers, Eva"_s}));
    EXPECT_EQ(plan.newCount, 4);
}
