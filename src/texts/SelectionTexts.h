#pragma once

#include <QString>

namespace tarvok {

// The German words of dialling the marked number: the refusals, the chooser window and the
// tray menu's item.

inline const QString kNoNumberInSelectionText =
    QStringLiteral("In der Markierung steht keine Rufnummer.");
inline const QString kSelectionTooLongText =
    QStringLiteral("Die Markierung ist länger als 64 KiB; darin sucht Tarvok-Pro keine Rufnummer.");
inline const QString kChooseNumberTitle = QStringLiteral("Rufnummer auswählen");
inline const QString kChooseNumberListName = QStringLiteral("Gefundene Rufnummern");
inline const QString kDialSelectionCaption = QStringLiteral("Markierte Nummer wählen");

// One line of the chooser: the number in national form, the phone-book name where known.
QString ChooserLineText(const QString& nationalNumber, const QString& bookName);

} // namespace tarvok
