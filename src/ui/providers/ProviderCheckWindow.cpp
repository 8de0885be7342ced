/*
 * Shows a dialog for checking a provider table. Its findings list is computed once from the
 * dialog's own copy of the table and the week winners derived from it. Below it is a week chart
 * for one distance, chosen in a combo box, beside a legend rebuilt for each distance. The
 * constructor adds the findings, then the chart row, then the buttons to one vertical layout, so
 * they stack in that order. Clicking or activating a finding sends the table row it names. The
 * save button asks for a file name and writes the chart and legend as a PNG, reporting a failure
 * in a message box.
 */
#include "ui/providers/ProviderCheckWindow.h"

#include "core/files/SafeFile.h"
#include "texts/CarrierTexts.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/providers/TableFindingsModel.h"
#include "ui/providers/WeekChartModel.h"
#include "ui/widgets/MessageBox.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// The caption's & mnemonic moves the focus to `buddy`.
QLabel* addCaption(QLayout* layout, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    layout->addWidget(label);
    return label;
}

// A 14 by 14 pixel square of one colour, the legend's marker for a chart colour.
QIcon ColourSwatch(const QColor& colour) {
    QPixmap swatch(14, 14);
    swatch.fill(colour);
    return QIcon(swatch);
}

} // namespace

// m_winners is built from m_table, so m_table must stay declared before m_winners: members
// initialise in declaration order.
ProviderCheckWindow::ProviderCheckWindow(const ProviderTable& table, const QString& pictureDir,
                                         QWidget* parent)
    : QDialog(parent)
    , m_table(table)
    , m_winners(m_table)
    , m_pictureDir(pictureDir) {
    setObjectName(ObjectNames::kProviderCheckWindow);
    setWindowTitle(QStringLiteral("Anbietertabelle prüfen"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout takes the dialog as parent and so becomes its layout(), which buildFindings and
    // buildChart rely on. It must exist before they run.
    new QVBoxLayout(this);
    buildFindings();
    buildChart();

    auto* buttons = new QDialogButtonBox(this);
    auto* save =
        buttons->addButton(QStringLiteral("Als &Bild speichern …"), QDialogButtonBox::ActionRole);
    save->setObjectName(ObjectNames::kProviderCheckSaveChart);
    save->setAccessibleName(QStringLiteral("Wochenübersicht als Bild speichern"));
    // Only this button has the reject role. The save button's action role leaves the dialog open
    // after saving.
    auto* close = buttons->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(ObjectNames::kProviderCheckClose);
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(save, &QPushButton::clicked, this, &ProviderCheckWindow::onSaveClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    this->layout()->addWidget(buttons);
}

ProviderCheckWindow::~ProviderCheckWindow() = default;

void ProviderCheckWindow::buildFindings() {
    // The findings are worked out here once. The model keeps the result, and nothing in this
    // dialog recomputes it.
    m_findings = new TableFindingsModel(m_table, CheckProviderTable(m_table, m_winners), this);
    m_findingList = new QListView(this);
    m_findingList->setObjectName(ObjectNames::kProviderCheckFindings);
    m_findingList->setAccessibleName(QStringLiteral("Befunde"));
    m_findingList->setModel(m_findings);
    // One line each, all equally high: the view asks only for the lines it shows.
    m_findingList->setUniformItemSizes(true);
    m_findingList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_findingList->setMinimumSize(640, 140);
    // Shared by a click and by activation (Enter or a double click). A finding whose row role is
    // negative sends nothing.
    const auto choose = [this](const QModelIndex& index) {
        const int row = index.data(TableFindingsModel::kRowRole).toInt();
        if (row >= 0)
            emit rowChosen(row);
    };
    connect(m_findingList, &QListView::clicked, this, choose);
    connect(m_findingList, &QListView::activated, this, choose);
    addCaption(layout(), QStringLiteral("&Befunde:"), m_findingList);
    layout()->addWidget(m_findingList);
}

void ProviderCheckWindow::buildChart() {
    m_distanceList = new QComboBox(this);
    m_distanceList->setObjectName(ObjectNames::kWeekChartDistance);
    // Named by the chosen distance, labelled by its caption.
    m_distanceList->setAccessibleDescription(QStringLiteral("Weite der Wochenübersicht"));
    // Each item's data holds its distance 1..kDistances, which the change handler reads back
    // instead of using the item's index.
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance)
        m_distanceList->addItem(DistanceName(distance), distance);
    auto* choice = new QHBoxLayout;
    addCaption(choice, QStringLiteral("&Wochenübersicht für Weite:"), m_distanceList);
    choice->addWidget(m_distanceList);
    choice->addStretch();
    // layout() is the QVBoxLayout made in the constructor; the cast reaches addLayout, which
    // QLayout lacks.
    static_cast<QVBoxLayout*>(layout())->addLayout(choice);

    // Chart and legend share this one widget so that a single grab captures both.
    m_picture = new QWidget(this);
    auto* pictureLayout = new QHBoxLayout(m_picture);
    m_chart = new WeekChartModel(m_table, m_winners, this);
    m_chartView = new QTableView(m_picture);
    m_chartView->setObjectName(ObjectNames::kWeekChart);
    m_chartView->setAccessibleName(QStringLiteral("Wochenübersicht"));
    m_chartView->setModel(m_chart);
    m_chartView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_chartView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_chartView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pictureLayout->addWidget(m_chartView, 1);

    m_legend = new QStandardItemModel(this);
    auto* legendView = new QListView(m_picture);
    legendView->setObjectName(ObjectNames::kWeekChartLegend);
    legendView->setAccessibleName(QStringLiteral("Legende"));
    legendView->setModel(m_legend);
    legendView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    legendView->setMaximumWidth(200);
    pictureLayout->addWidget(legendView);
    layout()->addWidget(m_picture);

    connect(m_distanceList, &QComboBox::currentIndexChanged, this,
            [this](int index) { showDistance(m_distanceList->itemData(index).toInt()); });
    // The connection is made after the items were added, so filling the box sent no change. This
    // call shows item 0, distance 1, explicitly.
    showDistance(1);
}

void ProviderCheckWindow::showDistance(int distance) {
    m_chart->setDistance(distance);
    // The legend entries depend on the distance, so the model is emptied and refilled each time.
    // The "ohne Anbieter" row always comes last.
    m_legend->clear();
    for (const WeekChartModel::LegendEntry& entry : m_chart->legend()) {
        auto* item = new QStandardItem(ColourSwatch(entry.colour), entry.text);
        item->setEditable(false);
        m_legend->appendRow(item);
    }
    auto* none = new QStandardItem(QStringLiteral("– ohne Anbieter"));
    none->setEditable(false);
    m_legend->appendRow(none);
}

bool ProviderCheckWindow::saveChartPicture(const QString& path) {
    // grab renders the widget at its current on-screen size, so the picture matches what the
    // dialog shows.
    const QImage image = m_picture->grab().toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is encoded into memory first and then handed to WriteWhole as one block of bytes.
    buffer.open(QIODevice::WriteOnly);
    FileError error;
    const QFileInfo info(path);
    if (image.save(&buffer, "PNG") &&
        WriteWhole(info.absolutePath(), info.fileName(), bytes, &error))
        return true;
    // When encoding fails, WriteWhole never runs and error is still unset. A generic write failure
    // naming the file is filled in; a failed write keeps the error WriteWhole reported.
    if (!error) {
        error.kind = FileError::Kind::WriteFailed;
        error.fileName = info.fileName();
    }
    MessageBox::critical(this, MessageBox::kTitle,
                         QStringLiteral("Die Wochenübersicht konnte nicht gespeichert werden.\n") +
                             FileErrorText(error));
    return false;
}

void ProviderCheckWindow::onSaveClicked() {
    const QString suggested =
        QDir(m_pictureDir)
            .filePath(
                QStringLiteral("Wochenübersicht %1.png").arg(DistanceName(m_chart->distance())));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Wochenübersicht speichern"),
                                                suggested, QStringLiteral("PNG-Bilder (*.png)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // Checked case-insensitively: "Woche" becomes "Woche.png", while "Woche.PNG" is kept as typed.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    saveChartPicture(path);
}

} // namespace tarvok
