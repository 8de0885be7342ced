/*
 * Creates the options page's modem set-up buttons and its undo-update button at fixed positions on
 * a frame. Every button is made by one local helper that names, labels and places it. The two
 * modem buttons share a style that the caller passes in. The undo button starts disabled, so the
 * page has to enable it once an update can be undone.
 */
#include "ui/options/OptionsPageButtons.h"

#include <QPushButton>

namespace tarvok {

namespace {

// The caption doubles as the accessible name. Turning auto-default off keeps a focused button from
// becoming the dialog's default button.
QPushButton* AddButton(QWidget* frame, const QString& name, const QString& caption, QRect rect) {
    auto* button = new QPushButton(caption, frame);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ModemButtons AddModemButtons(QWidget* frame, QRect devicesRect, QRect testRect, QStyle* style) {
    ModemButtons buttons;
    buttons.devices =
        AddButton(frame, QStringLiteral("DevicesButton"), QStringLiteral("Geräte..."), devicesRect);
    buttons.devices->setAccessibleDescription(
        QStringLiteral("Welches Gerät COM1 bis COM4 bedeuten, und die Adresse der Tarifliste"));
    buttons.test = AddButton(frame, QStringLiteral("ModemTestButton"),
                             QStringLiteral("Modem testen"), testRect);
    buttons.test->setAccessibleDescription(
        QStringLiteral("Fragt das Modem am gewählten Anschluß, ohne zu wählen"));
    // Both buttons get the same style object; it is set after creation, once the geometry is
    // already in place.
    buttons.devices->setStyle(style);
    buttons.test->setStyle(style);
    return buttons;
}

QPushButton* AddUndoUpdateButton(QWidget* frame, QRect rect) {
    QPushButton* button = AddButton(frame, QStringLiteral("UndoUpdateButton"),
                                    QStringLiteral("Aktualisierung rückgängig"), rect);
    button->setAccessibleDescription(
        QStringLiteral("Stellt die Provider-Liste von vor dem letzten Download wieder her"));
    // Starts disabled whatever the current state is.
    button->setEnabled(false);
    return button;
}

} // namespace tarvok
