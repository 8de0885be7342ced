/*
 * Supplies the German refusal sentences for phone numbers. ExternalNumberErrorText maps each error
 * to one reason sentence. EntryNumberRefusedText puts that sentence between the quoted number and
 * a hint on the accepted forms. UndialableNumberText names the rejected character and its position
 * through characterText.
 */
#include "texts/NumberMessages.h"

namespace tarvok {

namespace {

// A character as the user can recognise it; invisible ones by their code.
QString characterText(const QString& text, qsizetype position) {
    // position must be a valid index into text.
    const QChar c = text.at(position);
    // Spaces count as invisible, so a space is shown as "Code 32" rather than as empty quotes.
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("das Zeichen „%1“").arg(c);
    return QStringLiteral("ein unsichtbares Zeichen (Code %1)").arg(c.unicode());
}

} // namespace

QString ExternalNumberErrorText(ExternalNumberError error) {
    switch (error) {
    case ExternalNumberError::None:
        // None has no sentence and ends in the empty string below, as does any unlisted value.
        break;
    case ExternalNumberError::Empty:
        return QStringLiteral("Sie enthält keine Ziffern.");
    case ExternalNumberError::Letters:
        return QStringLiteral("Sie enthält Buchstaben; erlaubt sind nur Ziffern, ein „+“ am "
                              "Anfang, Leerzeichen und die Trennzeichen - . / ( ).");
    case ExternalNumberError::MoreThanOne:
        return QStringLiteral("Der Text enthält mehr als eine Telefonnummer.");
    case ExternalNumberError::NotParseable:
        return QStringLiteral("Sie ist nicht als Telefonnummer lesbar.");
    case ExternalNumberError::NotPossible:
        return QStringLiteral("Eine Nummer dieser Länge gibt es in ihrem Land nicht.");
    }
    return QString();
}

QString EntryNumberRefusedText(const QString& number, ExternalNumberError error) {
    // The reason stands on its own line, and a blank line separates it from the hint.
    return QStringLiteral("Die Telefonnummer „%1“ kann nicht übernommen werden.").arg(number) +
           u'\n' + ExternalNumberErrorText(error) + QStringLiteral("\n\n") +
           QStringLiteral("Bitte geben Sie die Nummer mit Landesvorwahl (z. B. „+49 30 "
                          "1234567“) oder mit Ortsvorwahl (z. B. „030 1234567“) ein.");
}

QString UndialableNumberText(const QString& name, const QString& number, qsizetype position) {
    // position is 0-based but the message counts from 1, so index 4 is reported as "Stelle 5";
    // characterText gets the raw index.
    return QStringLiteral("Die Nummer von „%1“ wird nicht gewählt: „%2“ enthält an Stelle %3 %4.")
               .arg(name, number)
               .arg(position + 1)
               .arg(characterText(number, position)) +
           QStringLiteral("\n\n") +
           QStringLiteral("Eine gespeicherte Nummer darf nur Ziffern, Leerzeichen und die "
                          "Wählzeichen „,“ „W“ „*“ „#“ enthalten. Bitte korrigieren Sie den "
                          "Eintrag mit „Ändern“.");
}

} // namespace tarvok
