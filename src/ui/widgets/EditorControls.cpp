/*
 * Builds the text boxes and the OK and Abbrechen row that both editor dialogs share. OK runs
 * AcceptStorableTexts on the given boxes and accepts the dialog only when it returns true.
 */
#include "ui/widgets/EditorControls.h"

#include "ui/ObjectNames.h"
#include "ui/widgets/StorableTextCheck.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvok {

QLineEdit* makeEditorTextBox(const QString& objectName, const QString& accessibleName,
                             QLabel* label, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    label->setBuddy(box);
    return box;
}

QPushButton* makeEditorButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Screen readers get the caption without its Alt marks, so "&Abbrechen" is heard as
    // "Abbrechen".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

EditorButtons makeEditorButtons(QDialog* dialog, const QList<QLineEdit*>& texts, QWidget* parent) {
    EditorButtons buttons;
    buttons.ok = makeEditorButton(ObjectNames::kEditorOk, QStringLiteral("&OK"), parent);
    buttons.cancel =
        makeEditorButton(ObjectNames::kEditorCancel, QStringLiteral("&Abbrechen"), parent);
    // The box list is captured by value. With the dialog as context object, the connection ends
    // when the dialog is destroyed.
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, [dialog, texts] {
        if (AcceptStorableTexts(dialog, texts))
            dialog->accept();
    });
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row is created without a parent, and the layout it is later added to takes ownership of
    // it.
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

} // namespace tarvok
