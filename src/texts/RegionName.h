#pragma once

#include <QString>

namespace tarvok {

// The German name of a region a contact's numbers were read in ("USA", "Österreich"); the
// code itself for one without a name here.
QString RegionName(const QString& region);

} // namespace tarvok
