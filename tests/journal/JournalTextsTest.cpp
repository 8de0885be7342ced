// The journal's words and its CSV text, byte for byte.
#include "JournalSamples.h"

#include "texts/JournalTexts.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tarvok {
namespace {

TEST(JournalTexts, OutcomeWords) {
    using Outcome = CallRecord::Outcome;
    const struct {
        Outcome outcome;
        int rings;
        const char* text;
    } cases[] = {
        {Outcome::Running, 0, "läuft"},
        {Outcome::Dialled, 0, "gewählt"},
        {Outcome::Cancelled, 0, "abgebrochen"},
        {Outcome::PortUnavailable, 0, "Anschluss nicht verfügbar"},
        {Outcome::Refused, 0, "abgelehnt"},
        {Outcome::Interrupted, 0, "unterbrochen"},
        {Outcome::Rang, 3, "3\u00D7 geklingelt"},
        {Outcome::Rang, 12, "12\u00D7 geklingelt"},
    };
    for (const auto& [outcome, rings, text] : cases) {
        CallRecord call;
        call.outcome = outcome;
        call.rings = rings;
        EXPECT_EQ(JournalOutcomeText(call), QString::fromUtf8(text));
    }
    EXPECT_EQ(JournalDirectionWord(CallRecord::Direction::Incoming), "ankommend");
    EXPECT_EQ(JournalDirectionWord(CallRecord::Direction::Outgoing), "abgehend");
}

// Local time in Berlin: winter UTC+1, summer UTC+2, where an evening call in UTC is on the
// next day.
TEST(JournalTexts, CsvQuotesWhatNeedsItAndWritesLocalTime) {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    CallRecord dialled = OutgoingCall(QStringLiteral("Müller; \"Jü\""),
                                      QStringLiteral("49 89 1234567"), At(2026, 3, 2, 9, 15, 30));
    CallRecord incoming = IncomingCall(QStringLiteral("49 40 5551234"), At(2026, 7, 1, 22, 30));
    CallRecord named = IncomingCall({}, At(2026, 7, 2, 8, 0));
    named.name = QStringLiteral("Anruf von der Zentrale");
    named.lineNumber = QStringLiteral("0405551234");
    named.rings = 1;
    CallRecord refused = OutgoingCall(QStringLiteral("Zeile 1\nZeile 2\r"),
                                      QStringLiteral("49 30 1"), At(2026, 12, 31, 23, 0));
    refused.listName = QStringLiteral("Geschäft");
    refused.dialString.clear();
    refused.carrierName.clear();
    refused.carrierCode.clear();
    refused.outcome = CallRecord::Outcome::Refused;

    const QByteArray expected =
        "Zeit;Richtung;Liste;Name;Rufnummer;Wählzeichenfolge;Anbieter;Ergebnis\n"
        "2026-03-02 10:15:30;abgehend;Privat;\"Müller; \"\"Jü\"\"\";49 89 1234567;"
        "\"ATDT0108849891234567;\";Tele2 (01088);gewählt\n"
        "2026-07-02 00:30:00;ankommend;;;49 40 5551234;;;3× geklingelt\n"
        "2026-07-02 10:00:00;ankommend;;Anruf von der Zentrale;0405551234;;;1× geklingelt\n"
        "2027-01-01 00:00:00;abgehend;Geschäft;\"Zeile 1\nZeile 2\r\";49 30 1;;;abgelehnt\n";
    EXPECT_EQ(JournalCsv({dialled, incoming, named, refused}).toStdString(),
              expected.toStdString());
    EXPECT_EQ(JournalCsv({}),
              "Zeit;Richtung;Liste;Name;Rufnummer;Wählzeichenfolge;Anbieter;Ergebnis\n");
}

TEST(JournalTexts, CarrierNameWithItsCode) {
    CallRecord call;
    EXPECT_EQ(JournalCarrierText(call), QString());
    call.carrierName = QStringLiteral("Tele2");
    EXPECT_EQ(JournalCarrierText(call), "Tele2");
    call.carrierCode = QStringLiteral("01088");
    EXPECT_EQ(JournalCarrierText(call), "Tele2 (01088)");
}

} // namespace
} // namespace tarvok
