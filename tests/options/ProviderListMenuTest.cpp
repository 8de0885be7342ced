// TelcoList on the options page: the "Anbieter" menu, the provider editor through the page,
// the delete question, and Provider.DAT / Provider.BAK after each.

#include "ProviderListFixture.h"

// Each slot drives the options page through the fixture's helpers, then checks the table with
// names(), which gives rows as "Name|Code" joined by ", ", and checks the data files with
// verifyFilesAfter, whose flag says whether a save is expected.
class ProviderListMenuTest : public ProviderListFixture {
    Q_OBJECT

private slots:
    void menuEnabledStates_data();
    void menuEnabledStates();
    void editorThroughThePage_data();
    void editorThroughThePage();
    void changingAnEmptyRowAddsANewOne();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void failedSaveIsShownAndRowStays();
};

void ProviderListMenuTest::menuEnabledStates_data() {
    QTest::addColumn<int>("selectedRow"); // -1 none
    QTest::newRow("no row selected") << -1;
    QTest::newRow("a row selected") << 2;
}

void ProviderListMenuTest::menuEnabledStates() {
    QFETCH(int, selectedRow);
    // With -1 nothing is selected, so the menu opens with no current row.
    if (selectedRow >= 0)
        selectRow(selectedRow);
    // The point (5, 80) is used where no row is meant; the SelectedProvider check below expects it
    // to leave 0.
    const QPoint at = selectedRow >= 0 ? rowCentre(selectedRow) : QPoint(5, 80);
    openMenuAt(at, [&](QMenu* menu) {
        QCOMPARE(menu->title(), QStringLiteral("Anbieter"));
        QStringList captions;
        QList<bool> enabled;
        for (QAction* action : menu->actions()) {
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
        }
        // A separator is recorded as "-", so index 3 is the separator and its enabled flag is not
        // checked.
        QCOMPARE(captions, QStringList({"&Einfügen", "&Ändern", "&Löschen", "-", "&Abbrechen"}));
        const bool any = selectedRow >= 0;
        QCOMPARE(enabled[0], true);
        // "Ändern" and "Löschen" follow the selection, while "Einfügen" and "Abbrechen" stay
        // enabled in both cases.
        QCOMPARE(enabled[1], any);
        QCOMPARE(enabled[2], any);
        QCOMPARE(enabled[4], true);
        QVERIFY(menu->defaultAction());
        QCOMPARE(menu->defaultAction()->objectName(), ObjectNames::kProviderMenuCancel);
    });
    // The count is one-based: row 2 gives 3, and no selection (-1) gives 0.
    QCOMPARE(m_state->SelectedProvider, selectedRow + 1);
    // Opening and cancelling the menu writes neither file.
    verifyFilesAfter(false);
}

void ProviderListMenuTest::editorThroughThePage_data() {
    QTest::addColumn<int>("row");      // row double-clicked, -1 empty space
    QTest::addColumn<QString>("name"); // typed; null leaves the box
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rowsAfter");
    QTest::addColumn<bool>("saved");

    // The starting table is sorted by name. Every row, including the unchanged ones, keeps that
    // order after an edit.
    const QString before = "Arcor|01070, Beispiel|01234, Mobilcom|01019";
    // "Neu" sorts after "Mobilcom", so the new row comes last.
    QTest::newRow("new row") << -1 << "Neu"
                             << "010" << true
                             << "Arcor|01070, Beispiel|01234, Mobilcom|01019, Neu|010" << true;
    // Only the ends are trimmed: " 0 1 " keeps its inner space as "0 1". "Aldi" sorts first.
    QTest::newRow("new row, texts trimmed")
        << -1 << "  Aldi "
        << " 0 1 " << true << "Aldi|0 1, Arcor|01070, Beispiel|01234, Mobilcom|01019" << true;
    // A null code leaves the empty box of a new entry, so no row is added, but the file is still
    // saved.
    QTest::newRow("new row without code is not added, file saved anyway")
        << -1 << "Neu" << QString() << true << before << true;
    // Three spaces trim to an empty name. The row is kept and sorts before "Arcor" as "|099".
    QTest::newRow("blank name is stored empty")
        << -1 << "   "
        << "099" << true << "|099, Arcor|01070, Beispiel|01234, Mobilcom|01019" << true;
    // Both the name and the code have '"' replaced by '\''.
    QTest::newRow("double quotes become single quotes")
        << -1 << "Der \"Gute\""
        << "01\"2" << true << "Arcor|01070, Beispiel|01234, Der 'Gute'|01'2, Mobilcom|01019"
        << true;
    QTest::newRow("new row cancelled") << -1 << "Neu"
                                       << "010" << false << before << false;
    // Row 1 is Beispiel. Its code 01234 is kept, and the renamed row re-sorts to the end.
    QTest::newRow("change replaces the row")
        << 1 << "Zebra" << QString() << true << "Arcor|01070, Mobilcom|01019, Zebra|01234" << true;
    QTest::newRow("change with cleared name deletes the row")
        << 1 << "" << QString() << true << "Arcor|01070, Mobilcom|01019" << true;
    // Row 2 is Mobilcom. An empty name or code removes the row instead of storing it.
    QTest::newRow("change with cleared code deletes the row")
        << 2 << QString() << "" << true << "Arcor|01070, Beispiel|01234" << true;
    // Cancel leaves the table as it was and saves nothing.
    QTest::newRow("change cancelled") << 1 << "Zebra" << QString() << false << before << false;
}

