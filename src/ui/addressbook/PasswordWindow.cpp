/*
 * Asks for one connected list's address book password in a modal dialog built on the stack. The
 * prompt names the list, the user and the book; exec blocks until OK or Cancel, and the entered
 * text is returned.
 */
#include "ui/addressbook/PasswordWindow.h"

#include "texts/AddressBookTexts.h"
#include "ui/ObjectNames.h"
#include "ui/widgets/FittedSize.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvok {

namespace {

// Wide enough for the prompt to wrap onto two or three lines, not one word a line.
constexpr int kPromptTwips = 5400;

} // namespace

std::optional<QString> AskAddressBookPassword(QWidget* parent, const QString& listName,
                                              const AddressBookAccount& account) {
    QDialog window(parent);
    window.setObjectName(ObjectNames::kAddressBookPasswordWindow);
    window.setWindowTitle(QStringLiteral("Adressbuch-Passwort"));
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* prompt = new QLabel(PasswordPromptText(listName, account.user, account.book), &window);
    prompt->setObjectName(ObjectNames::kAddressBookPasswordPrompt);
    WrapToFit(prompt);
    // The minimum width stops the wrapping prompt from collapsing into one word per line.
    prompt->setMinimumWidth(ScaledTwips(prompt, kPromptTwips, 0).width());
    auto* field = new QLineEdit(&window);
    field->setObjectName(ObjectNames::kAddressBookPasswordField);
    field->setAccessibleName(QStringLiteral("Passwort"));
    field->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(QStringLiteral("&Passwort"), &window);
    label->setBuddy(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(ObjectNames::kEditorOk);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(ObjectNames::kEditorCancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(field, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Focus goes to the field, so the user can type the password at once.
    field->setFocus();

    // Cancel, Escape or closing the window give nullopt; OK with an empty field gives an empty
    // string, not nullopt.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

} // namespace tarvok
