/*
 * Picks the tariff list address in a fixed order: the environment variable first, then the
 * settings of the data folder, then the build-time default.
 */
#include "platform/TariffListUrl.h"

#include "platform/ProgramSettingsCache.h"

#include <QByteArray>

#ifndef TARVOK_DEFAULT_UPDATE_URL
#define TARVOK_DEFAULT_UPDATE_URL "http://tarif.example.org/download/service/ttarif/ttarif.csv"
#endif

namespace tarvok {

QUrl TariffListUrl(const QString& dataDir) {
    const QString override = TariffListUrlOverride();
    if (!override.isEmpty())
        return QUrl::fromUserInput(override);
    if (!dataDir.isEmpty()) {
        const QUrl chosen = CurrentProgramSettings(dataDir).tariffListUrl();
        if (!chosen.isEmpty())
            return chosen;
    }
    return BuiltInTariffListUrl();
}

QString TariffListUrlOverride() {
    // Trimmed, so a value of only spaces counts as unset.
    return QString::fromUtf8(qgetenv("TARVOK_UPDATE_URL").trimmed());
}

QUrl BuiltInTariffListUrl() {
    return QUrl(QStringLiteral(TARVOK_DEFAULT_UPDATE_URL));
}

} // namespace tarvok
