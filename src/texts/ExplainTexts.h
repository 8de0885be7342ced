#pragma once

#include "core/numbers/ExternalNumber.h"

#include <QString>

namespace tarvok {

// The German lines of `--explain`: what a dial would send and why.

inline const QString kExplainEntryLabel = QStringLiteral("Eintrag: ");
inline const QString kExplainNumberLabel = QStringLiteral("Rufnummer: ");
inline const QString kExplainTimeLabel = QStringLiteral("Zeitpunkt: ");
inline const QString kExplainDialStringLabel = QStringLiteral("Wählzeichenfolge: ");
inline const QString kExplainDistanceLabel = QStringLiteral("Weite: ");
inline const QString kExplainCarrierRowLabel = QStringLiteral("Anbieter: Zeile ");
inline const QString kExplainNoCarrierAsked =
    QStringLiteral("Anbieter: keiner (Landeskennzahl nicht 49, die Tabelle wird nicht gefragt)\n");
inline const QString kExplainNoCarrierFits =
    QStringLiteral("Anbieter: keiner (keine Zeile passt)\n");
inline const QString kExplainNoPhoneBook =
    QStringLiteral("Kein Telefonbuch in diesem Ordner, es gelten die Voreinstellungen.\n");

// The number given cannot be read, with the reason.
QString ExplainNumberRefusedText(const QString& number, ExternalNumberError error);
// The time given with --at cannot be read; ends in a line break.
QString ExplainTimeRefusedText(const QString& at);

} // namespace tarvok
