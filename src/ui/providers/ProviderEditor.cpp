/*
 * Builds the modal provider editor inside one group box: name and network code boxes, three day
 * options, three call distance check boxes, an hour range slider with a label spelling the range,
 * and OK and Cancel buttons. The build steps fill grid rows 0 to 6 in order. The Enter key filter
 * is installed only once the buttons exist, because it takes them. setValues loads a record's
 * fields into the controls, and record reads them back trimmed, turning the "immer" option into
 * both day flags. The slider's selection changes reach the time label through showRange.
 */
#include "ui/providers/ProviderEditor.h"

#include "ui/ObjectNames.h"
#include "ui/providers/HourRangeSlider.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/EnterKeyFilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Minimum width in pixels, room for the 25 positions of hours 0 to 24.
constexpr int kSliderWidth = 240;

QLabel* makeRowLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// A row of three option buttons or check boxes, named by `names`, beside their caption;
// a screen reader hears the caption as each button's description.
template <typename Button>
std::array<Button*, 3> addButtonRow(QWidget* frame, QGridLayout* grid, int gridRow,
                                    const QString& caption, const std::array<QString, 3>& names,
                                    const std::array<QString, 3>& texts) {
    auto* label = new QLabel(caption, frame);
    auto* row = new QHBoxLayout;
    std::array<Button*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        // The buttons are children of frame, which owns them; the returned pointers live as long
        // as frame does.
        buttons[i] = new Button(texts[i], frame);
        buttons[i]->setObjectName(names[i]);
        buttons[i]->setAccessibleName(texts[i]);
        buttons[i]->setAccessibleDescription(caption);
        row->addWidget(buttons[i]);
    }
    row->addStretch();
    // The caption's mnemonic focuses the first button of the row.
    label->setBuddy(buttons[0]);
    grid->addWidget(label, gridRow, 0);
    grid->addLayout(row, gridRow, 1);
    return buttons;
}

} // namespace

