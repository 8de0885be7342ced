// The options page's saving: settings from the controls to Brisel.DAT, the codes shown
// again on reopening, and a failed save.

#include "OptionsPageFixture.h"
#include "ui/ObjectNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>

// Drives the controls as a user would, calls SaveOptionControls, and checks both the settings in
// memory and the file read back.
class OptionsPageSaveTest : public OptionsPageFixture {
    Q_OBJECT

private slots:
    void saveStoresControls_data();
    void saveStoresControls();
    void reopenedPageShowsStoredCodes_data();
    void reopenedPageShowsStoredCodes();
    void editsWaitForSave();
    void outOfRangeChoicesKeepStoredValue();
    void failedSaveKeepsEdits();
};

// Rows give a control, the text typed into it, the Settings field it feeds and the value expected
// in the file. Codes keep the digits up to the first non-digit, ignore blanks and drop leading
// zeros, with empty meaning "0" (" 4 9 " gives 49, "89a12" gives 89, "x49" and "000" give 0).
// Prefixes are trimmed; extra commands, the hand-over number and list names keep their blanks.
// Double quotes become single quotes.
void OptionsPageSaveTest::saveStoresControls_data() {
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::newRow("area code loses leading zero") << ObjectNames::kAreaCode << "0711"
                                                  << "AreaCode"
                                                  << "711";
    QTest::newRow("empty area code") << ObjectNames::kAreaCode << ""
                                     << "AreaCode"
                                     << "0";
    QTest::newRow("empty country code") << ObjectNames::kCountryCode << ""
                                        << "CountryCode"
                                        << "0";
    QTest::newRow("blanks inside a code") << ObjectNames::kCountryCode << " 4 9 "
                                          << "CountryCode"
                                          << "49";
    QTest::newRow("code ends at a letter") << ObjectNames::kAreaCode << "89a12"
                                           << "AreaCode"
                                           << "89";
    QTest::newRow("code without digits") << ObjectNames::kCountryCode << "x49"
                                         << "CountryCode"
                                         << "0";
    QTest::newRow("code of zeros") << ObjectNames::kAreaCode << "000"
                                   << "AreaCode"
                                   << "0";
    QTest::newRow("long code keeps every digit") << ObjectNames::kAreaCode << "12345678901234567890"
                                                 << "AreaCode"
                                                 << "12345678901234567890";
    QTest::newRow("outside line trimmed") << ObjectNames::kOutsideLinePrefix << "  0 "
                                          << "OutsideLinePrefix"
                                          << "0";
    QTest::newRow("international trimmed") << ObjectNames::kInternationalPrefix << " 00  "
                                           << "InternationalPrefix"
                                           << "00";
    QTest::newRow("extra commands as typed") << ObjectNames::kExtraCommands << " X3 &F "
                                             << "ExtraModemCommands"
                                             << " X3 &F ";
    QTest::newRow("hand-over number as typed") << ObjectNames::kHandOverNumber << " 12 "
                                               << "HandOverNumber"
                                               << " 12 ";
    QTest::newRow("quotes in extra commands") << ObjectNames::kExtraCommands << "S7=\"5\""
                                              << "ExtraModemCommands"
                                              << "S7='5'";
    QTest::newRow("quotes in a prefix") << ObjectNames::kOutsideLinePrefix << "\"0\""
                                        << "OutsideLinePrefix"
                                        << "'0'";
    QTest::newRow("empty list name") << ObjectNames::listName(1) << ""
                                     << "ListNames1"
                                     << "";
    QTest::newRow("list name as typed") << ObjectNames::listName(4) << " Firma "
                                        << "ListNames4"
                                        << " Firma ";
    // The tab shows the name as typed; only the file has no double quotes.
    QTest::newRow("quotes in a list name") << ObjectNames::listName(2) << "\"Oma\""
                                           << "ListNames2"
                                           << "'Oma'";
}

namespace {
// ListNames uses only the last character as a 1-based index, so "ListNames1" reads element 0; this
// holds for names 1 to 9 only. Unknown names return a marker text that fails any comparison.
QString Field(const Settings& s, const QString& field) {
    if (field == u"AreaCode")
        return s.AreaCode;
    if (field == u"CountryCode")
        return s.CountryCode;
    if (field == u"OutsideLinePrefix")
        return s.OutsideLinePrefix;
    if (field == u"InternationalPrefix")
        return s.InternationalPrefix;
    if (field == u"ExtraModemCommands")
        return s.ExtraModemCommands;
    if (field == u"HandOverNumber")
        return s.HandOverNumber;
    if (field.startsWith(u"ListNames"))
        return s.ListNames[size_t(field.back().digitValue() - 1)];
    return QStringLiteral("<unknown field>");
}
} // namespace

void OptionsPageSaveTest::saveStoresControls() {
    QFETCH(QString, controlName);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);

    settings().DialMethod = 0; // the hand-over number box takes input with tone dialling only
    // Ticking hand-over as well keeps the number box enabled, so the key clicks below reach it.
    // The reload applies both values to the controls.
    settings().HandOverEnabled = 1;
    m_page->LoadOptionControls();
    auto* edit = control<QLineEdit>(controlName);
    // Clearing and typing key by key mirrors user input; the comparison on the next lines confirms
    // that the box accepted every character before the save.
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QSignalSpy saved(m_page.get(), &OptionsPage::settingsSaved);

    // A successful save must emit settingsSaved exactly once and show no message box.
    QVERIFY(m_page->SaveOptionControls());
    QCOMPARE(saved.count(), 1);
    QVERIFY(m_boxes.isEmpty());
    // In memory, list names keep the typed text, quotes included, while every other field already
    // holds the converted value. The file holds the converted value for all rows: for example,
    // "Oma" in double quotes stays as typed in the settings but is read back with single quotes.
    QCOMPARE(Field(settings(), field), field.startsWith(u"ListNames") ? typed : stored);
    QCOMPARE(Field(readBack(), field), stored);
}