void ProviderListMenuTest::editorThroughThePage() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(bool, ok);
    QFETCH(QString, rowsAfter);
    QFETCH(bool, saved);
    // Empty space should open the editor with this blank record. A row should open with that row's
    // own record.
    const ProviderRecord expectedShown =
        row < 0 ? ProviderRecord{"", "", 1, 0, 9, 18, 0, 1, 0} : m_state->providers.row(row);
    const QPoint at = row < 0 ? QPoint(5, m_list->viewport()->height() - 5) : rowCentre(row);

    // The answer is arranged before the double click, because the editor opens from inside it.
    answerEditor(name, code, ok);
    doubleClick(at);
    QVERIFY(m_visit.opened);
    QCOMPARE(m_visit.name, expectedShown.Name);
    QCOMPARE(m_visit.code, expectedShown.NetworkCode);
    QCOMPARE(m_visit.shown, expectedShown);
    // ModalBusy was -1 while the editor was open and must be back to 0 once it closes.
    QCOMPARE(m_visit.modalBusy, -1);
    QCOMPARE(m_visit.newEntryMode, row < 0);
    QCOMPARE(m_state->ModalBusy, 0);

    QCOMPARE(names(), rowsAfter);
    verifyFilesAfter(saved);
    // None of these paths shows a message box.
    QVERIFY(m_boxes.isEmpty());
}

// A row whose name and code are both empty opens like a new one, so OK keeps it.
void ProviderListMenuTest::changingAnEmptyRowAddsANewOne() {
    // The blank row sorts to the top and shows as "|".
    m_model->AddProviderRow({"", "", 1, 0, 9, 18, 0, 1, 0});
    QCOMPARE(names(), QStringLiteral("|, Arcor|01070, Beispiel|01234, Mobilcom|01019"));
    answerEditor("Neu", "010", true);
    // Row 0 is that blank row. It opens in new-entry mode, so OK appends "Neu" and the blank row
    // stays.
    doubleClick(rowCentre(0));
    QVERIFY(m_visit.opened);
    QVERIFY(m_visit.newEntryMode);
    QCOMPARE(names(), QStringLiteral("|, Arcor|01070, Beispiel|01234, Mobilcom|01019, Neu|010"));
    verifyFilesAfter(true);
}

void ProviderListMenuTest::deleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes and saves") << true;
    QTest::newRow("No changes nothing") << false;
}

void ProviderListMenuTest::deleteAsksFirst() {
    QFETCH(bool, yes);
    // This answers the delete question that the menu raises.
    m_answer = yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    selectRow(1);
    // L is the mnemonic of "&Löschen".
    openMenuAt(rowCentre(1), [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_L); });
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Question);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Eintrag löschen"));
    // The question names the selected row as "Name (Code)"; row 1 is Beispiel.
    QCOMPARE(m_boxes[0].text,
             QStringLiteral("Soll der folgende Eintrag wirklich gelöscht werden?\n\n"
                            "Beispiel (01234)"));
    QCOMPARE(names(), yes ? QStringLiteral("Arcor|01070, Mobilcom|01019")
                          : QStringLiteral("Arcor|01070, Beispiel|01234, Mobilcom|01019"));
    // Only Yes writes the files.
    verifyFilesAfter(yes);
}

void ProviderListMenuTest::failedSaveIsShownAndRowStays() {
    // The data folder points at a path the test never creates, so the save cannot succeed.
    m_state->dataDir = m_dir->filePath(QStringLiteral("gone/away"));
    answerEditor("Neu", "010", true);
    // E is the mnemonic of "&Einfügen", which needs no selected row.
    openMenuAt(QPoint(5, 80), [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_E); });
    QVERIFY(m_visit.opened);
    // The new row stays in the table even though saving failed.
    QCOMPARE(names(), QStringLiteral("Arcor|01070, Beispiel|01234, Mobilcom|01019, Neu|010"));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Critical);
    // The error must name the provider file. The second argument prints the actual text if the
    // check fails.
    QVERIFY2(m_boxes[0].text.contains(QLatin1String(kProviderFileName)),
             qPrintable(m_boxes[0].text));
    verifyFilesAfter(false);
}

QTEST_MAIN(ProviderListMenuTest)
#include "ProviderListMenuTest.moc"