ProviderEditor::ProviderEditor(QWidget* parent)
    : QDialog(parent) {
    setObjectName(ObjectNames::kProviderEditor);
    setWindowTitle(QStringLiteral("Anbieterliste"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Eintrag aufnehmen/bearbeiten"), this);
    frame->setObjectName(ObjectNames::kProviderEditorFrame);
    auto* grid = new QGridLayout(frame);
    // Column 1 takes any extra width, so the controls widen while the captions keep their size.
    grid->setColumnStretch(1, 1);
    buildTexts(frame, grid);
    buildDays(frame, grid);
    buildDistances(frame, grid);
    buildHours(frame, grid);
    buildButtons(frame, grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Takes m_name, m_network, m_ok and m_cancel, so it has to follow buildButtons, which sets the
    // last two.
    EnterKeyFilter::installOnEditor(this, m_name, m_network, m_ok, m_cancel);
    m_name->setFocus();
}

void ProviderEditor::buildTexts(QGroupBox* frame, QGridLayout* grid) {
    auto* nameLabel = makeRowLabel(QStringLiteral("Name:"), ObjectNames::kProviderNameLabel, frame);
    m_name =
        makeEditorTextBox(ObjectNames::kProviderName, QStringLiteral("Name"), nameLabel, frame);
    // The caption was drawn broken over two lines as "Netz- nummer:"; on one line it reads
    // "Netznummer:", and a soft hyphen still breaks it where the room runs out.
    auto* networkLabel = makeRowLabel(QStringLiteral("Netz\u00ADnummer:"),
                                      ObjectNames::kProviderNetworkLabel, frame);
    // The soft hyphen is left out here, so a screen reader reads one word.
    networkLabel->setAccessibleName(QStringLiteral("Netznummer:"));
    m_network = makeEditorTextBox(ObjectNames::kProviderNetwork, QStringLiteral("Netznummer"),
                                  networkLabel, frame);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(networkLabel, 1, 0);
    grid->addWidget(m_network, 1, 1);
}

void ProviderEditor::buildDays(QGroupBox* frame, QGridLayout* grid) {
    m_days = addButtonRow<QRadioButton>(
        frame, grid, 2, QStringLiteral("Zeitraum: (Tage)"),
        {ObjectNames::kProviderMondayToFriday, ObjectNames::kProviderSaturdayToSunday,
         ObjectNames::kProviderEveryDay},
        {QStringLiteral("Mo - Fr"), QStringLiteral("Sa - So"), QStringLiteral("immer")});
    // The group makes the three options exclusive. Ids 1 to 3 match the day codes that setValues
    // takes.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        group->addButton(m_days[i], i + 1);
    // Starts with "Mo - Fr" checked, so one day option is always chosen.
    m_days[0]->setChecked(true);
}

void ProviderEditor::buildDistances(QGroupBox* frame, QGridLayout* grid) {
    m_distances = addButtonRow<QCheckBox>(
        frame, grid, 3, QStringLiteral("Typ des Anrufs:"),
        {ObjectNames::kProviderNear, ObjectNames::kProviderFar, ObjectNames::kProviderAbroad},
        {QStringLiteral("Nah"), QStringLiteral("Fern"), QStringLiteral("Ausland")});
}

void ProviderEditor::buildHours(QGroupBox* frame, QGridLayout* grid) {
    auto* label = makeRowLabel(QStringLiteral("Zeitraum: (Stunden)"),
                               ObjectNames::kProviderHoursLabel, frame);
    m_slider = new HourRangeSlider(frame);
    m_slider->setObjectName(ObjectNames::kProviderHours);
    m_slider->setAccessibleName(QStringLiteral("Zeitraum: (Stunden)"));
    m_slider->setToolTip(QStringLiteral(
        "Zuerst Startzeit einstellen, dann gleichzeitig [Strg] gedrückt halten ..."));
    m_slider->setMinimumWidth(kSliderWidth);
    label->setBuddy(m_slider);

    m_timeLabel = new QLabel(frame);
    m_timeLabel->setObjectName(ObjectNames::kProviderHoursText);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    // Given a minimum width from the text for hours 24 to 24, plus 8 pixels, before any text is
    // set.
    m_timeLabel->setMinimumWidth(
        m_timeLabel->fontMetrics().horizontalAdvance(HourRangeText(24, 24)) + 8);
    connect(m_slider, &HourRangeSlider::selectionChanged, this, &ProviderEditor::showRange);
    // No selectionChanged has been sent yet, so the label is filled once from the slider's
    // starting range 0 to 0.
    showRange(m_slider->selectionStart(), m_slider->selectionEnd());

    auto* row = new QHBoxLayout;
    row->addWidget(m_slider, 1);
    row->addWidget(m_timeLabel);
    grid->addWidget(label, 4, 0);
    grid->addLayout(row, 4, 1);
}

void ProviderEditor::buildButtons(QGroupBox* frame, QGridLayout* grid) {
    const EditorButtons buttons = makeEditorButtons(this, {m_name, m_network}, frame);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    // Row 5 is an empty 6 pixel gap; the button row spans both columns in row 6.
    grid->setRowMinimumHeight(5, 6);
    grid->addLayout(buttons.row, 6, 0, 1, 2);
}

void ProviderEditor::showRange(int start, int end) {
    const QString text = HourRangeText(start, end);
    m_timeLabel->setText(text);
    // The handle's value is only the end; tell a screen reader the whole window.
    m_slider->setAccessibleDescription(text);
}

void ProviderEditor::setValues(const QString& name, const QString& networkCode, int dayCode,
                               int startHour, int endHour, int nearFlag, int farFlag,
                               int abroadFlag) {
    // setSelection puts the handle on endHour and sends selectionChanged, which updates the time
    // label. The pair is taken as given, so a start after the end is kept.
    m_slider->setSelection(startHour, endHour);
    m_name->setText(name);
    m_network->setText(networkCode);
    // A code that names no option chooses the first, as a code of 0 does.
    const bool known = dayCode >= 1 && dayCode <= 3;
    m_days[known ? dayCode - 1 : 0]->setChecked(true);
    const std::array<int, 3> flags = {nearFlag, farFlag, abroadFlag};
    for (int i = 0; i < 3; ++i)
        m_distances[i]->setChecked(flags[i] != 0);
}

QString ProviderEditor::nameText() const {
    return m_name->text();
}

QString ProviderEditor::networkCodeText() const {
    return m_network->text();
}

ProviderRecord ProviderEditor::record() const {
    ProviderRecord record;
    // Only record trims. nameText and networkCodeText return the box text unchanged.
    record.Name = m_name->text().trimmed();
    record.NetworkCode = m_network->text().trimmed();
    // "immer" sets both MoFr and SaSo; each other option sets only its own flag.
    const bool always = m_days[2]->isChecked();
    record.MoFr = m_days[0]->isChecked() || always;
    record.SaSo = m_days[1]->isChecked() || always;
    // The hours come from the slider's selection, not its value, which is only the end.
    record.StartHour = m_slider->selectionStart();
    record.EndHour = m_slider->selectionEnd();
    record.Near = m_distances[0]->isChecked();
    record.Far = m_distances[1]->isChecked();
    record.Abroad = m_distances[2]->isChecked();
    return record;
}

int ProviderEditor::startHour() const {
    return m_slider->selectionStart();
}

int ProviderEditor::endHour() const {
    return m_slider->selectionEnd();
}

} // namespace tarvok
