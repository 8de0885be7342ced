// The options page's controls: the entry-size slider with its sample, the enabled states of
// the hand-over controls, the names a screen reader announces, and the port items.

#include "OptionsPageFixture.h"
#include "ui/ObjectNames.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

// Checks how the controls behave and how they are announced; the file is not examined except
// through saving the entry size.
class OptionsPageTest : public OptionsPageFixture {
    Q_OBJECT

private slots:
    void sliderPositionForEntrySize_data();
    void sliderPositionForEntrySize();
    void sliderEdgesByMouse();
    void sampleStaysCentred();

    void handOverEnabledStates_data();
    void handOverEnabledStates();
    void handOverClicksKeepValues();

    void screenReaderNames_data();
    void screenReaderNames();
    void portItemsNameTheirDevice();
};

void OptionsPageTest::sliderPositionForEntrySize_data() {
    QTest::addColumn<double>("entrySize");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("sampleSize");
    QTest::newRow("design size 12") << 12.0 << 18 << 12;
    QTest::newRow("largest") << 24.0 << 6 << 24;
    QTest::newRow("smallest") << 6.0 << 24 << 6;
    QTest::newRow("8.25 rounds down") << 8.25 << 22 << 8;
    QTest::newRow("half goes to even below") << 12.5 << 18 << 12;
    QTest::newRow("half goes to even above") << 13.5 << 16 << 14;
    QTest::newRow("too large is clamped") << 30.0 << 6 << 24;
    QTest::newRow("too small is clamped") << 2.0 << 24 << 6;
}

void OptionsPageTest::sliderPositionForEntrySize() {
    QFETCH(double, entrySize);
    QFETCH(int, value);
    QFETCH(int, sampleSize);
    settings().EntrySize = entrySize;
    m_page->LoadOptionControls();
    QCOMPARE(control<QSlider>(ObjectNames::kEntrySizeSlider)->value(), value);
    QCOMPARE(control<QLabel>(ObjectNames::kEntrySizeSample)->font().pointSize(), sampleSize);
    QVERIFY(m_page->SaveOptionControls());
    // Saving writes back the rounded and clamped size, so a loaded 8.25 is stored as 8.0.
    QCOMPARE(settings().EntrySize, double(sampleSize));
}

// The top of the slider is the largest size: clicking above and below the handle until
// it stops must end at 24 and 6 points.
void OptionsPageTest::sliderEdgesByMouse() {
    auto* slider = control<QSlider>(ObjectNames::kEntrySizeSlider);
    auto* sample = control<QLabel>(ObjectNames::kEntrySizeSample);
    // Each click on the groove moves the handle by at least one step towards the click, so 30
    // clicks are more than the 18 steps between 6 and 24 can need.
    for (int i = 0; i < 30; ++i)
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 1));
    QCOMPARE(slider->value(), 6);
    QCOMPARE(sample->font().pointSize(), 24);
    // The slider's accessible description names the size in points, not the slider value.
    QCOMPARE(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Description),
             QStringLiteral("24 Punkt"));
    for (int i = 0; i < 30; ++i)
        QTest::mouseClick(slider, Qt::LeftButton, {},
                          QPoint(slider->width() / 2, slider->height() - 2));
    QCOMPARE(slider->value(), 24);
    QCOMPARE(sample->font().pointSize(), 6);

    // From value 24 (6 points), one key press brings the sample to 7 points, so the slider value
    // goes down as the size goes up.
    QTest::keyClick(slider, Qt::Key_Up); // up is towards the larger sizes
    QCOMPARE(sample->font().pointSize(), 7);
}

void OptionsPageTest::sampleStaysCentred() {
    auto* slider = control<QSlider>(ObjectNames::kEntrySizeSlider);
    auto* sample = control<QLabel>(ObjectNames::kEntrySizeSample);
    auto* box = control<QFrame>(ObjectNames::kEntrySizeSampleFrame);
    // For every slider value the sample's font must be 30 − value, the label must be resized to
    // its size hint, and it must stay centred within one pixel of the frame's contents.
    for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
        slider->setValue(value);
        QCOMPARE(sample->font().pointSize(), 30 - value);
        QCOMPARE(sample->size(), sample->sizeHint());
        const QPointF centre = QRectF(sample->geometry()).center();
        const QPointF boxCentre = QRectF(box->contentsRect()).center();
        QVERIFY2(qAbs(centre.x() - boxCentre.x()) <= 1 && qAbs(centre.y() - boxCentre.y()) <= 1,
                 qPrintable(QStringLiteral("value %1: sample centre %2,%3, box centre %4,%5")
                                .arg(value)
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(boxCentre.x())
                                .arg(boxCentre.y())));
    }
}

// Tone dialling (0) enables the frame and the check box, and the number box only when ticked.
// Pulse dialling (1) disables all three whatever the tick.
void OptionsPageTest::handOverEnabledStates_data() {
    QTest::addColumn<int>("dialMethod");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("frameOn");
    QTest::addColumn<bool>("checkOn");
    QTest::addColumn<bool>("numberOn");
    QTest::newRow("tone, ticked") << 0 << true << true << true << true;
    QTest::newRow("tone, not ticked") << 0 << false << true << true << false;
    QTest::newRow("pulse, ticked") << 1 << true << false << false << false;
    QTest::newRow("pulse, not ticked") << 1 << false << false << false << false;
}

