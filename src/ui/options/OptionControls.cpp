/*
 * Small factories the options page is built from. Each creates one control parented to the given
 * frame, sets its object name and, where needed, its accessible name, width, style and buddy
 * label. The page lays out a frame with addFrame and addGrid, then fills it with addCodeRow,
 * addList and the button helpers. Widths come from twips or from the digits a box must show,
 * whichever is larger.
 */
#include "ui/options/OptionControls.h"

#include "ui/ObjectNames.h"
#include "ui/widgets/FittedSize.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvok {

QGroupBox* addFrame(QBoxLayout* column, const QString& name, const QString& caption, int stretch) {
    // Created without a parent; it gets one when the column's layout places it.
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    column->addWidget(frame, stretch);
    return frame;
}

QLabel* addLabel(QWidget* frame, const QString& name, const QString& text) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(name);
    // "Aus- land" is one word broken in two lines; a screen reader gets the word.
    if (text.contains(QLatin1String("- ")))
        label->setAccessibleName(QString(text).remove(QLatin1String("- ")));
    return label;
}

QLineEdit* addText(QWidget* frame, const QString& name, int chars, int widthTwips,
                   const QString& accessibleName, QLabel* label) {
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setFixedWidth(
        std::max(TextBoxWidthForDigits(edit, chars), ScaledTwips(edit, widthTwips, 0).width()));
    // The label is optional here. With a label, the label's shortcut moves the focus to the box.
    if (label)
        label->setBuddy(edit);
    return edit;
}

QComboBox* addList(QWidget* frame, const QString& name, QLabel* label, QStyle* style) {
    auto* list = new QComboBox(frame);
    list->setObjectName(name);
    // The style is set on this list only, not on the application. The list does not own it; the
    // caller keeps it alive.
    list->setStyle(style);
    // Unlike addText, this function needs a label.
    label->setBuddy(list);
    return list;
}

QPushButton* addButton(QWidget* frame, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, frame);
    button->setObjectName(name);
    // Without auto-default, the button does not become the default button when it takes the focus
    // inside a dialog.
    button->setAutoDefault(false);
    return button;
}

namespace {

// A button a screen reader names by its caption.
QPushButton* addNamedButton(QWidget* frame, const QString& name, const QString& caption) {
    QPushButton* button = addButton(frame, name, caption);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

ModemButtons addModemButtons(QWidget* frame, QStyle* style) {
    ModemButtons buttons;
    buttons.devices =
        addNamedButton(frame, ObjectNames::kModemDevicesButton, QStringLiteral("Geräte..."));
    buttons.devices->setAccessibleDescription(
        QStringLiteral("Welches Gerät COM1 bis COM4 bedeuten, und die Adresse der Tarifliste"));
    buttons.test =
        addNamedButton(frame, ObjectNames::kModemTestButton, QStringLiteral("Modem testen"));
    buttons.test->setAccessibleDescription(
        QStringLiteral("Fragt das Modem am gewählten Anschluß, ohne zu wählen"));
    buttons.devices->setStyle(style);
    buttons.test->setStyle(style);
    return buttons;
}

QPushButton* addUndoUpdateButton(QWidget* frame) {
    QPushButton* button = addNamedButton(frame, ObjectNames::kUndoUpdateButton,
                                         QStringLiteral("Aktualisierung rückgängig"));
    button->setAccessibleDescription(
        QStringLiteral("Stellt die Provider-Liste von vor dem letzten Download wieder her"));
    // Starts disabled; the page enables it through setUpdateUndoable.
    button->setEnabled(false);
    return button;
}

QGridLayout* addGrid(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    // Column 1 takes the extra width, and the controls in it are aligned to its right edge.
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(4);
    return grid;
}

QLineEdit* addCodeRow(QGridLayout* grid, int row, const QString& labelName, const QString& caption,
                      const QString& textName, int chars, const QString& accessibleName) {
    QWidget* frame = grid->parentWidget();
    QLabel* label = addLabel(frame, labelName, caption);
    WrapAtBlanks(label);
    // Each code box is at least 555 twips wide, and wider if `chars` digits need it.
    QLineEdit* text = addText(frame, textName, chars, 555, accessibleName, label);
    grid->addWidget(label, row, 0);
    // Right alignment keeps the box at its fixed width against the frame's right edge.
    grid->addWidget(text, row, 1, Qt::AlignRight);
    return text;
}

} // namespace tarvok
