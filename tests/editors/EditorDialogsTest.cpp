/*
 * Checks the phone-book entry editor and the provider editor as a user meets them, driving both
 * with QTest key and mouse events. Data functions feed rows built from the Dialog and Closing
 * enums; makeDialog builds either editor, child finds a control by its ObjectNames constant, and
 * close ends a dialog in one of six ways. The cases cover which closings accept or reject, that
 * Return and keypad Enter in a text box only move the focus, how entered values come back through
 * the getters and record(), how the hour label follows the slider, and the names, texts,
 * accessible names and label buddies of the controls.
 */
#include "ui/ObjectNames.h"
#include "ui/phonebook/EntryEditor.h"
#include "ui/providers/HourRangeSlider.h"
#include "ui/providers/ProviderEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using tarvok::EntryEditor;
using tarvok::HourRangeSlider;
using tarvok::ProviderEditor;
using tarvok::ProviderRecord;
namespace ObjectNames = tarvok::ObjectNames;

namespace {

// Which editor a row uses; kept in a data column so one test body serves both dialogs.
enum class Dialog { Entry, Provider };
// The ways close() ends a dialog; the two Enter kinds press Return on a focused button.
enum class Closing { OkButton, CancelButton, Escape, CloseBox, EnterOnOk, EnterOnCancel };

// Owned through the QDialog base, so tests call exec, open and done without knowing the kind.
std::unique_ptr<QDialog> makeDialog(Dialog kind) {
    if (kind == Dialog::Entry)
        return std::make_unique<EntryEditor>();
    return std::make_unique<ProviderEditor>();
}

// The name and the number (or network code) box of each editor, in their tab order.
std::pair<QString, QString> textBoxes(Dialog kind) {
    // enterMovesFocusOnly types into these two in this order, and the buddy check needs a label
    // for each.
    if (kind == Dialog::Entry)
        return {ObjectNames::kEntryName, ObjectNames::kEntryNumber};
    return {ObjectNames::kProviderName, ObjectNames::kProviderNetwork};
}

// Returns null with a warning naming the control instead of failing; only the check lambda in
// controlsCarryNamesAndTexts turns a missing control into a failure.
template <typename T> T* child(QWidget* dialog, const QString& name) {
    auto* widget = dialog->findChild<T*>(name);
    if (!widget)
        qWarning("no control %s", qPrintable(name));
    return widget;
}

// Both buttons are looked up for every way of closing, so a missing one is warned about even when
// unused.
void close(QDialog* dialog, Closing how) {
    auto* ok = child<QPushButton>(dialog, ObjectNames::kEditorOk);
    auto* cancel = child<QPushButton>(dialog, ObjectNames::kEditorCancel);
    switch (how) {
    case Closing::OkButton:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case Closing::CancelButton:
        QTest::mouseClick(cancel, Qt::LeftButton);
        break;
    case Closing::Escape:
        // Escape goes to the focused control, so it passes through the dialog's key handling as a
        // typed key would.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        break;
    case Closing::CloseBox:
        // close() goes through the close event, the path of the title bar's close box; QDialog
        // turns it into a rejection.
        dialog->close();
        break;
    case Closing::EnterOnOk:
        // Focus first, so Return is taken by this button; EnterOnCancel then shows that Return on
        // a focused Abbrechen rejects.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        break;
    case Closing::EnterOnCancel:
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        break;
    }
}

} // namespace

// Each slot builds its own dialog, so nothing carries over from one case to the next.
class EditorDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void closingGivesResult_data();
    void closingGivesResult();
    void enterMovesFocusOnly_data();
    void enterMovesFocusOnly();
    void otherKeysReachTextBoxes();
    void entryEditorRoundTrip();
    void providerRecord_data();
    void providerRecord();
    void userChoiceOfDays_data();
    void userChoiceOfDays();
    void timeLabelFollowsSlider();
    void controlsCarryNamesAndTexts();
};

// Six ways of closing for each of two dialogs give twelve rows, named like "entry: OK".
void EditorDialogsTest::closingGivesResult_data() {
    QTest::addColumn<Dialog>("kind");
    QTest::addColumn<Closing>("how");
    QTest::addColumn<int>("result");
    const std::pair<const char*, Dialog> kinds[] = {{"entry", Dialog::Entry},
                                                    {"provider", Dialog::Provider}};
    for (const auto& [kindName, kind] : kinds) {
        const auto row = [&](const char* name, Closing how, int result) {
            QTest::addRow("%s: %s", kindName, name) << kind << how << result;
        };
        row("OK", Closing::OkButton, QDialog::Accepted);
        row("Enter on the focused OK", Closing::EnterOnOk, QDialog::Accepted);
        row("Abbrechen", Closing::CancelButton, QDialog::Rejected);
        row("Enter on the focused Abbrechen", Closing::EnterOnCancel, QDialog::Rejected);
        row("Escape", Closing::Escape, QDialog::Rejected);
        row("close box", Closing::CloseBox, QDialog::Rejected);
    }
}

