#pragma once

#include <QString>

namespace tarvok {

// What the program says when the call journal's file gives trouble. A dial goes on either
// way.

inline const QString kJournalNotWrittenText =
    QStringLiteral("Die Anrufliste konnte nicht geschrieben werden; gewählt wird trotzdem.");
inline const QString kJournalNotOpenedText =
    QStringLiteral("Die Anrufliste Anrufliste.db lässt sich nicht öffnen; Anrufe werden nicht "
                   "aufgezeichnet.");
inline const QString kJournalDamagedText =
    QStringLiteral("Die Anrufliste Anrufliste.db war beschädigt. Sie wurde unter dem Namen "
                   "Anrufliste.db.damaged aufbewahrt, und eine neue Anrufliste wurde begonnen.");

inline const QString kJournalNotChangedText =
    QStringLiteral("Die Anrufliste konnte nicht geändert werden; sie ist gesperrt oder der "
                   "Datenträger ist voll.");

// The export could not be written to `path`; `detail` is the system's reason.
inline QString JournalExportFailedText(const QString& path, const QString& detail) {
    return QStringLiteral("Die Anrufliste konnte nicht nach %1 geschrieben werden:\n%2")
        .arg(path, detail);
}

} // namespace tarvok
