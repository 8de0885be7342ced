#pragma once

#include "platform/FetchError.h"

#include <QString>

namespace tarvok {

// The German sentences for a tariff-list download that failed, for the update's boxes.

// Why the fetch call itself failed, as one sentence.
QString DownloadErrorText(FetchError error);

// What the server's refusal says: its own reason phrase when it gave one.
QString ServerRefusalText(const QString& reasonPhrase);

} // namespace tarvok