// Whether the program filled the controls or the user chose, the states are the same.
void OptionsPageTest::handOverEnabledStates() {
    QFETCH(int, dialMethod);
    QFETCH(bool, ticked);
    QFETCH(bool, frameOn);
    QFETCH(bool, checkOn);
    QFETCH(bool, numberOn);
    auto* frame = control<QGroupBox>(ObjectNames::kHandOverFrame);
    auto* check = control<QCheckBox>(ObjectNames::kHandOverEnabled);
    auto* number = control<QLineEdit>(ObjectNames::kHandOverNumber);
    auto* methods = control<QComboBox>(ObjectNames::kDialMethodList);
    const auto verifyStates = [&] {
        QCOMPARE(frame->isEnabled(), frameOn);
        QCOMPARE(check->isEnabled(), checkOn);
        QCOMPARE(number->isEnabled(), numberOn);
    };

    settings().DialMethod = dialMethod;
    settings().HandOverEnabled = ticked ? 1 : 0;
    m_page->LoadOptionControls();
    verifyStates();

    // The other way round by the user: from the opposite state to this row's.
    settings().DialMethod = 1 - dialMethod;
    settings().HandOverEnabled = ticked ? 0 : 1;
    m_page->LoadOptionControls();
    if (dialMethod == 1) {
        if (check->isChecked() != ticked)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        methods->setCurrentIndex(1);
    } else {
        methods->setCurrentIndex(0);
        if (check->isChecked() != ticked)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    }
    QCOMPARE(check->isChecked(), ticked);
    verifyStates();
}

// Unticking or switching to pulse only disables the number box; its text "**21" and the tick
// survive, and tone or ticking enables the box again.
void OptionsPageTest::handOverClicksKeepValues() {
    settings().DialMethod = 0;
    settings().HandOverEnabled = 1;
    settings().HandOverNumber = QStringLiteral("**21");
    m_page->LoadOptionControls();
    auto* check = control<QCheckBox>(ObjectNames::kHandOverEnabled);
    auto* number = control<QLineEdit>(ObjectNames::kHandOverNumber);
    auto* methods = control<QComboBox>(ObjectNames::kDialMethodList);

    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QVERIFY(!number->isEnabled());
    QCOMPARE(number->text(), QStringLiteral("**21"));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QVERIFY(number->isEnabled());

    methods->setCurrentIndex(1);
    QVERIFY(!number->isEnabled());
    QVERIFY(check->isChecked());
    QCOMPARE(number->text(), QStringLiteral("**21"));
    methods->setCurrentIndex(0);
    QVERIFY(number->isEnabled());
}

// Each row pairs a control's object name with the name a screen reader should find, either as the
// control's own name or as a label relation. The object name also serves as the row tag.
void OptionsPageTest::screenReaderNames_data() {
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("name");
    const std::pair<QString, const char*> rows[] = {
        {ObjectNames::kCountryCode, "Land"},
        {ObjectNames::kAreaCode, "Ort"},
        {ObjectNames::kInternationalPrefix, "Ausland"},
        {ObjectNames::kOutsideLinePrefix, "Amt"},
        {ObjectNames::kExtraCommands, "Zusatzbefehle"},
        {ObjectNames::kComPortList, "Anschluß"},
        {ObjectNames::kDialMethodList, "Wahlart"},
        {ObjectNames::kEntrySizeSlider, "Eintragsgröße"},
        {ObjectNames::kHandOverEnabled, "ja, an"},
        {ObjectNames::kModemAnswerButton, "Debug"},
        {ObjectNames::kDownloadButton, "Download"},
        {ObjectNames::listName(1), "Kartenname 1"},
        {ObjectNames::listName(4), "Kartenname 4"},
        {ObjectNames::kProviderList, "Provider-Liste"},
    };
    for (const auto& row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << QString::fromUtf8(row.second);
}

// What a screen reader announces for each control.
void OptionsPageTest::screenReaderNames() {
    QFETCH(QString, controlName);
    QFETCH(QString, name);
    auto* widget = control<QWidget>(controlName);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // On Linux a drop-down list's name is its current item; the label reaches the screen
    // reader as a "labelled by" relation, which comes from the label's buddy.
    QStringList announced{accessible->text(QAccessible::Name)};
    // Names of labelling objects are added after the control's own name, so the row passes if any
    // one of them matches.
    for (const auto& relation : accessible->relations(QAccessible::Label))
        announced << relation.first->text(QAccessible::Name);
    QVERIFY2(announced.contains(name), qPrintable(announced.join(u", ")));
}

// The port items are built when the page is constructed, so this test builds its own page while
// the variable is set and unsets it straight away, before any other page is made. Each item's text
// is joined with its tooltip; only COM2 follows the variable.
void OptionsPageTest::portItemsNameTheirDevice() {
    qputenv("TARVOK_COM2", "/dev/pts/7");
    OptionsPage page(*m_state, *m_model);
    qunsetenv("TARVOK_COM2");
    auto* ports = page.findChild<QComboBox*>(ObjectNames::kComPortList);
    QVERIFY(ports);
    QStringList items;
    for (int i = 0; i < ports->count(); ++i)
        items << ports->itemText(i) + u' ' + ports->itemData(i, Qt::ToolTipRole).toString();
    QCOMPARE(items, QStringList({"COM1 /dev/ttyS0", "COM2 /dev/pts/7", "COM3 /dev/ttyS2",
                                 "COM4 /dev/ttyS3"}));
}

QTEST_MAIN(OptionsPageTest)
#include "OptionsPageTest.moc"
