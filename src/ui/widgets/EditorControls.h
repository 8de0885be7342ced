#pragma once

#include <QList>
#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvok {

// Controls the two editor dialogs build alike.

// A text box named objectName that the label introduces, both to Alt shortcuts and to
// screen readers.
QLineEdit* makeEditorTextBox(const QString& objectName, const QString& accessibleName,
                             QLabel* label, QWidget* parent);

// A button that Enter in a text box never presses: neither default nor auto-default.
QPushButton* makeEditorButton(const QString& objectName, const QString& caption, QWidget* parent);

// "&OK" and "&Abbrechen" at the right end of a row. OK accepts `dialog` once the `texts`
// hold only what the data files can store; Abbrechen rejects it.
struct EditorButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};
EditorButtons makeEditorButtons(QDialog* dialog, const QList<QLineEdit*>& texts, QWidget* parent);

} // namespace tarvok