void EditorDialogsTest::closingGivesResult() {
    QFETCH(Dialog, kind);
    QFETCH(Closing, how);
    QFETCH(int, result);
    const auto dialog = makeDialog(kind);
    bool closedByTest = false;
    // A zero timer fires only once exec() runs its event loop, so the dialog is already shown when
    // close() is called.
    QTimer::singleShot(0, dialog.get(), [&] {
        QVERIFY(dialog->isVisible());
        close(dialog.get(), how);
        closedByTest = true;
    });
    // A test that went wrong must not leave exec() waiting for ever.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(-1); });
    QCOMPARE(dialog->exec(), result);
    // A failing QVERIFY inside the lambda only leaves the lambda; closedByTest then stays false
    // and this check reports it.
    QVERIFY(closedByTest);
    QVERIFY(!dialog->isVisible());
}

// Key_Return is the main key, Key_Enter the keypad one; both are stored as int and cast back to
// Qt::Key.
void EditorDialogsTest::enterMovesFocusOnly_data() {
    QTest::addColumn<Dialog>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("entry, Return") << Dialog::Entry << int(Qt::Key_Return);
    QTest::newRow("entry, keypad Enter") << Dialog::Entry << int(Qt::Key_Enter);
    QTest::newRow("provider, Return") << Dialog::Provider << int(Qt::Key_Return);
    QTest::newRow("provider, keypad Enter") << Dialog::Provider << int(Qt::Key_Enter);
}

