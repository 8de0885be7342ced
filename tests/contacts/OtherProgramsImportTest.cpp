// Contact files in the shape other programs really write them (Outlook's short records,
// labelled numbers, an address abroad, contacts without numbers), through the import window
// into the file on disk.
#include "support/PopupDriver.h"
#include "support/WindowFixture.h"
#include "ui/ObjectNames.h"
#include "ui/contacts/ContactsController.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace ObjectNames = tarvok::ObjectNames;

using namespace Qt::StringLiterals;

class OtherProgramsImportTest : public QObject {
    Q_OBJECT

private slots:
    void exportsOfOtherProgramsReachTheFile_data();
    void exportsOfOtherProgramsReachTheFile();
};

// Files in the shape other programs really write, into list 1 of a book whose only entry is
// in list 2: the preview as the user sees it, then Brisel.DAT byte for byte.
void OtherProgramsImportTest::exportsOfOtherProgramsReachTheFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows"); // name|number|zero|state
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("list1"); // the lines Brisel.DAT holds for list 1 after it
    // Outlook leaves out the empty fields at the end of a record.
    QTest::newRow("outlook_short_records")
        << u"outlook.csv"_s
        << QByteArray("Vorname;Nachname;Telefon gesch\xE4"
                      "ftlich;Mobiltelefon;Verzeichnisserver;"
                      "Webseite;Weiteres Postfach\r\n"
                      "J\xFC"
                      "rgen;Wei\xDF;0221 445566;0172 9988776\r\n"
                      "Anna;Berg;0221 123123\r\n")
        << QStringList{u"Weiß, Jürgen (geschäftlich)|49 221 445566|ja|neu"_s,
                       u"Weiß, Jürgen (mobil)|49 172 9988776|ja|neu"_s,
                       u"Berg, Anna|49 221 123123|ja|neu"_s}
        << u"3 von 3 Nummern werden übernommen."_s
        << QStringList{u"1,\"Berg, Anna\",\"49 221 123123\",1"_s,
                       u"1,\"Weiß, Jürgen (geschäftlich)\",\"49 221 445566\",1"_s,
                       u"1,\"Weiß, Jürgen (mobil)\",\"49 172 9988776\",1"_s};
    // Two faxes and labelled numbers, each stored under a name of its own.
    QTest::newRow("faxes_and_labels")
        << u"karte.vcf"_s
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Test;VCard;;;\r\n"
                      "TEL;TYPE=HOME,FAX:030 111\r\nTEL;TYPE=WORK,FAX:030 222\r\n"
                      "item1.TEL:030 333\r\nitem1.X-ABLabel:Werkstatt\r\nTEL:030 444\r\n"
                      "TEL:030 555\r\nEND:VCARD\r\n")
        << QStringList{u"Test, VCard (Fax privat)|49 30 111|ja|neu"_s,
                       u"Test, VCard (Fax geschäftlich)|49 30 222|ja|neu"_s,
                       u"Test, VCard (Werkstatt)|49 30 333|ja|neu"_s,
                       u"Test, VCard|49 30 444|ja|neu"_s, u"Test, VCard (2)|49 30 555|ja|neu"_s}
        << u"5 von 5 Nummern werden übernommen."_s
        << QStringList{u"1,\"Test, VCard\",\"49 30 444\",1"_s,
                       u"1,\"Test, VCard (2)\",\"49 30 555\",1"_s,
                       u"1,\"Test, VCard (Fax geschäftlich)\",\"49 30 222\",1"_s,
                       u"1,\"Test, VCard (Fax privat)\",\"49 30 111\",1"_s,
                       u"1,\"Test, VCard (Werkstatt)\",\"49 30 333\",1"_s};
    // An iPhone card whose address is in the USA: its national number is an American one.
    QTest::newRow("us_address")
        << u"iphone.vcf"_s
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John;;;\r\n"
                      "ADR;type=HOME:;;1 Main St;New York;New York;12345;United States of "
                      "America\r\nTEL;type=CELL:905-555-1234\r\nEND:VCARD\r\n")
        << QStringList{u"Doe, John|1 905 5551234|nein|neu, gelesen als USA"_s}
        << u"1 von 1 Nummern wird übernommen."_s
        << QStringList{u"1,\"Doe, John\",\"1 905 5551234\",0"_s};
    // Empty TEL properties, cards with a mail address only, a name windows-1252 cannot hold
    // without a number: no rows, counted once; with a number the name keeps its row.
    QTest::newRow("contacts_without_numbers")
        << u"konto.vcf"_s
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Ida;;;\r\nTEL;TYPE=HOME:\r\n"
                      "TEL;TYPE=CELL:0171 1234567\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nEMAIL:a@example.org\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xE7\x8E\x8B\r\nTEL:\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xE6\x9D\x8E\r\nTEL:030 777\r\n"
                      "END:VCARD\r\n")
        << QStringList{u"Berg, Ida|49 171 1234567|ja|neu"_s,
                       u"李|49 30 777|ja|übersprungen: Zeichen „李“ nicht speicherbar"_s}
        << u"1 von 2 Nummern wird übernommen. 2 Kontakte ohne Rufnummer."_s
        << QStringList{u"1,\"Berg, Ida\",\"49 171 1234567\",1"_s};
    // Numbers libphonenumber places no area in keep the user's grouping.
    QTest::newRow("written_area_kept")
        << u"handy.csv"_s
        << QByteArray("Name,Telefon\r\nKurz,0173 223344\r\nLang,+49 1234 56789\r\n")
        << QStringList{u"Kurz|49 173 223344|ja|neu"_s, u"Lang|49 1234 56789|ja|neu"_s}
        << u"2 von 2 Nummern werden übernommen."_s
        << QStringList{u"1,\"Kurz\",\"49 173 223344\",1"_s, u"1,\"Lang\",\"49 1234 56789\",1"_s};
}

void OtherProgramsImportTest::exportsOfOtherProgramsReachTheFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);
    QFETCH(QStringList, list1);
    const QString otherList = u"2,\"Straße, Otto\",\"49 40 777\",1"_s;
    WindowFixture f(QStringList{otherList});
    QStringList shown;
    QString shownSummary;
    whenModalShows([&](QWidget* modal) {
        auto* table = modal->findChild<QTableView*>(ObjectNames::kImportTable);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << table->model()->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        shownSummary = modal->findChild<QLabel*>(ObjectNames::kImportSummary)->text();
        modal->findChild<QPushButton*>(ObjectNames::kImportAccept)->click();
    });
    writeFile(f.dir.path(), name, bytes);
    f.window->contacts().ImportFile(f.dir.filePath(name), 1);
    QCOMPARE(shown, rows);
    QCOMPARE(shownSummary, summary);
    QCOMPARE(f.fileBytes("Brisel.DAT"), phoneFile(u"[BRISEL VERSION 2.2]"_s, list1 << otherList));
}

QTEST_MAIN(OtherProgramsImportTest)
#include "OtherProgramsImportTest.moc"
