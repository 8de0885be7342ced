// The vCard and CSV readers on files shaped like the exports of phones, mail programs and
// web accounts, and on the faults such files have.
#include "QStringPrinter.h"
#include "core/contacts/ContactFile.h"
#include "texts/ContactKindWord.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

QString samplePath(const char* name) {
    return QStringLiteral(TARVOK_CONTACT_SAMPLES "/") + QLatin1String(name);
}

// "name|number" per row, the kind shows in the name where it is told.
QStringList rowsOf(const ContactFileContent& content) {
    QStringList rows;
    for (const ContactNumber& n : content.numbers)
        rows << NameWithKind(n, ContactKindWord) + u'|' + n.number;
    return rows;
}

struct SampleCase {
    const char* file;
    QStringList rows;
};

class SampleFiles : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleFiles, GiveEveryNumberWithItsName) {
    const ContactFileContent content = ReadContactFile(samplePath(GetParam().file));
    ASSERT_TRUE(content.ok()) << int(content.error) << " line " << content.line;
    EXPECT_EQ(rowsOf(content), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, SampleFiles,
    testing::Values(
        // QUOTED-PRINTABLE in UTF-8 and in Latin-1 with a soft line break; bare types;
        // a lone number keeps the name plain; FN without N.
        SampleCase{"phone-2.1.vcf",
                   {u"Müller, Jürgen (mobil)|+491701234567"_s,
                    u"Müller, Jürgen (privat)|030 1234567"_s,
                    u"Groß, Straßen-Heinz|+49 89 7654321"_s, u"Pizza Roma|089 445566"_s}},
        // Grouped properties, TYPE lists, a folded number, an empty N falls back to FN.
        SampleCase{"mail-3.0.vcf",
                   {u"Schmidt, Anna (geschäftlich)|+49 40 5556677"_s,
                    u"Schmidt, Anna (privat)|+49 40 1122 33"_s,
                    u"Hausverwaltung Nord, Büro|(040) 987 65-0"_s}},
        // tel: URIs with quoted type lists; a contact without number gives no row.
        SampleCase{"contacts-4.0.vcf",
                   {u"Dupont, Jean (mobil)|tel:+33-6-12-34-56-78"_s,
                    u"Dupont, Jean (geschäftlich)|tel:+49-30-1234567;ext=12"_s}},
        // Type columns beside value columns, " ::: " between numbers of one field.
        SampleCase{"google.csv",
                   {u"Mustermann, Erika (mobil)|+49 151 23456789"_s,
                    u"Mustermann, Erika (mobil 2)|+49 160 9876543"_s,
                    u"Mustermann, Erika (privat)|030 2222333"_s, u"Firma Beispiel|+49 69 1000"_s,
                    u"Doe, John|+1 212 555 0100"_s}},
        // BOM, a line break and doubled quotes inside quotes, the company as the name.
        SampleCase{"outlook.csv",
                   {u"Fischer, Peter (geschäftlich)|+49 211 123456"_s,
                    u"Fischer, Peter (mobil)|+49 171 1111111"_s, u"Stadtwerke|0211 999"_s}},
        // Semicolons and windows-1252.
        SampleCase{
            "outlook-de.csv",
            {u"Weiß, Jürgen (geschäftlich)|0221 445566"_s, u"Weiß, Jürgen (mobil)|0172 9988776"_s,
             u"Weiß, Jürgen (Fax geschäftlich)|0221 445567"_s, u"Öztürk, Änne|0221 123123"_s}},
        SampleCase{"thunderbird-de.csv",
                   {u"Becker, Klaus|+49 351 44 55 66"_s, u"Verein Sonnenschein|0351 777888"_s}}),
    [](const testing::TestParamInfo<SampleCase>& info) {
        std::string name;
        for (const char* c = info.param.file; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Every number of one contact gets a name of its own: the kind the file names, the file's
// own label, and a count where two are still alike.
TEST(NumbersOfOneContact, AreToldApart) {
    const struct {
        const char* title;
        QByteArray bytes;
        QStringList rows;
    } cases[] = {
        {"google_vcard_kinds_and_label",
         "BEGIN:VCARD\nVERSION:3.0\nN:Test;VCard;;;\nTEL;TYPE=MAIN:030 1\nTEL;TYPE=PAGER:030 2\n"
         "TEL:030 3\nitem2.TEL:030 4\nitem2.X-ABLabel:GRAND_CENTRAL\nTEL;TYPE=HOME,FAX:030 5\n"
         "TEL;TYPE=WORK,FAX:030 6\nTEL:030 7\nTEL;TYPE=VIDEO:030 8\nEND:VCARD\n",
         {u"Test, VCard (Hauptnummer)|030 1"_s, u"Test, VCard (Pager)|030 2"_s,
          u"Test, VCard|030 3"_s, u"Test, VCard (GRAND_CENTRAL)|030 4"_s,
          u"Test, VCard (Fax privat)|030 5"_s, u"Test, VCard (Fax geschäftlich)|030 6"_s,
          u"Test, VCard (2)|030 7"_s, u"Test, VCard (Video)|030 8"_s}},
        // Apple's own kinds as labels, before or after their number; two faxes of no side.
        {"iphone_apple_labels",
         "BEGIN:VCARD\nVERSION:3.0\nN:Doe;John;;;\nitem1.X-ABLabel:_$!<Mobile>!$_\n"
         "item1.TEL;type=pref:0171 1\nTEL;type=CELL:0171 2\nitem3.TEL:030 3\n"
         "item3.X-ABLabel:_$!<HomeFAX>!$_\nTEL;type=FAX:030 4\nTEL;type=FAX:030 5\n"
         "item6.TEL;type=WORK:030 6\nitem6.X-ABLabel:_$!<Other>!$_\nEND:VCARD\n",
         {u"Doe, John (mobil)|0171 1"_s, u"Doe, John (mobil 2)|0171 2"_s,
          u"Doe, John (Fax privat)|030 3"_s, u"Doe, John (Fax)|030 4"_s,
          u"Doe, John (Fax 2)|030 5"_s, u"Doe, John (geschäftlich)|030 6"_s}},
        {"android_2_1_same_kinds",
         "BEGIN:VCARD\nVERSION:2.1\nN:Berg;Ida\nTEL;CELL:0171 1\nTEL;CELL:0171 2\n"
         "TEL;HOME:030 3\nTEL;HOME:030 4\nEND:VCARD\n",
         {u"Berg, Ida (mobil)|0171 1"_s, u"Berg, Ida (mobil 2)|0171 2"_s,
          u"Berg, Ida (privat)|030 3"_s, u"Berg, Ida (privat 2)|030 4"_s}},
        // The type column's own word; Google's "* " before the preferred one; "Other" names
        // nothing.
        {"google_csv_types",
         "Given Name,Family Name,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
         "Phone 3 - Type,Phone 3 - Value\nEva,Roth,Werkstatt,030 1,* Mobile,0171 2,Other,030 3\n",
         {u"Roth, Eva (Werkstatt)|030 1"_s, u"Roth, Eva (mobil)|0171 2"_s, u"Roth, Eva|030 3"_s}},
        {"thunderbird_pager",
         "First Name,Last Name,Work Phone,Pager Number\nUdo,Lang,030 1,030 2\n",
         {u"Lang, Udo (geschäftlich)|030 1"_s, u"Lang, Udo (Pager)|030 2"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(ReadContactBytes(c.bytes)), c.rows) << c.title;
}

// The country of a card's addresses, by name in English or German or by its code; addresses
// in two countries name none.
TEST(AddressCountry, GivesTheRegionOfTheCardsNumbers) {
    const struct {
        const char* title;
        QByteArray addresses;
        QString region;
    } cases[] = {
        {"english_name",
         "ADR;type=HOME:;;1 Main St;New York;New York;12345;United States of America\n", u"US"_s},
        {"abbreviation", "ADR:;;;Boston;MA;02101;USA\n", u"US"_s},
        {"german_name", "ADR;TYPE=WORK:;;Ring 1;Wien;;1010;Österreich\n", u"AT"_s},
        {"iso_code", "ADR:;;;Zürich;;8000;ch\n", u"CH"_s},
        {"two_addresses_one_country", "ADR:;;;Wien;;1010;Austria\nADR:;;;Graz;;8010;Österreich\n",
         u"AT"_s},
        {"two_countries", "ADR:;;;Wien;;1010;Austria\nADR:;;;Bern;;3000;Schweiz\n", u""_s},
        {"unknown_country", "ADR:;;;;;;Atlantis\n", u""_s},
        {"no_country", "ADR:;;Weg 1;Köln;;50667;\n", u""_s},
    };
    for (const auto& c : cases) {
        const ContactFileContent content = ReadContactBytes(
            "BEGIN:VCARD\nVERSION:3.0\nFN:Doe\n" + c.addresses + "TEL:905-555-1234\nEND:VCARD\n");
        ASSERT_EQ(content.numbers.size(), 1u) << c.title;
        EXPECT_EQ(content.numbers[0].region, c.region) << c.title;
    }
}

// A property or a contact without any number gives no row; the contacts are counted once.
TEST(ContactsWithoutNumber, GiveNoRowAndAreCounted) {
    const struct {
        const char* title;
        QByteArray bytes;
        QStringList rows;
        int withoutNumber;
    } cases[] = {
        {"empty_tel_beside_a_number",
         "BEGIN:VCARD\nVERSION:3.0\nN:Berg;Ida\nTEL;TYPE=HOME:\nTEL;TYPE=CELL: \n"
         "TEL;TYPE=WORK:030 1\nEND:VCARD\n",
         {u"Berg, Ida|030 1"_s},
         0},
        {"only_empty_tels",
         "BEGIN:VCARD\nVERSION:3.0\nN:Berg;Ida\nTEL:\nTEL;TYPE=CELL:\nEND:VCARD\n",
         {},
         1},
        {"mail_only_cards",
         "BEGIN:VCARD\nVERSION:3.0\nEMAIL:a@example.org\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Wang\nEMAIL:b@example.org\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Lee\nTEL:030 2\nEND:VCARD\n",
         {u"Lee|030 2"_s},
         2},
        {"csv_record_without_number",
         "Name;Telefon;E-Mail\nA;;a@example.org\nB;030 3;\n",
         {u"B|030 3"_s},
         1},
    };
    for (const auto& c : cases) {
        const ContactFileContent content = ReadContactBytes(c.bytes);
        EXPECT_TRUE(content.ok()) << c.title;
        EXPECT_EQ(rowsOf(content), c.rows) << c.title;
        EXPECT_EQ(content.withoutNumber, c.withoutNumber) << c.title;
    }
}

struct FaultCase {
    const char* title;
    QByteArray bytes;
    ContactFileError error;
    int line;
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreRefusedWithNothingRead) {
    const ContactFileContent content = ReadContactBytes(GetParam().bytes);
    EXPECT_EQ(content.error, GetParam().error);
    EXPECT_EQ(content.line, GetParam().line);
    EXPECT_TRUE(content.numbers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, Faults,
    testing::Values(
        FaultCase{"empty", "", ContactFileError::Empty, 0},
        FaultCase{"blanks", " \r\n\t\r\n", ContactFileError::Empty, 0},
        FaultCase{"binary",
                  QByteArray("\x7F"
                             "ELF\x02\x01\x01\0\0\0",
                             10),
                  ContactFileError::Binary, 0},
        FaultCase{"vcard_without_end",
                  "BEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\nBEGIN:VCARD\nFN:B\nTEL:2\n",
                  ContactFileError::MissingEnd, 5},
        FaultCase{"csv_line_of_other_width", "Name;Telefon\nA;1\nB;2;3\n",
                  ContactFileError::WrongWidth, 3},
        FaultCase{"csv_quote_never_closed", "Name,Telefon\nA,1\n\"B,2\nC,3\n",
                  ContactFileError::OpenQuote, 3},
        FaultCase{"csv_without_header", "Meier,089 123\n", ContactFileError::UnknownColumns, 0},
        FaultCase{"too_large", QByteArray(kMaxContactFileBytes + 1, 'a'),
                  ContactFileError::TooLarge, 0},
        // Small files of tiny lines that would keep the preview busy for minutes.
        FaultCase{"csv_with_more_numbers_than_four_lists_hold",
                  "Name,Telefon\n" + QByteArray("A,1\n").repeated(kMaxContactNumbers + 1),
                  ContactFileError::TooMany, 0},
        FaultCase{"vcard_with_more_numbers_than_four_lists_hold",
                  "BEGIN:VCARD\nFN:A\n" + QByteArray("TEL:1\n").repeated(kMaxContactNumbers + 1) +
                      "END:VCARD\n",
                  ContactFileError::TooMany, 0}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.title); });

TEST(CsvColumns, RefusalNamesTheColumnsFound) {
    const ContactFileContent content = ReadContactBytes("E-Mail;Geburtstag;Notiz\nx;y;z\n");
    EXPECT_EQ(content.error, ContactFileError::UnknownColumns);
    EXPECT_EQ(content.columns, (QStringList{u"E-Mail"_s, u"Geburtstag"_s, u"Notiz"_s}));
}

TEST(ContactFileNames, VCardNameIsNotReadAsCsv) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("kontakte.vcf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,Telefon\nA,1\n");
    file.close();
    EXPECT_EQ(ReadContactFile(file.fileName()).error, ContactFileError::UnknownFormat);
    EXPECT_EQ(ReadContactFile(dir.filePath(QStringLiteral("fehlt.csv"))).error,
              ContactFileError::CannotOpen);
}

TEST(Encodings, Utf16WithBomAndNestedCardsAreRead) {
    const QString csv = QStringLiteral("Name;Telefon\r\nÅsa Öberg;+46 8 123\r\n");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(csv.utf16()), csv.size() * 2);
    EXPECT_EQ(rowsOf(ReadContactBytes(utf16)), QStringList{u"Åsa Öberg|+46 8 123"_s});

    // An AGENT card inside a 2.1 card is not a contact of its own.
    const QByteArray nested = "BEGIN:VCARD\nN:Chef;Carl\nAGENT:\nBEGIN:VCARD\nFN:Sekretariat\n"
                              "TEL:111\nEND:VCARD\nTEL:222\nEND:VCARD\n";
    EXPECT_EQ(rowsOf(ReadContactBytes(nested)), QStringList{u"Chef, Carl|222"_s});
}

// Quoted-printable and quoted CSV fields can carry line breaks and other controls; a name or
// number that reaches the phone book never does.
TEST(DecodedValues, HoldNoControlCharacters) {
    const struct {
        const char* title;
        QByteArray bytes;
        QStringList rows;
    } cases[] = {
        {"qp_name_with_lf",
         "BEGIN:VCARD\nVERSION:2.1\nN;ENCODING=QUOTED-PRINTABLE:M=0Aller;Hans\nTEL:1\nEND:VCARD\n",
         {u"M ller, Hans|1"_s}},
        {"qp_name_with_crlf_at_the_end",
         "BEGIN:VCARD\nVERSION:2.1\nN;ENCODING=QUOTED-PRINTABLE:Meier=0D=0A;Ida\nTEL:2\n"
         "END:VCARD\n",
         {u"Meier, Ida|2"_s}},
        {"qp_number_with_lf_and_tab",
         "BEGIN:VCARD\nVERSION:2.1\nFN:Ole\nTEL;ENCODING=QUOTED-PRINTABLE:030=0A=09123\n"
         "END:VCARD\n",
         {u"Ole|030 123"_s}},
        {"csv_quoted_name_with_controls",
         "Name,Telefon\n\"Anna\x01\x02"
         "Berg\",089 1\n",
         {u"Anna Berg|089 1"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(ReadContactBytes(c.bytes)), c.rows) << c.title;
}

} // namespace