// open() returns at once, unlike exec(), so the test can type while the dialog is shown.
void EditorDialogsTest::enterMovesFocusOnly() {
    QFETCH(Dialog, kind);
    QFETCH(int, key);
    const auto dialog = makeDialog(kind);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->open();
    // Keys reach the boxes only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto* first = child<QLineEdit>(dialog.get(), textBoxes(kind).first);
    auto* second = child<QLineEdit>(dialog.get(), textBoxes(kind).second);
    auto* ok = child<QPushButton>(dialog.get(), ObjectNames::kEditorOk);
    // The name box must hold the focus from the start.
    QTRY_COMPARE(QApplication::focusWidget(), first);

    QTest::keyClicks(first, QStringLiteral("Meier"));
    // Enter here must move the focus to the second box, not accept the dialog.
    QTest::keyClick(first, Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QTest::keyClicks(second, QStringLiteral("0049"));
    QTest::keyClick(second, Qt::Key(key));
    // From the last text box the focus moves to OK without pressing it; finished never fires and
    // both texts stay as typed.
    QTRY_COMPARE(QApplication::focusWidget(), ok);

    QCOMPARE(first->text(), QStringLiteral("Meier"));
    QCOMPARE(second->text(), QStringLiteral("0049"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.count(), 0);
}

// Apostrophe, quotes, comma, umlaut, tilde, ß, plus and parentheses must all come out of
// nameText() exactly as typed, none taken as a shortcut or dropped.
void EditorDialogsTest::otherKeysReachTextBoxes() {
    EntryEditor dialog;
    dialog.show();
    auto* name = child<QLineEdit>(&dialog, ObjectNames::kEntryName);
    const QString typed = QStringLiteral("O'Neil, \"Ä\" ~ ß+1 (2)");
    QTest::keyClicks(name, typed);
    QCOMPARE(dialog.nameText(), typed);
}

// setEntry and the getters keep leading and trailing spaces; the trimming that record() does in
// providerRecord is not expected here.
void EditorDialogsTest::entryEditorRoundTrip() {
    EntryEditor dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Telefonbuch"));
    dialog.setEntry(QStringLiteral("  Müller, Hans "), QStringLiteral(" 0049 30 1234 "), 1);
    QCOMPARE(dialog.nameText(), QStringLiteral("  Müller, Hans "));
    QCOMPARE(dialog.numberText(), QStringLiteral(" 0049 30 1234 "));
    QCOMPARE(dialog.zeroFlag(), 1);
    dialog.show();
    // One click on the leading-zero check box turns the flag set to 1 by setEntry into 0.
    QTest::mouseClick(child<QCheckBox>(&dialog, ObjectNames::kEntryLeadingZero), Qt::LeftButton);
    QCOMPARE(dialog.zeroFlag(), 0);
    // Empty strings and flag 0 reset the editor.
    dialog.setEntry(QString(), QString(), 0);
    QCOMPARE(dialog.nameText(), QString());
    QCOMPARE(dialog.zeroFlag(), 0);
}

// dayCode is the third argument of setValues: 1, 2 and 3 choose the three day options, while 0 or
// the unknown 7 fall back to Mo - Fr; flags are the near, far and abroad values.
void EditorDialogsTest::providerRecord_data() {
    QTest::addColumn<int>("dayCode");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("moFr");
    QTest::addColumn<int>("saSo");
    // The default flags: only far set.
    const QList<int> far = {0, 1, 0};
    QTest::newRow("Mo - Fr") << 1 << far << ObjectNames::kProviderMondayToFriday << 1 << 0;
    QTest::newRow("Sa - So") << 2 << far << ObjectNames::kProviderSaturdayToSunday << 0 << 1;
    QTest::newRow("immer") << 3 << far << ObjectNames::kProviderEveryDay << 1 << 1;
    QTest::newRow("no day code chooses Mo - Fr")
        << 0 << far << ObjectNames::kProviderMondayToFriday << 1 << 0;
    QTest::newRow("unknown day code chooses Mo - Fr")
        << 7 << far << ObjectNames::kProviderMondayToFriday << 1 << 0;
    QTest::newRow("all distances")
        << 1 << QList<int>{1, 1, 1} << ObjectNames::kProviderMondayToFriday << 1 << 0;
    QTest::newRow("no distance") << 1 << QList<int>{0, 0, 0} << ObjectNames::kProviderMondayToFriday
                                 << 1 << 0;
    // Flags are tested for non-zero, so -1, 0, 2 check near and abroad and leave far unchecked.
    QTest::newRow("any non-zero flag checks")
        << 1 << QList<int>{-1, 0, 2} << ObjectNames::kProviderMondayToFriday << 1 << 0;
}

void EditorDialogsTest::providerRecord() {
    QFETCH(int, dayCode);
    QFETCH(QList<int>, flags);
    QFETCH(QString, chosen);
    QFETCH(int, moFr);
    QFETCH(int, saSo);
    ProviderEditor dialog;
    // Hours 7 to 19 must come back unchanged through record() and the hour getters.
    dialog.setValues(QStringLiteral("  Tele Eins "), QStringLiteral(" 01012 "), dayCode, 7, 19,
                     flags[0], flags[1], flags[2]);
    QVERIFY(child<QRadioButton>(&dialog, chosen)->isChecked());
    // The text getters keep the spaces, while record() below must trim them: "  Tele Eins "
    // becomes "Tele Eins".
    QCOMPARE(dialog.nameText(), QStringLiteral("  Tele Eins "));
    QCOMPARE(dialog.networkCodeText(), QStringLiteral(" 01012 "));

    ProviderRecord expected;
    expected.Name = QStringLiteral("Tele Eins");
    expected.NetworkCode = QStringLiteral("01012");
    expected.MoFr = moFr;
    expected.SaSo = saSo;
    expected.StartHour = 7;
    expected.EndHour = 19;
    // Flags are compared as 0 or 1, whatever non-zero value went in.
    expected.Near = flags[0] != 0;
    expected.Far = flags[1] != 0;
    expected.Abroad = flags[2] != 0;
    QCOMPARE(dialog.record(), expected);
    QCOMPARE(dialog.startHour(), 7);
    QCOMPARE(dialog.endHour(), 19);
}

void EditorDialogsTest::userChoiceOfDays_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("moFr");
    QTest::addColumn<int>("saSo");
    QTest::newRow("Mo - Fr") << ObjectNames::kProviderMondayToFriday << 1 << 0;
    QTest::newRow("Sa - So") << ObjectNames::kProviderSaturdayToSunday << 0 << 1;
    QTest::newRow("immer") << ObjectNames::kProviderEveryDay << 1 << 1;
}

// Starts from "immer" with only far set, clicks one day option, then toggles near on and far off;
// record() must follow the clicks, giving near 1, far 0, abroad 0.
void EditorDialogsTest::userChoiceOfDays() {
    QFETCH(QString, option);
    QFETCH(int, moFr);
    QFETCH(int, saSo);
    ProviderEditor dialog;
    dialog.setValues(QStringLiteral("Tele"), QStringLiteral("010"), 3, 9, 18, 0, 1, 0);
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(&dialog, option), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(&dialog, ObjectNames::kProviderNear), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(&dialog, ObjectNames::kProviderFar), Qt::LeftButton);
    const ProviderRecord record = dialog.record();
    QCOMPARE(record.MoFr, moFr);
    QCOMPARE(record.SaSo, saSo);
    QCOMPARE(record.Near, 1);
    QCOMPARE(record.Far, 0);
    QCOMPARE(record.Abroad, 0);
}

