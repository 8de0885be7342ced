/*
 * Builds a modal dialog of fixed size with a name box, a number box, a leading-zero check box and
 * OK/Cancel buttons. It passes values in and out as plain strings and a 0/1 flag. The constructor
 * builds the frame first, because the key filter, the tab order and the initial focus all need
 * those widgets to exist. accept() runs an optional check before closing, so the caller can refuse
 * OK, rewrite the boxes, or keep the dialog open.
 */
#include "ui/phonebook/EntryEditor.h"

#include "ui/ObjectNames.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/EnterKeyFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Minimum width in pixels, given only to the name box; it sets the width of the frame's single
// column.
constexpr int kTextWidth = 380;

} // namespace

EntryEditor::EntryEditor(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Telefonbuch"));
    setModal(true);

    QGroupBox* frame = buildFrame();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after buildFrame, because until then all four widget pointers are still null.
    EnterKeyFilter::installOnEditor(this, m_name, m_number, m_ok, m_cancel);

    // The tab order runs name, number, zero flag, OK, Cancel, matching the top-to-bottom layout.
    setTabOrder(m_name, m_number);
    setTabOrder(m_number, m_zero);
    setTabOrder(m_zero, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_name->setFocus();
}

// The frame with the two text boxes, the zero flag and the buttons.
QGroupBox* EntryEditor::buildFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Eintrag aufnehmen/bearbeiten"), this);
    frame->setObjectName(ObjectNames::kEntryEditorFrame);

    auto* nameLabel = new QLabel(QStringLiteral("Name des Teilnehmers (Nachname zuerst):"), frame);
    nameLabel->setObjectName(ObjectNames::kEntryNameLabel);
    m_name = makeEditorTextBox(ObjectNames::kEntryName,
                               QStringLiteral("Name des Teilnehmers (Nachname zuerst)"), nameLabel,
                               frame);

    auto* numberLabel =
        new QLabel(QStringLiteral("Internationale Telefonnummer des Teilnehmers:"), frame);
    numberLabel->setObjectName(ObjectNames::kEntryNumberLabel);
    m_number = makeEditorTextBox(ObjectNames::kEntryNumber,
                                 QStringLiteral("Internationale Telefonnummer des Teilnehmers"),
                                 numberLabel, frame);

    const QString zeroCaption =
        QStringLiteral("Bei Anruf im gleichen Land der Vorwahlnummer eine Null voranstellen");
    m_name->setMinimumWidth(kTextWidth);
    m_zero = new QCheckBox(zeroCaption, frame);
    m_zero->setObjectName(ObjectNames::kEntryLeadingZero);
    m_zero->setAccessibleName(zeroCaption);

    const EditorButtons buttons = makeEditorButtons(this, {m_name, m_number}, frame);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(nameLabel);
    frameLayout->addWidget(m_name);
    frameLayout->addSpacing(6);
    frameLayout->addWidget(numberLabel);
    frameLayout->addWidget(m_number);
    frameLayout->addSpacing(6);
    frameLayout->addWidget(m_zero);
    frameLayout->addSpacing(6);
    frameLayout->addLayout(buttons.row);
    return frame;
}

void EntryEditor::setEntry(const QString& name, const QString& number, int zeroFlag) {
    m_name->setText(name);
    m_number->setText(number);
    // Any non-zero flag checks the box. zeroFlag() then reads it back as 1, so an input of 2
    // returns as 1.
    m_zero->setChecked(zeroFlag != 0);
}

QString EntryEditor::nameText() const {
    return m_name->text();
}

QString EntryEditor::numberText() const {
    return m_number->text();
}

int EntryEditor::zeroFlag() const {
    return m_zero->isChecked() ? 1 : 0;
}

void EntryEditor::setAcceptCheck(std::function<bool()> check) {
    m_acceptCheck = std::move(check);
}

// With no check set, or a check that returns true, the dialog closes as Accepted. When the check
// returns false, the early return leaves the dialog open with whatever the check put in the boxes.
void EntryEditor::accept() {
    if (m_acceptCheck && !m_acceptCheck())
        return;
    QDialog::accept();
}

void EntryEditor::focusNumber() {
    m_number->setFocus();
    // Selecting all the text means the next keystroke replaces the refused number instead of
    // adding to it.
    m_number->selectAll();
}

} // namespace tarvok