// Reopening shows the stored form, not what was typed: "0711" comes back as "711", and an empty
// code comes back as "0".
void OptionsPageSaveTest::reopenedPageShowsStoredCodes_data() {
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("0711") << ObjectNames::kAreaCode << "0711"
                          << "711";
    QTest::newRow("empty country") << ObjectNames::kCountryCode << ""
                                   << "0";
    QTest::newRow("empty area") << ObjectNames::kAreaCode << ""
                                << "0";
}

void OptionsPageSaveTest::reopenedPageShowsStoredCodes() {
    QFETCH(QString, controlName);
    QFETCH(QString, typed);
    QFETCH(QString, shownAgain);
    auto* edit = control<QLineEdit>(controlName);
    edit->setText(typed);
    QVERIFY(m_page->SaveOptionControls());
    // The box is set to "stale" before reloading, so the comparison proves LoadOptionControls
    // rewrote it from the saved settings.
    edit->setText(QStringLiteral("stale"));
    m_page->LoadOptionControls();
    QCOMPARE(edit->text(), shownAgain);
}

// Until the save, edits must leave the settings equal to their earlier copy and must not create
// the phone file. Afterwards, slider value 10 is stored as 20.0 points (30 − 10), and port index 3
// is stored as ComPort 4 (index + 1).
void OptionsPageSaveTest::editsWaitForSave() {
    const Settings before = settings();
    control<QLineEdit>(ObjectNames::listName(1))->setText(QStringLiteral("Kunden"));
    control<QSlider>(ObjectNames::kEntrySizeSlider)->setValue(10);
    control<QComboBox>(ObjectNames::kComPortList)->setCurrentIndex(3);
    QCOMPARE(settings(), before);
    QVERIFY(!QFile::exists(m_dir->filePath(QLatin1String(kPhoneFileName))));

    QVERIFY(m_page->SaveOptionControls());
    QCOMPARE(settings().ListNames[0], QStringLiteral("Kunden"));
    QCOMPARE(settings().EntrySize, 20.0);
    QCOMPARE(settings().ComPort, 4);
    QCOMPARE(readBack(), settings());
}

// Stored values with no matching item (port 7, method 3) leave both lists without a selection, at
// index −1. Saving in that state keeps the stored numbers rather than writing −1 or 0. Choosing
// indexes 1 and 0 then stores port 2 and method 0.
void OptionsPageSaveTest::outOfRangeChoicesKeepStoredValue() {
    settings().ComPort = 7;
    settings().DialMethod = 3;
    settings().HandOverEnabled = 1;
    m_page->LoadOptionControls();
    auto* ports = control<QComboBox>(ObjectNames::kComPortList);
    auto* methods = control<QComboBox>(ObjectNames::kDialMethodList);
    QCOMPARE(ports->currentIndex(), -1);
    QCOMPARE(methods->currentIndex(), -1);
    // Only tone dialling hands a call over, so the controls stay off.
    QVERIFY(!control<QCheckBox>(ObjectNames::kHandOverEnabled)->isEnabled());

    QVERIFY(m_page->SaveOptionControls());
    QCOMPARE(settings().ComPort, 7);
    QCOMPARE(settings().DialMethod, 3);

    ports->setCurrentIndex(1);
    methods->setCurrentIndex(0);
    QVERIFY(m_page->SaveOptionControls());
    QCOMPARE(settings().ComPort, 2);
    QCOMPARE(settings().DialMethod, 0);
    QCOMPARE(readBack().ComPort, 2);
}

// Pointing dataDir at a folder that does not exist makes the write fail. The test expects exactly
// one critical box, titled with the program name and naming the file.
void OptionsPageSaveTest::failedSaveKeepsEdits() {
    const QString dataDir = m_state->dataDir;
    m_state->dataDir = m_dir->filePath(QStringLiteral("no/such/folder"));
    control<QLineEdit>(ObjectNames::kAreaCode)->setText(QStringLiteral("0711"));
    control<QLineEdit>(ObjectNames::listName(2))->setText(QStringLiteral("Kunden"));
    QSignalSpy saved(m_page.get(), &OptionsPage::settingsSaved);

    QVERIFY(!m_page->SaveOptionControls());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Critical);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Tarvok-Pro"));
    QVERIFY2(m_boxes[0].text.contains(QLatin1String(kPhoneFileName)), qPrintable(m_boxes[0].text));
    // What the user sees stays in force, on the page and in the program.
    QCOMPARE(control<QLineEdit>(ObjectNames::kAreaCode)->text(), QStringLiteral("0711"));
    // Even though the save returned false, the converted values are already in the settings and
    // settingsSaved was emitted once.
    QCOMPARE(settings().AreaCode, QStringLiteral("711"));
    QCOMPARE(settings().ListNames[1], QStringLiteral("Kunden"));
    QCOMPARE(saved.count(), 1);

    // Once the folder is back, the next save writes them.
    m_state->dataDir = dataDir;
    // With the real folder restored, the same settings reach the file without being typed again.
    QVERIFY(m_page->SaveOptionControls());
    QCOMPARE(readBack().AreaCode, QStringLiteral("711"));
    QCOMPARE(readBack().ListNames[1], QStringLiteral("Kunden"));
}

QTEST_MAIN(OptionsPageSaveTest)
#include "OptionsPageSaveTest.moc"