// slider->value() gives the end hour. From 09h - 18h, Left moves both ends to 17; Ctrl+End moves
// only the end, to 24, keeping the start at 17; Home without Ctrl brings both to 0, so the record
// holds 0 to 0.
void EditorDialogsTest::timeLabelFollowsSlider() {
    ProviderEditor dialog;
    auto* label = child<QLabel>(&dialog, ObjectNames::kProviderHoursText);
    auto* slider = child<HourRangeSlider>(&dialog, ObjectNames::kProviderHours);
    dialog.setValues(QString(), QString(), 1, 9, 18, 0, 1, 0);
    QCOMPARE(slider->value(), 18);
    QCOMPARE(label->text(), QStringLiteral("09h - 18h"));

    dialog.show();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(label->text(), QStringLiteral("17h - 17h"));
    QTest::keyClick(slider, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(label->text(), QStringLiteral("17h - 24h"));
    QCOMPARE(dialog.startHour(), 17);
    QCOMPARE(dialog.endHour(), 24);
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(label->text(), QStringLiteral("00h - 00h"));
    QCOMPARE(dialog.record().StartHour, 0);
    QCOMPARE(dialog.record().EndHour, 0);
}

void EditorDialogsTest::controlsCarryNamesAndTexts() {
    // text is compared only for buttons; for boxes and the slider it stays empty.
    struct Control {
        QString objectName;
        const char* text;
        const char* accessibleName;
    };
    // Every control needs its accessible name; button texts include the & of their shortcut.
    const auto check = [](QWidget* dialog, const QList<Control>& controls) {
        for (const Control& control : controls) {
            auto* widget = child<QWidget>(dialog, control.objectName);
            QVERIFY2(widget, qPrintable(control.objectName));
            QCOMPARE(widget->accessibleName(), QString::fromUtf8(control.accessibleName));
            // QAbstractButton covers push buttons, radio buttons and check boxes alike.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                QCOMPARE(button->text(), QString::fromUtf8(control.text));
        }
    };
    EntryEditor entry;
    check(&entry, {{ObjectNames::kEntryName, "", "Name des Teilnehmers (Nachname zuerst)"},
                   {ObjectNames::kEntryNumber, "", "Internationale Telefonnummer des Teilnehmers"},
                   {ObjectNames::kEntryLeadingZero,
                    "Bei Anruf im gleichen Land der Vorwahlnummer eine Null voranstellen",
                    "Bei Anruf im gleichen Land der Vorwahlnummer eine Null voranstellen"},
                   {ObjectNames::kEditorOk, "&OK", "OK"},
                   {ObjectNames::kEditorCancel, "&Abbrechen", "Abbrechen"}});
    ProviderEditor provider;
    check(&provider, {{ObjectNames::kProviderName, "", "Name"},
                      {ObjectNames::kProviderNetwork, "", "Netznummer"},
                      {ObjectNames::kProviderMondayToFriday, "Mo - Fr", "Mo - Fr"},
                      {ObjectNames::kProviderSaturdayToSunday, "Sa - So", "Sa - So"},
                      {ObjectNames::kProviderEveryDay, "immer", "immer"},
                      {ObjectNames::kProviderNear, "Nah", "Nah"},
                      {ObjectNames::kProviderFar, "Fern", "Fern"},
                      {ObjectNames::kProviderAbroad, "Ausland", "Ausland"},
                      {ObjectNames::kProviderHours, "", "Zeitraum: (Stunden)"},
                      {ObjectNames::kEditorOk, "&OK", "OK"},
                      {ObjectNames::kEditorCancel, "&Abbrechen", "Abbrechen"}});
    // Beyond the controls, the provider editor's title and object name and the slider's tooltip
    // are fixed too.
    QCOMPARE(provider.windowTitle(), QStringLiteral("Anbieterliste"));
    QCOMPARE(provider.objectName(), ObjectNames::kProviderEditor);
    QCOMPARE(child<QWidget>(&provider, ObjectNames::kProviderHours)->toolTip(),
             QStringLiteral("Zuerst Startzeit einstellen, dann gleichzeitig [Strg] gedrückt "
                            "halten ..."));

    // Each text box and the slider is introduced by its label.
    const std::pair<QWidget*, Dialog> dialogs[] = {{&entry, Dialog::Entry},
                                                   {&provider, Dialog::Provider}};
    // Collects the object names of every label's buddy in the dialog; both text boxes from
    // textBoxes must be among them.
    for (const auto& [dialog, kind] : dialogs) {
        QStringList introduced;
        for (auto* label : dialog->findChildren<QLabel*>()) {
            if (label->buddy())
                introduced << label->buddy()->objectName();
        }
        QVERIFY(introduced.contains(textBoxes(kind).first));
        QVERIFY(introduced.contains(textBoxes(kind).second));
    }
}

// QTEST_MAIN creates a QApplication, which the editors need as widgets.
QTEST_MAIN(EditorDialogsTest)
#include "EditorDialogsTest.moc"
