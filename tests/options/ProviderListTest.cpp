// TelcoList on the options page: its columns, sorting by the header, and the model's
// signals as the table changes.

#include "ProviderListFixture.h"

#include <QAbstractItemModelTester>
#include <QToolTip>

// These tests use the same fixture as the menu tests and start from the same three rows, sorted by
// name ascending.
class ProviderListTest : public ProviderListFixture {
    Q_OBJECT

private slots:
    void listShowsSixColumns();
    void headerSorting_data();
    void headerSorting();
    void modelSignalsFollowTheTable();
};

void ProviderListTest::listShowsSixColumns() {
    QHeaderView* header = m_list->header();
    QStringList headers;
    QList<int> widths;
    for (int section = 0; section < header->count(); ++section) {
        headers << m_model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        widths << header->sectionSize(section);
    }
    QCOMPARE(headers, QStringList({"Name", "Netz", "Tag", "ab", "bis", "Weite"}));
    // Drawn at 882, 18, 706, 353, 353, 794 twips (59, 1, 47, 24, 24, 53 px) for an 8-point
    // font: "Netz" stays practically hidden, the others grow alike with a larger font, and
    // "Name" takes the rest of the table.
    const QList<int> drawn{59, 1, 47, 24, 24, 53};
    // The scale comes from the "Tag" column, which is drawn at 47 px for an 8-point font. For
    // example, 94 px gives 2.0, so "ab" must be 48 ± 1.
    const double scale = widths[2] / 47.0;
    QVERIFY2(scale >= 0.99, qPrintable(QString::number(scale)));
    // "Netz" does not scale; it stays at 2 px or less.
    QVERIFY(widths[1] <= 2);
    for (int section = 3; section < drawn.size(); ++section)
        QVERIFY2(qAbs(widths[section] - drawn[section] * scale) <= 1.0,
                 qPrintable(QStringLiteral("column %1: %2").arg(section).arg(widths[section])));
    // "Name" is only checked for a minimum, because it takes whatever width the other columns
    // leave.
    QVERIFY(widths[0] >= qRound(drawn[0] * scale));
    int total = 0;
    for (const int width : widths)
        total += width;
    // Together the columns fill the viewport exactly, so there is no horizontal scrolling.
    QCOMPARE(total, m_list->viewport()->width());
    QCOMPARE(m_list->toolTip(), QStringLiteral("Änderungen über Kontextmenü (rechte Maustaste)"));
    // The tip shows over the rows too, not only over the header and the frame.
    QHelpEvent help(QEvent::ToolTip, rowCentre(0), m_list->viewport()->mapToGlobal(rowCentre(0)));
    QApplication::sendEvent(m_list->viewport(), &help);
    // QTRY_COMPARE polls until the tip appears or the wait times out.
    QTRY_COMPARE(QToolTip::text(), m_list->toolTip());
    // Hours show as two digits plus "h", so 0 shows as "00h".
    QCOMPARE(m_model->index(0, ColAb).data().toString(), QStringLiteral("00h"));
    // Selecting a cell selects its whole row, and only one.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                      m_list->visualRect(m_model->index(2, ColWeite)).center());
    QCOMPARE(m_list->selectionModel()->selectedRows().size(), 1);
    QVERIFY(m_list->selectionModel()->isRowSelected(2, {}));
    selectRow(0);
    // One selected row gives one index per column.
    QCOMPARE(m_list->selectionModel()->selectedIndexes().size(), ProviderColumnCount);
}

void ProviderListTest::headerSorting_data() {
    QTest::addColumn<QList<int>>("clicks"); // 0-based sections
    QTest::addColumn<QString>("order");
    QTest::addColumn<Qt::SortOrder>("direction");
    const QString byName = "Arcor|01070, Beispiel|01234, Mobilcom|01019";
    const QString byNameDown = "Mobilcom|01019, Beispiel|01234, Arcor|01070";
    const QString byCode = "Mobilcom|01019, Arcor|01070, Beispiel|01234";
    const QString byCodeDown = "Beispiel|01234, Arcor|01070, Mobilcom|01019";
    // This is the order by the "ab" texts. Because the texts are two-digit, text order matches
    // numeric order.
    const QString byStart = "Arcor|01070, Mobilcom|01019, Beispiel|01234";
    QTest::newRow("first click on the sorted column keeps the direction")
        << QList<int>{0} << byName << Qt::AscendingOrder;
    QTest::newRow("second click reverses") << QList<int>{0, 0} << byNameDown << Qt::DescendingOrder;
    QTest::newRow("another column, same direction")
        << QList<int>{1} << byCode << Qt::AscendingOrder;
    QTest::newRow("Netz twice") << QList<int>{1, 1} << byCodeDown << Qt::DescendingOrder;
    QTest::newRow("Netz twice, then Name keeps the reversed direction")
        << QList<int>{1, 1, 0} << byNameDown << Qt::DescendingOrder;
    QTest::newRow("hours by their two-digit text")
        << QList<int>{3} << byStart << Qt::AscendingOrder;
    // On a column that is not yet sorted, the first click keeps ascending, the second reverses it,
    // and the third reverses it back.
    QTest::newRow("three clicks are back to ascending")
        << QList<int>{3, 3, 3} << byStart << Qt::AscendingOrder;
}

void ProviderListTest::headerSorting() {
    QFETCH(QList<int>, clicks);
    QFETCH(QString, order);
    QFETCH(Qt::SortOrder, direction);
    // Beispiel is selected first, so the test can check that the selection follows it through the
    // sort.
    selectRow(1); // Beispiel
    for (int section : clicks)
        clickHeader(section);
    QCOMPARE(names(), order);
    QCOMPARE(m_state->providers.sortOrder(), direction);
    // The last clicked section becomes the sort column, both in the stored state and in the
    // header's indicator.
    QCOMPARE(m_state->providers.sortColumn(), clicks.last());
    QCOMPARE(m_list->header()->sortIndicatorSection(), clicks.last());
    QCOMPARE(m_list->header()->sortIndicatorOrder(), direction);
    // The selection stays on the row, wherever the sort put it.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].data().toString(), QStringLiteral("Beispiel"));
    verifyFilesAfter(false); // sorting alone writes nothing
}
void ProviderListTest::modelSignalsFollowTheTable() {
    // The tester checks every signal the model emits and fails the test through QtTest on any
    // inconsistency.
    QAbstractItemModelTester tester(m_model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    selectRow(2); // Mobilcom
    m_model->AddProviderRow({"Aaa", "1", 1, 0, 0, 24, 1, 0, 0});
    m_model->AddProviderRow(kMobilcom); // an equal row lands above its twin
    m_model->setSort(ColNetz, Qt::DescendingOrder);
    QCOMPARE(m_list->selectionModel()->selectedRows().size(), 1);
    // Sorting the codes descending as text gives "1", 01234, 01070, 01019, 01019. The new twin
    // lands above, so the selected Mobilcom ends at row 4.
    QCOMPARE(m_list->selectionModel()->selectedRows()[0].row(), 4);
    // Row 0 is "Aaa". Removing it leaves 4 rows, and adding two more gives 6.
    m_model->RemoveProvider(0);
    m_model->AddProviderRows({kArcor, kBeispiel});
    QCOMPARE(m_model->rowCount(), 6);
    m_model->ClearProviderTable();
    QCOMPARE(m_model->rowCount(), 0);
}

QTEST_MAIN(ProviderListTest)
#include "ProviderListTest.moc"
