/*
 * Formats the German sentences for a start that finds its data folder taken or unusable, each
 * putting the given text into a single placeholder.
 */
#include "texts/InstanceTexts.h"

namespace tarvok {

// The kind goes in as given, because this function adds no quotes; the two folder texts add their
// own.
QString UnknownRequestText(const QString& quotedKind) {
    return QStringLiteral("Diesen Auftrag kennt das laufende Tarvok-Pro nicht: %1").arg(quotedKind);
}

QString InstanceSilentText(const QString& folder) {
    return QStringLiteral("Für den Ordner „%1“ läuft bereits ein Tarvok-Pro, es antwortet aber "
                          "nicht.")
        .arg(folder);
}

QString NoLockFileText(const QString& folder) {
    return QStringLiteral("Im Datenordner „%1“ lässt sich keine Sperrdatei anlegen. Ohne sie "
                          "könnten zwei Programme dieselben Dateien schreiben; Tarvok-Pro startet "
                          "daher nicht.")
        .arg(folder);
}

} // namespace tarvok
