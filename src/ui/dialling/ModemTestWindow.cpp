/*
 * A small modal window with a status line and an "&Abbruch" button, shown while ModemSetup runs a
 * modem check. finish closes it as Accepted without a signal. reject, reached by the button,
 * Escape and the window frame, first emits cancelRequested, which ModemSetup connects to
 * ModemCheck::cancel.
 */
#include "ui/dialling/ModemTestWindow.h"

#include "ui/ObjectNames.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

ModemTestWindow::ModemTestWindow(int port, QWidget* parent)
    : QDialog(parent) {
    setObjectName(ObjectNames::kModemTestWindow);
    setWindowTitle(QStringLiteral("Modem testen"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Das Modem an COM%1 wird gefragt ...").arg(port), this);
    label->setObjectName(ObjectNames::kModemTestStatus);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);

    auto* cancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cancel->setObjectName(ObjectNames::kModemTestCancel);
    cancel->setAccessibleName(QStringLiteral("Abbruch"));
    cancel->setDefault(true);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &ModemTestWindow::reject);
    // Fixed to its natural size, and at least 280 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

void ModemTestWindow::finish() {
    QDialog::done(Accepted);
}

void ModemTestWindow::reject() {
    // Emitted before the dialog closes, so the check is cancelled while exec is still running.
    emit cancelRequested();
    QDialog::reject();
}

} // namespace tarvok
